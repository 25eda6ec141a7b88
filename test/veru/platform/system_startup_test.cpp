#include "../trace/trace_test_support.h"

#include "veru/datetime/posix_time.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/handler/request.h"
#include "veru/handler/topic.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/application_registration.h"
#include "veru/file/file_system.h"
#include "veru/platform/appmatter_cache.h"
#include "veru/platform/node.h"
#include "veru/datetime/sleep.h"
#include "veru/platform/session.h"
#include "veru/task/os_thread.h"
#include "veru/task/task.h"
#include "veru/veru/process_start_time.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/mutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif


namespace
{


   struct delivered_request
   {

      int m_iCommand;
      std::string m_strFiles;
      bool m_bLog;
      bool m_bFromProcessCommandLine;

   };


   // Keeps what the system hands it.
   class request_recording_application :
      public ::platform::application
   {
   public:


      std::vector < delivered_request > m_requesta;
      bool m_bRefuse = false;


      void on_request(::request * prequest) override
      {

         if (m_bRefuse)
         {

            throw ::exception(::error_failed, "refused");

         }

         m_requesta.push_back({ (int) prequest->m_ecommand, prequest->m_payloadFile.get_string_array().join("|").c_str(), prequest->properties().find_index("log") >= 0, prequest->m_bFromProcessCommandLine });

      }


   };


   // Takes "--window" and the value after it, as an application with options of its own would.
   class argument_taking_application :
      public request_recording_application
   {
   public:


      bool handle_argument(int iArgc, char ** argv, int & iIndex) override
      {

         if (std::string(argv[iIndex]) != "--window" || iIndex + 1 >= iArgc)
         {

            return false;

         }

         iIndex += 2;

         return true;

      }


   };


   // Answers true without taking anything: the argument stays the system's to read.
   class idle_argument_node :
      public ::platform::node
   {
   public:


      bool handle_argument(int, char **, int &) override { return true; }


   };


   // Folders below a test's own temporary folder.
   class startup_directory_system :
      public ::directory_system
   {
   public:


      ::file::path m_pathRoot;
      bool m_bRoaming = true;


      ::file::path roaming_app_data() override { return m_bRoaming ? m_pathRoot / "roaming" : ::file::path(); }
      ::file::path home() override { return m_pathRoot / "home"; }


   };


   // What the system's factory makes when the command line is processed: the same folders.
   class factory_directory_system :
      public startup_directory_system
   {
   public:


      static inline ::file::path s_pathRoot;


      factory_directory_system() { m_pathRoot = s_pathRoot; }


   };


   std::string startup_text_of(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream text;

      text << stream.rdbuf();

      return text.str();

   }


   std::vector < std::filesystem::path > files_below(const std::filesystem::path & path)
   {

      std::vector < std::filesystem::path > patha;

      if (!std::filesystem::exists(path))
      {

         return patha;

      }

      for (auto & entry : std::filesystem::recursive_directory_iterator(path))
      {

         if (entry.is_regular_file())
         {

            patha.push_back(entry.path());

         }

      }

      return patha;

   }


   // A system with a task part, started as the layers start theirs: the start-up steps on
   // its own thread, the release of its services when that thread's run ends.
   class threaded_system :
      public ::platform::system,
      virtual public ::task
   {
   public:


      std::atomic < bool > m_bThreadStarted{ false };


      void init_thread() override
      {

         ::task::init_thread();

         on_system_thread_start_hook();

      }


      void on_system_thread_start() override
      {

         ::platform::system::on_system_thread_start();

         m_bThreadStarted = true;

      }


      void main() override
      {

         ::task::main();

         on_system_thread_end();

      }


   };


   struct startup_fixture :
      public ::testing::Test
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < request_recording_application > m_papplication = ::pointer < request_recording_application >::adopt(new request_recording_application());
      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      std::filesystem::path m_pathRoot = std::filesystem::temp_directory_path() / ("vestrel_startup_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
      char * m_argv[4] = {};
      std::vector < std::string > m_straArgument;


      startup_fixture()
      {

         m_papplication->m_strAppId = "Halvern/VestrelPro";

         m_psystem->set_application(m_papplication);

         std::filesystem::remove_all(m_pathRoot);

         auto pdirectorysystem = ::pointer < startup_directory_system >::adopt(new startup_directory_system());

         pdirectorysystem->m_pathRoot = ::file::path(m_pathRoot.string().c_str());

         m_psystem->m_pdirectorysystem = pdirectorysystem;

      }


      ~startup_fixture() override
      {

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

         std::filesystem::remove_all(m_pathRoot);

      }


      void set_arguments(std::vector < std::string > stra)
      {

         m_straArgument = std::move(stra);

         for (size_t i = 0; i < m_straArgument.size(); i++)
         {

            m_argv[i] = m_straArgument[i].data();

         }

         m_psystem->m_argc = (int) m_straArgument.size();

         m_psystem->m_argv = m_argv;

      }


      int traces_containing(const std::string & str)
      {

         int iCount = 0;

         for (auto & line : m_tracer.m_linea)
         {

            iCount += line.m_strText.find(str) != std::string::npos;

         }

         return iCount;

      }


   };


} // namespace


TEST(SystemStartupNames, DumpAndInstanceStemsFollowTheTimeAndTheProcess)
{

   auto time = ::posix_time_from_fields(2025, 6, 8, 12, 30, 45, 0);

   EXPECT_STREQ(::platform::system::dump_file_stem(time, 0, 4711).c_str(), "2025/06/08/12/30/45-pid4711");

   EXPECT_STREQ(::platform::system::dump_file_stem(time, 3600, 4711).c_str(), "2025/06/08/13/30/45-pid4711") << "the dump names are local time";

   EXPECT_STREQ(::platform::system::instance_file_stem(time, 4711).c_str(), "2025-06-08_12-30-45_4711");

}


TEST_F(startup_fixture, CommandLineDumpIsTheProgramASpaceAndTheArgumentsByLines)
{

   set_arguments({ "prog" });

   EXPECT_STREQ(m_psystem->command_line_dump_text().c_str(), "prog ");

   set_arguments({ "prog", "a", "b c" });

   EXPECT_STREQ(m_psystem->command_line_dump_text().c_str(), "prog a\nb c");

}


TEST_F(startup_fixture, EnvironmentDumpIsUtf8AndHidesSecretValues)
{

   char szA[] = "A=1";
   char szToken[] = "GITHUB_TOKEN=ghp_secret";
   char szPassword[] = "db_password=hunter2";
   char szName[] = "NAME=h\xC3\xA9llo";
   char * envp[] = { szA, szToken, szPassword, szName, nullptr };

   m_psystem->m_envp = envp;

   EXPECT_STREQ(m_psystem->environment_dump_text().c_str(), "A=1\nGITHUB_TOKEN=(redacted)\ndb_password=(redacted)\nNAME=h\xC3\xA9llo");

   m_psystem->m_envp = nullptr;

}


TEST_F(startup_fixture, TheWideEnvironmentBlockComesFirstAndIsWrittenInUtf8)
{

   auto wide = [](std::u16string_view str)
   {

      std::vector < ::wd16_character > wstr(str.begin(), str.end());

      wstr.push_back(0);

      return wstr;

   };

   auto wstrName = wide(u"NAME=h\u00e9llo \u4e16");
   auto wstrKey = wide(u"API_KEY=k");
   ::wd16_character * wenvp[] = { wstrName.data(), wstrKey.data(), nullptr };
   char szA[] = "A=1";
   char * envp[] = { szA, nullptr };

   m_psystem->m_envp = envp;

   m_psystem->m_wenvp = wenvp;

   EXPECT_STREQ(m_psystem->environment_dump_text().c_str(), "NAME=h\xC3\xA9llo \xE4\xB8\x96\nAPI_KEY=(redacted)");

   m_psystem->m_wenvp = nullptr;

   m_psystem->m_envp = nullptr;

}


TEST_F(startup_fixture, DumpAndInstanceFilesAreWrittenOwnerOnlyUnderTheIdsFolders)
{

   set_arguments({ "prog", "f" });

   m_psystem->m_strCommandLine = "prog f";

   m_psystem->write_dump_files();

   m_psystem->write_instance_files();

   auto pathaDump = files_below(m_pathRoot / "home" / "application" / "Halvern" / "VestrelPro");

   ASSERT_EQ(pathaDump.size(), 2u);

   auto pathaInstance = files_below(m_pathRoot / "roaming" / "Halvern" / "VestrelPro" / "instance");

   ASSERT_EQ(pathaInstance.size(), 2u);

   for (auto & path : pathaInstance)
   {

      auto strName = path.filename().string();

      if (strName.ends_with("_command_line.txt"))
      {

         EXPECT_EQ(startup_text_of(path), "prog f");

      }
      else
      {

         EXPECT_TRUE(strName.ends_with("_executable.txt")) << strName;

         EXPECT_FALSE(startup_text_of(path).empty());

      }

   }

   for (auto & path : pathaDump)
   {

      auto strName = path.filename().string();

      EXPECT_TRUE(strName.ends_with("-command_line.txt") || strName.ends_with("-environment_variables.txt")) << strName;

      // Year, month, day, hour and minute folders under the id.
      EXPECT_EQ(std::distance(path.begin(), path.end()) - std::distance(m_pathRoot.begin(), m_pathRoot.end()), 2 + 2 + 5 + 1) << path;

#if !defined(_WIN32)
      struct stat st{};

      ASSERT_EQ(::stat(path.c_str(), &st), 0);

      EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
#endif

   }

}


TEST_F(startup_fixture, OnlyTheNewestRunsAreKeptAndTheFoldersTheOthersLeaveEmptyGo)
{

   set_arguments({ "prog" });

   auto pathDump = m_pathRoot / "home" / "application" / "Halvern" / "VestrelPro";

   auto pathInstance = m_pathRoot / "roaming" / "Halvern" / "VestrelPro" / "instance";

   auto write = [](const std::filesystem::path & path)
   {

      std::filesystem::create_directories(path.parent_path());

      std::ofstream(path) << "old";

   };

   for (int i = 0; i < 20; i++)
   {

      char sz[64];

      std::snprintf(sz, sizeof(sz), "2001/01/01/00/%02d/00-pid1", i);

      write(pathDump / (std::string(sz) + "-command_line.txt"));

      write(pathDump / (std::string(sz) + "-environment_variables.txt"));

      std::snprintf(sz, sizeof(sz), "2001-01-01_00-%02d-00_1", i);

      write(pathInstance / (std::string(sz) + "_command_line.txt"));

      write(pathInstance / (std::string(sz) + "_executable.txt"));

   }

   write(pathDump / "notes.txt");

   m_psystem->write_dump_files();

   m_psystem->write_instance_files();

   auto count_ending = [](const std::vector < std::filesystem::path > & patha, const std::string & strSuffix)
   {

      return std::count_if(patha.begin(), patha.end(), [&](auto & path) { return path.filename().string().ends_with(strSuffix); });

   };

   auto pathaDump = files_below(pathDump);

   auto pathaInstance = files_below(pathInstance);

   EXPECT_EQ(count_ending(pathaDump, "-command_line.txt"), 16);

   EXPECT_EQ(count_ending(pathaDump, "-environment_variables.txt"), 16);

   EXPECT_EQ(count_ending(pathaInstance, "_command_line.txt"), 16);

   EXPECT_EQ(count_ending(pathaInstance, "_executable.txt"), 16);

   EXPECT_TRUE(std::filesystem::exists(pathDump / "notes.txt")) << "other files stay";

   EXPECT_FALSE(std::filesystem::exists(pathDump / "2001/01/01/00/04")) << "the oldest runs and their emptied folders go";

   EXPECT_TRUE(std::filesystem::exists(pathDump / "2001/01/01/00/05/00-pid1-command_line.txt"));

   EXPECT_FALSE(std::filesystem::exists(pathInstance / "2001-01-01_00-04-00_1_executable.txt"));

   EXPECT_EQ(count_ending(pathaDump, "-pid1-command_line.txt"), 15) << "this run's files are the newest";

#if !defined(_WIN32)
   for (auto & path : pathaDump)
   {

      if (path.filename().string().find("-pid1-") != std::string::npos || path.filename() == "notes.txt")
      {

         continue;

      }

      struct stat st{};

      ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);

      EXPECT_EQ(st.st_mode & 0777, 0700u) << "folders made for the files are the owner's: " << path;

   }
#endif

}


TEST_F(startup_fixture, AnEmptyIdWritesNoFiles)
{

   m_papplication->m_strAppId.clear();

   m_psystem->write_dump_files();

   m_psystem->write_instance_files();

   EXPECT_TRUE(files_below(m_pathRoot).empty());

}


// The dumps are diagnostics: a home folder that cannot take them must not stop the start.
TEST_F(startup_fixture, DumpFilesThatCannotBeWrittenAreTracedAndTheStartGoesOn)
{

   m_psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

   factory_directory_system::s_pathRoot = ::file::path(m_pathRoot.string().c_str());

   m_psystem->m_pfactoryProcess->add_factory_item < factory_directory_system, ::directory_system >();

   std::filesystem::create_directories(m_pathRoot);

   // A file where the home folder should be: no folder can be made below it.
   std::ofstream(m_pathRoot / "home") << "not a folder";

   set_arguments({ "prog" });

   m_psystem->m_strCommandLine = "prog";

   EXPECT_NO_THROW(m_psystem->process_command_line());

   EXPECT_EQ(traces_containing("-command_line.txt\" could not be written"), 1);

   EXPECT_EQ(traces_containing("-environment_variables.txt\" could not be written"), 1);

   EXPECT_EQ(files_below(m_pathRoot / "roaming" / "Halvern" / "VestrelPro" / "instance").size(), 2u) << "the instance files are still written";

   m_psystem->release_services();

}


TEST_F(startup_fixture, ASystemWithATaskStartsOnItsOwnThreadAndReleasesItsServicesAtTheThreadsEnd)
{

   auto psystem = ::pointer < threaded_system >::adopt(new threaded_system());

   psystem->m_pfactoryProcess->add_factory_item < ::platform::session, ::platform::session >();

   // The session's contexts are made through the process's factory, the first system's.
   m_psystem->register_portable_context_services();

   psystem->register_portable_context_services();

   factory_directory_system::s_pathRoot = ::file::path(m_pathRoot.string().c_str());

   psystem->m_pfactoryProcess->add_factory_item < factory_directory_system, ::directory_system >();

   psystem->set_application(m_papplication);

   set_arguments({ "prog" });

   psystem->m_argc = m_psystem->m_argc;

   psystem->m_argv = m_argv;

   // An engine's context the end lets go of with the other services.
   psystem->m_mapregularexpressioncontext["probe"];

   psystem->branch_system_from_main_thread();

   ASSERT_TRUE(psystem->m_ptaskSystem.is_set()) << "the system task is the one the destructor waits for";

   for (int i = 0; i < 1000 && !psystem->m_bThreadStarted; i++)
   {

      ::sleep({ 0, 10'000'000 });

   }

   ASSERT_TRUE(psystem->m_bThreadStarted);

   EXPECT_NE(psystem->m_uSystemThreadId, ::os_thread::current_id());

   EXPECT_TRUE(psystem->m_bCommandLineProcessed);

   EXPECT_EQ(files_below(m_pathRoot / "home" / "application").size(), 2u) << "the dumps are written on the system thread";

   ASSERT_TRUE(psystem->m_pdirectorysystem.is_set());

   EXPECT_TRUE(psystem->m_pdirectorysystem->m_bMissingResourceTree) << "the dedication is checked as the thread starts: no matter folder is there";

   ::pointer < ::platform::session > psession(psystem->session(0));

   ASSERT_TRUE(psession.is_set());

   EXPECT_TRUE(psession->has_running_thread()) << "session 0 runs on its own thread";

   psystem->branch_system_from_main_thread();

   psystem->finish_system_thread();

   EXPECT_FALSE(psession->has_running_thread());

   EXPECT_EQ(psystem->m_ptaskSystem.m_p, nullptr);

   EXPECT_EQ(psystem->m_pdirectorysystem.m_p, nullptr) << "the services go as the system thread ends";

   EXPECT_EQ(psystem->m_pfilesystem.m_p, nullptr);

   EXPECT_TRUE(psystem->m_mapregularexpressioncontext.is_empty());

   psystem->m_mapsession.erase_key(0);

   psystem->m_psessionMain.release();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


TEST_F(startup_fixture, InitialRequestIsDeliveredOnlyWhenTheCommandLineNamesAFile)
{

   struct case_t { const char * pszCommandLine; int iDelivered; const char * pszFiles; bool bLog; };

   const case_t cases[] =
   {
      { "prog", 0, "", false },
      { "prog f", 5, "f", false },
      { "prog a b", 5, "a|b", false },
      { "prog --log f", 5, "f", true },
      { "prog f \t\r\n", 5, "f", false },
      { "\t prog f", 5, "f", false },
      { " \t\r\n ", 0, "", false },
      { "prog \"a b", 0, "", false },
      { "prog --log=\"open f", 0, "", false },
   };

   for (const auto & c : cases)
   {

      m_papplication->m_requesta.clear();

      m_psystem->m_bInitialRequestPosted = false;

      m_psystem->m_psetSystem.release();

      m_psystem->m_strCommandLine = c.pszCommandLine;

      m_psystem->defer_post_initial_request();

      ASSERT_EQ((int) m_papplication->m_requesta.size(), c.iDelivered ? 1 : 0) << c.pszCommandLine;

      if (!c.iDelivered)
      {

         EXPECT_LT(m_psystem->system_properties().find_index("command_line_arg0"), 0) << c.pszCommandLine;

         continue;

      }

      auto & propertyArg0 = m_psystem->system_properties().get_or_add_property("command_line_arg0");

      EXPECT_EQ(m_papplication->m_requesta[0].m_iCommand, 5) << c.pszCommandLine;

      EXPECT_EQ(m_papplication->m_requesta[0].m_strFiles, c.pszFiles) << c.pszCommandLine;

      EXPECT_EQ(m_papplication->m_requesta[0].m_bLog, c.bLog) << c.pszCommandLine;

      EXPECT_STREQ(propertyArg0.as_string().c_str(), "prog") << c.pszCommandLine;

   }

   EXPECT_GE(m_papplication->properties().find_index("log"), 0) << "the options joined the application's";

   EXPECT_EQ(traces_containing("system::defer_post_initial_request ***strCommandLine*** : ***prog f***"), 3) << "the leading and trailing blanks are trimmed";

   EXPECT_EQ(traces_containing("system: the command line could not be read (Quote character is required here, premature end): it opens no file"), 2) << "an open quote is told, not thrown";

}


TEST_F(startup_fixture, ASecondInitialRequestDoesNothingAndTheStartedRequestFollows)
{

   m_psystem->m_strCommandLine = "prog f";

   m_psystem->defer_post_initial_request();

   m_psystem->defer_post_initial_request();

   m_psystem->post_application_started_request();

   ASSERT_EQ(m_papplication->m_requesta.size(), 2u);

   EXPECT_EQ(m_papplication->m_requesta[0].m_iCommand, 5);

   EXPECT_EQ(m_papplication->m_requesta[1].m_iCommand, 3);

   EXPECT_EQ(m_papplication->m_requesta[1].m_strFiles, "");

   EXPECT_TRUE(m_papplication->m_requesta[0].m_bFromProcessCommandLine) << "the process's own command line";

   EXPECT_FALSE(m_papplication->m_requesta[1].m_bFromProcessCommandLine) << "the system's own request carries no options";

}


TEST_F(startup_fixture, AHandlingThatThrowsIsTracedAndWithoutAnApplicationNobodyHears)
{

   m_papplication->m_bRefuse = true;

   m_psystem->m_strCommandLine = "prog f";

   EXPECT_NO_THROW(m_psystem->defer_post_initial_request());

   EXPECT_EQ(traces_containing("system: the handling of a request failed"), 1);

   m_papplication->m_bRefuse = false;

   m_psystem->m_papplication.release();

   EXPECT_NO_THROW(m_psystem->post_application_started_request());

   m_psystem->set_application(m_papplication);

   EXPECT_TRUE(m_papplication->m_requesta.empty());

}


TEST_F(startup_fixture, WithoutCommandLineTextTheArgumentVectorIsRead)
{

   set_arguments({ "prog", "-log", "one.hvnx", "two.hvnx" });

   m_psystem->m_strCommandLine.clear();

   m_psystem->defer_post_initial_request();

   ASSERT_EQ(m_papplication->m_requesta.size(), 1u);

   EXPECT_EQ(m_papplication->m_requesta[0].m_strFiles, "one.hvnx|two.hvnx");

   EXPECT_TRUE(m_papplication->m_requesta[0].m_bLog);

}


TEST_F(startup_fixture, SystemMainTakesANegativeStatusAsTheExitCode)
{

   m_psystem->m_bCommandLineProcessed = true;

   EXPECT_EQ(m_psystem->system_main(), 0);

   m_psystem->m_estatus = ::e_status(-5);

   EXPECT_EQ(m_psystem->system_main(), 5);

   m_psystem->m_iExitCode = 2;

   EXPECT_EQ(m_psystem->system_main(), 2) << "an exit code already set stays";

}


TEST_F(startup_fixture, ANodeAlreadyPresentMakesNoSecondMutex)
{

   m_psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

   m_psystem->m_pfactoryProcess->add_factory_item < ::mutex, ::mutex >();

   m_psystem->create_node(m_papplication);

   auto pmutex = m_psystem->m_pmutexSystem.m_p;

   ASSERT_NE(pmutex, nullptr);

   m_psystem->create_node(m_papplication);

   EXPECT_EQ(m_psystem->m_pmutexSystem.m_p, pmutex);

   m_psystem->release_node();

}


TEST_F(startup_fixture, AnIdWithoutALibraryGivesNullAndOneTraceNamingTheLibrary)
{

   auto papplication = m_psystem->get_new_application("grp/na-me");

   EXPECT_FALSE(papplication);

   EXPECT_STREQ(::platform::system::application_library_name("grp/na-me").c_str(), "grp_na_me");

   EXPECT_EQ(traces_containing("papp \"grp/na-me\" cannot be created.\n\nThe library \"grp_na_me\" could not be loaded. zv8"), 1);

}


TEST_F(startup_fixture, TheStaticListIsAskedFirstForFlaggedEntriesOfTheSameName)
{

   static auto new_application = []() -> ::pointer < ::particle >
   {

      auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

      papplication->m_strAppId = "grp/own";

      return papplication;

   };

   static auto new_particle = []() -> ::pointer < ::particle >
   {

      return ::pointer < ::particle >::adopt(new ::particle());

   };

   ::application_registration registrationReal{ ::application_registration::e_flag_application, "grp/real", new_application, nullptr };

   ::application_registration registrationOther{ ::application_registration::e_flag_application, "grp/other", new_particle, &registrationReal };

   ::application_registration registrationUnflagged{ 0, "grp/unflagged", new_application, &registrationOther };

   auto pregistrationPrevious = ::application_registration_list;

   ::application_registration_list = &registrationUnflagged;

   auto papplication = m_psystem->get_new_application("grp/real");

   ASSERT_TRUE(papplication);

   EXPECT_STREQ(papplication->m_strAppId.c_str(), "grp/own") << "the entry's application keeps its own id";

   EXPECT_FALSE(m_psystem->get_new_application("grp/unflagged")) << "an entry without the application flag is no application";

   EXPECT_FALSE(m_psystem->get_new_application("grp/other")) << "what is not an application counts as none: the library is asked";

   EXPECT_EQ(traces_containing("The library \"grp_other\" could not be loaded."), 1);

   // The first flagged entry, whatever its name, makes no application: the factory, which has no item, is asked.
   EXPECT_ANY_THROW(m_psystem->get_new_application(""));

   EXPECT_FALSE(m_psystem->get_new_application("grp/rea")) << "names match whole";

   ::application_registration_list = &registrationReal;

   auto papplicationOfEmptyId = m_psystem->get_new_application("");

   ASSERT_TRUE(papplicationOfEmptyId) << "an empty id takes the first flagged entry, whatever its name";

   EXPECT_STREQ(papplicationOfEmptyId->m_strAppId.c_str(), "grp/own");

   ::application_registration_list = pregistrationPrevious;

}


TEST_F(startup_fixture, IdsThatAreNotPlainSegmentsLoadNoLibrary)
{

   for (auto psz : { "../evil", "a\\b", "c:/x", "a//b", "/a", "a/" })
   {

      EXPECT_FALSE(::platform::system::is_loadable_application_id(psz)) << psz;

      EXPECT_FALSE(m_psystem->get_new_application(psz)) << psz;

   }

   EXPECT_EQ(traces_containing("could not be loaded"), 0) << "no library was asked for";

   EXPECT_TRUE(::platform::system::is_loadable_application_id("Halvern/Vestrel_Pro-2"));

}


TEST_F(startup_fixture, AnEmptyIdComesFromTheFactoryAndKeepsAnEmptyId)
{

   m_psystem->m_pfactoryProcess->add_factory_item < request_recording_application, ::platform::application >();

   auto papplication = m_psystem->get_new_application("");

   ASSERT_TRUE(papplication);

   EXPECT_NE(dynamic_cast < request_recording_application * >(papplication.m_p), nullptr);

   EXPECT_TRUE(papplication->m_strAppId.is_empty());

}


TEST_F(startup_fixture, ApplicationTextsAndFolders)
{

   m_papplication->m_strAppId = "a/b_c";

   EXPECT_STREQ(m_psystem->dotted_application_id().c_str(), "a.b-c");

   EXPECT_STREQ(m_psystem->join_with_underscore("", "").c_str(), "_");

   EXPECT_STREQ(m_psystem->build_platform_text().c_str(), "x64");

   EXPECT_STREQ(m_psystem->latest_deployed_build_text().c_str(), "(lastest deployed build)");

   auto strRoaming = (m_pathRoot / "roaming" / "zv8").generic_string();

   EXPECT_STREQ(::string(m_psystem->appmatter_path("main/x.png")).c_str(), (strRoaming + "/appmatter/main/x.png").c_str());

   EXPECT_STREQ(::string(m_psystem->cache_appmatter_folder()).c_str(), (strRoaming + "/cache/appmatter").c_str());

}


TEST_F(startup_fixture, TheOpenFileTopicAndTheApplicationsOwnRequestsOpenFiles)
{

   auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, 0x1000ac)));

   ptopic->find_or_add_property("wparam") = (long long) 42;

   m_psystem->handle_topic(ptopic, nullptr);

   m_papplication->request_open_file("D:/a.hvnx");

   ::string_array stra;

   stra.add("x");
   stra.add("y");

   m_papplication->request_open_files(stra);

   ASSERT_EQ(m_papplication->m_requesta.size(), 3u);

   for (auto & request : m_papplication->m_requesta)
   {

      EXPECT_EQ(request.m_iCommand, 5) << "file open";

   }

   EXPECT_EQ(m_papplication->m_requesta[0].m_strFiles, "42");

   EXPECT_EQ(m_papplication->m_requesta[1].m_strFiles, "D:/a.hvnx");

   EXPECT_EQ(m_papplication->m_requesta[2].m_strFiles, "x|y");

}


TEST_F(startup_fixture, TheNodeAndTheApplicationMayTakeArgumentsOfTheVector)
{

   auto papplication = ::pointer < argument_taking_application >::adopt(new argument_taking_application());

   papplication->m_strAppId = "Halvern/VestrelPro";

   m_psystem->set_application(::pointer < ::platform::application >(papplication.m_p));

   m_psystem->m_pnode = ::pointer < idle_argument_node >::adopt(new idle_argument_node());

   set_arguments({ "prog", "--window", "3", "f" });

   m_psystem->m_strCommandLine.clear();

   m_psystem->defer_post_initial_request();

   ASSERT_EQ(papplication->m_requesta.size(), 1u);

   EXPECT_EQ(papplication->m_requesta[0].m_strFiles, "f") << "the value the application took is no file";

   m_psystem->m_pnode.release();

}


TEST_F(startup_fixture, TheDedicationCheckKeepsItsResultsBesideTheLookupModes)
{

   struct case_t { bool bFlag; int iState; const char * pszFolder; bool bMissing; };

   const case_t cases[] =
   {
      { false, -1, nullptr, true },
      { true, -1, nullptr, true },
      { true, -1, "installed/app/_matter/main", false },
      { true, -1, "roaming/zv8/appmatter/app/_matter/main", false },
      { true, 0, nullptr, false },
      { true, 2, nullptr, true },
   };

   m_psystem->register_portable_context_services();

   auto pdirectorysystem = m_psystem->m_pdirectorysystem.m_p;

   pdirectorysystem->m_pathAppMatter = ::file::path((m_pathRoot / "installed").string().c_str());

   for (auto & c : cases)
   {

      std::filesystem::remove_all(m_pathRoot);

      if (c.pszFolder)
      {

         std::filesystem::create_directories(m_pathRoot / c.pszFolder);

      }

      m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_dedication, c.bFlag);

      m_psystem->m_iDedicationState = c.iState;

      pdirectorysystem->m_bDedicationFound = true;

      pdirectorysystem->m_bMissingResourceTree = true;

      pdirectorysystem->m_bArchiveMatter = true;

      m_psystem->check_dedication();

      EXPECT_EQ(pdirectorysystem->m_bDedicationFound, !c.bFlag) << "no text in this executable: " << c.iState;

      EXPECT_EQ(pdirectorysystem->m_bMissingResourceTree, c.bMissing) << c.iState << (c.pszFolder ? c.pszFolder : "");

      EXPECT_TRUE(pdirectorysystem->m_bArchiveMatter) << "the lookup modes are not the check's";

   }

   EXPECT_EQ(traces_containing("app/_matter/main/_std/_std/marta.dedicatory not found"), 5);

   // Without the folders to look in, matter folders below the current one do not count.
   auto pathCurrent = std::filesystem::current_path();

   std::filesystem::create_directories(m_pathRoot / "app/_matter/main");

   std::filesystem::create_directories(m_pathRoot / "appmatter/app/_matter/main");

   std::filesystem::current_path(m_pathRoot);

   pdirectorysystem->m_pathAppMatter = ::file::path();

   dynamic_cast < startup_directory_system * >(pdirectorysystem)->m_bRoaming = false;

   m_psystem->m_iDedicationState = -1;

   m_psystem->check_dedication();

   std::filesystem::current_path(pathCurrent);

   EXPECT_TRUE(pdirectorysystem->m_bMissingResourceTree);

   pdirectorysystem->m_bRemoteMatter = false;

   EXPECT_FALSE(m_papplication->get_appmatter_cache()->m_bMissingResourceTree) << "a missing tree asks no service while remote lookups are off";

}


TEST_F(startup_fixture, PreparedRunsGoThroughTheNodeToSystemMain)
{

   m_psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

   factory_directory_system::s_pathRoot = ::file::path(m_pathRoot.string().c_str());

   m_psystem->m_pfactoryProcess->add_factory_item < factory_directory_system, ::directory_system >();

   m_psystem->create_node(m_papplication);

   set_arguments({ "prog" });

   m_psystem->m_estatus = ::e_status(-7);

   EXPECT_EQ(m_psystem->prepare_and_run_through_node(), 7);

   EXPECT_TRUE(m_psystem->m_bCommandLineProcessed);

   ASSERT_TRUE(m_psystem->m_pfilesystem);

   EXPECT_EQ(m_psystem->m_pfilesystem->m_timeSystemStart, ::process_start_time()) << "the file service has the start time";

   auto pfilecontext = m_papplication->get_file_context();

   EXPECT_EQ(m_psystem->m_pdirectorysystem->m_bArchiveMatter, pfilecontext && !pfilecontext->resource_block().is_empty()) << "matter comes from the archive only when the executable carries one";

   // The portable node knows no process id: the operating system's names the files.
   auto strPid = "-pid" + std::to_string(::os_thread::current_process_id()) + "-command_line.txt";

   auto pathaDump = files_below(m_pathRoot / "home" / "application");

   ASSERT_EQ(pathaDump.size(), 2u);

   EXPECT_TRUE(pathaDump[0].filename().string().ends_with(strPid) || pathaDump[1].filename().string().ends_with(strPid));

   m_psystem->release_services();

}
