#include "../apex_layer_fixture.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/message/message.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/memory/block.h"
#include "veru/object/critical_section_lock.h"
#include "veru/property/property.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // Counts what it is asked to open.
   class opening_node :
      public ::apex_test::recording_node
   {
   public:

      std::vector < std::string > m_straOpened;

      void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string &, const ::scoped_string &) override
      {
         m_straOpened.push_back(std::string(scopedstrPath.begin(), (size_t) scopedstrPath.size()));
      }

      std::vector < std::string > m_straInstallerType;
      int m_iShellOpenHooks = 0;

      void associate_installer_file_type(const ::scoped_string & scopedstrAppId) override
      {
         m_straInstallerType.push_back(std::string(scopedstrAppId.begin(), (size_t) scopedstrAppId.size()));
      }

      void shell_open_hook() override
      {
         m_iShellOpenHooks++;
      }

   };


   class ApplicationHooks :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < ::apex_test::roaming_directory_system > m_plogdirectorysystem = ::pointer < ::apex_test::roaming_directory_system >::adopt(new ::apex_test::roaming_directory_system());
      ::pointer < opening_node > m_popeningnode = ::pointer < opening_node >::adopt(new opening_node());

      ApplicationHooks()
      {
         std::filesystem::create_directories(m_folder.m_path / "roaming");
         m_plogdirectorysystem->m_pathConfig = m_folder.path("config");
         m_plogdirectorysystem->m_pathRoaming = m_folder.path("roaming");
         m_plogdirectorysystem->m_ppathsystem = m_psystem->m_ppathsystem;
         m_papplication->m_pdirectorysystem = m_plogdirectorysystem;
         m_psystem->m_pfilesystem->m_pdirectorysystem = m_plogdirectorysystem;
         m_papplication->m_strAppId = "vestrel/tool";
         m_papplication->m_strAppName = "tool";
         m_psystem->m_pnode = m_popeningnode;
      }

      ~ApplicationHooks() override
      {
         m_psystem->m_pnode = m_pnode;
         m_psystem->m_pfilesystem->m_pdirectorysystem = m_pdirectorysystem;
      }

      std::string module_file_name()
      {
         return std::filesystem::path(text_of(m_papplication->get_file_context()->module_path())).filename().string();
      }

      std::filesystem::path log_file()
      {
         return m_folder.m_path / "roaming" / "vestrel" / "tool" / (module_file_name() + "_log_error.txt");
      }

      std::vector < std::string > log_lines()
      {
         std::ifstream stream(log_file(), std::ios::binary);
         std::vector < std::string > straLine;
         std::string strLine;
         while (std::getline(stream, strLine))
         {
            straLine.push_back(strLine);
         }
         return straLine;
      }

   };


   bool is_log_time(const std::string & str)
   {
      const char * pszPattern = "dddd-dd-dd dd:dd:dd";
      if (str.size() != std::strlen(pszPattern))
      {
         return false;
      }
      for (size_t i = 0; i < str.size(); i++)
      {
         if (pszPattern[i] == 'd' ? !std::isdigit((unsigned char) str[i]) : str[i] != pszPattern[i])
         {
            return false;
         }
      }
      return true;
   }


} // namespace


TEST_F(ApplicationHooks, IsSamePath_EmptyPathsAndCaseAsSpecified)
{

   m_folder.write("config/present.txt", "x");

   auto pathPresent = m_folder.path("config/present.txt");

   EXPECT_TRUE(m_papplication->is_same_path({}, {}));
   EXPECT_FALSE(m_papplication->is_same_path({}, "a"));
   EXPECT_FALSE(m_papplication->is_same_path("a", {}));
   EXPECT_TRUE(m_papplication->is_same_path(pathPresent, pathPresent));
   EXPECT_FALSE(m_papplication->is_same_path("C:\\A", "c:\\a")) << "case counts";

   // Without a folder service of its own the application asks the system's path service; once
   // the system's end let that go, the paths compare as given.
   auto pdirectorysystem = m_papplication->m_pdirectorysystem;
   m_papplication->m_pdirectorysystem.release();
   EXPECT_TRUE(m_papplication->is_same_path(pathPresent, pathPresent)) << "by the system's path service";
   auto ppathsystem = ::std::move(m_psystem->m_ppathsystem);
   EXPECT_TRUE(m_papplication->is_same_path(pathPresent, pathPresent)) << "as given";
   EXPECT_FALSE(m_papplication->is_same_path("C:\\A", "c:\\a")) << "as given, case counts";
   m_psystem->m_ppathsystem = ppathsystem;
   m_papplication->m_pdirectorysystem = pdirectorysystem;

}


TEST_F(ApplicationHooks, ExperienceName_IsCoreWithoutAPropertyAndLeavesAnEmptyOne)
{

   EXPECT_EQ(m_papplication->properties().find_property("experience"), nullptr);

   EXPECT_STREQ(m_papplication->experience_name().c_str(), "core");

   auto pproperty = m_papplication->properties().find_property("experience");
   ASSERT_NE(pproperty, nullptr);
   EXPECT_TRUE(pproperty->as_string().is_empty());

   m_papplication->find_or_add_property("experience") = "studio";

   EXPECT_STREQ(m_papplication->experience_name().c_str(), "studio");

}


TEST_F(ApplicationHooks, LoadXmlText_BlankGivesEmptyAndAPathThrowsXml)
{

   ::string strText("before");

   EXPECT_TRUE(m_papplication->load_xml_text(strText, "   ").is_empty());
   EXPECT_TRUE(m_papplication->load_xml_text(strText, "").is_empty());

   try
   {
      m_papplication->load_xml_text(strText, "a.xml");
      FAIL() << "no exception";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ((long long) exception.m_estatus, -2LL);
      EXPECT_STREQ(exception.m_strMessage.c_str(), "xml");
   }

   try
   {
      m_papplication->interaction_required();
      FAIL() << "no exception";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ((long long) exception.m_estatus, -2LL);
      EXPECT_STREQ(exception.m_strMessage.c_str(), "interaction");
   }

   EXPECT_FALSE(m_papplication->open_new_document()) << "this layer has no documents either";

}


TEST_F(ApplicationHooks, ApplicationSetting_ReadsBackWhatWasStoredInTheNamedFolder)
{

   EXPECT_STREQ(m_papplication->get_application_setting("zoom", "fit").c_str(), "fit") << "missing file";

   m_papplication->set_application_setting("zoom", "200%");

   EXPECT_STREQ(m_papplication->get_application_setting("zoom", "fit").c_str(), "200%");
   EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.m_path / "config" / "tool" / "zoom"));
   EXPECT_EQ(text_of(m_papplication->application_config_folder()), text_of(m_folder.path("config") / "tool"));

}


TEST_F(ApplicationHooks, ApplicationSetting_RefusesKeysThatLeaveTheFolder)
{

   const char * pszaKey[] = { "..", "../escape", "a/b", "a\\b", "C:x", "", "." };

   auto refused = [](const std::function < void() > & function)
   {
      try
      {
         function();
      }
      catch (const ::exception & exception)
      {
         return exception.m_estatus == ::error_bad_argument;
      }
      return false;
   };

   for (auto pszKey : pszaKey)
   {
      EXPECT_TRUE(refused([&]() { m_papplication->set_application_setting(pszKey, "v"); })) << pszKey;
      EXPECT_TRUE(refused([&]() { m_papplication->get_application_setting(pszKey, "d"); })) << pszKey;
   }

   EXPECT_EQ(file_count(), 0) << "nothing written anywhere";

   // Nor may the application's name, the folder of its settings, leave the configuration folder.
   for (auto pszName : { "..", "../escape", "a/../../escape", "..\\escape", "/escape", "a//b", "C:x", ".", "a/" })
   {
      m_papplication->m_strAppName = pszName;
      EXPECT_TRUE(refused([&]() { m_papplication->application_config_folder(); })) << pszName;
      EXPECT_TRUE(refused([&]() { m_papplication->set_application_setting("zoom", "v"); })) << pszName;
   }

   auto strAppId = m_papplication->m_strAppId;
   m_papplication->m_strAppName.clear();
   m_papplication->m_strAppId.clear();
   EXPECT_TRUE(refused([&]() { m_papplication->application_config_folder(); })) << "no name at all: the folder itself";
   m_papplication->m_strAppId = strAppId;

   // A name of parts stays folders inside it (the name an id gives), a long one one folder.
   m_papplication->m_strAppName = "vestrel/led/pro";
   EXPECT_EQ(text_of(m_papplication->application_config_folder()), text_of(m_folder.path("config") / "vestrel" / "led" / "pro"));
   m_papplication->m_strAppName = ::string(std::string(32 * 1024, 'n').c_str());
   EXPECT_EQ(text_of(m_papplication->application_config_folder()), text_of(m_folder.path("config") / m_papplication->m_strAppName));

   m_papplication->m_strAppName = "tool";

   EXPECT_EQ(file_count(), 0) << "nothing written anywhere";

}


TEST_F(ApplicationHooks, ErrorLog_AppendsTimedLinesInCallOrderToTheModuleNamedFile)
{

   // Two calls inside one second: repeated until the clock did not turn between them.
   for (int iAttempt = 0; iAttempt < 5; iAttempt++)
   {
      std::filesystem::remove(log_file());
      auto iSecond = ::veru::time::now().m_iSecond;
      m_papplication->log_error("first failure", false);
      m_papplication->log_error("second failure", false);
      if (::veru::time::now().m_iSecond == iSecond)
      {
         break;
      }
   }

   auto straLine = log_lines();

   ASSERT_EQ(straLine.size(), 2u) << log_file().string();
   EXPECT_TRUE(is_log_time(straLine[0].substr(0, 19))) << straLine[0];
   EXPECT_EQ(straLine[0].substr(19), " first failure");
   EXPECT_EQ(straLine[1].substr(19), " second failure");
   EXPECT_EQ(straLine[0].substr(0, 19), straLine[1].substr(0, 19));
   EXPECT_NE(module_file_name().find("apex_test"), std::string::npos);
   EXPECT_TRUE(m_popeningnode->m_straOpened.empty());

   std::ifstream stream(log_file(), std::ios::binary);
   std::string strBytes((std::istreambuf_iterator < char >(stream)), {});
   EXPECT_EQ(strBytes.find('\r'), std::string::npos) << "line feeds only";
   EXPECT_EQ(strBytes.back(), '\n');

}


// Without a data folder the log has no place: no bare file beside the program, nothing opened.
TEST_F(ApplicationHooks, ErrorLog_WithoutADataFolderWritesAndOpensNothing)
{

   m_plogdirectorysystem->m_pathRoaming = ::file::path();

   auto pathStray = std::filesystem::current_path() / (module_file_name() + "_log_error.txt");

   std::filesystem::remove(pathStray);

   m_papplication->log_error("nowhere to go", true);

   EXPECT_FALSE(std::filesystem::exists(pathStray));

   std::filesystem::remove(pathStray);

   EXPECT_TRUE(m_papplication->error_log_path().is_empty());

   EXPECT_TRUE(m_popeningnode->m_straOpened.empty());

   // Nor has an id that would leave the roaming folder: "roaming/<id>" lands in "outside".
   m_plogdirectorysystem->m_pathRoaming = m_folder.path("roaming");
   std::filesystem::create_directories(m_folder.m_path / "outside");
   auto pathOutside = m_folder.m_path / "outside" / (module_file_name() + "_log_error.txt");

   for (auto pszId : { "../outside", "vestrel/../../outside", "..\\outside" })
   {
      m_papplication->m_strAppId = pszId;

      m_papplication->log_error("outside", false);

      EXPECT_FALSE(std::filesystem::exists(pathOutside)) << pszId;
      EXPECT_TRUE(m_papplication->error_log_path().is_empty()) << pszId;
   }

   m_papplication->m_strAppId = "vestrel/tool";

}


TEST_F(ApplicationHooks, ErrorLog_ShownTwiceOpensTheFileOnce)
{

   m_papplication->log_error("shown", true);
   ASSERT_EQ(m_popeningnode->m_straOpened.size(), 1u) << "the first request opens it";
   m_papplication->log_error("shown again", true);

   ASSERT_EQ(m_popeningnode->m_straOpened.size(), 1u);
   EXPECT_EQ(std::filesystem::path(m_popeningnode->m_straOpened[0]).filename(), log_file().filename());
   EXPECT_EQ(log_lines().size(), 2u);

}


TEST_F(ApplicationHooks, ErrorLog_AppendWaitsForTheApplicationLock)
{

   // Appends from other threads of the application are serialised by its own lock.
   std::atomic < bool > bReleased{ false };
   std::atomic < bool > bReleasedWhenWritten{ false };

   std::thread threadHolder([&]()
   {
      ::critical_section_lock lock(&m_papplication->m_pcriticalsectionCreator);
      std::thread threadWriter([&]()
      {
         m_papplication->log_error("from another thread", false);
         bReleasedWhenWritten = bReleased.load();
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      bReleased = true;
      lock.unlock();
      threadWriter.join();
   });

   threadHolder.join();

   EXPECT_TRUE(bReleasedWhenWritten);
   ASSERT_EQ(log_lines().size(), 1u);
   EXPECT_EQ(log_lines()[0].substr(19), " from another thread");

}


// Wine 8 places an append-only handle's write at the end it last saw, not atomically, so
// concurrent writers can overwrite each other there; the platforms that do append atomically
// are checked.
#ifndef _WIN32
TEST_F(ApplicationHooks, ErrorLog_AppendsFromManyWritersLoseNoLine)
{

   // Each writer appends through its own handle, as another process would.
   auto path = m_folder.path("roaming/shared_log.txt");
   const int iWriters = 8;
   const int iLines = 150;

   std::vector < std::thread > threada;
   for (int iWriter = 0; iWriter < iWriters; iWriter++)
   {
      threada.emplace_back([&, iWriter]()
      {
         for (int iLine = 0; iLine < iLines; iLine++)
         {
            auto str = "writer " + std::to_string(iWriter) + " line " + std::to_string(iLine) + " ........................................\n";
            m_psystem->m_pfilesystem->append_whole(path, ::block(str.data(), (memsize) str.size()));
         }
      });
   }
   for (auto & thread : threada)
   {
      thread.join();
   }

   std::ifstream stream(m_folder.m_path / "roaming" / "shared_log.txt", std::ios::binary);
   std::string strLine;
   int iCount = 0;
   while (std::getline(stream, strLine))
   {
      EXPECT_EQ(strLine.rfind("writer ", 0), 0u) << strLine;
      iCount++;
   }

   EXPECT_EQ(iCount, iWriters * iLines);

}
#endif


TEST_F(ApplicationHooks, FileNames_TitleExecutableNameAndPath)
{

   struct case_t { const char * m_pszName; const char * m_pszTitle; };
   const case_t casea[] = { { "x/tool.beta", "tool" }, { "plain", "plain" }, { "a\\b.c.d", "b" } };

   for (auto & c : casea)
   {
      m_papplication->m_strAppName = c.m_pszName;
      EXPECT_STREQ(m_papplication->application_name_title().c_str(), c.m_pszTitle) << c.m_pszName;
   }

   m_papplication->m_strAppId = "a-b/c";

   EXPECT_STREQ(m_papplication->application_executable_name().c_str(), "static_a_b_c");
   EXPECT_STREQ(m_papplication->application_executable_extension().c_str(), ".exe");
   EXPECT_STREQ(m_papplication->application_id().c_str(), "a-b/c");
   EXPECT_EQ(text_of(m_papplication->application_executable_path()), text_of(m_papplication->module_folder() / "static_a_b_c.exe"));

}


TEST_F(ApplicationHooks, WaitForApplicationLock_ReturnsOnlyOnceTheHolderReleasedIt)
{

   std::atomic < bool > bHeld{ false };
   std::atomic < bool > bReleased{ false };
   std::atomic < bool > bWaitStarted{ false };

   std::thread threadHolder([&]()
   {
      ::critical_section_lock lock(&m_papplication->m_pcriticalsectionCreator);
      bHeld = true;
      while (!bWaitStarted)
      {
         std::this_thread::yield();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      bReleased = true;
   });

   while (!bHeld)
   {
      std::this_thread::yield();
   }

   bWaitStarted = true;
   m_papplication->wait_for_application_lock();

   EXPECT_TRUE(bReleased);

   threadHolder.join();

}


namespace
{


   // Keeps what the message of post_message_8806 carries, as an upper layer would take it.
   class message_8806_application :
      public ::apex::application
   {
   public:

      std::vector < long long > m_iaSeen;

      void on_message_8806(::message::message * pmessage, long long iA, long long iB) override
      {
         m_iaSeen.insert(m_iaSeen.end(), { (long long) pmessage->m_emessage, (long long) pmessage->m_wparam, iA, iB });
      }

   };


} // namespace


TEST_F(ApplicationHooks, TheInstallerFileTypeIsRegisteredByTheNodeForTheApplicationId)
{

   m_papplication->register_installer_file_type();

   EXPECT_EQ(m_popeningnode->m_straInstallerType, std::vector < std::string > { "vestrel/tool" });

   // A system without its node yet: nothing to register with, and nothing fails.
   auto pnode = m_psystem->m_pnode;

   m_psystem->m_pnode.release();

   EXPECT_NO_THROW(m_papplication->register_installer_file_type());

   m_psystem->m_pnode = pnode;

   EXPECT_EQ(m_popeningnode->m_straInstallerType.size(), 1u);

}


TEST_F(ApplicationHooks, TheShellOpenStartIsTheNodesHook)
{

   m_papplication->start_shell_open();

   EXPECT_EQ(m_popeningnode->m_iShellOpenHooks, 1);
   EXPECT_TRUE(m_popeningnode->m_straOpened.empty()) << "nothing is opened";

   // The system's thread lets its node go as it ends while the application's thread starts.
   std::atomic < bool > bStop{ false };

   std::atomic < int > iStarts{ 0 };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         m_papplication->start_shell_open();

         iStarts++;

      }

   });

   while (iStarts < 50)
   {

      std::this_thread::yield();

   }

   m_psystem->release_node();

   const int iStartsAtRelease = iStarts;

   while (iStarts < iStartsAtRelease + 50)
   {

      std::this_thread::yield();

   }

   bStop = true;

   thread.join();

   const int iHooks = m_popeningnode->m_iShellOpenHooks;

   m_papplication->start_shell_open();

   EXPECT_EQ(m_popeningnode->m_iShellOpenHooks, iHooks) << "no node left to ask";

}


TEST_F(ApplicationHooks, Message8806IsLeftToTheUpperLayers)
{

   EXPECT_THROW(m_papplication->post_message_8806(5, 6), ::interface_only);

   auto papplication = ::pointer < message_8806_application >::adopt(new message_8806_application());

   papplication->post_message_8806(5, 6);

   EXPECT_EQ(papplication->m_iaSeen, (std::vector < long long > { 0x8806, 1, 5, 6 }));

}


TEST_F(ApplicationHooks, ScalarQueriesAnswerTheEmptyNumber)
{

   for (unsigned int escalar : { 0u, 1u, 77u })
   {
      EXPECT_EQ(m_papplication->get_scalar_minimum(escalar).m_etype, ::e_number_none) << escalar;
      EXPECT_EQ(m_papplication->get_scalar(escalar).m_etype, ::e_number_none) << escalar;
      EXPECT_EQ(m_papplication->get_scalar_maximum(escalar).m_etype, ::e_number_none) << escalar;
   }

   // The scalar source's own answers are the 32-bit zero.
   ::scalar_source source;
   EXPECT_EQ(source.get_scalar(1).m_etype, ::e_number_i32);

}
