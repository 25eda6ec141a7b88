#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>


// The live output opened from the menu on the second monitor and closed from the menu. Needs an
// X server of two screens.
namespace
{


   using namespace journey;


   constexpr int LIVE_OUTPUT_TITLE = 4;
   // "No Live Output", then one row per monitor other than the main window's.
   constexpr int LIVE_OUTPUT_ROWS = 2;


   std::vector < RECT > monitor_rectangles()
   {

      std::vector < RECT > recta;

      ::EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, LPRECT prect, LPARAM lparam) -> BOOL
      {
         ((std::vector < RECT > *) lparam)->push_back(*prect);
         return TRUE;
      }, (LPARAM) &recta);

      return recta;

   }


   // The program's window that covers the monitor exactly.
   HWND window_covering(const program & program, const RECT & rectMonitor)
   {

      for (auto hwnd : program.shown_windows())
      {

         RECT rect{};

         ::GetWindowRect(hwnd, &rect);

         if (::EqualRect(&rect, &rectMonitor))
         {

            return hwnd;

         }

      }

      return nullptr;

   }


   // What the program shows, for a failure's message.
   std::string windows_text(const program & program)
   {

      std::string str;

      for (auto hwnd : program.shown_windows())
      {

         RECT rect{};

         ::GetWindowRect(hwnd, &rect);

         char sz[128];

         std::snprintf(sz, sizeof(sz), "window (%ld, %ld, %ld, %ld)\n", rect.left, rect.top, rect.right, rect.bottom);

         str += sz;

      }

      return str;

   }


} // namespace


TEST(LiveOutputJourney, TheMenuOpensTheLiveOutputOverTheWholeSecondMonitorAndClosesIt)
{

   auto recta = monitor_rectangles();

   ASSERT_EQ(recta.size(), 2u) << "the journey needs two monitors";

   program_turn turn;

   empty_profile profile;

   auto pathFolder = std::filesystem::temp_directory_path() / L"vestrel_live_output_journey";

   std::filesystem::create_directories(pathFolder);

   program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   const auto rectSecond = recta[0].left == 0 && recta[0].top == 0 ? recta[1] : recta[0];

   ASSERT_TRUE(click_menu_row(hwnd, LIVE_OUTPUT_TITLE, 1, LIVE_OUTPUT_ROWS));

   HWND hwndLive = nullptr;

   ASSERT_TRUE(wait_until([&]() { hwndLive = window_covering(program, rectSecond); return hwndLive != nullptr; })) << windows_text(program) << program.debug_output();

   // The live window hides the main window's bar on this server's first screen: its row is
   // reached by its shortcut, Ctrl+P.
   press_chord(hwnd, VK_CONTROL, 'P');

   EXPECT_TRUE(wait_until([&]() { return !window_covering(program, rectSecond); }));

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
