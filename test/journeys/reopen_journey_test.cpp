#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>


// A design made through the program's fields and menus, saved through the file dialog, and the
// program started again with the saved file on its command line: the design comes back.
namespace
{


   using namespace journey;


   // The layer's name as typed, beyond ASCII and beyond Latin-1.
   const wchar_t * const LAYER_NAME = L"B\u00FChne \u03A9st";
   const char * const LAYER_NAME_UTF8 = "B\xC3\xBChne \xCE\xA9st";

   // The second screen, right of the first within the canvas's view and large: 12 x 6 cabinets
   // of 128 x 128. The third lies across the first's lower rows.
   constexpr int SECOND_SCREEN_OFFSET_X = 700;
   constexpr int THIRD_SCREEN_OFFSET_Y = 300;

   // The picture layer's picture: one colour no other layer shows.
   constexpr unsigned int PICTURE_RGB = 0xC03080;
   constexpr int PICTURE_WIDTH = 96;
   constexpr int PICTURE_HEIGHT = 64;
   // The picture lies at the raster's origin, under the screens: the first screen is moved down
   // to show it.
   constexpr int FIRST_SCREEN_OFFSET_Y = 100;
   constexpr place_t FIRST_SCREEN_ORIGIN{ CANVAS_RASTER_ORIGIN.x, CANVAS_RASTER_ORIGIN.y + FIRST_SCREEN_OFFSET_Y };

   // The first screen's power per cabinet, and a port limit of ten of its cabinets: its twenty
   // cabinets (the last column halved, two left out) go to two ports of two rows each.
   constexpr int CABINET_WATTS = 150;
   constexpr int PORT_PIXEL_LIMIT = 10 * 128 * 128;

   // The second port's marker renamed in place.
   const wchar_t * const PORT_NAME = L"Feed A";

   // The first screen's first column of cabinets, where its ports' paths start, row by row; and a
   // point of the canvas where no layer lies.
   constexpr RECT FIRST_COLUMN{ FIRST_SCREEN_ORIGIN.x, FIRST_SCREEN_ORIGIN.y, FIRST_SCREEN_ORIGIN.x + 128, FIRST_SCREEN_ORIGIN.y + 4 * 128 };
   // The second port's path starts at the column's third row.
   constexpr int SECOND_PORT_TOP = FIRST_SCREEN_ORIGIN.y + 2 * 128;
   constexpr place_t EMPTY_CANVAS{ 1000, 630 };

   // What the second start must show as the first did: the canvas clear of the tool windows,
   // the Screen Info window above the lifted Labels window (which of the two lies on top is not
   // kept), the Labels window's name row and the layer list.
   constexpr RECT SCREEN_INFO_WINDOW{ 10, 70, 260, LABELS_TITLE_TOP - LABELS_LIFT };
   constexpr RECT NAME_BOX{ LIFTED_LAYER_NAME_FIELD.x - 40, LIFTED_LAYER_NAME_FIELD.y - 10, LIFTED_LAYER_NAME_FIELD.x + 40, LIFTED_LAYER_NAME_FIELD.y + 10 };
   constexpr RECT WATTS_BOX{ WATTS_FIELD.x - 10, WATTS_FIELD.y - 10, WATTS_FIELD.x + 10, WATTS_FIELD.y + 10 };
   constexpr RECT PIXEL_LIMIT_BOX{ LIFTED_PIXEL_LIMIT_FIELD.x - 10, LIFTED_PIXEL_LIMIT_FIELD.y - 10, LIFTED_PIXEL_LIMIT_FIELD.x + 10, LIFTED_PIXEL_LIMIT_FIELD.y + 10 };

   struct view_area { RECT m_rect; const char * m_pszName; bool m_bChosenLayersOwn; };

   // Where each view of the design shows it: the second start must show each as the first did.
   // All but the canvas show the chosen layer's own values, which differ between the layers
   // the journey chooses.
   const view_area VIEW_AREAS[] =
   {
      { CANVAS_VIEW, "the canvas", false },
      { SCREEN_INFO_WINDOW, "the Screen Info window", true },
      { LAYER_LIST, "the layer list", true },
      { NAME_BOX, "the layer's name", true },
      { WATTS_BOX, "the power per cabinet", true },
      { PIXEL_LIMIT_BOX, "the port limit", true },
   };


   bool shows_as(const window_pixels & pixelsFirst, const window_pixels & pixels)
   {

      return std::all_of(std::begin(VIEW_AREAS), std::end(VIEW_AREAS), [&](const view_area & area) { return differing_pixels(pixelsFirst, pixels, area.m_rect) == 0; });

   }


   // A failure's pictures beside the test program, named in its message: the view last seen
   // and the one expected (or another to compare with), with the pixels each view area differs
   // by.
   std::string saved_views(const std::string & strName, const window_pixels * ppixelsExpected, const window_pixels & pixelsSeen, const char * pszExpected = "expected")
   {

      std::ostringstream stream;

      stream << "\nseen: " << failure_picture(pixelsSeen, "reopen_" + strName + "_seen");

      if (!ppixelsExpected)
      {

         return stream.str();

      }

      stream << "\n" << pszExpected << ": " << failure_picture(*ppixelsExpected, "reopen_" + strName + "_" + pszExpected);

      for (auto & area : VIEW_AREAS)
      {

         stream << "\n" << area.m_pszName << ": " << differing_pixels(*ppixelsExpected, pixelsSeen, area.m_rect) << " pixels differ";

      }

      return stream.str();

   }


   RECT around(const place_t & place)
   {

      return { place.x - 10, place.y - 10, place.x + 10, place.y + 10 };

   }


   // The saved file's layers in their order, each one's lines after its own head line ("1 1245":
   // its kind and length); the project's own sections after them (kind 100 and up) left out.
   std::vector < std::string > saved_layers(const std::string & str)
   {

      std::vector < std::string > stra;

      std::istringstream stream(str);

      std::string strLine;

      std::getline(stream, strLine);

      while (std::getline(stream, strLine))
      {

         const bool bHead = !strLine.empty() && strLine.find(':') == std::string::npos && strLine.find(' ') != std::string::npos;

         if (bHead && std::stoi(strLine) >= 100)
         {

            break;

         }

         if (bHead)
         {

            stra.emplace_back("\n");

         }
         else if (!stra.empty())
         {

            stra.back() += strLine + "\n";

         }

      }

      return stra;

   }


   void expect_lines(const std::string & strLayer, std::initializer_list < std::string > lines)
   {

      for (auto & strLine : lines)
      {

         EXPECT_NE(strLayer.find("\n" + strLine + "\n"), std::string::npos) << strLine << " in" << strLayer;

      }

   }


   // The saved file as written: the layer added last first. The picture, the third and second
   // screens, then the one made first with its name, its columns and rows, its half last
   // column, its left-out cabinets, its pattern, its power and port limit and its ports' names.
   void expect_saved_design(const std::string & str)
   {

      EXPECT_EQ(str.rfind("VESTREL_LED_PROJECT v2 4 ", 0), 0u) << str;

      const auto layera = saved_layers(str);

      ASSERT_EQ(layera.size(), 4u) << str;

      // The picture kept as PNG: its header's width and height, 96 and 64.
      EXPECT_NE(layera[0].find("\nData:89504E470D0A1A0A0000000D494844520000006000000040"), std::string::npos) << layera[0].substr(0, 200);

      expect_lines(layera[0], { "OffsetX:0", "OffsetY:0" });

      expect_lines(layera[1], { "OffsetX:0", "OffsetY:" + std::to_string(THIRD_SCREEN_OFFSET_Y), "Columns:8", "Rows:5" });

      expect_lines(layera[2], { "OffsetX:" + std::to_string(SECOND_SCREEN_OFFSET_X), "Width:128", "Height:128", "Columns:12", "Rows:6", "ExcludeBoxes:", "HalfColumns:0000", "PowerWatts:200", "SnakeLimit:655360" });

      // The cabinets in column 1 of row 1 and column 3 of row 2; the first port named by its
      // default, the second renamed.
      expect_lines(layera[3], { "OffsetX:0", "OffsetY:" + std::to_string(FIRST_SCREEN_OFFSET_Y), std::string("Name:") + LAYER_NAME_UTF8, "DrawSnake:1", "PConnectorNames:\"\" \"Feed A\"", "Columns:5", "Rows:4", "ExcludeBoxes:196610|65537", "HalfColumns:0010", "SnakeMode:0", "PowerWatts:" + std::to_string(CABINET_WATTS), "SnakeLimit:" + std::to_string(PORT_PIXEL_LIMIT) });

   }


   std::vector < std::string > lines_of(const std::string & str)
   {

      std::vector < std::string > stra;

      std::istringstream stream(str);

      std::string strLine;

      while (std::getline(stream, strLine))
      {

         stra.push_back(strLine);

      }

      return stra;

   }


   // A line as a value: the excluded cabinets' keys are a set, written most recently added
   // first and added in the written order when read, so that each save and open turns them round.
   std::string saved_value(const std::string & strLine)
   {

      const std::string strKeys = "ExcludeBoxes:";

      if (strLine.rfind(strKeys, 0) != 0)
      {

         return strLine;

      }

      std::vector < std::string > stra;

      std::istringstream stream(strLine.substr(strKeys.size()));

      std::string strKey;

      while (std::getline(stream, strKey, '|'))
      {

         stra.push_back(strKey);

      }

      std::sort(stra.begin(), stra.end());

      std::string str = strKeys;

      for (auto & strSorted : stra)
      {

         str += strSorted + "|";

      }

      return str;

   }


   // The design saved again by the second start, value by value against the first save: a
   // value that the save and the open lost or changed is named with the layer it belongs to.
   void expect_same_saved_values(const std::string & strFirst, const std::string & strSecond)
   {

      EXPECT_EQ(lines_of(strFirst).front(), lines_of(strSecond).front()) << "the project's head line";

      const auto layeraFirst = saved_layers(strFirst);

      const auto layeraSecond = saved_layers(strSecond);

      ASSERT_EQ(layeraFirst.size(), layeraSecond.size()) << strSecond;

      for (size_t iLayer = 0; iLayer < layeraFirst.size(); iLayer++)
      {

         const auto linesFirst = lines_of(layeraFirst[iLayer]);

         const auto linesSecond = lines_of(layeraSecond[iLayer]);

         ASSERT_EQ(linesFirst.size(), linesSecond.size()) << "layer " << iLayer + 1 << ":" << layeraSecond[iLayer].substr(0, 2000);

         for (size_t iLine = 0; iLine < linesFirst.size(); iLine++)
         {

            // A picture's data line is long: its start names it.
            EXPECT_TRUE(saved_value(linesFirst[iLine]) == saved_value(linesSecond[iLine])) << "layer " << iLayer + 1 << ", line " << iLine + 1 << " saved first as \"" << linesFirst[iLine].substr(0, 120) << "\", by the second start as \"" << linesSecond[iLine].substr(0, 120) << "\"";

         }

      }

   }


   // The lowest marker of a path's start in the rectangle: a point on the first letter of its
   // label, which the pattern draws left of its arrow.
   std::optional < POINT > lowest_start_label(const window_pixels & pixels, const RECT & rect)
   {

      constexpr int LABEL_TEXT_HEIGHT = 12;

      int yLowest = -1;

      for (int y = rect.top; y < rect.bottom; y++)
      {

         for (int x = rect.left; x < rect.right; x++)
         {

            if (pixels.at(x, y) == START_MARKER_RGB)
            {

               yLowest = y;

            }

         }

      }

      if (yLowest < 0)
      {

         return std::nullopt;

      }

      int xLeftmost = rect.right;

      for (int y = yLowest - LABEL_TEXT_HEIGHT; y <= yLowest; y++)
      {

         for (int x = rect.left; x < xLeftmost; x++)
         {

            if (pixels.at(x, y) == START_MARKER_RGB)
            {

               xLeftmost = x;

            }

         }

      }

      return POINT{ xLeftmost + 4, yLowest - LABEL_TEXT_HEIGHT / 2 };

   }


   // The data path shown, and the second port's marker renamed where it is drawn: a first click
   // on its label makes it the canvas's chosen marker, a second opens its editor; a click where
   // no layer lies lets it go.
   void rename_second_port(HWND hwnd)
   {

      ASSERT_TRUE(click_menu_row(hwnd, VIEW_TITLE, DATA_PATH_ROW, VIEW_ROWS));

      // The drop-down, which covers the column, closes first. A frame drawn before the port
      // limit typed last had reached the canvas shows one path down the whole column, its only
      // label the first port's: the label is taken once it shows where the second port starts.
      std::optional < POINT > pointLabel;

      window_pixels pixels;

      const bool bShown = wait_until([&]() { pixels = settled_pixels_of(hwnd); pointLabel = lowest_start_label(pixels, FIRST_COLUMN); return pointLabel && pointLabel->y >= SECOND_PORT_TOP; }, 20'000);

      ASSERT_TRUE(bShown) << "the lowest path start at y " << (pointLabel ? pointLabel->y : -1) << ", the second port's row starts at " << SECOND_PORT_TOP << saved_views("data_path", nullptr, pixels);

      const RECT rectLabel{ pointLabel->x - 30, pointLabel->y - 10, pointLabel->x + 30, pointLabel->y + 10 };

      ASSERT_TRUE(act_and_see(hwnd, [&]() { click_at(hwnd, pointLabel->x, pointLabel->y); }, rectLabel));

      ASSERT_TRUE(act_and_see(hwnd, [&]() { click_at(hwnd, pointLabel->x, pointLabel->y); }, rectLabel));

      ASSERT_TRUE(act_and_see(hwnd, [&]() { type_text(hwnd, PORT_NAME); press_key(hwnd, VK_RETURN); }, rectLabel));

      ASSERT_TRUE(act_and_see(hwnd, [&]() { click_at(hwnd, EMPTY_CANVAS.x, EMPTY_CANVAS.y); }, rectLabel));

   }


   std::filesystem::path journey_folder()
   {

      auto path = std::filesystem::temp_directory_path() / L"vestrel_reopen_journey";

      std::filesystem::remove_all(path);

      std::filesystem::create_directories(path);

      return path;

   }


   std::filesystem::path write_picture(const std::filesystem::path & pathFolder)
   {

      window_pixels pixels;

      pixels.m_cx = PICTURE_WIDTH;

      pixels.m_cy = PICTURE_HEIGHT;

      pixels.m_pixels.assign((size_t) PICTURE_WIDTH * PICTURE_HEIGHT, PICTURE_RGB);

      auto path = pathFolder / L"picture.bmp";

      write_bitmap(pixels, path);

      return path;

   }


   std::string file_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream ss;

      ss << stream.rdbuf();

      return ss.str();

   }


   // What the design shows with the first screen, then the first screen added after it, chosen in
   // the layer list (its top two rows).
   struct design_views
   {

      window_pixels m_pixelsAdded;
      window_pixels m_pixelsFirst;

   };


   window_pixels resting_view(HWND hwnd)
   {

      move_to(hwnd, 900, 5);

      return settled_pixels_of(hwnd);

   }


   // The layer list's row lit as the chosen one, at its right margin.
   constexpr unsigned int CHOSEN_ROW_RGB = 0x7F7F7F;
   constexpr int ROW_MARGIN_X = 1590;


   // A click on the row, then as long as the frame after a change of layer takes under load
   // (seconds), until the condition holds; the views before and last read are left in the last
   // arguments.
   bool choose_row(HWND hwnd, const place_t & placeRow, const std::function < bool(const window_pixels &, const window_pixels &) > & chosen, window_pixels & pixelsBefore, window_pixels & pixelsSeen)
   {

      pixelsBefore = settled_pixels_of(hwnd);

      click_at(hwnd, placeRow.x, placeRow.y);

      return wait_until([&]() { move_to(hwnd, 900, 5); pixelsSeen = settled_pixels_of(hwnd); return chosen(pixelsBefore, pixelsSeen); }, 20'000);

   }


   // Lit, the other row not, and every view of the layer's own values shows another layer than
   // before. The row under the pointer lights as the chosen one does, and a frame can show some
   // of the views a change redraws before the next frame shows the rest: under load the rest
   // came 0.2 s later, after two equal reads had passed the first part as settled.
   bool chosen_row_shown(const window_pixels & pixelsBefore, const window_pixels & pixels, const place_t & placeRow, const place_t & placeOtherRow)
   {

      if (pixels.at(ROW_MARGIN_X, placeRow.y) != CHOSEN_ROW_RGB || pixels.at(ROW_MARGIN_X, placeOtherRow.y) == CHOSEN_ROW_RGB)
      {

         return false;

      }

      return std::all_of(std::begin(VIEW_AREAS), std::end(VIEW_AREAS), [&](const view_area & area) { return !area.m_bChosenLayersOwn || differing_pixels(pixelsBefore, pixels, area.m_rect) > 0; });

   }


   // The first start: each row chosen until every view shows it. The second: until every view
   // shows what the first start's did for it.
   void read_the_views(HWND hwnd, design_views & views, const design_views * pviewsFirst = nullptr)
   {

      const char * const pszStart = pviewsFirst ? "second_start" : "first_start";

      auto choose = [&](const place_t & placeRow, const place_t & placeOtherRow, const window_pixels * ppixelsExpected, const char * pszRow)
      {
         window_pixels pixelsBefore;
         window_pixels pixelsSeen;
         auto chosen = [&](const window_pixels & pixelsFrom, const window_pixels & pixels)
         {
            return ppixelsExpected ? shows_as(*ppixelsExpected, pixels) : chosen_row_shown(pixelsFrom, pixels, placeRow, placeOtherRow);
         };
         EXPECT_TRUE(choose_row(hwnd, placeRow, chosen, pixelsBefore, pixelsSeen)) << pszRow << " chosen at the " << pszStart
            << saved_views(std::string(pszStart) + "_" + pszRow, ppixelsExpected ? ppixelsExpected : &pixelsBefore, pixelsSeen, ppixelsExpected ? "expected" : "before");
      };

      choose(FIRST_LAYER_ROW, SECOND_LAYER_ROW, pviewsFirst ? &pviewsFirst->m_pixelsFirst : nullptr, "first_row");

      views.m_pixelsFirst = resting_view(hwnd);

      choose(SECOND_LAYER_ROW, FIRST_LAYER_ROW, pviewsFirst ? &pviewsFirst->m_pixelsAdded : nullptr, "second_row");

      views.m_pixelsAdded = resting_view(hwnd);

   }


   // The file dialog's picture types: PNG, JPG, BMP, TGA.
   constexpr int BMP_TYPE = 2;


   void make_the_design(const program & program, HWND hwnd, const std::filesystem::path & pathLayout, const std::filesystem::path & pathPicture)
   {

      ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, NEW_ROW, FILE_ROWS));

      ASSERT_TRUE(columns_shown(hwnd, 8)) << cabinet_columns_of(client_pixels_of(hwnd));

      auto type_and_see = [hwnd](const place_t & place, const std::wstring & wstr, const RECT & rectChanging)
      {
         return act_and_see(hwnd, [&]() { type_into_field(hwnd, place.x, place.y, wstr); }, rectChanging);
      };

      // Each step's effect seen before the next.
      ASSERT_TRUE(type_and_see(SCREEN_COLUMNS_FIELD, L"5", CANVAS_VIEW));

      ASSERT_TRUE(type_and_see(SCREEN_ROWS_FIELD, L"4", CANVAS_VIEW));

      ASSERT_TRUE(type_and_see(OFFSET_Y_FIELD, std::to_wstring(FIRST_SCREEN_OFFSET_Y), CANVAS_VIEW));

      ASSERT_TRUE(columns_shown(hwnd, 5)) << cabinet_columns_of(client_pixels_of(hwnd));

      ASSERT_TRUE(act_and_see(hwnd, [&]() { click_at(hwnd, HALF_LAST_COLUMN_BOX.x, HALF_LAST_COLUMN_BOX.y); }, CANVAS_VIEW));

      ASSERT_TRUE(act_and_see(hwnd, [&]() { click_at(hwnd, FIRST_PATTERN_BOX.x, FIRST_PATTERN_BOX.y); }, around(FIRST_PATTERN_BOX)));

      // The second cabinet of the second row and the fourth of the third left out.
      for (const place_t placeExcluded : { place_t{ FIRST_SCREEN_ORIGIN.x + 192, FIRST_SCREEN_ORIGIN.y + 192 }, place_t{ FIRST_SCREEN_ORIGIN.x + 448, FIRST_SCREEN_ORIGIN.y + 320 } })
      {

         ASSERT_TRUE(act_and_see(hwnd, [&]() { ctrl_click_at(hwnd, placeExcluded.x, placeExcluded.y); }, around(placeExcluded)));

      }

      // The Labels window's name row lies below the window's bottom: the window is lifted, and
      // where it was dropped is written to the tool-window layout.
      ASSERT_TRUE(lift_labels_window(hwnd));

      EXPECT_TRUE(wait_until([&]() { return file_text(pathLayout).find("labels_y = " + std::to_string(LABELS_TITLE_TOP - LABELS_LIFT)) != std::string::npos; })) << file_text(pathLayout);

      ASSERT_TRUE(type_and_see(LIFTED_LAYER_NAME_FIELD, LAYER_NAME, CANVAS_VIEW));

      ASSERT_TRUE(type_and_see(WATTS_FIELD, std::to_wstring(CABINET_WATTS), TOTAL_POWER_LINE));

      // The Pixel Limit box lies at the Data-Flow Diagram's bottom, cut by the window's edge.
      ASSERT_TRUE(lift_window(hwnd, DATA_FLOW_TITLE, DATA_FLOW_LIFT, LIFTED_PIXEL_LIMIT_FIELD));

      EXPECT_TRUE(wait_until([&]() { return file_text(pathLayout).find("snake_y = " + std::to_string(DATA_FLOW_TITLE_TOP - DATA_FLOW_LIFT)) != std::string::npos; })) << file_text(pathLayout);

      ASSERT_TRUE(type_and_see(LIFTED_PIXEL_LIMIT_FIELD, std::to_wstring(PORT_PIXEL_LIMIT), around(LIFTED_PIXEL_LIMIT_FIELD)));

      rename_second_port(hwnd);

      ASSERT_FALSE(::testing::Test::HasFatalFailure());

      auto add_layer = [hwnd](int iRow)
      {
         return act_and_see(hwnd, [&]() { EXPECT_TRUE(click_menu_row(hwnd, LAYERS_TITLE, iRow, LAYERS_ROWS)); }, LAYER_LIST);
      };

      ASSERT_TRUE(add_layer(ADD_SCREEN_LAYER_ROW));

      ASSERT_TRUE(type_and_see(OFFSET_X_FIELD, std::to_wstring(SECOND_SCREEN_OFFSET_X), CANVAS_VIEW));

      // The cabinets' size typed as it stands: nothing to see, the file shows it.
      for (auto & place : { CABINET_WIDTH_FIELD, CABINET_HEIGHT_FIELD })
      {

         type_into_field(hwnd, place.x, place.y, L"128");

      }

      ASSERT_TRUE(type_and_see(SCREEN_COLUMNS_FIELD, L"12", CANVAS_VIEW));

      ASSERT_TRUE(type_and_see(SCREEN_ROWS_FIELD, L"6", CANVAS_VIEW));

      ASSERT_TRUE(add_layer(ADD_SCREEN_LAYER_ROW));

      ASSERT_TRUE(type_and_see(OFFSET_Y_FIELD, std::to_wstring(THIRD_SCREEN_OFFSET_Y), CANVAS_VIEW));

      ASSERT_TRUE(click_menu_row(hwnd, LAYERS_TITLE, ADD_IMAGE_LAYER_ROW, LAYERS_ROWS));

      HWND hwndDialog = nullptr;

      ASSERT_TRUE(wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000));

      ASSERT_TRUE(answer_file_dialog(hwndDialog, pathPicture.wstring(), BMP_TYPE));

      ASSERT_TRUE(wait_until([&]() { return !program.file_dialog(); }));

      EXPECT_TRUE(wait_until([&]() { return client_pixels_of(hwnd).count_of(PICTURE_RGB, CANVAS_VIEW) > 0; })) << program.debug_output();

   }


} // namespace


TEST(ReopenJourney, ADesignSavedThroughTheDialogComesBackFromTheCommandLine)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = journey_folder();

   auto pathProject = pathFolder / L"wall.hvnx";

   design_views viewsFirst;


   {

      program program;

      ASSERT_TRUE(program.start(L"", pathFolder / L"first.txt"));

      HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

      ASSERT_TRUE(hwnd) << program.debug_output();

      make_the_design(program, hwnd, profile.m_patha[0] / L"settings_layout.network_payload", write_picture(pathFolder));

      ASSERT_FALSE(HasFatalFailure()) << program.debug_output();

      ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, SAVE_PROJECT_ROW, FILE_ROWS));

      HWND hwndDialog = nullptr;

      ASSERT_TRUE(wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000));

      ASSERT_TRUE(answer_file_dialog(hwndDialog, pathProject.wstring()));

      ASSERT_TRUE(wait_until([&]() { return file_text(pathProject).find(LAYER_NAME_UTF8) != std::string::npos; })) << program.debug_output();

      ASSERT_TRUE(wait_until([&]() { return !program.file_dialog(); }));

      read_the_views(hwnd, viewsFirst);

      ASSERT_FALSE(HasFatalFailure());

      EXPECT_TRUE(program.quit()) << program.debug_output();

      EXPECT_EQ(program.exit_code(), 0);

   }

   expect_saved_design(file_text(pathProject));

   program program;

   ASSERT_TRUE(program.start(L"\"" + pathProject.wstring() + L"\"", pathFolder / L"second.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   // The layer list's previews show before the canvas has drawn; the canvas draws its layers
   // in one picture, the picture layer among them.
   const auto iPicturePixels = viewsFirst.m_pixelsFirst.count_of(PICTURE_RGB, CANVAS_VIEW);

   EXPECT_GT(iPicturePixels, 0);

   EXPECT_TRUE(wait_until([&]() { return client_pixels_of(hwnd).count_of(PICTURE_RGB, CANVAS_VIEW) == iPicturePixels; })) << client_pixels_of(hwnd).count_of(PICTURE_RGB, CANVAS_VIEW) << " picture pixels of " << iPicturePixels;

   design_views viewsSecond;

   read_the_views(hwnd, viewsSecond, &viewsFirst);

   for (auto ppixels : { &design_views::m_pixelsAdded, &design_views::m_pixelsFirst })
   {

      const bool bFirstChosen = ppixels == &design_views::m_pixelsFirst;

      if (!shows_as(viewsFirst.*ppixels, viewsSecond.*ppixels))
      {

         ADD_FAILURE() << "after the second start, resting, with the " << (bFirstChosen ? "first" : "second") << " row chosen" << saved_views(bFirstChosen ? "resting_first_row" : "resting_second_row", &(viewsFirst.*ppixels), viewsSecond.*ppixels);

      }

   }

   // The values themselves, whatever the views show: the design saved again as the second
   // start holds it.
   auto pathAgain = pathFolder / L"wall_again.hvnx";

   ASSERT_TRUE(click_menu_row(hwnd, FILE_TITLE, SAVE_PROJECT_ROW, FILE_ROWS));

   HWND hwndDialog = nullptr;

   ASSERT_TRUE(wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000));

   ASSERT_TRUE(answer_file_dialog(hwndDialog, pathAgain.wstring()));

   ASSERT_TRUE(wait_until([&]() { return file_text(pathAgain).find(LAYER_NAME_UTF8) != std::string::npos; })) << program.debug_output();

   ASSERT_TRUE(wait_until([&]() { return !program.file_dialog(); }));

   expect_same_saved_values(file_text(pathProject), file_text(pathAgain));

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
