#include "system_monitors.h"

#include "veru/exception/exception.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/windowing.h"
#include "windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/monitor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>


namespace
{


   using ::windowing_win32_test::system_monitors;


   ::rectangle_i32 win32_display_rectangle(const RECT & rect)
   {

      return { rect.left, rect.top, rect.right, rect.bottom };

   }


   // A display that has lost every monitor.
   class monitorless_display :
      public ::windowing_win32::display
   {
   public:

      long long get_monitor_count() override { return 0; }

   };


} // namespace


TEST(Win32Display, MonitorsMatchTheSystemsEnumeration)
{

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   const auto monitora = system_monitors();

   ASSERT_GE(monitora.size(), 1u);

   ASSERT_EQ(pdisplay->get_monitor_count(), (long long) monitora.size());

   for (size_t i = 0; i < monitora.size(); i++)
   {

      ::rectangle_i32 rectangle;

      ASSERT_TRUE(pdisplay->get_monitor_rectangle((long long) i, rectangle)) << i;

      EXPECT_EQ(rectangle, win32_display_rectangle(monitora[i].m_monitorinfo.rcMonitor)) << i;

      ASSERT_TRUE(pdisplay->get_workspace_rectangle((long long) i, rectangle)) << i;

      EXPECT_EQ(rectangle, win32_display_rectangle(monitora[i].m_monitorinfo.rcWork)) << i;

      auto pmonitor = dynamic_cast < ::windowing_win32::monitor * >(pdisplay->get_monitor((long long) i));

      ASSERT_NE(pmonitor, nullptr) << i;

      EXPECT_EQ(pmonitor->m_hmonitor, (void *) monitora[i].m_hmonitor) << i;

   }

   ::rectangle_i32 rectangle;

   EXPECT_FALSE(pdisplay->get_monitor_rectangle((long long) monitora.size(), rectangle));

   HMONITOR hmonitorPrimary = ::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);

   const auto iMain = pdisplay->get_main_monitor(rectangle);

   ASSERT_GE(iMain, 0);

   EXPECT_EQ(monitora[(size_t) iMain].m_hmonitor, hmonitorPrimary);

   EXPECT_EQ(rectangle, win32_display_rectangle(monitora[(size_t) iMain].m_monitorinfo.rcMonitor));

   ::rectangle_i32 rectangleWorkspace{ 1, 2, 3, 4 };

   EXPECT_EQ(pdisplay->get_best_workspace(&rectangleWorkspace, {}, ::user::activation(0), nullptr), iMain) << "an all-zero rectangle asks for the primary work area";

   EXPECT_EQ(rectangleWorkspace, win32_display_rectangle(monitora[(size_t) iMain].m_monitorinfo.rcWork));

   const auto & rcMonitor = monitora[0].m_monitorinfo.rcMonitor;

   EXPECT_EQ(pdisplay->get_best_monitor(nullptr, { rcMonitor.left + 10, rcMonitor.top + 10, rcMonitor.left + 110, rcMonitor.top + 110 }, ::user::activation(0), nullptr), 0);

   pdisplay->finalize();

}


TEST(Win32Display, ReadingTheMonitorsAgainReplacesEveryMonitorObject)
{

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   ASSERT_GE(pdisplay->get_monitor_count(), 1);

   ::pointer < ::windowing::monitor > pmonitorFirst(pdisplay->get_monitor(0));

   pdisplay->enum_display_monitors();

   auto pmonitor = dynamic_cast < ::windowing_win32::monitor * >(pdisplay->get_monitor(0));

   ASSERT_NE(pmonitor, nullptr);

   EXPECT_NE(pmonitor, pmonitorFirst.m_p) << "a new object";

   EXPECT_EQ(pmonitor->m_hmonitor, (void *) system_monitors()[0].m_hmonitor);

   EXPECT_EQ(pmonitor->m_iIndex, 0);

   // Held, so that the next object cannot take its address.
   ::pointer < ::windowing::monitor > pmonitorSecond(pmonitor);

   pdisplay->enumerate_monitors();

   EXPECT_NE(pdisplay->get_monitor(0), pmonitorSecond.m_p) << "the minimal layer's monitor update reads them again";

   pmonitor = dynamic_cast < ::windowing_win32::monitor * >(pdisplay->get_monitor(0));

   ASSERT_NE(pmonitor, nullptr);

   ::rectangle_i32 rectangleCached = pmonitor->m_rectangleMonitor;

   pmonitor->update_cache();

   EXPECT_EQ(pmonitor->m_rectangleMonitor, rectangleCached);

   pmonitor->m_hmonitor = nullptr;

   EXPECT_THROW(pmonitor->update_cache(), ::exception);

   pdisplay->finalize();

}


TEST(Win32Display, WithoutMonitorsTheMainMonitorIsMinusOneAndTheOutputStays)
{

   auto pdisplay = ::pointer < monitorless_display >::adopt(new monitorless_display());

   ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

   EXPECT_EQ(pdisplay->get_main_monitor(rectangle), -1);

   EXPECT_EQ(pdisplay->get_main_workspace(rectangle), -1);

   EXPECT_EQ(pdisplay->get_best_workspace(&rectangle, {}, ::user::activation(0), nullptr), -1);

   EXPECT_EQ(rectangle, (::rectangle_i32 { 1, 2, 3, 4 }));

   pdisplay->finalize();

}


TEST(Win32Display, TheMainScreenIsTheDesktopAtLeast800By600)
{

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   RECT rect{};

   ::GetWindowRect(::GetDesktopWindow(), &rect);

   const auto size = pdisplay->get_main_screen_size();

   EXPECT_EQ(size.cx, std::max(800, (int) (rect.right - rect.left)));

   EXPECT_EQ(size.cy, std::max(600, (int) (rect.bottom - rect.top)));

   pdisplay->finalize();

}


// Runs for real only on the two monitors side by side of its CTest step: 1920 x 1080 and
// 1280 x 720 to its right, where the system reports both at their places.
TEST(Win32DisplayTwoMonitors, BothScreensAreMonitorsAtTheirPlacesAndTheBestOneFollowsTheOverlap)
{

   if (!::GetEnvironmentVariableW(L"VESTREL_TWO_MONITORS", nullptr, 0))
   {

      GTEST_SKIP() << "only under the two-screen server";

   }

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   const auto monitora = system_monitors();

   ASSERT_EQ(monitora.size(), 2u);

   ASSERT_EQ(pdisplay->get_monitor_count(), 2);

   const ::rectangle_i32 rectangleFirst{ 0, 0, 1920, 1080 };

   const ::rectangle_i32 rectangleSecond{ 1920, 0, 3200, 720 };

   ::rectangle_i32 rectangle;

   const auto iMain = pdisplay->get_main_monitor(rectangle);

   ASSERT_GE(iMain, 0);

   EXPECT_EQ(rectangle, rectangleFirst);

   const auto iSecond = 1 - iMain;

   ASSERT_TRUE(pdisplay->get_monitor_rectangle(iSecond, rectangle));

   EXPECT_EQ(rectangle, rectangleSecond);

   EXPECT_EQ(rectangle, win32_display_rectangle(monitora[(size_t) iSecond].m_monitorinfo.rcMonitor));

   struct case_t { const char * m_pszWhere; ::rectangle_i32 m_rectangle; long long m_iMonitor; };

   // Where both hold as much, the first monitor in the system's order wins the tie.
   const case_t cases[] =
   {
      { "on the first only", { 100, 100, 300, 300 }, iMain },
      { "on the second only", { 2000, 100, 2200, 300 }, iSecond },
      { "mostly on the second", { 1900, 100, 2100, 300 }, iSecond },
      { "mostly on the first", { 1800, 100, 2000, 300 }, iMain },
      { "on both alike", { 1870, 100, 1970, 200 }, 0 },
      { "below the second, on none", { 2000, 800, 2200, 1000 }, iMain },
   };

   for (const auto & c : cases)
   {

      ::rectangle_i32 rectangleMonitor;

      EXPECT_EQ(pdisplay->get_best_monitor(&rectangleMonitor, c.m_rectangle, ::user::activation(0), nullptr), c.m_iMonitor) << c.m_pszWhere;

      EXPECT_EQ(rectangleMonitor, c.m_iMonitor == iMain ? rectangleFirst : rectangleSecond) << c.m_pszWhere;

   }

   pdisplay->finalize();

}


namespace
{


   // A one-pixel 24-bit bitmap file, as a wallpaper the system can load.
   std::wstring write_one_pixel_bitmap()
   {

      wchar_t wszFolder[MAX_PATH]{};

      ::GetTempPathW(MAX_PATH, wszFolder);

      std::wstring wstrPath = std::wstring(wszFolder) + L"vestrel_wallpaper_test.bmp";

      BITMAPFILEHEADER header{};
      BITMAPINFOHEADER info{};
      const unsigned char row[4] = { 0x20, 0x40, 0x80, 0 };

      header.bfType = 0x4D42;
      header.bfOffBits = sizeof(header) + sizeof(info);
      header.bfSize = header.bfOffBits + sizeof(row);
      info.biSize = sizeof(info);
      info.biWidth = 1;
      info.biHeight = 1;
      info.biPlanes = 1;
      info.biBitCount = 24;

      HANDLE hfile = ::CreateFileW(wstrPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      DWORD dwWritten = 0;

      ::WriteFile(hfile, &header, sizeof(header), &dwWritten, nullptr);
      ::WriteFile(hfile, &info, sizeof(info), &dwWritten, nullptr);
      ::WriteFile(hfile, row, sizeof(row), &dwWritten, nullptr);

      ::CloseHandle(hfile);

      return wstrPath;

   }


   std::wstring system_wallpaper()
   {

      wchar_t wszPath[2080]{};

      ::SystemParametersInfoW(SPI_GETDESKWALLPAPER, 2080, wszPath, 0);

      return wszPath;

   }


} // namespace


TEST(Win32DisplayWallpaper, ASetWallpaperReadsBackThroughBothRoadsAndTheSystem)
{

   auto pdisplay = ::pointer < ::windowing_win32::display >::adopt(new ::windowing_win32::display());

   const auto wstrBefore = system_wallpaper();

   const auto wstrPath = write_one_pixel_bitmap();

   const ::string strPath(wstrPath.c_str());

   pdisplay->set_wallpaper(0, strPath);

   EXPECT_EQ(system_wallpaper(), wstrPath) << "the system's own answer";

   EXPECT_STREQ(pdisplay->get_wallpaper(0).c_str(), strPath.c_str());

   const auto stra = pdisplay->get_wallpapers();

   ASSERT_EQ(stra.get_count(), 1);

   EXPECT_STREQ(stra[0].c_str(), strPath.c_str());

   pdisplay->set_wallpaper(0, ::string(wstrBefore.c_str()));

   EXPECT_EQ(system_wallpaper(), wstrBefore) << "restored";

   ::DeleteFileW(wstrPath.c_str());

   pdisplay->finalize();

}


namespace
{


   // Two side-by-side monitors whose task bars leave work areas smaller than the monitors, the
   // pointer on the second: what the system under test cannot be made to report.
   class two_monitor_display :
      public ::windowing_win32::display
   {
   public:


      void read_system_monitors(::array < void * > & hmonitora, ::array < ::rectangle_i32 > & rectangleaMonitor, ::array < ::rectangle_i32 > & rectangleaWork) override
      {

         hmonitora = { (void *) 0x1001, (void *) 0x1002 };

         rectangleaMonitor = { { 0, 0, 1920, 1080 }, { 1920, 0, 3840, 1080 } };

         rectangleaWork = { { 0, 0, 1920, 1040 }, { 1920, 40, 3840, 1080 } };

      }


      ::point_i32 _get_cursor_position() override { return { 2500, 300 }; }


   };


   // The system's monitors, each with a task bar of 40 pixels at its bottom.
   class task_bar_display :
      public ::windowing_win32::display
   {
   public:


      int get_system_monitor_info(void * hmonitor, ::tagMONITORINFO * pmonitorinfo) override
      {

         auto iAnswer = ::windowing_win32::display::get_system_monitor_info(hmonitor, pmonitorinfo);

         pmonitorinfo->rcWork.bottom = pmonitorinfo->rcMonitor.bottom - 40;

         return iAnswer;

      }


   };


} // namespace


TEST(Win32DisplaySeam, AnAllZeroRectangleUnderThePointerAndTheWorkAreasFollowTheMonitorUnderThePointer)
{

   auto pdisplay = ::pointer < two_monitor_display >::adopt(new two_monitor_display());

   ::rectangle_i32 rectangle{};

   EXPECT_EQ(pdisplay->get_best_monitor(&rectangle, {}, ::user::activation(8), nullptr), 1);

   EXPECT_EQ(rectangle, (::rectangle_i32{ 1920, 0, 3840, 1080 }));

   EXPECT_EQ(pdisplay->get_best_workspace(&rectangle, {}, ::user::activation(8), nullptr), 1);

   EXPECT_EQ(rectangle, (::rectangle_i32{ 1920, 40, 3840, 1080 })) << "the work area, not the monitor";

   ASSERT_TRUE(pdisplay->get_workspace_rectangle(0, rectangle));

   EXPECT_EQ(rectangle, (::rectangle_i32{ 0, 0, 1920, 1040 }));

   ASSERT_TRUE(pdisplay->get_monitor_rectangle(0, rectangle));

   EXPECT_EQ(rectangle, (::rectangle_i32{ 0, 0, 1920, 1080 }));

   pdisplay->finalize();

   // The system's road with a work area smaller than its monitor: each rectangle is taken
   // from its own field of the system's answer.
   auto pdisplayTaskBar = ::pointer < task_bar_display >::adopt(new task_bar_display());

   const auto monitora = system_monitors();

   ASSERT_EQ(pdisplayTaskBar->get_monitor_count(), (long long) monitora.size());

   for (size_t i = 0; i < monitora.size(); i++)
   {

      auto rectangleMonitor = win32_display_rectangle(monitora[i].m_monitorinfo.rcMonitor);

      auto rectangleWork = rectangleMonitor;

      rectangleWork.bottom -= 40;

      ASSERT_TRUE(pdisplayTaskBar->get_monitor_rectangle((long long) i, rectangle)) << i;

      EXPECT_EQ(rectangle, rectangleMonitor) << i;

      ASSERT_TRUE(pdisplayTaskBar->get_workspace_rectangle((long long) i, rectangle)) << i;

      EXPECT_EQ(rectangle, rectangleWork) << i;

      auto pmonitor = pdisplayTaskBar->get_monitor((long long) i);

      ASSERT_NE(pmonitor, nullptr) << i;

      EXPECT_EQ(pmonitor->m_rectangleMonitor, rectangleMonitor) << i;

      EXPECT_EQ(pmonitor->m_rectangleWorkspace, rectangleWork) << i;

   }

   pdisplayTaskBar->finalize();

}


namespace
{


   // Monitors whose information the system refuses to give.
   class unreadable_monitor_display :
      public ::windowing_win32::display
   {
   public:


      int get_system_monitor_info(void *, ::tagMONITORINFO *) override { return 0; }


   };


} // namespace


TEST(Win32DisplaySeam, IndexesOutsideTheMonitorsAnswerFalseAndAForeignPrimaryIsTheFirst)
{

   auto pdisplay = ::pointer < two_monitor_display >::adopt(new two_monitor_display());

   ASSERT_EQ(pdisplay->get_monitor_count(), 2);

   EXPECT_EQ(pdisplay->get_main_monitor_index(), 0) << "the system's primary is none of the handles read";

   for (long long iIndex : { -1LL, 2LL, LLONG_MAX, LLONG_MIN })
   {

      ::rectangle_i32 rectangle{ 1, 2, 3, 4 };

      EXPECT_FALSE(pdisplay->get_monitor_rectangle(iIndex, rectangle)) << iIndex;

      EXPECT_FALSE(pdisplay->get_workspace_rectangle(iIndex, rectangle)) << iIndex;

      EXPECT_EQ(rectangle, (::rectangle_i32{ 1, 2, 3, 4 })) << iIndex;

   }

   struct case_t { const char * m_pszWhat; ::rectangle_i32 m_rectangle; };

   const case_t cases[] =
   {
      // Each touches the second work area at its edge, where the overlap rule would take it.
      { "no width", { 1920, 100, 1920, 300 } },
      { "inverted", { 2600, 100, 1920, 300 } },
      { "no height", { 2500, 40, 2600, 40 } },
   };

   for (const auto & c : cases)
   {

      ::rectangle_i32 rectangle{};

      EXPECT_EQ(pdisplay->get_best_workspace(&rectangle, c.m_rectangle, ::user::activation(0), nullptr), 0) << c.m_pszWhat;

      EXPECT_EQ(rectangle, (::rectangle_i32{ 0, 0, 1920, 1040 })) << c.m_pszWhat;

      EXPECT_EQ(pdisplay->get_best_workspace(nullptr, c.m_rectangle, ::user::activation(0), nullptr), 0) << c.m_pszWhat << ", no rectangle asked";

   }

   pdisplay->m_dDpi = 0.0;

   pdisplay->update_dpi();

   HDC hdc = ::CreateCompatibleDC(nullptr);

   EXPECT_EQ(pdisplay->m_dDpi, (double) ::GetDeviceCaps(hdc, LOGPIXELSX));

   ::DeleteDC(hdc);

   pdisplay->finalize();

   EXPECT_EQ(pdisplay->m_monitora.size(), 0) << "the monitor objects released";

   auto pdisplayUnreadable = ::pointer < unreadable_monitor_display >::adopt(new unreadable_monitor_display());

   ASSERT_EQ(pdisplayUnreadable->get_monitor_count(), (long long) system_monitors().size());

   auto pmonitor = pdisplayUnreadable->get_monitor(0);

   ASSERT_NE(pmonitor, nullptr);

   EXPECT_EQ(pmonitor->m_rectangleMonitor, ::rectangle_i32{});

   EXPECT_EQ(pmonitor->m_rectangleWorkspace, ::rectangle_i32{});

   pdisplayUnreadable->finalize();

}
