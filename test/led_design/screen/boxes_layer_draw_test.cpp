#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/font_size.h"
#include "led_design/screen/connector.h"
#include "led_design/screen/measurement_text.h"
#include "led_design/screen/recorded_labels.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nanoui/in_place_edit.h"
#include "identity_mapper.h"
#include "led_design/wiring/box_walk.h"
#include "led_design/wiring/port_palette.h"
#include "led_design/wiring/port_splitter.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "../../veru/nano2d/nano2d_test_support.h"
#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>


namespace
{


   // What each fill and stroke covered, in the colour and width it had when it was made.
   class shape_recording_graphics :
      public ::nano2d_test::paint_recording_graphics
   {
   public:


      struct shape
      {
         bool m_bStroke = false;
         ::rectangle_type < double > m_rectangle;
         ::color::color m_color;
         double m_dWidth = 0.0;
      };


      std::vector < shape > m_shapea;


      void record(::draw2d::path * ppath, bool bStroke)
      {

         shape s;

         s.m_bStroke = bStroke;

         ppath->get_bounding_box(s.m_rectangle);

         s.m_color = bStroke ? m_ppen->m_color : m_pbrush->m_color;

         s.m_dWidth = bStroke ? m_ppen->m_dWidth : 0.0;

         m_shapea.push_back(s);

      }


      bool fill_path(::draw2d::path * ppath) override
      {

         record(ppath, false);

         return ::nano2d_test::paint_recording_graphics::fill_path(ppath);

      }

      using ::nano2d_test::paint_recording_graphics::fill_path;

      bool draw_path(::draw2d::path * ppath) override
      {

         record(ppath, true);

         return ::nano2d_test::paint_recording_graphics::draw_path(ppath);

      }

      using ::nano2d_test::paint_recording_graphics::draw_path;


   };


   class drawing
   {
   public:


      ::nano2d_test::fixture m_fixture;
      ::pointer < shape_recording_graphics > m_pgraphics = ::pointer < shape_recording_graphics >::adopt(new shape_recording_graphics());
      ::pointer < ::boxes_layer > m_player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());
      std::vector < std::string > m_straError;


      drawing()
      {

         m_pgraphics->initialize(m_fixture.m_psystem.get());

         m_fixture.m_pcontext->set_graphics(m_pgraphics.get());

         m_player->set_defaults();

      }


      // Nothing switched on but what the test asks for.
      void only(int ::BoxesLayerDescription::* pmember)
      {

         auto & layer = *m_player;

         for (auto p : { &::BoxesLayerDescription::m_bDrawBoxes, &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawBoxesNames,
            &::BoxesLayerDescription::m_bDrawCircle, &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake,
            &::BoxesLayerDescription::m_bDrawScreenSize, &::BoxesLayerDescription::m_bShowMM, &::BoxesLayerDescription::m_bShowFT,
            &::BoxesLayerDescription::m_bShowScreenWeight, &::BoxesLayerDescription::m_bShowScreenDiagonal, &::BoxesLayerDescription::m_bDrawLayerName,
            &::BoxesLayerDescription::m_bDrawPower, &::BoxesLayerDescription::m_bDrawInfoLine })
         {

            layer.*p = 0;

         }

         layer.m_iCornersMode = 0;

         if (pmember)
         {

            layer.*pmember = 1;

         }

      }


      void grid(int iColumns, int iRows, int iSide)
      {

         m_player->m_iColumns = iColumns;

         m_player->m_iRows = iRows;

         m_player->m_iBoxWidth = iSide;

         m_player->m_iBoxHeight = iSide;

      }


      void draw()
      {

         m_pgraphics->m_shapea.clear();

         m_fixture.m_pcontext->m_rectangleaText.clear();

         m_player->draw_layer(m_fixture.m_pcontext.get(), [this](const ::string & str) { m_straError.push_back(str.c_str()); });

      }


      ::nano2d::context * context() { return m_fixture.m_pcontext.get(); }


   };


   // Text as a proportional face measures it: each byte 0.6 of the size wide in the
   // layers' face (half that in any other), lines 1.2 of it high.
   class sized_text_context :
      public ::nano2d_test::fixed_text_context
   {
   public:


      ::size_type < double > graphics_text_extent(const ::string & str) override
      {
         const auto pstate = draw2d_current_state();
         const double dSize = (double) pstate->font_size;
         const double dAdvance = pstate->font_face == LAYER_FONT_FACE ? 0.6 : 0.3;
         return { dAdvance * dSize * (double) str.length(), 1.2 * dSize };
      }


   };


   // A screen of equal square cabinets over that context.
   class sized_drawing
   {
   public:


      ::nano2d_test::fixture m_fixture;
      ::pointer < sized_text_context > m_pcontext = ::pointer < sized_text_context >::adopt(new sized_text_context());
      ::pointer < ::boxes_layer > m_player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());


      sized_drawing(int iColumns, int iRows, int iSide, bool bReverse)
      {

         m_pcontext->set_graphics(m_fixture.m_pgraphics.get());

         m_player->set_defaults();

         m_player->m_iColumns = iColumns;

         m_player->m_iRows = iRows;

         m_player->m_iBoxWidth = m_player->m_iBoxHeight = iSide;

         m_player->m_bBoxesNamesReverse = bReverse ? 1 : 0;

      }


   };


   std::string rectangle_text(const ::rectangle_type < double > & r)
   {

      return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";

   }


} // namespace


TEST(ScreenTexts, CabinetNamesAreDrawnNoLargerThanTheirCabinetsLargerSide)
{

   struct case_t { int m_iWidth; int m_iHeight; int m_iFontSize; const char * m_pszDrawn; };

   const case_t cases[] =
   {
      { 128, 128, 16384, "font_size 128" }, { 300, 64, 16384, "font_size 300" }, { 64, 300, 1000, "font_size 300" },
      { 128, 128, 40, "font_size 40" }, { 128, 128, 0, "font_size 0" },
      // Bounded at 5, then narrowed to what a 2-pixel cabinet holds (this context measures
      // every size alike: 10 pixels a character).
      { 2, 3, 16384, "font_size 1" },
   };

   for (const auto & c : cases)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->m_iBoxWidth = c.m_iWidth;

      player->m_iBoxHeight = c.m_iHeight;

      player->m_iBoxesNamesFontSize.m_iValue = c.m_iFontSize;

      auto pcontext = ::pointer < ::nanoui_test::recording_context >::adopt(new ::nanoui_test::recording_context());

      player->_draw_boxes_names(pcontext.get());

      // The size the names are drawn at: the last one set (measuring sets others before).
      const auto & calla = pcontext->m_calla;

      auto itLast = std::find_if(calla.rbegin(), calla.rend(), [](const std::string & str) { return str.rfind("font_size", 0) == 0; });

      ASSERT_NE(itLast, calla.rend()) << c.m_iWidth << " x " << c.m_iHeight << " at " << c.m_iFontSize;

      EXPECT_EQ(*itLast, c.m_pszDrawn) << c.m_iWidth << " x " << c.m_iHeight << " at " << c.m_iFontSize;

   }

   // A design at the bound: 60 x 34 cabinets of 128 pixels asking for 16384 draws whole.
   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawBoxesNames);

   d.grid(60, 34, 128);

   d.m_player->m_iBoxesNamesFontSize.m_iValue = 16384;

   d.draw();

   EXPECT_TRUE(d.m_straError.empty());

   EXPECT_EQ(d.m_fixture.m_pcontext->m_rectangleaText.size(), 60u * 34u);

}


// Labels and names at their bound show whole where they are drawn: a label within the
// screen's margins, a name within its cabinet's width (a text is drawn into its measured
// extent and 1 % more). Drawing a text costs its area, so no text costs more than the
// screen's own picture does.
TEST(ScreenTexts, LabelsAndNamesAtTheirBoundFitTheScreenAndTheirCabinets)
{

   struct case_t { int m_iColumns; int m_iRows; int m_iSide; bool m_bReverse; };

   const case_t casea[] = { { 8, 5, 128, false }, { 27, 2, 128, false }, { 60, 34, 128, false }, { 60, 34, 128, true }, { 1, 1, 40, false }, { 2, 1, 80, false }, { 200, 3, 30, false }, { 3, 200, 30, true } };

   // Which labels are drawn: each set alone decides the size it is drawn at.
   struct labels_t { const char * m_pszLabels; bool m_bName; bool m_bPower; bool m_bSize; int m_iCorners; int m_iNameSize; size_t m_cDrawn; };

   const labels_t labelsa[] =
   {
      { "all", true, true, true, 15, MAXIMUM_FONT_SIZE, 9 },
      { "the corners", false, false, false, 15, MAXIMUM_FONT_SIZE, 4 },
      { "the power", false, true, false, 0, MAXIMUM_FONT_SIZE, 1 },
      { "the name", true, false, false, 0, MAXIMUM_FONT_SIZE, 1 },
      { "the name at the label size", true, false, false, 0, 0, 1 },
   };

   for (const auto & c : casea)
   {

      for (const auto & labels : labelsa)
      {

         sized_drawing d(c.m_iColumns, c.m_iRows, c.m_iSide, c.m_bReverse);

         auto pcontext = d.m_pcontext;

         auto player = d.m_player;

         player->m_bDrawLayerName = labels.m_bName ? 1 : 0;

         player->m_bDrawPower = labels.m_bPower ? 1 : 0;

         player->m_bDrawScreenSize = player->m_bShowMM = player->m_bShowFT = labels.m_bSize ? 1 : 0;

         player->m_bShowScreenWeight = player->m_bShowScreenDiagonal = 0;

         player->m_bDrawInfoLine = 0;

         player->m_iCornersMode = labels.m_iCorners;

         player->m_iLabelFontSize.m_iValue = player->m_iBoxesNamesFontSize.m_iValue = MAXIMUM_FONT_SIZE;

         player->m_iLayerNameFontSize.m_iValue = labels.m_iNameSize;

         const std::string strCase = std::to_string(c.m_iColumns) + " x " + std::to_string(c.m_iRows) + " of " + std::to_string(c.m_iSide) + (c.m_bReverse ? " reversed, " : ", ") + labels.m_pszLabels;

         player->draw_labels(pcontext.get());

         const double dWidth = player->get_pixel_width() - 2 * LABEL_MARGIN_X;

         const double dHeight = player->get_pixel_height() - 2 * LABEL_MARGIN_Y;

         ASSERT_EQ(pcontext->m_rectangleaText.size(), labels.m_cDrawn) << strCase;

         double dWidest = 0.0;

         double dTallest = 0.0;

         for (auto & rectangle : pcontext->m_rectangleaText)
         {

            EXPECT_LE(rectangle.width(), 1.01 * dWidth) << strCase << rectangle_text(rectangle);

            EXPECT_LE(rectangle.height(), 1.01 * dHeight) << strCase << rectangle_text(rectangle);

            dWidest = std::max(dWidest, rectangle.width());

            dTallest = std::max(dTallest, rectangle.height());

         }

         // No smaller than the room asks: the widest fills its width or the tallest its height.
         if (dWidth >= 100.0)
         {

            EXPECT_TRUE(dWidest >= 0.95 * dWidth || dTallest >= 0.95 * dHeight) << strCase << ": " << dWidest << " x " << dTallest;

         }

      }

      sized_drawing d(c.m_iColumns, c.m_iRows, c.m_iSide, c.m_bReverse);

      auto pcontext = d.m_pcontext;

      auto player = d.m_player;

      player->m_iBoxesNamesFontSize.m_iValue = MAXIMUM_FONT_SIZE;

      const std::string strCase = std::to_string(c.m_iColumns) + " x " + std::to_string(c.m_iRows) + " of " + std::to_string(c.m_iSide) + (c.m_bReverse ? " reversed" : "");

      player->_draw_boxes_names(pcontext.get());

      ASSERT_EQ(pcontext->m_rectangleaText.size(), (size_t) (c.m_iColumns * c.m_iRows)) << strCase;

      for (auto & rectangle : pcontext->m_rectangleaText)
      {

         EXPECT_LE(rectangle.width(), 1.01 * c.m_iSide) << strCase << rectangle_text(rectangle);

      }

   }

}


TEST(ScreenTexts, CabinetNamesPutLettersBeforeTheNumber)
{

   struct case_t { int column; int row; bool reverse; const char * expected; };

   const case_t cases[] =
   {
      { 0, 0, false, "A1" }, { 1, 0, false, "B1" }, { 0, 1, false, "A2" }, { 26, 4, false, "AA5" },
      { 2, 0, true, "A3" }, { 25, 0, false, "Z1" }, { 27, 0, false, "BB1" }, { 51, 0, false, "ZZ1" }, { 52, 0, false, "AAA1" },
      { 0, 27, true, "BB1" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::cabinet_name(c.column, c.row, c.reverse).c_str(), c.expected) << c.column << ", " << c.row << (c.reverse ? " reversed" : "");

   }

}


TEST(ScreenTexts, TheDiagonalFollowsTheNormalisedUnit)
{

   struct case_t { int columns; int rows; const char * unit; const char * expected; float phys = 500.0f; };

   const case_t cases[] =
   {
      { 8, 5, "meter", "4.717m" }, { 8, 5, "feet", "15' 5.7\xE2\x80\xB3" }, { 8, 5, "", "185.7\xE2\x80\xB3" },
      { 1, 1, "meter", "0.707m" }, { 1, 1, "feet", "2' 3.8\xE2\x80\xB3" }, { 1, 1, "inch", "27.8\xE2\x80\xB3" },
      { 8, 5, "METER", "4.717m" }, { 8, 5, "Meter", "4.717m" }, { 8, 5, "meter ", "4.717m" }, { 8, 5, "\t Feet\r\n", "15' 5.7\xE2\x80\xB3" },
      { 8, 5, "metres", "185.7\xE2\x80\xB3" },
      // A cabinet typed a million kilometres wide: more whole feet than an int holds.
      { 1, 0, "feet", "3280839881' 6.9\xE2\x80\xB3", 1e12f },
   };

   for (const auto & c : cases)
   {

      ::boxes_layer layer;

      layer.m_iColumns = c.columns;

      layer.m_iRows = c.rows;

      layer.m_strScreenDiagonalUnit = c.unit;

      layer.m_fPhysW = layer.m_fPhysH = c.phys;

      EXPECT_STREQ(layer.get_screen_diagonal_text().c_str(), c.expected) << c.columns << " x " << c.rows << " in '" << c.unit << "'";

   }

}


TEST(ScreenTexts, DescriptionAndInfoLinesCountHalfCabinetsAndExcludedOnes)
{

   ::boxes_layer layer;

   layer.set_defaults();

   layer.m_bShowMM = 1;

   layer.m_bShowFT = 1;

   layer.m_bShowScreenWeight = 1;

   layer.m_bShowScreenDiagonal = 1;

   layer.m_strScreenDiagonalUnit = "meter";

   layer.m_iHalfColumns = e_half_first_column;

   layer.m_setExcludeBoxes.add(::cabinet_key(3, 2));

   const auto stra = layer.description_lines();

   ASSERT_EQ(stra.get_count(), 5);

   EXPECT_STREQ(stra[0].c_str(), "W 960 X H 640");

   EXPECT_STREQ(stra[1].c_str(), "W 3.75(m) X H 2.50(m)");

   EXPECT_STREQ(stra[2].c_str(), "W 12' 3.64'' X H 8' 2.43''");

   EXPECT_STREQ(stra[3].c_str(), "Weight: 730.0lb");

   EXPECT_STREQ(stra[4].c_str(), "\xE2\x97\xA9 4.507m");

   EXPECT_STREQ(layer.info_line_text().c_str(), "7.5 Columns X 5.0 Rows - 39 Cabinets Total / Resolution: 960 x 640 ( 614400 ) / Aspect Ratio: 1.50 / Weight: 730.0lb / \xE2\x97\xA9 4.507m");

   layer.m_iHalfColumns = e_half_first_column | e_half_last_column;

   EXPECT_EQ(std::string(layer.info_line_text().c_str()).rfind("7.5 Columns X 5.0 Rows - 39 Cabinets", 0), 0u) << layer.info_line_text().c_str();

   struct feet_t { float feet; const char * text; };

   // Whole feet past what an int holds (a cabinet typed thousands of kilometres wide) stay whole feet.
   const feet_t feeta[] = { { 3.5f, "3' 6.00''" }, { 3e9f, "3000000000' 0.00''" }, { -2.25f, "-2' -3.00''" }, { -0.5f, "0' -6.00''" } };

   for (const auto & f : feeta)
   {

      EXPECT_STREQ(::feet_text(f.feet).c_str(), f.text) << f.feet;

   }

}


TEST(ScreenTexts, CornerTextsAreTheRasterCoordinatesOfTheCornerPixels)
{

   ::boxes_layer layer;

   layer.m_iColumns = 10;

   layer.m_iRows = 5;

   layer.m_iOffsetX = 100;

   layer.m_iOffsetY = 50;

   struct case_t { int corner; const char * expected; };

   const case_t cases[] = { { 1, "X 100,Y 50" }, { 2, "X 1379,Y 50" }, { 4, "X 100,Y 689" }, { 8, "X 1379,Y 689" } };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(layer.corner_text(c.corner).c_str(), c.expected) << c.corner;

   }

}


TEST(ScreenOverlay, CircleAndAnchorsSitWhereTheLayerSizeSaysAndLabelBoxesAreTheTextBounds)
{

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawCircle);

   d.m_player->m_colorCircle = { 40, 50, 60, 255 };

   d.draw();

   ASSERT_EQ(d.m_pgraphics->m_shapea.size(), 5u) << "circle, two diagonals, two dash lines";

   for (const auto & shape : d.m_pgraphics->m_shapea)
   {

      EXPECT_TRUE(shape.m_bStroke && shape.m_color == d.m_player->m_colorCircle) << rectangle_text(shape.m_rectangle);

   }

   EXPECT_TRUE(d.m_pgraphics->m_shapea[1].m_rectangle == ::rectangle_type < double >(0, 0, 1024, 640)) << "the first diagonal: " << rectangle_text(d.m_pgraphics->m_shapea[1].m_rectangle);

   // The cross alone sets its own pen.
   d.m_pgraphics->m_shapea.clear();

   d.context()->stroke_color({ 1, 1, 1, 255 });

   d.context()->stroke_width(7.0f);

   d.m_player->draw_center_cross(d.context());

   ASSERT_EQ(d.m_pgraphics->m_shapea.size(), 2u);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_color == d.m_player->m_colorCircle);

   EXPECT_DOUBLE_EQ(d.m_pgraphics->m_shapea[1].m_dWidth, 2.0);

   d.m_pgraphics->m_shapea.clear();

   d.draw();

   const auto & circle = d.m_pgraphics->m_shapea[0];

   EXPECT_TRUE(circle.m_rectangle == ::rectangle_type < double >(512 - 159, 320 - 159, 512 + 159, 320 + 159)) << rectangle_text(circle.m_rectangle);

   EXPECT_EQ(circle.m_dWidth, 2.0);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[2].m_rectangle == ::rectangle_type < double >(0, 0, 1024, 640)) << "the second diagonal: " << rectangle_text(d.m_pgraphics->m_shapea[2].m_rectangle);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[3].m_rectangle == ::rectangle_type < double >(0, 320, 1025, 320)) << "dashes to 1025: " << rectangle_text(d.m_pgraphics->m_shapea[3].m_rectangle);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[4].m_rectangle == ::rectangle_type < double >(512, 0, 512, 645)) << rectangle_text(d.m_pgraphics->m_shapea[4].m_rectangle);

   d.grid(1, 1, 100);

   d.m_player->m_iCircleWidth = 10;

   EXPECT_EQ(d.m_player->center_circle_radius(), 22);

   // The settings take any width; the marks are drawn with it bounded as a file's is.
   struct width_t { int width; int drawn; };

   for (const auto & c : { width_t{ 1000000, MAXIMUM_CABINET_PIXELS }, width_t{ INT_MIN, 0 }, width_t{ MAXIMUM_CABINET_PIXELS, MAXIMUM_CABINET_PIXELS }, width_t{ 3, 3 } })
   {

      d.m_player->m_iCircleWidth = c.width;

      d.draw();

      ASSERT_EQ(d.m_pgraphics->m_shapea.size(), 5u) << c.width;

      for (const auto & shape : d.m_pgraphics->m_shapea)
      {

         EXPECT_DOUBLE_EQ(shape.m_dWidth, (double) c.drawn) << c.width;

      }

      EXPECT_EQ(d.m_player->center_circle_radius(), (50 - c.drawn / 2) / 2) << c.width;

   }

   d.grid(8, 5, 128);

   struct case_t { int align; int x; int y; };

   const case_t cases[] = { { 36, 1014, 635 }, { 18, 512, 320 }, { 9, 10, 5 }, { 12, 1014, 5 }, { 33, 10, 635 }, { 34, 512, 635 }, { 0, 0, 0 } };

   for (const auto & c : cases)
   {

      const auto point = d.m_player->label_anchor(c.align);

      EXPECT_EQ(point.x, c.x) << c.align;

      EXPECT_EQ(point.y, c.y) << c.align;

   }

   // Every byte is 10 wide and 20 high: "Wall" centred at (512, 320 + 7).
   d.m_pgraphics->m_shapea.clear();

   d.m_player->draw_anchored_label(d.context(), 7, "Wall", { 1, 2, 3, 255 }, { 9, 8, 7, 204 }, "sans", 30, 18);

   ASSERT_EQ(d.m_pgraphics->m_shapea.size(), 1u);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_rectangle == ::rectangle_type < double >(492, 317, 532, 337)) << rectangle_text(d.m_pgraphics->m_shapea[0].m_rectangle);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_color == ::color::color(9, 8, 7, 204));

   ASSERT_EQ(d.m_fixture.m_pcontext->m_rectangleaText.size(), 1u);

   const auto & rectangleText = d.m_fixture.m_pcontext->m_rectangleaText[0];

   EXPECT_NEAR((rectangleText.left + rectangleText.right) / 2.0, 512.0, 1e-3) << "the text is centred where its box is";

   EXPECT_NEAR((rectangleText.top + rectangleText.bottom) / 2.0, 327.0, 1e-3);

}


TEST(ScreenDrawing, LabelsStackUnderTheNameAndTheCornersAndInfoLineKeepToTheEdges)
{

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawScreenSize);

   d.m_player->m_bShowMM = 1;

   d.m_player->m_bDrawLayerName = 1;

   d.m_player->m_bDrawPower = 1;

   d.m_player->m_bDrawInfoLine = 1;

   d.m_player->m_iCornersMode = e_corner_top_left | e_corner_bottom_right;

   d.m_player->m_strName = "Main";

   d.draw();

   // Label size 30, name size 0 → 30, a = 30: "W 1024 X H 640" at 320 + 30, the metres at
   // 320 + 60, the name at 320, "41.99A | 110V | 3 Phases" at 320 - 30, the info line's bottom
   // 5 + 5 below the layer's, "X 0,Y 0" and "X 1023,Y 639" 10 and 5 in.
   struct expected_t { double left; double top; double right; double bottom; ::color::color color; };

   const expected_t expected[] =
   {
      { 512 - 70, 340, 512 + 70, 360, { 0, 0, 0, 204 } },
      { 512 - 105, 370, 512 + 105, 390, { 0, 0, 0, 204 } },
      { 512 - 20, 310, 512 + 20, 330, { 255, 255, 255, 204 } },
      { 512 - 120, 280, 512 + 120, 300, { 0, 0, 0, 204 } },
      { 0, 620, 0, 640, { 255, 255, 255, 204 } },
      { 10, 5, 10 + 10 * 7, 25, { 0, 0, 0, 204 } },
      { 1014 - 10 * 12, 615, 1014, 635, { 0, 0, 0, 204 } },
   };

   ASSERT_EQ(d.m_pgraphics->m_shapea.size(), std::size(expected));

   for (size_t i = 0; i < std::size(expected); i++)
   {

      const auto & s = d.m_pgraphics->m_shapea[i];

      const auto & e = expected[i];

      EXPECT_TRUE(s.m_color == e.color) << "label " << i;

      if (i == 4)
      {

         EXPECT_EQ(s.m_rectangle.top, e.top) << "info line";

         EXPECT_EQ(s.m_rectangle.bottom, e.bottom) << "info line";

         EXPECT_NEAR((s.m_rectangle.left + s.m_rectangle.right) / 2.0, 512.0, 1e-6);

         continue;

      }

      EXPECT_TRUE(s.m_rectangle == ::rectangle_type < double >(e.left, e.top, e.right, e.bottom)) << "label " << i << " " << rectangle_text(s.m_rectangle);

   }

   // The info line alone is drawn at its own size, whatever the label size.
   d.only(&::BoxesLayerDescription::m_bDrawInfoLine);

   auto pcontext = ::pointer < ::nanoui_test::recording_context >::adopt(new ::nanoui_test::recording_context());

   d.m_player->draw_labels(pcontext.get());

   const auto & calla = pcontext->m_calla;

   EXPECT_NE(std::find(calla.begin(), calla.end(), "font_size 14"), calla.end());

   EXPECT_EQ(std::find(calla.begin(), calla.end(), "font_size 30"), calla.end());

}


TEST(ScreenDrawing, CabinetsAlternateColourAndTintByTheirOwnCountsAndLeaveExcludedOnesOut)
{

   const ::color::color red{ 255, 0, 0, 255 };
   const ::color::color green{ 0, 255, 0, 255 };
   const ::color::color blue{ 0, 0, 255, 255 };

   struct case_t { std::vector < ::color::color > colors; std::vector < ::color::color > tints; std::vector < ::color::color > expected; };

   // A 3 x 2 grid, cabinet (1, 1) excluded: k runs 0 1 2 | 1 2 3 and skips (1, 1).
   const case_t cases[] =
   {
      { { red }, { blue }, { red, blue, red, blue, blue } },
      { { red, green }, { blue }, { red, blue, green, blue, blue } },
      { { red, green }, {}, { red, red, green, red, green } },
      { {}, { blue }, {} },
   };

   for (const auto & c : cases)
   {

      drawing d;

      d.only(&::BoxesLayerDescription::m_bDrawBoxes);

      d.grid(3, 2, 10);

      d.m_player->m_coloraBox.clear();

      d.m_player->m_coloraBoxTint.clear();

      for (const auto & color : c.colors) d.m_player->m_coloraBox.add(color);

      for (const auto & color : c.tints) d.m_player->m_coloraBoxTint.add(color);

      d.m_player->m_setExcludeBoxes.add(::cabinet_key(1, 1));

      d.draw();

      ASSERT_EQ(d.m_pgraphics->m_shapea.size(), c.expected.size()) << c.colors.size() << " colours, " << c.tints.size() << " tints";

      for (size_t i = 0; i < c.expected.size(); i++)
      {

         EXPECT_TRUE(d.m_pgraphics->m_shapea[i].m_color == c.expected[i]) << "cabinet " << i << " of " << c.colors.size() << " colours, " << c.tints.size() << " tints";

      }

      if (c.expected.size() == 5)
      {

         EXPECT_TRUE(d.m_pgraphics->m_shapea[4].m_rectangle == ::rectangle_type < double >(20, 10, 30, 20)) << "the last is (2, 1)";

      }

   }

}


TEST(ScreenDrawing, AnUnrotatedGridPaintsEachCabinetsInwardOutlineOncePerPixel)
{

   struct case_t { int columns; int rows; int side; int half; int width; };

   const case_t cases[] =
   {
      { 2, 1, 10, e_half_first_column, 2 },
      { 3, 2, 10, 0, 1 },
      { 3, 2, 10, e_half_first_column | e_half_last_row, 3 },
      { 2, 2, 10, 0, 5 },
      { 4, 3, 7, e_half_first_row | e_half_last_column, 2 },
      { 2, 2, 10, 0, 0 },
      { 2, 2, 10, 0, 4 },
      // The settings window takes any width: as wide as the largest number, every cabinet is border.
      { 3, 2, 10, e_half_first_column, INT_MAX },
   };

   for (const auto & c : cases)
   {

      drawing d;

      d.only(&::BoxesLayerDescription::m_bDrawGrid);

      d.grid(c.columns, c.rows, c.side);

      d.m_player->m_iHalfColumns = c.half;

      d.m_player->m_iGridWidth = c.width;

      d.draw();

      const int w = d.m_player->get_pixel_width();

      const int h = d.m_player->get_pixel_height();

      // What each cabinet's own outline of the given thickness covers.
      std::vector < int > expected((size_t) (w * h), 0);

      ::for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short, unsigned short, int)
      {

         const int x = (int) fLeft, y = (int) fTop, cx = (int) fRight - x, cy = (int) fBottom - y;

         for (int j = y; j < y + cy; j++)
         {

            for (int i = x; i < x + cx; i++)
            {

               const long long t = c.width;

               const bool bBand = i < x + t || i >= x + cx - t || j < y + t || j >= y + cy - t;

               expected[(size_t) (j * w + i)] = bBand ? 1 : 0;

            }

         }

         return false;

      }, *d.m_player, false);

      std::vector < int > painted((size_t) (w * h), 0);

      for (const auto & s : d.m_pgraphics->m_shapea)
      {

         EXPECT_FALSE(s.m_bStroke);

         EXPECT_TRUE(s.m_color == d.m_player->m_colorBoxBorder);

         for (int j = (int) s.m_rectangle.top; j < (int) s.m_rectangle.bottom; j++)
         {

            for (int i = (int) s.m_rectangle.left; i < (int) s.m_rectangle.right; i++)
            {

               ASSERT_TRUE(i >= 0 && i < w && j >= 0 && j < h) << i << ", " << j;

               painted[(size_t) (j * w + i)]++;

            }

         }

      }

      EXPECT_EQ(painted, expected) << c.columns << " x " << c.rows << " of " << c.side << ", half " << c.half << ", width " << c.width;

   }

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawGrid);

   d.grid(2, 1, 10);

   d.m_player->m_iHalfColumns = e_half_first_column;

   d.m_player->m_fRotation = 0.5f;

   d.m_player->m_colorBoxBorder = { 10, 20, 30, 255 };

   d.draw();

   ASSERT_EQ(d.m_pgraphics->m_shapea.size(), 1u) << "turned, one stroked path";

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_bStroke);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_color == d.m_player->m_colorBoxBorder);

   EXPECT_DOUBLE_EQ(d.m_pgraphics->m_shapea[0].m_dWidth, 2.0);

   EXPECT_TRUE(d.m_pgraphics->m_shapea[0].m_rectangle == ::rectangle_type < double >(1, 1, 14, 9)) << rectangle_text(d.m_pgraphics->m_shapea[0].m_rectangle);

}


TEST(ScreenDrawing, ATooSmallLimitIsReportedOnceAndSwitchesThePathOff)
{

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawSnake);

   d.m_player->m_bDrawPowerSnake = 1;

   d.grid(4, 2, 100);

   d.m_player->m_descriptionData.m_iMode = 0;

   d.m_player->m_descriptionData.m_iLimit = 30000;

   d.m_player->m_bChanged = false;

   d.draw();

   ASSERT_EQ(d.m_straError.size(), 1u);

   EXPECT_EQ(d.m_straError[0], PATH_LIMIT_ERROR_TEXT);

   EXPECT_EQ(d.m_player->m_bDrawSnake, 0);

   EXPECT_TRUE(d.m_player->m_bChanged);

   EXPECT_EQ(d.m_player->m_snakePower.m_fShiftX, 0.0f) << "the power path runs through the centres once the data path is off";

   EXPECT_STREQ(d.m_player->write_keys().get_string("DrawSnake").c_str(), "0") << "saved as off";

   d.draw();

   EXPECT_EQ(d.m_straError.size(), 1u) << "later draws report nothing";

}


TEST(ScreenDrawing, BothPathsShiftAQuarterCabinetApartAndOneRunsThroughTheCentres)
{

   struct case_t { int data; int power; float dataShift; float powerShift; };

   const case_t cases[] = { { 1, 1, 0.25f, -0.25f }, { 1, 0, 0.0f, 0.0f }, { 0, 1, 0.0f, 0.0f } };

   for (const auto & c : cases)
   {

      drawing d;

      d.only(nullptr);

      d.grid(4, 1, 100);

      d.m_player->m_bDrawSnake = c.data;

      d.m_player->m_bDrawPowerSnake = c.power;

      d.m_player->m_snakeData.m_fShiftX = d.m_player->m_snakePower.m_fShiftX = 9.0f;

      d.m_player->m_snakeData.m_fShiftY = d.m_player->m_snakePower.m_fShiftY = 9.0f;

      d.draw();

      if (c.data)
      {

         EXPECT_EQ(d.m_player->m_snakeData.m_fShiftX, c.dataShift) << c.data << c.power;

         EXPECT_EQ(d.m_player->m_snakeData.m_fShiftY, c.dataShift) << c.data << c.power;

         EXPECT_EQ(d.m_player->m_snakeData.m_iArrowSize, 5);

      }

      if (c.power)
      {

         EXPECT_EQ(d.m_player->m_snakePower.m_fShiftX, c.powerShift) << c.data << c.power;

         EXPECT_EQ(d.m_player->m_snakePower.m_fShiftY, c.powerShift) << c.data << c.power;

      }

      EXPECT_TRUE(d.m_straError.empty());

   }

}


TEST(ScreenDrawing, PortEndsStayOnTheCentreLineAndTheirLabelsAreFoundWhereTheyWereDrawn)
{

   // 100-pixel cabinets: g = 10, labels 20 x 20 ("P1", "R1"), grown 1 sideways and shrunk 1.
   struct case_t { int columns; int rows; int mode; float shift; const char * name; double left; double top; double right; double bottom; };

   const case_t cases[] =
   {
      { 4, 1, 0, 0.0f, "P1", 19, 41, 41, 59 },
      { 4, 1, 0, 0.0f, "R1", 359, 41, 381, 59 },
      { 4, 1, 0, 0.25f, "P1", 19, 66, 41, 84 },
      { 4, 1, 0, 0.25f, "R1", 359, 66, 381, 84 },
      { 1, 3, 4, 0.25f, "P1", 64, 21, 86, 39 },
      { 1, 3, 4, 0.25f, "R1", 64, 261, 86, 279 },
   };

   for (const auto & c : cases)
   {

      drawing d;

      d.only(&::BoxesLayerDescription::m_bDrawSnake);

      d.m_player->m_bDrawPowerSnake = c.shift != 0.0f;

      d.m_player->m_descriptionPower.m_iWidth = 0;

      d.grid(c.columns, c.rows, 100);

      d.m_player->m_descriptionData.m_iMode = c.mode;

      d.m_player->m_descriptionData.m_iLimit = 1000000;

      d.draw();

      ::led_design_test::identity_mapper mapper;

      const float x = (float) (c.left + c.right) / 2.0f;

      const float y = (float) (c.top + c.bottom) / 2.0f;

      auto pconnector = d.m_player->connector_at({ x, y }, &mapper);

      ASSERT_TRUE(pconnector) << c.name << " at " << x << ", " << y;

      EXPECT_STREQ(pconnector->get_text().c_str(), c.name);

      const ::rectangle_type < double > rectangle(pconnector->m_rectangle.left, pconnector->m_rectangle.top, pconnector->m_rectangle.right, pconnector->m_rectangle.bottom);

      EXPECT_TRUE(rectangle == ::rectangle_type < double >(c.left, c.top, c.right, c.bottom)) << c.name << " mode " << c.mode << " shift " << c.shift << ": " << rectangle_text(rectangle);

   }


   // With both paths the port's line is shifted sideways only: its ends keep to the centres
   // along the row.
   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawSnake);

   d.m_player->m_bDrawPowerSnake = 1;

   d.m_player->m_descriptionPower.m_iWidth = 0;

   d.grid(4, 1, 100);

   d.m_player->m_descriptionData.m_iMode = 0;

   d.m_player->m_descriptionData.m_iLimit = 1000000;

   d.m_player->m_descriptionData.m_iWidth = 6;

   d.draw();

   auto itPath = std::find_if(d.m_pgraphics->m_shapea.begin(), d.m_pgraphics->m_shapea.end(), [](const auto & shape) { return shape.m_bStroke && shape.m_dWidth == 6.0; });

   ASSERT_NE(itPath, d.m_pgraphics->m_shapea.end());

   EXPECT_TRUE(itPath->m_rectangle == ::rectangle_type < double >(50, 75, 350, 75)) << rectangle_text(itPath->m_rectangle);

   // A port of the last two cabinets, begun a row below the last port's end: its line runs
   // along its own row from its first cabinet's centre.
   d.grid(2, 2, 100);

   d.m_player->m_descriptionData.m_iLimit = 20000;

   d.draw();

   std::vector < std::string > straPorts;

   for (const auto & shape : d.m_pgraphics->m_shapea)
   {

      if (shape.m_bStroke && shape.m_dWidth == 6.0)
      {

         straPorts.push_back(rectangle_text(shape.m_rectangle));

      }

   }

   EXPECT_EQ(straPorts, std::vector < std::string >({ rectangle_text({ 50, 75, 150, 75 }), rectangle_text({ 50, 175, 150, 175 }) }));

   // A port that starts a cabinet before the row turns: its marker points along the row.
   d.m_player->m_bDrawPowerSnake = 0;

   d.grid(4, 2, 100);

   d.m_player->m_iDataDiagramType = 1;

   d.m_player->m_descriptionData.m_iLimit = 20000;

   d.draw();

   ::led_design_test::identity_mapper mapper;

   auto pconnector = d.m_player->connector_at({ 230.0f, 50.0f }, &mapper);

   ASSERT_TRUE(pconnector);

   EXPECT_STREQ(pconnector->get_text().c_str(), "P2");

}


TEST(ScreenDrawing, EachPortIsOneStrokeAndTheEditedMarkerIsHighlighted)
{

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawSnake);

   d.grid(4, 2, 100);

   d.m_player->m_descriptionData.m_iMode = 0;

   d.m_player->m_descriptionData.m_iLimit = 40000;

   d.m_player->m_descriptionData.m_bRandomColor = 1;

   d.m_player->m_descriptionData.m_iWidth = 6;

   d.draw();

   std::vector < shape_recording_graphics::shape > straPath;

   for (const auto & s : d.m_pgraphics->m_shapea)
   {

      if (s.m_bStroke && s.m_dWidth == 6.0)
      {

         straPath.push_back(s);

      }

   }

   ASSERT_EQ(straPath.size(), 2u) << "two ports";

   EXPECT_TRUE(straPath[0].m_color == ::port_palette_color(0));

   EXPECT_TRUE(straPath[1].m_color == ::port_palette_color(1));

   EXPECT_TRUE(straPath[0].m_rectangle == ::rectangle_type < double >(50, 50, 350, 50)) << rectangle_text(straPath[0].m_rectangle);

   EXPECT_TRUE(straPath[1].m_rectangle == ::rectangle_type < double >(50, 150, 350, 150)) << "both left to right: " << rectangle_text(straPath[1].m_rectangle);

   auto pconnector = d.m_player->get_connector(&d.m_player->m_snakeData, 2, true, false);

   ASSERT_TRUE(pconnector);

   pconnector->m_iClickCount = 1;

   d.draw();

   bool bHighlighted = false;

   for (const auto & s : d.m_pgraphics->m_shapea)
   {

      if (!s.m_bStroke && s.m_color == ::color::color(120, 180, 220, 204))
      {

         EXPECT_TRUE(s.m_rectangle == ::rectangle_type < double >(19, 141, 41, 159)) << "P2: " << rectangle_text(s.m_rectangle);

         bHighlighted = true;

      }

   }

   EXPECT_TRUE(bHighlighted);

}


TEST(ScreenDrawing, PowerPathsMarkCircuitStartsOnly)
{

   drawing d;

   d.only(&::BoxesLayerDescription::m_bDrawPowerSnake);

   d.grid(4, 1, 100);

   d.draw();

   ::led_design_test::identity_mapper mapper;

   auto pconnector = d.m_player->connector_at({ 30.0f, 50.0f }, &mapper);

   ASSERT_TRUE(pconnector);

   EXPECT_STREQ(pconnector->get_text().c_str(), "S1-1");

   EXPECT_FALSE(d.m_player->connector_at({ 370.0f, 50.0f }, &mapper)) << "no end marker on a power path";

}


TEST(ScreenDrawing, ALayerWithoutPixelsDrawsNothingAndOneWithoutAnOffscreenSaysSo)
{

   struct case_t { int columns; int side; bool reported; };

   // 20000 cabinets of 16384 pixels make a row wider than any picture the image services make.
   const case_t cases[] = { { 0, 128, false }, { 8, 0, false }, { 20000, 16384, true } };

   for (const auto & c : cases)
   {

      drawing d;

      d.grid(c.columns, 1, c.side);

      d.m_player->draw(d.context(), [&d](const ::string & str) { d.m_straError.push_back(str.c_str()); });

      EXPECT_TRUE(d.m_pgraphics->m_shapea.empty()) << c.columns << " x " << c.side;

      EXPECT_FALSE(d.m_player->m_pimageOffscreen) << c.columns << " x " << c.side;

      ASSERT_EQ(d.m_straError.size(), c.reported ? 1u : 0u) << c.columns << " x " << c.side;

      if (c.reported)
      {

         EXPECT_EQ(d.m_straError[0], "The screen \"" + std::string(d.m_player->get_display_name().c_str()) + "\" of 327680000 x 16384 pixels cannot be drawn and is left out of the picture.");

      }

   }

}


// The labels' records are the context's own only while their scope lives: the context's own
// cache comes back after it, and no cache leaves it as it was.
TEST(ScreenDrawing, TheLabelsRecordsAreTheContextsOnlyWhileTheirScopeLives)
{

   drawing d;

   auto pcacheOwn = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

   auto pcacheLabels = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

   d.m_fixture.m_pcontext->set_shape_cache(pcacheOwn);

   {

      recorded_labels_scope scope(d.m_fixture.m_pcontext, pcacheLabels);

      EXPECT_EQ(d.m_fixture.m_pcontext->m_pshapecache.get(), pcacheLabels.get());

   }

   EXPECT_EQ(d.m_fixture.m_pcontext->m_pshapecache.get(), pcacheOwn.get());

   {

      recorded_labels_scope scope(d.m_fixture.m_pcontext, nullptr);

      EXPECT_EQ(d.m_fixture.m_pcontext->m_pshapecache.get(), pcacheOwn.get());

   }

}
