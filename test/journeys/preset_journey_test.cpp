#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>


// The design's screen kept as a preset, taken back from the preset list after the screen was
// removed, and the presets the program wrote for itself found again at the next start.
namespace
{


   using namespace journey;


   // The right panel's two list frames share its height under the top strips; each ends in its
   // toolbar row, and the preset frame lies above the layer frame.
   constexpr int RIGHT_PANEL_WIDTH = 280;
   constexpr int FRAME_GAP = 5;
   constexpr int TOOLBAR_MIDDLE_ABOVE_FRAME_END = 17;
   constexpr int ADD_TO_PRESET_FROM_LEFT = 222;
   constexpr int REMOVE_LAYER_FROM_LEFT = 127;
   constexpr int CLONE_CURRENT_FROM_LEFT = 39;

   // A preset row: its height, its buttons' middles and its picture's part under the name band.
   constexpr int PRESET_ROW_HEIGHT = 97;
   constexpr int PRESET_CLONE_FROM_LEFT = 31;
   constexpr int PRESET_DELETE_FROM_LEFT = 83;
   constexpr int PRESET_BUTTONS_BELOW_TOP = 85;
   constexpr int PICTURE_LEFT = 116;
   constexpr int PICTURE_RIGHT = 262;
   constexpr int PICTURE_TOP_BELOW_ROW = 25;
   constexpr int PICTURE_BOTTOM_BELOW_ROW = 80;


   struct right_panel
   {

      int m_x = 0;
      int m_yPresetFrameEnd = 0;
      int m_yLayerFrameTop = 0;
      int m_yLayerFrameEnd = 0;

      explicit right_panel(HWND hwnd)
      {

         RECT r{};

         ::GetClientRect(hwnd, &r);

         const int cyFrame = (r.bottom - MENU_BAR_ROWS_END) / 2 - FRAME_GAP;

         m_x = r.right - RIGHT_PANEL_WIDTH;

         m_yPresetFrameEnd = MENU_BAR_ROWS_END + cyFrame;

         m_yLayerFrameTop = m_yPresetFrameEnd + FRAME_GAP;

         m_yLayerFrameEnd = m_yLayerFrameTop + cyFrame;

      }

      POINT preset_toolbar(int iFromLeft) const { return { m_x + iFromLeft, m_yPresetFrameEnd - TOOLBAR_MIDDLE_ABOVE_FRAME_END }; }
      POINT layer_toolbar(int iFromLeft) const { return { m_x + iFromLeft, m_yLayerFrameEnd - TOOLBAR_MIDDLE_ABOVE_FRAME_END }; }
      int preset_row_top(int iRow) const { return MENU_BAR_ROWS_END + FRAME_GAP + iRow * PRESET_ROW_HEIGHT; }
      POINT preset_button(int iRow, int iFromLeft) const { return { m_x + iFromLeft, preset_row_top(iRow) + PRESET_BUTTONS_BELOW_TOP }; }

   };


   // The colour most of the preset row's picture shows: its cabinets' colour.
   unsigned int preset_colour(const window_pixels & pixels, const right_panel & panel, int iRow)
   {

      std::map < unsigned int, long long > mapCount;

      const int yTop = panel.preset_row_top(iRow);

      for (int y = yTop + PICTURE_TOP_BELOW_ROW; y < yTop + PICTURE_BOTTOM_BELOW_ROW && y < pixels.m_cy; y++)
      {

         for (int x = panel.m_x + PICTURE_LEFT; x < panel.m_x + PICTURE_RIGHT && x < pixels.m_cx; x++)
         {

            mapCount[pixels.at(x, y)]++;

         }

      }

      unsigned int uBest = 0;

      long long iBest = 0;

      for (auto & [uRgb, iCount] : mapCount)
      {

         if (iCount > iBest)
         {

            uBest = uRgb;

            iBest = iCount;

         }

      }

      return uBest;

   }


   bool is_cabinet_colour(unsigned int uRgb) { return uRgb == CABINET_RGB || uRgb == CABINET_TINT_RGB; }


   // The default design's cabinets on the canvas, left of the right panel.
   long long canvas_cabinet_pixels(const window_pixels & pixels, const right_panel & panel)
   {

      long long iCount = 0;

      for (int y = MENU_BAR_ROWS_END; y < pixels.m_cy; y++)
      {

         for (int x = 0; x < panel.m_x; x++)
         {

            iCount += pixels.at(x, y) == CABINET_RGB;

         }

      }

      return iCount;

   }


   // The cabinets the layer list's pictures show.
   long long layer_list_cabinet_pixels(const window_pixels & pixels, const right_panel & panel)
   {

      long long iCount = 0;

      for (int y = panel.m_yLayerFrameTop; y < panel.m_yLayerFrameEnd && y < pixels.m_cy; y++)
      {

         for (int x = panel.m_x; x < pixels.m_cx; x++)
         {

            iCount += is_cabinet_colour(pixels.at(x, y));

         }

      }

      return iCount;

   }


   std::string file_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::ostringstream ss;

      ss << stream.rdbuf();

      return ss.str();

   }


   void click(HWND hwnd, const POINT & point)
   {

      click_at(hwnd, point.x, point.y);

   }


} // namespace


TEST(PresetJourney, AScreenKeptAsAPresetComesBackFromTheListAndTheAutosavedPresetsAtTheNextStart)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = std::filesystem::temp_directory_path() / L"vestrel_preset_journey";

   std::filesystem::create_directories(pathFolder);

   const auto pathAutosave = program_data_folder() / L"autosaved.hvnx_presets";

   std::string strAutosave;

   unsigned int uSecondBuiltIn = 0;

   {

      program program;

      // The program's trace on: an end that is not clean shows what led to it.
      ASSERT_TRUE(program.start(L"--log", pathFolder / L"first.txt"));

      HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

      ASSERT_TRUE(hwnd) << program.debug_output();

      const right_panel panel(hwnd);

      // A first start lists the built-in presets and has written none of its own.
      const auto pixelsStart = client_pixels_of(hwnd);

      const auto uFirstBuiltIn = preset_colour(pixelsStart, panel, 0);

      uSecondBuiltIn = preset_colour(pixelsStart, panel, 1);

      ASSERT_NE(uFirstBuiltIn, uSecondBuiltIn);

      ASSERT_FALSE(is_cabinet_colour(uFirstBuiltIn));

      EXPECT_FALSE(std::filesystem::exists(pathAutosave));

      // The current screen, kept: its row on top, the built-in ones below, and written.
      click(hwnd, panel.preset_toolbar(ADD_TO_PRESET_FROM_LEFT));

      EXPECT_TRUE(wait_until([&]()
      {
         auto pixels = client_pixels_of(hwnd);
         return is_cabinet_colour(preset_colour(pixels, panel, 0)) && preset_colour(pixels, panel, 1) == uFirstBuiltIn;
      })) << "the kept screen's row on top";

      ASSERT_TRUE(wait_until([&]() { return std::filesystem::exists(pathAutosave); })) << program.debug_output();

      strAutosave = file_text(pathAutosave);

      EXPECT_LT(strAutosave.find("Screen1"), strAutosave.find("P 2.6mm")) << strAutosave.substr(0, 400);

      // The design changed: its only screen removed, the canvas shows no cabinet (the tool
      // windows' colour buttons may still show their colour).
      click(hwnd, panel.layer_toolbar(REMOVE_LAYER_FROM_LEFT));

      long long iCanvas = 0;

      EXPECT_TRUE(wait_until([&]() { iCanvas = canvas_cabinet_pixels(client_pixels_of(hwnd), panel); return iCanvas < AWAITED_CANVAS_PIXELS; })) << "the screen removed: " << iCanvas;

      // The preset applied: its row's Clone puts the screen back on the canvas and in the
      // layer list.
      click(hwnd, panel.preset_button(0, PRESET_CLONE_FROM_LEFT));

      long long iOneRow = 0;

      EXPECT_TRUE(wait_until([&]()
      {
         auto pixels = client_pixels_of(hwnd);
         iOneRow = layer_list_cabinet_pixels(pixels, panel);
         return canvas_cabinet_pixels(pixels, panel) >= AWAITED_CANVAS_PIXELS && iOneRow > 0;
      })) << "the screen back from the preset";

      // Cloned: a second row with the same picture.
      click(hwnd, panel.layer_toolbar(CLONE_CURRENT_FROM_LEFT));

      EXPECT_TRUE(wait_until([&]() { return layer_list_cabinet_pixels(client_pixels_of(hwnd), panel) >= iOneRow * 19 / 10; })) << "two rows of the screen";

      // The first built-in preset deleted from the list, and from the file.
      click(hwnd, panel.preset_button(1, PRESET_DELETE_FROM_LEFT));

      EXPECT_TRUE(wait_until([&]()
      {
         auto pixels = client_pixels_of(hwnd);
         return is_cabinet_colour(preset_colour(pixels, panel, 0)) && preset_colour(pixels, panel, 1) == uSecondBuiltIn;
      })) << "the second built-in preset moved up";

      EXPECT_TRUE(wait_until([&]() { strAutosave = file_text(pathAutosave); return strAutosave.find("P 2.6mm") == std::string::npos; })) << "rewritten";

      EXPECT_NE(strAutosave.find("Screen1"), std::string::npos);

      EXPECT_NE(strAutosave.find("P 2.9mm"), std::string::npos);

      // Quit without saving the design.
      EXPECT_TRUE(program.quit()) << program.debug_output();

      EXPECT_EQ(program.exit_code(), 0) << file_text(pathFolder / L"first.txt") << program.debug_output();

   }

   program program;

   ASSERT_TRUE(program.start(L"--log", pathFolder / L"second.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   const right_panel panel(hwnd);

   // The presets the first run wrote, not the built-in ones.
   EXPECT_TRUE(wait_until([&]()
   {
      auto pixels = client_pixels_of(hwnd);
      return is_cabinet_colour(preset_colour(pixels, panel, 0)) && preset_colour(pixels, panel, 1) == uSecondBuiltIn;
   })) << "the kept screen's row on top again";

   EXPECT_EQ(file_text(pathAutosave), strAutosave) << "read, not rewritten";

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0) << file_text(pathFolder / L"second.txt") << program.debug_output();

}
