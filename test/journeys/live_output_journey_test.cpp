#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>


// The live output opened from the menu on the second monitor and closed from the menu. Needs two
// monitors side by side.
namespace
{


   using namespace journey;


   constexpr int LIVE_OUTPUT_TITLE = 4;
   // "No Live Output", then one row per monitor other than the main window's.
   constexpr int LIVE_OUTPUT_ROWS = 2;
   // From the close request to the process's end, the question answered on the way: a few
   // seconds under load, as without the live output; a window the end waits for costs 20 s.
   constexpr DWORD QUIT_ALLOWANCE_MS = 10'000;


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


   // The raster's pixels that the live window and the main canvas both show (clear of the tool
   // windows over the main canvas) where both show a cabinet and the colours differ; -1 while
   // the live window shows far fewer cabinet pixels. The lines and texts over the cabinets are
   // placed by each canvas's own fractional origin and can fall a pixel apart.
   long long differing_cabinet_pixels(const window_pixels & pixelsCanvas, const window_pixels & pixelsLive)
   {

      constexpr RECT RASTER_SHOWN{ 10, 10, 1000, 520 };

      if (pixelsLive.m_cx < RASTER_SHOWN.right || pixelsLive.m_cy < RASTER_SHOWN.bottom)
      {

         return -1;

      }

      auto is_cabinet = [](unsigned int u) { return u == CABINET_RGB || u == CABINET_TINT_RGB; };

      long long iDiffering = 0;

      long long iCanvasCabinet = 0;

      long long iLiveCabinet = 0;

      for (int y = RASTER_SHOWN.top; y < RASTER_SHOWN.bottom; y++)
      {

         for (int x = RASTER_SHOWN.left; x < RASTER_SHOWN.right; x++)
         {

            const auto uLive = pixelsLive.at(x, y);

            const auto uCanvas = pixelsCanvas.at(x + CANVAS_RASTER_ORIGIN.x, y + CANVAS_RASTER_ORIGIN.y);

            iLiveCabinet += is_cabinet(uLive);

            iCanvasCabinet += is_cabinet(uCanvas);

            iDiffering += is_cabinet(uLive) && is_cabinet(uCanvas) && uLive != uCanvas;

         }

      }

      return iLiveCabinet * 10 < iCanvasCabinet * 9 ? -1 : iDiffering;

   }


   long long occurrences_in_file(const std::filesystem::path & path, const std::string & strPart)
   {

      std::ifstream stream(path, std::ios::binary);

      const std::string str((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

      long long c = 0;

      for (auto i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + strPart.size()))
      {

         c++;

      }

      return c;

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

   const auto rectFirst = recta[0].left == 0 && recta[0].top == 0 ? recta[0] : recta[1];

   const auto rectSecond = recta[0].left == 0 && recta[0].top == 0 ? recta[1] : recta[0];

   // The live window is found at the second monitor's place, not only at its size.
   ASSERT_EQ(rectSecond.left, rectFirst.right) << "the second monitor lies right of the first";

   ASSERT_EQ(rectSecond.top, rectFirst.top);

   // The main canvas as it shows before the live window can lie over it (the layer list's
   // previews show before the canvas has drawn): most of its view the default screen's.
   ASSERT_TRUE(wait_until([&]() { return client_pixels_of(hwnd).count_of(CABINET_RGB, CANVAS_VIEW) > 100'000; }));

   move_to(hwnd, 900, 5);

   const auto pixelsCanvas = settled_pixels_of(hwnd);

   ASSERT_TRUE(click_menu_row(hwnd, LIVE_OUTPUT_TITLE, 1, LIVE_OUTPUT_ROWS));

   HWND hwndLive = nullptr;

   ASSERT_TRUE(wait_until([&]() { hwndLive = window_covering(program, rectSecond); return hwndLive != nullptr; })) << windows_text(program) << program.debug_output();

   // The live canvas shows the frame from the raster's origin at its first scale, as the main
   // canvas does from its own place.
   const bool bMatched = wait_until([&]() { return differing_cabinet_pixels(pixelsCanvas, client_pixels_of(hwndLive)) == 0; });

   // For whoever reads a failure: both as they showed.
   write_bitmap(pixelsCanvas, pathFolder / L"canvas.bmp");

   write_bitmap(client_pixels_of(hwndLive), pathFolder / L"live.bmp");

   EXPECT_TRUE(bMatched) << differing_cabinet_pixels(pixelsCanvas, client_pixels_of(hwndLive)) << " pixels differ";

   // Each window draws on a graphics thread of its own, which prints its drawing batch limit
   // as it starts: the main window's and the live window's.
   EXPECT_GE(occurrences_in_file(pathFolder / L"program.txt", "result2 "), 2) << program.debug_output();

   // Six columns typed into the Screen Info window: the seventh column leaves the live output.
   const auto pixelsLiveBefore = settled_pixels_of(hwndLive);

   const auto dwTyped = ::GetTickCount();

   type_into_field(hwnd, SCREEN_COLUMNS_FIELD.x, SCREEN_COLUMNS_FIELD.y, L"6");

   const place_t placeSeventh{ 6 * 128 + 64, 64 };

   EXPECT_TRUE(wait_until([&]() { return client_pixels_of(hwndLive).at(placeSeventh.x, placeSeventh.y) != pixelsLiveBefore.at(placeSeventh.x, placeSeventh.y); }));

   std::printf("the edit showed on the live output %lu ms after its keys were posted\n", ::GetTickCount() - dwTyped);

   // The live output is left by its row's shortcut, Ctrl+P.
   press_chord(hwnd, VK_CONTROL, 'P');

   EXPECT_TRUE(wait_until([&]() { return !window_covering(program, rectSecond); }));

   // The live output ends with the main window: the process ends well within a few seconds of
   // the answer, as it does when the live output was never shown.
   const auto dwQuit = ::GetTickCount();

   EXPECT_TRUE(program.quit(QUIT_ALLOWANCE_MS)) << program.debug_output();

   std::printf("the program ended %lu ms after the quit was asked\n", ::GetTickCount() - dwQuit);

   EXPECT_EQ(program.exit_code(), 0);

   // A start right after the quit shows its window.
   journey::program programAgain;

   ASSERT_TRUE(programAgain.start(L"", pathFolder / L"program_again.txt"));

   EXPECT_TRUE(programAgain.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS)) << programAgain.debug_output();

   // Starts made while a program that used the live output is still ending: 2 s after its
   // quit was answered, and while the harness holds it where its main loop ended, as a slow
   // end would. Each shows its window, and the ending program ends as it would; each started
   // program is the next row's ending one.
   struct restart_t { const char * m_pszWhen; DWORD m_dwAfterTheAnswer; const char * m_pszHeldAt; };

   const restart_t restarta[] =
   {
      { "2 s after the answer", 2'000, nullptr },
      { "while its main loop ends", 0, "main loop ended" },
   };

   auto pprogramEnding = &programAgain;

   journey::program programa[std::size(restarta)];

   for (size_t i = 0; i < std::size(restarta); i++)
   {

      const auto & restart = restarta[i];

      HWND hwndEnding = pprogramEnding->wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

      ASSERT_TRUE(hwndEnding) << restart.m_pszWhen << ": " << pprogramEnding->debug_output();

      ASSERT_TRUE(click_menu_row(hwndEnding, LIVE_OUTPUT_TITLE, 1, LIVE_OUTPUT_ROWS)) << restart.m_pszWhen;

      EXPECT_TRUE(wait_until([&]() { return window_covering(*pprogramEnding, rectSecond) != nullptr; })) << restart.m_pszWhen << ": " << windows_text(*pprogramEnding);

      press_chord(hwndEnding, VK_CONTROL, 'P');

      EXPECT_TRUE(wait_until([&]() { return !window_covering(*pprogramEnding, rectSecond); })) << restart.m_pszWhen;

      if (restart.m_pszHeldAt)
      {

         pprogramEnding->hold_at_output(restart.m_pszHeldAt);

      }

      ASSERT_TRUE(pprogramEnding->answer_quit()) << restart.m_pszWhen << ": " << pprogramEnding->debug_output();

      ::Sleep(restart.m_dwAfterTheAnswer);

      if (restart.m_pszHeldAt)
      {

         EXPECT_TRUE(wait_until([&]() { return pprogramEnding->is_held(); })) << restart.m_pszWhen << ": " << pprogramEnding->debug_output();

      }

      auto & programStarted = programa[i];

      ASSERT_TRUE(programStarted.start(L"", pathFolder / (L"program_during_the_end_" + std::to_wstring(i) + L".txt")));

      EXPECT_TRUE(programStarted.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS)) << restart.m_pszWhen << ": " << programStarted.debug_output() << "\nthe ending program:\n" << pprogramEnding->debug_output();

      pprogramEnding->let_go_of_the_hold();

      EXPECT_TRUE(pprogramEnding->has_ended(QUIT_ALLOWANCE_MS)) << restart.m_pszWhen << ": " << pprogramEnding->debug_output();

      EXPECT_EQ(pprogramEnding->exit_code(), 0) << restart.m_pszWhen;

      EXPECT_FALSE(programStarted.has_ended()) << restart.m_pszWhen << ": the start runs, exit code " << programStarted.exit_code();

      pprogramEnding = &programStarted;

   }

   EXPECT_TRUE(pprogramEnding->quit(QUIT_ALLOWANCE_MS)) << pprogramEnding->debug_output();

   EXPECT_EQ(pprogramEnding->exit_code(), 0);

}
