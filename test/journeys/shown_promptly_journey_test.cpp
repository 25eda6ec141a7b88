#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>


// What a command changes is on the screen at once, with the mouse still: no later input is
// needed to bring it there.
namespace
{


   using namespace journey;


   // The first start's design: its screen's cabinets along the canvas's first row.
   constexpr int DEFAULT_COLUMNS = 8;

   // As long as a user waits for a command's result before doubting it.
   constexpr DWORD PROMPT_MS = 1'000;

   // Shortcuts pressed one after another as a quick hand does.
   constexpr DWORD SHORTCUT_GAP_MS = 400;

   // The tool windows that Ctrl+Shift+4 to Ctrl+Shift+9 show and hide, where a first start
   // places them: Screen Info, Labels, Data-Flow Diagram, Power, Colors and Raster Label.
   struct tool_window { UINT m_uKey; RECT m_rect; const char * m_pszName; };

   const tool_window TOOL_WINDOWS[] =
   {
      { '4', { 10, 70, 262, 536 }, "Screen Info" },
      { '5', { 10, LABELS_TITLE_TOP, 166, CLIENT_BOTTOM }, "Labels" },
      { '6', { 170, DATA_FLOW_TITLE_TOP, 503, CLIENT_BOTTOM }, "Data-Flow Diagram" },
      { '7', { 500, POWER_TOP, 869, CLIENT_BOTTOM }, "Power" },
      { '8', { 170, 540, 280, 651 }, "Colors" },
      { '9', { 875, RASTER_LABEL_TOP, 1145, CLIENT_BOTTOM }, "Raster Label" },
   };

   // The layer list's second row, empty while the project has one layer.
   constexpr RECT SECOND_ROW{ SECOND_LAYER_ROW.x - 30, SECOND_LAYER_ROW.y - 30, SECOND_LAYER_ROW.x + 30, SECOND_LAYER_ROW.y + 30 };
   constexpr RECT NAME_BOX{ LIFTED_LAYER_NAME_FIELD.x - 40, LIFTED_LAYER_NAME_FIELD.y - 10, LIFTED_LAYER_NAME_FIELD.x + 40, LIFTED_LAYER_NAME_FIELD.y + 10 };

   const wchar_t * const LAYER_NAME = L"Stage Left";


   // Prints how long the screen took, for the speed a hand feels.
   bool shows_within(DWORD dwTimeOutMs, HWND hwnd, const std::function < bool(const window_pixels &) > & condition, const char * pszWhat)
   {

      const auto dwStart = ::GetTickCount();

      const bool bShown = wait_until([&]() { return condition(client_pixels_of(hwnd)); }, dwTimeOutMs);

      std::printf("%s: %s after %lu ms\n", pszWhat, bShown ? "shown" : "not shown", ::GetTickCount() - dwStart);

      return bShown;

   }


   // For a view not shown in time: whether it came later or never, the pictures expected and
   // last seen saved beside the test program.
   std::string came_later_or_never(HWND hwnd, const window_pixels & pixelsExpected, const RECT & rect, const char * pszName)
   {

      window_pixels pixels;

      const auto dwStart = ::GetTickCount();

      const bool bLater = wait_until([&]() { pixels = client_pixels_of(hwnd); return differing_pixels(pixelsExpected, pixels, rect) == 0; }, 10'000);

      const auto strExpected = failure_picture(pixelsExpected, std::string("prompt_") + pszName + "_expected");

      const auto strSeen = failure_picture(pixels, std::string("prompt_") + pszName + "_seen");

      return (bLater ? "\nshown " + std::to_string(::GetTickCount() - dwStart) + " ms later" : "\nnot shown 10 s later: " + std::to_string(differing_pixels(pixelsExpected, pixels, rect)) + " pixels differ")
         + "\nexpected: " + strExpected + "\nseen: " + strSeen;

   }


   std::filesystem::path journey_folder()
   {

      auto path = std::filesystem::temp_directory_path() / L"vestrel_prompt_journey";

      std::filesystem::remove_all(path);

      std::filesystem::create_directories(path);

      return path;

   }


   // The program started as a first start, its canvas drawn; no window when it is not.
   struct started_program
   {

      program_turn m_turn;
      empty_profile m_profile;
      std::filesystem::path m_pathFolder = journey_folder();
      program m_program;
      HWND m_hwnd = nullptr;

      started_program()
      {

         // Off the window: where an earlier program left the pointer, a tool window lights up
         // as the display reports it there, whenever that comes.
         ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);

         if (!m_program.start(L"", m_pathFolder / L"output.txt"))
         {

            return;

         }

         m_hwnd = m_program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

         // The layer list's preview shows the cabinets' colour before the canvas has drawn them.
         if (m_hwnd && !columns_shown(m_hwnd, DEFAULT_COLUMNS))
         {

            m_hwnd = nullptr;

         }

      }


      ~started_program()
      {

         EXPECT_TRUE(m_program.quit()) << m_program.debug_output();

      }

   };


   bool answer_dialog_of(const program & program, const std::filesystem::path & path)
   {

      HWND hwndDialog = nullptr;

      return wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000)
         && answer_file_dialog(hwndDialog, path.wstring())
         && wait_until([&]() { return !program.file_dialog(); });

   }


} // namespace


TEST(PromptJourney, AProjectOpenedThroughTheDialogShowsItsLayersAndTheSelectedNameWithinASecond)
{

   started_program started;

   HWND hwnd = started.m_hwnd;

   ASSERT_TRUE(hwnd) << started.m_program.debug_output();

   // One layer: the layer list's second row empty.
   const auto pixelsOneLayer = settled_pixels_of(hwnd);

   ASSERT_TRUE(act_and_see(hwnd, [&]() { EXPECT_TRUE(click_menu_row(hwnd, LAYERS_TITLE, ADD_SCREEN_LAYER_ROW, LAYERS_ROWS)); }, SECOND_ROW));

   ASSERT_TRUE(lift_labels_window(hwnd));

   ASSERT_TRUE(act_and_see(hwnd, [&]() { type_into_field(hwnd, LIFTED_LAYER_NAME_FIELD.x, LIFTED_LAYER_NAME_FIELD.y, LAYER_NAME); }, NAME_BOX));

   const auto pathProject = started.m_pathFolder / L"two layers.hvnx";

   ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, SAVE_PROJECT_ROW, FILE_ROWS));

   ASSERT_TRUE(answer_dialog_of(started.m_program, pathProject));

   ASSERT_TRUE(wait_until([&]() { return std::filesystem::exists(pathProject); }));

   // Taken after the save: right after the typing the Labels window is still a few pixels
   // narrower than the name makes it once laid out again, as an opened project shows it.
   const auto pixelsNamed = settled_pixels_of(hwnd);

   // A new design of one layer, as long as it takes to show: the open is what is timed.
   ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, NEW_ROW, FILE_ROWS));

   ASSERT_TRUE(shows_within(30'000, hwnd, [&](const window_pixels & pixels) { return differing_pixels(pixelsOneLayer, pixels, SECOND_ROW) == 0 && differing_pixels(pixelsNamed, pixels, NAME_BOX) > 0; }, "the new design"));

   move_to(hwnd, 900, 5);

   ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, OPEN_PROJECT_ROW, FILE_ROWS));

   ASSERT_TRUE(answer_dialog_of(started.m_program, pathProject));

   EXPECT_TRUE(shows_within(PROMPT_MS, hwnd, [&](const window_pixels & pixels) { return differing_pixels(pixelsOneLayer, pixels, SECOND_ROW) > 0; }, "the opened project's second layer row"));

   EXPECT_TRUE(shows_within(PROMPT_MS, hwnd, [&](const window_pixels & pixels) { return differing_pixels(pixelsNamed, pixels, NAME_BOX) == 0; }, "the selected layer's name in the Labels window"));

}


TEST(PromptJourney, TheLabelsShortcutShowsItsWindowWithinASecond)
{

   started_program started;

   HWND hwnd = started.m_hwnd;

   ASSERT_TRUE(hwnd) << started.m_program.debug_output();

   const auto & labels = TOOL_WINDOWS[1];

   const auto pixelsShown = settled_pixels_of(hwnd);

   // Hidden first, as long as that takes; then shown again, which is what is timed.
   press_ctrl_shift(hwnd, labels.m_uKey);

   ASSERT_TRUE(shows_within(30'000, hwnd, [&](const window_pixels & pixels) { return differing_pixels(pixelsShown, pixels, labels.m_rect) > 0; }, "the Labels window hidden"));

   ::Sleep(PROMPT_MS);

   press_ctrl_shift(hwnd, labels.m_uKey);

   EXPECT_TRUE(shows_within(PROMPT_MS, hwnd, [&](const window_pixels & pixels) { return differing_pixels(pixelsShown, pixels, labels.m_rect) == 0; }, "the Labels window shown again"))
      << came_later_or_never(hwnd, pixelsShown, labels.m_rect, "labels_shown_again");

}


TEST(PromptJourney, SixToolWindowShortcutsAllShowWithinASecondOfTheLast)
{

   started_program started;

   HWND hwnd = started.m_hwnd;

   ASSERT_TRUE(hwnd) << started.m_program.debug_output();

   const auto pixelsBefore = settled_pixels_of(hwnd);

   for (auto & window : TOOL_WINDOWS)
   {

      press_ctrl_shift(hwnd, window.m_uKey);

      ::Sleep(SHORTCUT_GAP_MS);

   }

   window_pixels pixels;

   // Counted from the last press.
   shows_within(PROMPT_MS - SHORTCUT_GAP_MS, hwnd, [&](const window_pixels & pixelsNow)
   {
      pixels = pixelsNow;
      return std::all_of(std::begin(TOOL_WINDOWS), std::end(TOOL_WINDOWS), [&](const tool_window & window) { return differing_pixels(pixelsBefore, pixels, window.m_rect) > 0; });
   }, "all six tool windows toggled");

   // For whoever reads a failure: before and after.
   write_bitmap(pixelsBefore, started.m_pathFolder / L"before.bmp");

   write_bitmap(pixels, started.m_pathFolder / L"after.bmp");

   for (auto & window : TOOL_WINDOWS)
   {

      EXPECT_GT(differing_pixels(pixelsBefore, pixels, window.m_rect), 0) << window.m_pszName << " shown or hidden by Ctrl+Shift+" << (char) window.m_uKey;

   }

}


// The window is shown with its first frame drawn whole: no frame shows the menu bar's titles
// over a canvas that has yet to draw the design.
TEST(PromptJourney, TheFirstStartsFirstDrawnFrameShowsTheDesign)
{

   program_turn turn;

   empty_profile profile;

   const auto pathFolder = journey_folder();

   program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"output.txt"));

   HWND hwnd = nullptr;

   ASSERT_TRUE(wait_until([&]() { hwnd = program.main_window(); return hwnd != nullptr || program.has_ended(); }, 60'000) && hwnd) << program.debug_output();

   // The menu bar and the design's screen where a drag takes hold of it, in one read: a frame
   // shows either both or neither.
   const RECT rectRead{ 0, 0, 2 * SCREEN_GRAB.x, SCREEN_GRAB.y + 1 };

   const RECT rectScreen{ SCREEN_GRAB.x - 40, SCREEN_GRAB.y - 40, SCREEN_GRAB.x, SCREEN_GRAB.y };

   auto design_shown = [&](const window_pixels & pixels) { return pixels.count_of(CABINET_RGB, rectScreen) + pixels.count_of(CABINET_TINT_RGB, rectScreen) > 400; };

   window_pixels pixels;

   int iReads = 0;

   int iReadsWithoutDesign = 0;

   const auto dwStart = ::GetTickCount();

   // As often as the screen can be read: a frame between two others shows for a frame's time.
   // Two reads in a row: one can come while the display takes the frame's rows in parts.
   while (::GetTickCount() - dwStart < 60'000 && !design_shown(pixels = client_pixels_of(hwnd, rectRead)))
   {

      iReads++;

      iReadsWithoutDesign = menu_titles_of(pixels).size() >= 3 ? iReadsWithoutDesign + 1 : 0;

      ASSERT_LT(iReadsWithoutDesign, 2) << "read " << iReads << ": the menu bar drawn without the design\nseen: " << failure_picture(pixels, "prompt_first_frame_seen");

   }

   std::printf("the first frame with the design after %d reads, %lu ms\n", iReads, ::GetTickCount() - dwStart);

   EXPECT_TRUE(design_shown(pixels)) << failure_picture(pixels, "prompt_first_frame_never");

   EXPECT_TRUE(program.quit()) << program.debug_output();

}
