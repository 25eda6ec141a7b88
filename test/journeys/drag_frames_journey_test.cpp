#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>


// How long the canvas takes to show each step of a screen layer dragged across it, seen from
// outside: from the posted move to the first read of the window that shows its outline moved. A
// measurement, not a check: it runs only when VESTREL_DRAG_FRAMES is set, and prints the
// figures (and appends them to the file the variable names, when it names one).
namespace
{


   using namespace journey;


   constexpr int STEPS = 100;
   constexpr int STEP_POINTS = 3;
   constexpr int SNAP_CLEARANCE = 60;
   constexpr DWORD STEP_TIME_OUT_MS = 10'000;

   constexpr RECT CANVAS_VIEW{ 290, 75, 1300, 600 };

   // On the default design's screen, clear of its labels.
   constexpr place_t GRAB{ CANVAS_RASTER_ORIGIN.x + 200, CANVAS_RASTER_ORIGIN.y + 260 };


   void post_mouse(HWND hwnd, UINT uMessage, WPARAM wparam, int x, int y)
   {

      ::PostMessageW(hwnd, uMessage, wparam, MAKELPARAM(x, y));

   }


   // The milliseconds until the canvas differs from the pixels given; they become the new ones.
   long long time_to_show(HWND hwnd, window_pixels & pixels, const std::function < void() > & action)
   {

      const auto dwStart = ::GetTickCount();

      action();

      while (::GetTickCount() - dwStart < STEP_TIME_OUT_MS)
      {

         auto pixelsNow = client_pixels_of(hwnd);

         if (differing_pixels(pixels, pixelsNow, CANVAS_VIEW) > 0)
         {

            pixels = std::move(pixelsNow);

            return (long long) (::GetTickCount() - dwStart);

         }

      }

      return -1;

   }


} // namespace


TEST(DragFramesJourney, AScreenLayerDraggedAHundredStepsAcrossTheCanvas)
{

   const char * pszFigures = std::getenv("VESTREL_DRAG_FRAMES");

   if (!pszFigures)
   {

      GTEST_SKIP() << "a measurement: set VESTREL_DRAG_FRAMES to run it";

   }

   program_turn turn;

   empty_profile profile;

   program program;

   ASSERT_TRUE(program.start(L"", std::filesystem::temp_directory_path() / L"vestrel_drag_frames.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   move_to(hwnd, GRAB.x, GRAB.y);

   auto pixels = settled_pixels_of(hwnd);

   const LPARAM lparamShift = 1 | ((LPARAM) ::MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC) << 16);

   ::PostMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, lparamShift);

   post_mouse(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, GRAB.x, GRAB.y);

   // Out of the raster edge's snapping first: while it holds, the outline stays where it is.
   const int xStart = GRAB.x + SNAP_CLEARANCE;

   ASSERT_GE(time_to_show(hwnd, pixels, [&]() { post_mouse(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, xStart, GRAB.y); }), 0);

   std::vector < long long > timea;

   for (int i = 1; i <= STEPS; i++)
   {

      const auto iTime = time_to_show(hwnd, pixels, [&]() { post_mouse(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, xStart + i * STEP_POINTS, GRAB.y); });

      ASSERT_GE(iTime, 0) << "step " << i << " never showed";

      timea.push_back(iTime);

   }

   const auto iRelease = time_to_show(hwnd, pixels, [&]() { post_mouse(hwnd, WM_LBUTTONUP, MK_SHIFT, xStart + STEPS * STEP_POINTS, GRAB.y); ::PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, lparamShift | 0xC0000000); });

   std::sort(timea.begin(), timea.end());

   char sz[256];

   std::snprintf(sz, sizeof(sz), "drag frames: %d steps, median %lld ms, worst %lld ms, best %lld ms; the frame after the release %lld ms (-1: nothing changed)\n", STEPS, timea[timea.size() / 2], timea.back(), timea.front(), iRelease);

   std::fputs(sz, stdout);

   if (*pszFigures)
   {

      if (auto pfile = std::fopen(pszFigures, "a"))
      {

         std::fputs(sz, pfile);

         std::fclose(pfile);

      }

   }

   EXPECT_TRUE(program.quit()) << program.debug_output();

}
