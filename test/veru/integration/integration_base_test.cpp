#include "../platform/system_test_support.h"
#include "formatted_trace_line.h"
#include "veru/file/file_system.h"
#include "veru/integration/context.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdarg>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


TEST(IntegrationBase, SubstitutesProjectAndPlatformOnly)
{

   auto pcontext = ::pointer < ::integration::context >::adopt(new ::integration::context());

   pcontext->m_pathProjectDir = ::file::path("/work/project");
   pcontext->m_strPlatform = "x64";

   ::string str("%PROJECT_DIR%/%PLATFORM%/%STAGEPLATFORM%/%VS_VARS%");

   pcontext->substitute_library_variables(str);

   EXPECT_STREQ(str.c_str(), "/work/project/x64/%STAGEPLATFORM%/%VS_VARS%");
   EXPECT_STREQ(pcontext->posix_path("C:\\src").c_str(), "C:\\src");
   EXPECT_THROW(pcontext->bash_command("ls", { 1, 0 }), ::interface_only);
   EXPECT_THROW(pcontext->git_bash_command("ls", { 1, 0 }), ::interface_only);
   EXPECT_THROW(pcontext->set_msys(true), ::interface_only);
   EXPECT_EQ(pcontext->posix_shell_command("ls", e_posix_shell_git_bash, {}), -1) << "no shell of its own";

}


TEST(IntegrationBase, FailureTextNamesTheCommandWithoutItsSecrets)
{

   EXPECT_STREQ(::integration::context::command_failure_text("cmd", 3).c_str(), "Command :\n\"cmd\"\n\nFailed with code : \"3\"");
   EXPECT_STREQ(::integration::context::command_failure_text("curl --token abc https://u:p@h/x", -1).c_str(), "Command :\n\"curl --token *** https://***@h/x\"\n\nFailed with code : \"-1\"");

}


namespace
{


   // The context with only its command lines answered and its own tracing recorded: what the
   // base does with a command's exit code and where its trace lines go.
   class answering_integration_context :
      public ::integration::context
   {
   public:


      int m_iExitCode = 0;
      std::vector < std::string > m_straCommandLine;
      std::vector < std::string > m_straTraced;


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function &, const ::file::path &, int) override
      {

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         return m_iExitCode;

      }


      void trace_information_format(const char * pszFormat, ...) override
      {

         va_list arguments;

         va_start(arguments, pszFormat);

         m_straTraced.push_back(formatted_trace_line(pszFormat, arguments));

         va_end(arguments);

      }


   };


} // namespace


TEST(IntegrationBase, ACommandAnswers0OrThrowsItsFailureAndTracesGoToTheObjectsTracing)
{

   auto pcontext = ::pointer < answering_integration_context >::adopt(new answering_integration_context());

   EXPECT_EQ(pcontext->run_command_with_timeout("true", { 5, 0 }, {}, 0), 0);

   pcontext->m_iExitCode = 3;

   try
   {

      pcontext->run_command_with_timeout("false", { 5, 0 }, {}, 0);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Command :\n\"false\"\n\nFailed with code : \"3\"");

   }

   EXPECT_EQ(pcontext->m_straCommandLine, std::vector < std::string >({ "true", "false" }));

   pcontext->report_download_progress(1.0, 2, 2);

   EXPECT_EQ(pcontext->m_straTraced, std::vector < std::string >({ "\rDownloading 100.00% 2 of 2...\n", "Downloading complete" }));

}


namespace
{


   // The context with its shell runs and trace lines recorded.
   class recorded_integration_context :
      public ::integration::context
   {
   public:


      std::vector < std::string > m_straCommand;
      std::vector < long long > m_iaTimeoutSeconds;
      std::vector < std::string > m_straTrace;
      bool m_bHasCommand = false;


      bool has_command(const ::scoped_string &) override
      {

         return m_bHasCommand;

      }


      int run_shell_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout) override
      {

         m_straCommand.push_back(::string(scopedstrCommand).c_str());

         m_iaTimeoutSeconds.push_back(timeTimeout.m_iSecond);

         return 0;

      }


   protected:


      void integration_trace(const ::scoped_string & scopedstr) override
      {

         m_straTrace.push_back(::string(scopedstr).c_str());

      }


   };


   ::pointer < recorded_integration_context > new_recorded_integration_context()
   {

      return ::pointer < recorded_integration_context >::adopt(new recorded_integration_context());

   }


   void write_integration_file(const std::filesystem::path & path, const char * psz)
   {

      std::filesystem::create_directories(path.parent_path());

      std::ofstream stream(path, std::ios::binary);

      stream << psz;

   }


} // namespace


TEST(IntegrationBase, TheBuildEnvironmentMakesThePrefixFolderOnlyWhenOneIsSet)
{

   auto pcontext = new_recorded_integration_context();

   EXPECT_NO_THROW(pcontext->prepare_build_environment()) << "no prefix: no folder service asked";

   auto psystem = ::system_test::new_system_with_file_services();

   auto pathPrefix = std::filesystem::temp_directory_path() / ("vestrel_integration_prefix_" + std::to_string(::veru::time::now_in_nanoseconds())) / "prefix";

   pcontext->m_pathPrefix = ::file::path(pathPrefix.string().c_str());

   pcontext->prepare_build_environment();

   EXPECT_TRUE(std::filesystem::is_directory(pathPrefix));

   std::filesystem::remove_all(pathPrefix.parent_path());

}


TEST(IntegrationBase, StepNamesAndProgressLines)
{

   EXPECT_STREQ(::integration::context::step_name(0).c_str(), "(None)");
   EXPECT_STREQ(::integration::context::step_name(4).c_str(), "Building");
   EXPECT_STREQ(::integration::context::step_name(6).c_str(), "(UnknownStep)");
   EXPECT_STREQ(::integration::context::step_name(-1).c_str(), "(UnknownStep)");

   auto pcontext = new_recorded_integration_context();

   pcontext->report_download_progress(0.0, 0, 0);

   EXPECT_TRUE(pcontext->m_straTrace.empty()) << "a 0-byte total prints nothing";

   // Counts beyond 32 bits keep their digits.
   pcontext->report_download_progress(0.5, 3'000'000'000LL, 6'000'000'000LL);
   pcontext->report_uncompress_progress(1.0, 6'000'000'000LL, 6'000'000'000LL);

   ASSERT_EQ(pcontext->m_straTrace.size(), 3u);
   EXPECT_EQ(pcontext->m_straTrace[0], "\rDownloading 50.00% 3000000000 of 6000000000...");
   EXPECT_EQ(pcontext->m_straTrace[1], "\rUncompressing 100.00% 6000000000 of 6000000000...\n");
   EXPECT_EQ(pcontext->m_straTrace[2], "Uncompressing complete");

   pcontext->m_straTrace.clear();

   pcontext->report_extracted_file("abcdefghijk");
   pcontext->report_extracted_file("x");
   pcontext->report_extracted_file("2 files extracted\n");

   ASSERT_EQ(pcontext->m_straTrace.size(), 3u);
   EXPECT_EQ(pcontext->m_straTrace[0], "\rabcdefghijk");
   EXPECT_EQ(pcontext->m_straTrace[1], "\rx" + std::string(11, ' '));
   EXPECT_EQ(pcontext->m_straTrace[2], "\r2 files extracted\n");
   EXPECT_EQ(pcontext->m_iExtractedCount, 3);

}


TEST(IntegrationBase, GitCloneTakesTheAddressAsOneWordAfterTheOptions)
{

   auto pcontext = new_recorded_integration_context();

   pcontext->m_pathSourceUrl = ::file::path("-u'x");

   EXPECT_STREQ(pcontext->git_clone_command().c_str(), "git clone -- '-u'\\''x' .");

   EXPECT_EQ(pcontext->git_clone(), 0);
   EXPECT_EQ(pcontext->m_straTrace, std::vector < std::string >({ "Current Directory: " })) << "no directory system to ask";
   ASSERT_EQ(pcontext->m_straCommand.size(), 1u);
   EXPECT_EQ(pcontext->m_straCommand[0], "git clone -- '-u'\\''x' .");
   EXPECT_EQ(pcontext->m_iaTimeoutSeconds[0], 7200);

}


TEST(IntegrationBase, PlaceholdersOfShellCommandsAreOneWordEach)
{

   auto pcontext = new_recorded_integration_context();

   pcontext->m_pathProjectDir = ::file::path("/work/my project's");
   pcontext->m_strPlatform = "x64;id";

   ::string str("cmake -S %PROJECT_DIR% -A %PLATFORM%");

   pcontext->expand_library_placeholders(str);

   EXPECT_STREQ(str.c_str(), "cmake -S '/work/my project'\\''s' -A 'x64;id'");

}


// POSIX paths: the 20-character rule needs a base shorter than any Windows temporary folder.
#if !defined(_WIN32)

TEST(IntegrationBase, CleanEmptiesOnlyLongPathsInsideTheirFolders)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pcontext = new_recorded_integration_context();

   // "/tmp" + "/gg/n/p/v/source" is 20 characters; with "ggg" it is 21.
   pcontext->m_pathBase = ::file::path("/tmp");
   pcontext->m_strName = "n";
   pcontext->m_strPlatform = "p";
   pcontext->m_strVariant = "v";

   for (auto pszGroup : { "gg", "ggg" })
   {

      std::filesystem::create_directories(std::filesystem::path("/tmp") / pszGroup / "n/p/v/source");

   }

   pcontext->m_strGroup = "gg";
   pcontext->prepare_paths();
   pcontext->clean();

   EXPECT_TRUE(pcontext->m_straCommand.empty()) << "20 characters";

   pcontext->m_strGroup = "ggg";
   pcontext->prepare_paths();
   pcontext->clean();

   ASSERT_EQ(pcontext->m_straCommand.size(), 1u);
   EXPECT_EQ(pcontext->m_straCommand[0], "shopt -s dotglob; rm -Rf '/tmp/ggg/n/p/v/source'/*");
   EXPECT_EQ(pcontext->m_iaTimeoutSeconds[0], 300);

   // A prefix is emptied only inside the integrations folder, and never a root.
   pcontext->m_straCommand.clear();
   pcontext->m_pathBase = ::file::path();
   pcontext->m_pathFolder = ::file::path("/tmp/vestrel_integrations");

   for (auto pszPrefix : { "/", "/home/someone/elsewhere/prefix", "/tmp/vestrel_integrations/../../etc/x" })
   {

      pcontext->m_pathPrefix = ::file::path(pszPrefix);
      pcontext->clean();

   }

   EXPECT_TRUE(pcontext->m_straCommand.empty());

   pcontext->m_pathPrefix = ::file::path("/tmp/vestrel_integrations/prefix");
   pcontext->clean();

   ASSERT_EQ(pcontext->m_straCommand.size(), 1u);
   EXPECT_EQ(pcontext->m_straCommand[0], "shopt -s dotglob; rm -Rf '/tmp/vestrel_integrations/prefix'/*");

   pcontext->m_straCommand.clear();
   pcontext->m_bAllowPrefixCleanOutsideFolder = true;
   pcontext->m_pathPrefix = ::file::path("/home/someone/elsewhere/prefix");
   pcontext->clean();

   EXPECT_EQ(pcontext->m_straCommand.size(), 1u) << "allowed explicitly";

   // Even then a root written with many separators is no prefix to empty.
   for (auto pszRoot : { "/////////////////////////", "\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\" })
   {

      pcontext->m_pathPrefix = ::file::path(pszRoot);
      pcontext->clean();

   }

   EXPECT_EQ(pcontext->m_straCommand.size(), 1u) << "a root";

   // With "no-source-clean" an existing source folder stops the build.
   psystem->system_properties().set_property("no-source-clean", true);
   pcontext->m_pathBase = ::file::path("/tmp");
   pcontext->prepare_paths();

   try
   {

      pcontext->clean();

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Source Directory \"/tmp/ggg/n/p/v/source\" already exists.");

   }

   for (auto pszGroup : { "gg", "ggg" })
   {

      std::filesystem::remove_all(std::filesystem::path("/tmp") / pszGroup);

   }

}


namespace
{


   // The context with its shell commands run by a real bash in a given folder.
   class bash_integration_context :
      public ::integration::context
   {
   public:


      std::filesystem::path m_pathWorking;
      std::vector < std::string > m_straCommand;


      int run_shell_command(const ::scoped_string & scopedstrCommand, const ::veru::time &) override
      {

         std::string strCommand = ::string(scopedstrCommand).c_str();

         m_straCommand.push_back(strCommand);

         auto pid = ::fork();

         if (pid == 0)
         {

            if (::chdir(m_pathWorking.c_str()) == 0)
            {

               ::execl("/bin/bash", "bash", "-c", strCommand.c_str(), (char *) nullptr);

            }

            ::_exit(127);

         }

         int iStatus = -1;

         ::waitpid(pid, &iStatus, 0);

         return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;

      }


   };


} // namespace


TEST(IntegrationBase, CleanInARealBashEmptiesFoldersWhoseNamesAreShellTextAndRunsNothingOfThem)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pcontext = ::pointer < bash_integration_context >::adopt(new bash_integration_context());

   auto pathBase = std::filesystem::temp_directory_path() / ("integration_bash_" + std::to_string(::veru::time::now_in_nanoseconds()));

   auto pathWorking = pathBase / "working";

   std::filesystem::create_directories(pathWorking);

   pcontext->m_pathWorking = pathWorking;
   pcontext->m_pathBase = ::file::path(pathBase.c_str());
   pcontext->m_pathFolder = ::file::path(pathBase.c_str());
   pcontext->m_strGroup = "a b$(touch made1)`touch made2`;touch made3;'x\"q";
   pcontext->m_strName = "n* && touch made4 #";
   pcontext->m_strPlatform = "p";
   pcontext->m_strVariant = "v|touch made5";
   pcontext->m_pathPrefix = ::file::path((pathBase / "pre fix'; touch made6; '$HOME").c_str());
   pcontext->prepare_paths();

   std::filesystem::path pathSource(pcontext->m_pathSource.c_str());
   std::filesystem::path pathPrefix(pcontext->m_pathPrefix.c_str());

   for (auto & path : { pathSource, pathPrefix })
   {

      write_integration_file(path / "file.txt", "x");
      write_integration_file(path / ".hidden", "x");
      write_integration_file(path / "folder" / "inner.txt", "x");

   }

   // A folder beside the source whose name the source's name begins with stays whole.
   write_integration_file(pathSource.parent_path() / "source2" / "kept.txt", "x");

   pcontext->clean();

   EXPECT_EQ(pcontext->m_straCommand.size(), 2u);

   for (auto & path : { pathSource, pathPrefix })
   {

      EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
      EXPECT_TRUE(std::filesystem::is_empty(path)) << path;

   }

   EXPECT_TRUE(std::filesystem::exists(pathSource.parent_path() / "source2" / "kept.txt"));

   EXPECT_TRUE(std::filesystem::is_empty(pathWorking)) << "a command ran from a folder's name";

   std::filesystem::remove_all(pathBase);

}


#endif


TEST(IntegrationBase, MainStatusFollowsMachineBoxesAndEndsOnACycle)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pathFolder = std::filesystem::temp_directory_path() / ("vestrel_integration_status_" + std::to_string(::veru::time::now_in_nanoseconds()));

   write_integration_file(pathFolder / "windows/current_integration.txt", "cur");
   write_integration_file(pathFolder / "a/cur/main_status.txt", "machine_box:b");
   write_integration_file(pathFolder / "b/cur/main_status.txt", "cmake_project building cmake_project zlib");
   write_integration_file(pathFolder / "c/cur/main_status.txt", "machine_box:d");
   write_integration_file(pathFolder / "d/cur/main_status.txt", "machine_box:c");

   auto pcontext = new_recorded_integration_context();

   pcontext->m_pathFolder = ::file::path(pathFolder.string().c_str());

   EXPECT_STREQ(pcontext->current_integration().c_str(), "cur");
   EXPECT_STREQ(pcontext->main_status("a").c_str(), "building zlib");
   EXPECT_STREQ(pcontext->main_status("c").c_str(), "");

   std::filesystem::remove_all(pathFolder);

}


TEST(IntegrationBase, SourcesAreDownloadedOnlyAsTarGzIntoAFolderWithoutConfigure)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pcontext = new_recorded_integration_context();

   struct case_t { const char * pszUrl; bool bDownload; };

   const case_t cases[] =
   {
      { "https://example.com/zlib-1.3.TAR.GZ", true },
      { "https://example.com/zlib-1.3.tar.gz", true },
      { "https://example.com/zlib-1.3.tgz", false },
      { "https://example.com/zlib-1.3.zip", false },
      { "gz", false },
   };

   auto pathFolder = std::filesystem::temp_directory_path() / ("vestrel_integration_configure_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(pathFolder);

   auto pathPrevious = std::filesystem::current_path();

   std::filesystem::current_path(pathFolder);

   for (auto & c : cases)
   {

      pcontext->m_pathSourceUrl = ::file::path(c.pszUrl);

      EXPECT_EQ(pcontext->needs_source_download(), c.bDownload) << c.pszUrl;

   }

   write_integration_file(pathFolder / "Configure", "#!/bin/sh\n");

   pcontext->m_pathSourceUrl = ::file::path("https://example.com/zlib-1.3.tar.gz");

   EXPECT_FALSE(pcontext->needs_source_download()) << "the sources are there";

   std::filesystem::current_path(pathPrevious);

   std::filesystem::remove_all(pathFolder);

}


namespace
{


   // "YYYY-MM-DD HH:MM:SS" of a UTC instant.
   std::string integration_time_text(long long iSecond)
   {

      time_t t = (time_t) iSecond;

      struct tm tmUtc{};

#ifdef _WIN32
      gmtime_s(&tmUtc, &t);
#else
      gmtime_r(&t, &tmUtc);
#endif

      char sz[32];

      strftime(sz, sizeof(sz), "%Y-%m-%d %H:%M:%S", &tmUtc);

      return sz;

   }


} // namespace


TEST(IntegrationBase, BuildingNameIsTheFirstUnfinishedEntryOfAFreshRequest)
{

   auto psystem = ::system_test::new_system_with_file_services();

   auto pathFolder = std::filesystem::temp_directory_path() / ("vestrel_integration_builds_" + std::to_string(::veru::time::now_in_nanoseconds()));

   auto pathPlatform = pathFolder / "windows";

   auto pcontext = new_recorded_integration_context();

   pcontext->m_pathFolder = ::file::path(pathFolder.string().c_str());

   EXPECT_STREQ(pcontext->build_state("x").c_str(), "yes") << "no platform folder";

   auto iNow = ::veru::time::now().m_iSecond;

   write_integration_file(pathPlatform / "2026-01-01 10-00-00/built.txt", "");
   write_integration_file(pathPlatform / "2026-01-02 10-00-00/log.txt", "");
   write_integration_file(pathPlatform / "start_build.txt", integration_time_text(iNow - 10).c_str());

   ASSERT_NEAR((double) psystem->file_system()->read_time(::file::path((pathPlatform / "start_build.txt").string().c_str())), (double) (iNow - 10), 1.0);

   EXPECT_STREQ(pcontext->building_name().c_str(), "2026-01-02 10-00-00");
   EXPECT_TRUE(pcontext->is_building());
   EXPECT_STREQ(pcontext->build_state("2026-01-02 10-00-00").c_str(), "building...");
   EXPECT_STREQ(pcontext->build_state("other").c_str(), "busy");

   // Twenty seconds on, a start no later than the request means the build did not start.
   write_integration_file(pathPlatform / "start_build.txt", integration_time_text(iNow - 20).c_str());
   write_integration_file(pathPlatform / "2026-01-02 10-00-00/started_building.txt", integration_time_text(iNow - 20).c_str());

   EXPECT_STREQ(pcontext->building_name().c_str(), "");
   EXPECT_STREQ(pcontext->build_state("2026-01-02 10-00-00").c_str(), "yes");

   write_integration_file(pathPlatform / "2026-01-02 10-00-00/started_building.txt", integration_time_text(iNow - 5).c_str());

   EXPECT_STREQ(pcontext->building_name().c_str(), "2026-01-02 10-00-00") << "started after the request";

   std::filesystem::remove_all(pathFolder);

}


TEST(IntegrationBase, CheckCommandNamesThePackage)
{

   auto pcontext = new_recorded_integration_context();

   try
   {

      pcontext->check_command("x", "pkg");

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Command \"x\" not found. Suggested package to install: \"pkg\".");

   }

   pcontext->m_bHasCommand = true;

   EXPECT_NO_THROW(pcontext->check_command("x", "pkg")) << "a command that is there";

}
