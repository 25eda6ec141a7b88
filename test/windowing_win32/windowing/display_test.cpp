#include "veru/exception/exception.h"
#include "veru/platform/system.h"
#include "veru/user/interaction_layout.h"
#include "veru/windowing/windowing.h"
#include "windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/monitor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


namespace
{


   struct system_monitor
   {

      HMONITOR m_hmonitor;
      MONITORINFO m_monitorinfo;

   };


   BOOL CALLBACK add_system_monitor(HMONITOR hmonitor, HDC, LPRECT, LPARAM lparam)
   {

      system_monitor monitor{ hmonitor, {} };

      monitor.m_monitorinfo.cbSize = sizeof(MONITORINFO);

      ::GetMonitorInfoW(hmonitor, &monitor.m_monitorinfo);

      ((std::vector < system_monitor > *) lparam)->push_back(monitor);

      return TRUE;

   }


   // The monitors as the system reports them, read here on their own.
   std::vector < system_monitor > system_monitors()
   {

      std::vector < system_monitor > monitora;

      ::EnumDisplayMonitors(nullptr, nullptr, &add_system_monitor, (LPARAM) &monitora);

      return monitora;

   }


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
