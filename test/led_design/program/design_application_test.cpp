#include "../led_design_test_support.h"
#include "led_design/program/application.h"
#include "led_design/program/main_window.h"

#include "veru/file/file_context.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>


namespace
{


   // The program runs read and write the same settings file: one user of it at a time.
   class settings_file_lock
   {
   public:

      HANDLE m_hmutex = ::CreateMutexW(nullptr, FALSE, L"Local\\vestrel_program_run");

      settings_file_lock() { if (m_hmutex) ::WaitForSingleObject(m_hmutex, 600'000); }

      ~settings_file_lock() { if (m_hmutex) { ::ReleaseMutex(m_hmutex); ::CloseHandle(m_hmutex); } }

      settings_file_lock(const settings_file_lock &) = delete;
      settings_file_lock & operator = (const settings_file_lock &) = delete;

   };


   // The design tool's application under a system with the real file services; the user's
   // settings file is kept aside and put back.
   class DesignApplication :
      public ::testing::Test
   {
   public:


      settings_file_lock m_lock;
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::led_design::application > m_papplication = ::pointer < ::led_design::application >::adopt(new ::led_design::application());
      std::string m_strSettings;
      // The user's settings file, put back at the end.
      std::unique_ptr < ::led_design_test::file_kept_aside > m_pkept;


      DesignApplication()
      {

         m_papplication->m_pcontext = m_papplication.m_p;

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_psystem->create_file_services();

         m_strSettings = m_papplication->settings_file_path().c_str();

         m_pkept = std::make_unique < ::led_design_test::file_kept_aside >(m_strSettings);

      }


      ~DesignApplication() override
      {

         m_psystem->m_papplication.release();

         m_papplication->m_pcontext = nullptr;

      }


      void write_settings(const char * pszText)
      {

         ::CreateDirectoryA(m_papplication->app_data_folder().c_str(), nullptr);

         std::ofstream(m_strSettings, std::ios::binary) << pszText;

      }


      std::string rectangle_text()
      {

         auto & r = m_papplication->m_rectangleInitialRateOrSize;

         std::ostringstream stream;

         stream << std::setprecision(12) << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;

         return stream.str();

      }


   };


   // Where and how often the windows ended.
   struct windows_ended_t
   {
      int m_iEnded = 0;
      DWORD m_dwThreadId = 0;
   };


   class ended_main_window :
      public ::led_design::main_window
   {
   public:

      windows_ended_t * m_pended;

      explicit ended_main_window(windows_ended_t * pended) : m_pended(pended) {}

      ~ended_main_window() override
      {
         m_pended->m_iEnded++;
         m_pended->m_dwThreadId = ::GetCurrentThreadId();
      }

   };


   class ended_live_output_window :
      public ::live_output_window
   {
   public:

      windows_ended_t * m_pended;

      explicit ended_live_output_window(windows_ended_t * pended) : m_pended(pended) {}

      ~ended_live_output_window() override
      {
         m_pended->m_iEnded++;
         m_pended->m_dwThreadId = ::GetCurrentThreadId();
      }

   };


} // namespace


TEST_F(DesignApplication, NamesItselfAndKeepsItsDataInTheLocalProfileFolder)
{

   EXPECT_EQ(m_papplication->m_strAppId, "Halvern/VestrelPro");

   EXPECT_EQ(m_papplication->m_strAppName, "Vestrel Pro");

   EXPECT_EQ(m_papplication->m_strNamespace, "Halvern_VestrelPro");

   EXPECT_FALSE(m_papplication->m_bRawFolderProtocols);

   char szProfile[MAX_PATH] = {};

   ASSERT_GT(::GetEnvironmentVariableA("USERPROFILE", szProfile, MAX_PATH), 0u);

   // Paths are kept with forward separators.
   std::string strProfile(szProfile);

   for (auto & ch : strProfile)
   {

      ch = ch == '\\' ? '/' : ch;

   }

   EXPECT_EQ(std::string(m_papplication->app_data_folder().c_str()), strProfile + "/AppData/Local/Vestrel");

   EXPECT_EQ(m_strSettings, strProfile + "/AppData/Local/Vestrel/settings.network_payload");

}


TEST_F(DesignApplication, TheSettingsFileGivesTheFirstRectangleOrTheFallback)
{

   struct case_t { const char * pszText; bool bLoaded; const char * pszRectangle; };

   const case_t cases[] =
   {
      { nullptr, false, "0.05, 0.05, 0.89, 0.89" },
      { " \r\n\t ", false, "0.05, 0.05, 0.89, 0.89" },
      { "{}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": 100, \"main_window_top\": 100, \"main_window_right\": 1300, \"main_window_bottom\": 900}", true, "100, 100, 1300, 900" },
      { "{\"main_window_left\": 0, \"main_window_top\": 0, \"main_window_right\": 0.1, \"main_window_bottom\": 0.1}", true, "0, 0, 0.1, 0.1" },
      { "{\"main_window_left\": 0.2, \"main_window_top\": 0.2, \"main_window_right\": 0.3, \"main_window_bottom\": 0.3}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": 900, \"main_window_top\": 100, \"main_window_right\": 300, \"main_window_bottom\": 900}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": 100, \"main_window_top\": ", false, "0.05, 0.05, 0.89, 0.89" },
      { "{main_window_left:100 ]", false, "0.05, 0.05, 0.89, 0.89" },
      // The file holds 32-bit pixels: a value past them, or no number at all, has no place.
      { "{\"main_window_left\": 0, \"main_window_top\": 0, \"main_window_right\": 1e999, \"main_window_bottom\": 1e999}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": -1e999, \"main_window_top\": 0, \"main_window_right\": 900, \"main_window_bottom\": 900}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": 100, \"main_window_top\": 100, \"main_window_right\": 99999999999, \"main_window_bottom\": 900}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": -2147483649, \"main_window_top\": 100, \"main_window_right\": 1300, \"main_window_bottom\": 900}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": 100, \"main_window_top\": 100, \"main_window_right\": \"nan\", \"main_window_bottom\": 900}", true, "0.05, 0.05, 0.4, 0.4" },
      { "{\"main_window_left\": -2147483648, \"main_window_top\": 100, \"main_window_right\": 2147483647, \"main_window_bottom\": 900}", true, "-2147483648, 100, 2147483647, 900" },
   };

   for (const auto & c : cases)
   {

      m_papplication->m_rectangleInitialRateOrSize = { 0.05, 0.05, 0.89, 0.89 };

      ::DeleteFileA(m_strSettings.c_str());

      if (c.pszText)
      {

         write_settings(c.pszText);

      }

      bool bLoaded = false;

      EXPECT_NO_THROW(bLoaded = m_papplication->load_main_window_rectangle()) << (c.pszText ? c.pszText : "no file");

      EXPECT_EQ(bLoaded, c.bLoaded) << (c.pszText ? c.pszText : "no file");

      EXPECT_EQ(rectangle_text(), c.pszRectangle) << (c.pszText ? c.pszText : "no file");

   }

}


TEST_F(DesignApplication, ItsEndLetsTheWindowsGoAndClosesTheDataDatabase)
{

   m_papplication->m_pmainwindow = ::pointer < ::led_design::main_window >::adopt(new ::led_design::main_window());

   m_papplication->m_pliveoutputwindow = ::pointer < ::live_output_window >::adopt(new ::live_output_window());

   m_papplication->defer_create_data_server();

   ASSERT_TRUE(m_papplication->get_simpledb_server());

   m_papplication->term_application();

   EXPECT_FALSE(m_papplication->m_pmainwindow);

   EXPECT_FALSE(m_papplication->m_pliveoutputwindow);

   EXPECT_FALSE(m_papplication->get_simpledb_server()) << "the axis layer's end closes the data database";

}


TEST(DesignProgramVersion, TheProgramCarriesTheFileVersionTheAboutWindowShows)
{

   wchar_t wszModule[MAX_PATH];

   auto uLength = ::GetModuleFileNameW(nullptr, wszModule, MAX_PATH);

   std::wstring wstrProgram(wszModule, uLength);

   wstrProgram = wstrProgram.substr(0, wstrProgram.find_last_of(L"\\/") + 1) + L"vestrel_led_pro.exe";

   DWORD dwHandle = 0;

   const auto uSize = ::GetFileVersionInfoSizeW(wstrProgram.c_str(), &dwHandle);

   ASSERT_GT(uSize, 0u) << "a version resource";

   std::string strBlock(uSize, '\0');

   ASSERT_TRUE(::GetFileVersionInfoW(wstrProgram.c_str(), 0, uSize, strBlock.data()));

   wchar_t * pwszVersion = nullptr;

   UINT uUnits = 0;

   ASSERT_TRUE(::VerQueryValueW(strBlock.data(), L"\\StringFileInfo\\040904b0\\FileVersion", (void **) &pwszVersion, &uUnits));

   EXPECT_EQ(std::wstring(pwszVersion), L"1.0.0.0");

}


// Closing the window ends the application's thread first, while the main loop still runs: the
// windows were made on the loop's thread and end there, once, when its loop has ended.
TEST_F(DesignApplication, TheWindowsEndOnTheMainLoopsThreadWhenTheApplicationsThreadEndsFirst)
{

   windows_ended_t endedMain;

   windows_ended_t endedLiveOutput;

   m_papplication->m_pmainwindow = ::pointer < ::led_design::main_window >::adopt(new ended_main_window(&endedMain));

   m_papplication->m_pliveoutputwindow = ::pointer < ::live_output_window >::adopt(new ended_live_output_window(&endedLiveOutput));

   m_papplication->defer_create_data_server();

   m_papplication->main_loop_takes_windows();

   std::thread threadApplication([this]() { m_papplication->term_application(); });

   threadApplication.join();

   EXPECT_EQ(endedMain.m_iEnded + endedLiveOutput.m_iEnded, 0) << "the application's thread left the windows to the main loop's";

   EXPECT_TRUE(m_papplication->m_pmainwindow);

   EXPECT_FALSE(m_papplication->get_simpledb_server()) << "the rest of the end went on";

   m_papplication->main_loop_lets_windows_go();

   for (auto pended : { &endedMain, &endedLiveOutput })
   {

      const char * pszWindow = pended == &endedMain ? "main window" : "live output window";

      EXPECT_EQ(pended->m_iEnded, 1) << pszWindow << " ended once";

      EXPECT_EQ(pended->m_dwThreadId, ::GetCurrentThreadId()) << pszWindow << " ended on the main loop's thread";

   }

   EXPECT_FALSE(m_papplication->m_pmainwindow);

   EXPECT_FALSE(m_papplication->m_pliveoutputwindow);

   // A loop that ends without a window, as a refused start's does, has none to end.
   m_papplication->main_loop_takes_windows();

   m_papplication->main_loop_lets_windows_go();

   EXPECT_FALSE(m_papplication->m_pmainwindow);

}
