#include "../apex_layer_fixture.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/platform/node.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>


namespace
{


   struct program_start
   {
      std::string m_strProgram;
      std::string m_strParameters;
      std::string m_strFolder;
      int m_iDisplay;
      bool m_bElevated;
      long long m_iTimeoutSeconds;
   };


   std::string launch_text(const ::scoped_string & scopedstr)
   {

      return std::string(scopedstr.begin(), (size_t) scopedstr.size());

   }


#if defined(_WIN32)

   // The arguments a started program sees: the system's own splitting of its command line.
   std::vector < std::string > program_arguments(const std::string & strParameters)
   {

      auto wstrCommandLine = ::wstring(("b.exe " + strParameters).c_str());

      int iArgumentCount = 0;

      auto pwszaArgument = ::CommandLineToArgvW(wstrCommandLine.c_str(), &iArgumentCount);

      std::vector < std::string > stra;

      for (int i = 1; pwszaArgument && i < iArgumentCount; i++)
      {

         char szArgument[4096] = {};

         ::WideCharToMultiByte(CP_UTF8, 0, pwszaArgument[i], -1, szArgument, (int) sizeof(szArgument), nullptr, nullptr);

         stra.push_back(szArgument);

      }

      ::LocalFree(pwszaArgument);

      return stra;

   }

#endif


   // The shell's part: every start is recorded and none is made; the installation and the
   // roaming variable are the test's.
   class launch_node :
      public ::apex_test::recording_node
   {
   public:


      std::vector < program_start > m_starta;
      ::string m_strFirefox;
      ::string m_strFirefoxFolder;
      ::string m_strAppData;


      void shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int * piShowAndProcessId, bool bElevated) override
      {

         m_starta.push_back({ launch_text(scopedstrProgram), launch_text(scopedstrParameters), launch_text(scopedstrDirectory), *piShowAndProcessId, bElevated, -1 });

      }


      void shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set &, int &) override
      {

         m_starta.push_back({ launch_text(pathProgram), launch_text(scopedstrParameters), launch_text(pathFolder), iDisplay, false, (long long) timeTimeout.m_iSecond });

      }


      void get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory) override
      {

         if (!m_strFirefox.is_empty())
         {

            strPathToExe = m_strFirefox;

            strInstallDirectory = m_strFirefoxFolder;

         }

      }


      ::string get_environment_variable(const ::scoped_string & scopedstrName) override
      {

         return ::string(scopedstrName) == "APPDATA" ? m_strAppData : ::string();

      }


   };


   // The apex system with its file services, a roaming folder and a Firefox of the test's.
   class BrowserLaunch :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:


      ::pointer < ::apex_test::roaming_directory_system > m_proaming = ::pointer < ::apex_test::roaming_directory_system >::adopt(new ::apex_test::roaming_directory_system());
      ::pointer < launch_node > m_plaunchnode = ::pointer < launch_node >::adopt(new launch_node());
      // The system's own stays alive: its path service still refers to it.
      ::pointer < ::directory_system > m_pdirectorysystemSystem;


      void SetUp() override
      {

         std::filesystem::create_directories(m_folder.m_path / "roaming");

         std::filesystem::create_directories(m_folder.m_path / "Firefox");

         m_folder.write("Firefox/firefox.exe", "MZ");

         m_proaming->m_pathConfig = m_folder.path("config");

         m_proaming->m_pathRoaming = m_folder.path("roaming");

         m_proaming->m_ppathsystem = m_psystem->m_ppathsystem;

         m_pdirectorysystemSystem = m_psystem->m_pdirectorysystem;

         m_psystem->m_pdirectorysystem = m_proaming;

         m_psystem->m_pfilesystem->m_pdirectorysystem = m_proaming;

         m_psystem->m_pnode = m_plaunchnode;

         m_plaunchnode->m_strFirefox = native("Firefox/firefox.exe");

         m_plaunchnode->m_strFirefoxFolder = native("Firefox");

         m_plaunchnode->m_strAppData = native("roaming");

      }


      void TearDown() override
      {

         m_psystem->m_pdirectorysystem = m_pdirectorysystemSystem;

      }


      ::string native(const char * pszName) const
      {

         return m_psystem->m_ppathsystem->native_path(m_folder.path(pszName));

      }


      std::string native_text(const char * pszName) const
      {

         return launch_text(native(pszName));

      }


      std::vector < program_start > & starts() { return m_plaunchnode->m_starta; }


   };


} // namespace


TEST_F(BrowserLaunch, TheChromiumCommandLineCarriesTheProfileTheAddressAndTheExtraArguments)
{

   std::filesystem::create_directories(m_folder.m_path / "roaming/zv8/localconfig/vestrel_browser");

   m_folder.write("roaming/zv8/localconfig/vestrel_browser/chromium_arguments.txt", "X");

   auto pathChrome = m_folder.path("Chrome/chrome.exe");

   auto strProfile = native_text("roaming/zv8/Chrome/Profile/work");

   struct case_t { const char * m_pszUrl; const char * m_pszParameters; std::string m_strExpected; };

   const case_t cases[] =
   {
      { "https://x/U", "--new-window %1", "--user-data-dir=\"" + strProfile + "\" --new-window https://x/U  X" },
      { "https://x/U", "", "\"https://x/U\" --user-data-dir=\"" + strProfile + "\" X" },
      { "https://x/U", "-a b", "\"https://x/U\" --user-data-dir=\"" + strProfile + "\" X" },
      { "", "--new-window %1", "--user-data-dir=\"" + strProfile + "\" X" },
      { "HTTP://x/a b\"c\x01", "%1", "HTTP://x/a%20b%22c%01 --user-data-dir=\"" + strProfile + "\" X" },
      { "https://x/a\\", "", "\"https://x/a%5C\" --user-data-dir=\"" + strProfile + "\" X" },
      { "https://x/%1", "%1 %1", "https://x/%1 %1 --user-data-dir=\"" + strProfile + "\" X" },
   };

   for (auto & c : cases)
   {

      starts().clear();

      m_psystem->chromium_open_url(c.m_pszUrl, "", "chrome", pathChrome, "work", c.m_pszParameters);

      ASSERT_EQ(starts().size(), 1u) << c.m_pszUrl << " " << c.m_pszParameters;

      EXPECT_EQ(starts()[0].m_strParameters, c.m_strExpected) << c.m_pszUrl << " " << c.m_pszParameters;

#if defined(_WIN32)

      auto straArgument = program_arguments(starts()[0].m_strParameters);

      EXPECT_NE(std::find(straArgument.begin(), straArgument.end(), "--user-data-dir=" + strProfile), straArgument.end()) << c.m_pszUrl << ": the profile stays an argument of its own";

#endif

      EXPECT_EQ(starts()[0].m_strFolder, native_text("Chrome")) << "the program's own folder";

      EXPECT_EQ(starts()[0].m_iDisplay, 1024) << "the program's default window";

      EXPECT_FALSE(starts()[0].m_bElevated);

   }

}


TEST_F(BrowserLaunch, TheBrowserNameChoosesTheProfileFolderExactly)
{

   struct case_t { const char * m_pszBrowser; const char * m_pszFolder; };

   const case_t cases[] =
   {
      { "chrome", "Chrome" },
      { "vestrel_browser", "Chrome" },
      { "Chrome", "Chromium" },
      { "vivaldi", "Vivaldi" },
      { "", "Chromium" },
   };

   for (auto & c : cases)
   {

      starts().clear();

      m_psystem->chromium_open_url("", "", c.m_pszBrowser, m_folder.path("b.exe"), "p", "");

      ASSERT_EQ(starts().size(), 1u) << c.m_pszBrowser;

      auto strExpected = "--user-data-dir=\"" + native_text((std::string("roaming/zv8/") + c.m_pszFolder + "/Profile/p").c_str()) + "\" ";

      EXPECT_EQ(starts()[0].m_strParameters, strExpected) << c.m_pszBrowser << ": no extra-arguments file reads as empty";

   }

}


TEST_F(BrowserLaunch, AnAddressThatIsNotWebOrAProfileThatIsNotANameStartsNothing)
{

   struct case_t { const char * m_pszUrl; const char * m_pszProfile; };

   const case_t cases[] =
   {
      { "file:///c:/windows/system32/calc.exe", "p" },
      { "javascript:alert(1)", "p" },
      { "--renderer-cmd-prefix=calc https://x", "p" },
      { "httpsx://x", "p" },
      { "https://x", "" },
      { "https://x", "a b" },
      { "https://x", "..\\up" },
      { "https://x", "p\" --gpu-launcher=calc" },
   };

   for (auto & c : cases)
   {

      EXPECT_THROW(m_psystem->chromium_open_url(c.m_pszUrl, "", "chrome", m_folder.path("b.exe"), c.m_pszProfile, "%1"), ::exception) << c.m_pszUrl << " " << c.m_pszProfile;

      EXPECT_THROW(m_psystem->firefox_open_url(c.m_pszUrl, "", c.m_pszProfile, ""), ::exception) << c.m_pszUrl << " " << c.m_pszProfile;

      if (std::string(c.m_pszUrl) == "https://x")
      {

         EXPECT_THROW(m_psystem->firefox_create_profile(m_folder.path("f.exe"), c.m_pszProfile, m_folder.path("roaming/zv8/Firefox/Profile/q")), ::exception) << c.m_pszProfile << ": the profile alone is checked too";

      }

   }

   EXPECT_TRUE(starts().empty());

   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "roaming/zv8/Firefox")) << "no profile made";

}


TEST_F(BrowserLaunch, FirefoxStartsWithItsProfileOnlyAndRecordsANamedBrowser)
{

   m_psystem->firefox_open_url("", "", "p", "dropped");

   auto strProfileFolder = native_text("roaming/zv8/Firefox/Profile/p");

   ASSERT_EQ(starts().size(), 2u) << "the profile made, then Firefox: no other program";

   EXPECT_EQ(starts()[0].m_strParameters, "-no-remote -CreateProfile \"p " + strProfileFolder + "\"");

   EXPECT_EQ(starts()[0].m_strFolder, launch_text(::file::path(m_plaunchnode->m_strFirefox).folder())) << "the program's own folder";

   EXPECT_EQ(starts()[0].m_iDisplay, 1024);

   EXPECT_EQ(starts()[0].m_iTimeoutSeconds, 180);

   EXPECT_EQ(starts()[1].m_strParameters, "-P \"p\"");

   EXPECT_EQ(starts()[1].m_strFolder, native_text("Firefox")) << "the installation folder";

   EXPECT_EQ(starts()[1].m_iDisplay, 1) << "a normal window";

   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "roaming/user/browser.txt")) << "no browser named, no record";

   std::filesystem::create_directories(m_folder.m_path / "roaming/zv8/Firefox/Profile/p");

   starts().clear();

   m_psystem->firefox_open_url("https://x/a b", "b", "p", "");

   ASSERT_EQ(starts().size(), 1u) << "an existing profile folder, even an empty one, is not made again";

   EXPECT_EQ(starts()[0].m_strParameters, "-P \"p\" -new-tab \"https://x/a%20b\"");

   auto read = [&](const char * pszName) { return m_psystem->file_system()->safe_as_string(m_folder.path(pszName)); };

   EXPECT_STREQ(read("roaming/user/browser.txt").c_str(), "b");

   EXPECT_STREQ(read("roaming/user/browser_path.txt").c_str(), m_plaunchnode->m_strFirefox.c_str());

   EXPECT_STREQ(read("roaming/user/browser_dir.txt").c_str(), m_plaunchnode->m_strFirefoxFolder.c_str());

}


TEST_F(BrowserLaunch, AMissingFirefoxThrowsBeforeAnythingStartsOrIsWritten)
{

   struct case_t { const char * m_pszProgram; const char * m_pszFolder; };

   const case_t cases[] =
   {
      { nullptr, nullptr },
      { "Firefox/missing.exe", "Firefox" },
      { "Firefox/firefox.exe", "Firefox/firefox.exe" },
      { "Firefox", "Firefox" },
   };

   for (auto & c : cases)
   {

      m_plaunchnode->m_strFirefox = c.m_pszProgram ? native(c.m_pszProgram) : ::string();

      m_plaunchnode->m_strFirefoxFolder = c.m_pszFolder ? native(c.m_pszFolder) : ::string();

      EXPECT_THROW(m_psystem->firefox_open_url("https://x", "b", "p", ""), ::exception) << (c.m_pszProgram ? c.m_pszProgram : "none");

   }

   EXPECT_TRUE(starts().empty());

   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "roaming/user/browser.txt"));

   EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "roaming/zv8/Firefox"));

}


// A link task starts a browser while the system's thread lets its services go: the launch
// holds what it uses, and once they are gone it fails instead of starting anything.
TEST_F(BrowserLaunch, ALaunchWhileTheServicesGoHoldsThemAndAfterwardsFails)
{

   std::filesystem::create_directories(m_folder.m_path / "roaming/zv8/localconfig/vestrel_browser");

   m_folder.write("roaming/zv8/localconfig/vestrel_browser/chromium_arguments.txt", "X");

   auto pathChrome = m_folder.path("Chrome/chrome.exe");

   std::atomic < int > iLaunched{ 0 };

   std::atomic < int > iRefused{ 0 };

   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         try
         {

            m_psystem->chromium_open_url("https://x/U", "", "chrome", pathChrome, "work", "");

            iLaunched++;

         }
         catch (const ::exception & exception)
         {

            EXPECT_EQ(exception.m_estatus, ::error_wrong_state);

            iRefused++;

         }

      }

   });

   while (iLaunched < 50)
   {

      std::this_thread::yield();

   }

   m_psystem->release_services();

   const int iLaunchedAtRelease = iLaunched;

   while (iRefused < 50)
   {

      std::this_thread::yield();

   }

   bStop = true;

   thread.join();

   EXPECT_LE(iLaunched - iLaunchedAtRelease, 1) << "at most the launch under way as they went";

   EXPECT_EQ((int) starts().size(), (int) iLaunched);

}
