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

   auto times = drag_in_steps(hwnd, SCREEN_GRAB, CANVAS_VIEW, STEPS);

   ASSERT_EQ(times.m_daStep.size(), (size_t) STEPS) << "the first move out of the snapping never showed";

   for (size_t i = 0; i < times.m_daStep.size(); i++)
   {

      ASSERT_GE(times.m_daStep[i], 0) << "step " << i + 1 << " never showed";

   }

   auto & timea = times.m_daStep;

   std::sort(timea.begin(), timea.end());

   char sz[256];

   std::snprintf(sz, sizeof(sz), "drag frames: %d steps, median %.0f ms, worst %.0f ms, best %.0f ms; the frame after the release %.0f ms (-1: nothing changed)\n", STEPS, timea[timea.size() / 2], timea.back(), timea.front(), times.m_dRelease);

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
