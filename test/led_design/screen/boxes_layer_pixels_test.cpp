// The screen layer painted by GDI+ into the offscreen its draw makes.
#ifdef _WIN32


#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/untransformed_target.h"
#include "veru/geometry/matrix.h"
#include "veru/nano2d/draw2d_context.h"
#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../frame_build_support.h"
#include "layer_offscreen_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned int OPAQUE_RED = 0xFFFF0000u;
   constexpr unsigned int OPAQUE_GREEN = 0xFF00FF00u;
   constexpr unsigned int OPAQUE_BLUE = 0xFF0000FFu;
   constexpr unsigned int OPAQUE_WHITE = 0xFFFFFFFFu;


   class painted_screen
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::boxes_layer > m_player;
      std::vector < std::string > m_straError;


      painted_screen(int iColumns, int iRows)
      {

         m_pcontext->set_graphics(m_fixture.graphics());

         m_player = ::pointer < ::boxes_layer >::initialize_new(m_fixture.m_psystem.get(), new ::boxes_layer());

         m_player->set_defaults();

         m_player->m_iColumns = iColumns;

         m_player->m_iRows = iRows;

         m_player->m_iBoxWidth = 20;

         m_player->m_iBoxHeight = 20;

         m_player->m_iBoxesNamesFontSize.m_iValue = 0;

         for (auto p : { &::BoxesLayerDescription::m_bDrawBoxes, &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawCircle,
            &::BoxesLayerDescription::m_bDrawSnake, &::BoxesLayerDescription::m_bDrawPowerSnake, &::BoxesLayerDescription::m_bDrawScreenSize,
            &::BoxesLayerDescription::m_bDrawLayerName, &::BoxesLayerDescription::m_bDrawInfoLine })
         {

            m_player.m_p->*p = 0;

         }

         m_player->m_iCornersMode = 0;

      }


      void draw()
      {

         m_player->draw(m_pcontext.get(), [this](const ::string & str) { m_straError.push_back(str.c_str()); });

      }


      // Premultiplied B, G, R, A.
      unsigned int pixel(int x, int y)
      {

         return *m_player->m_pimageOffscreen->pixel_address(x, y);

      }


   };


   std::vector < unsigned int > offscreen_pixels(painted_screen & screen)
   {
      return ::led_design_test::layer_offscreen_pixels(*screen.m_player);
   }


} // namespace


TEST(ScreenPixels, CabinetsCheckerTheirColourAndTintInsideTheGridAndExcludedOnesStayClear)
{

   painted_screen screen(2, 2);

   auto & layer = *screen.m_player;

   layer.m_bDrawBoxes = 1;

   layer.m_bDrawGrid = 1;

   layer.m_coloraBox.clear();

   layer.m_coloraBox.add({ 255, 0, 0, 255 });

   layer.m_coloraBoxTint.clear();

   layer.m_coloraBoxTint.add({ 0, 0, 255, 255 });

   layer.m_setExcludeBoxes.add(::cabinet_key(1, 1));

   screen.draw();

   ASSERT_TRUE(layer.m_pimageOffscreen);

   ASSERT_EQ(layer.m_pimageOffscreen->m_size, (::size_type < int >{ 40, 40 }));

   struct case_t { int x; int y; unsigned int expected; const char * what; };

   const case_t cases[] =
   {
      { 8, 8, OPAQUE_RED, "cabinet (0, 0)" },
      { 28, 8, OPAQUE_BLUE, "cabinet (1, 0), its tint" },
      { 8, 28, OPAQUE_BLUE, "cabinet (0, 1)" },
      { 28, 28, 0u, "excluded (1, 1) stays clear" },
      { 0, 8, OPAQUE_WHITE, "grid at the layer's edge" },
      { 19, 8, OPAQUE_WHITE, "grid, right band of (0, 0)" },
      { 20, 8, OPAQUE_WHITE, "grid, left band of (1, 0)" },
      { 16, 8, OPAQUE_RED, "inside the grid" },
      { 28, 21, OPAQUE_WHITE, "the excluded cabinet keeps its outline" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(screen.pixel(c.x, c.y), c.expected) << c.what << " at " << c.x << ", " << c.y;

   }

   EXPECT_TRUE(screen.m_straError.empty());

   // Cabinets off: the grid alone, over clear cabinets.
   layer.m_bDrawBoxes = 0;

   screen.draw();

   EXPECT_EQ(screen.pixel(8, 8), 0u) << "cabinet (0, 0), cabinets off";

   EXPECT_EQ(screen.pixel(0, 8), OPAQUE_WHITE) << "grid, cabinets off";

}


TEST(ScreenPixels, BothPathsRunAQuarterCabinetEitherSideOfTheCentreLine)
{

   painted_screen screen(2, 1);

   auto & layer = *screen.m_player;

   layer.m_descriptionData.m_color = { 0, 255, 0, 255 };

   layer.m_descriptionData.m_iWidth = 2;

   layer.m_descriptionData.m_iMode = 0;

   layer.m_descriptionPower.m_color = { 255, 0, 0, 255 };

   layer.m_descriptionPower.m_iWidth = 2;

   layer.m_bDrawSnake = 1;

   layer.m_bDrawPowerSnake = 1;

   screen.draw();

   ASSERT_TRUE(layer.m_pimageOffscreen);

   EXPECT_EQ(screen.pixel(20, 15), OPAQUE_GREEN) << "data a quarter below the centre";

   EXPECT_EQ(screen.pixel(20, 4), OPAQUE_RED) << "power a quarter above";

   EXPECT_EQ(screen.pixel(20, 10) >> 24, 0u) << "nothing on the centre line";

   layer.m_bDrawPowerSnake = 0;

   screen.draw();

   EXPECT_EQ(screen.pixel(20, 10), OPAQUE_GREEN) << "alone, through the centres";

   EXPECT_EQ(screen.pixel(20, 15) >> 24, 0u) << "the offscreen is cleared for every draw";

}


TEST(ScreenPixels, TheFrameBuildShowsAnUnmetLimitOnceAndThenComposesTheScreenWithoutItsPath)
{

   ::frame_build_test::fixture f(60, 30);

   auto pscreen = f.design()->add_screen_layer();

   pscreen->set_default_colors();

   pscreen->m_iColumns = 4;

   pscreen->m_iRows = 2;

   pscreen->m_iBoxWidth = 10;

   pscreen->m_iBoxHeight = 10;

   pscreen->m_iOffsetX = 15;

   pscreen->m_iOffsetY = 5;

   pscreen->m_coloraBox.clear();

   pscreen->m_coloraBox.add({ 0, 0, 255, 255 });

   pscreen->m_coloraBoxTint.clear();

   pscreen->m_bDrawSnake = 1;

   pscreen->m_bDrawPowerSnake = 0;

   pscreen->m_descriptionData.m_iMode = 0;

   pscreen->m_descriptionData.m_iLimit = 30;

   pscreen->m_iBoxesNamesFontSize.m_iValue = 0;

   for (auto p : { &::BoxesLayerDescription::m_bDrawGrid, &::BoxesLayerDescription::m_bDrawCircle, &::BoxesLayerDescription::m_bDrawScreenSize,
      &::BoxesLayerDescription::m_bDrawLayerName, &::BoxesLayerDescription::m_bDrawInfoLine, &::BoxesLayerDescription::m_bShowScreenWeight,
      &::BoxesLayerDescription::m_bShowScreenDiagonal })
   {

      pscreen.m_p->*p = 0;

   }

   pscreen->m_iCornersMode = 0;

   pscreen->m_bChanged = true;

   auto pglobal = f.m_pglobal;

   pglobal->defer_build_frame(nullptr);

   ASSERT_EQ(pglobal->m_boxa.size(), 1u);

   EXPECT_STREQ(pglobal->m_boxa[0].m_strMessage.c_str(), "Some panels consume more pixels then limit used.");

   EXPECT_EQ(pscreen->m_bDrawSnake, 0);

   EXPECT_TRUE(pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(pglobal->m_boxa.size(), 1u) << "shown once";

   ASSERT_TRUE(pglobal->m_pimageFrame);

   EXPECT_EQ(f.frame_pixel(15 + 5, 5 + 5), OPAQUE_BLUE) << "the first cabinet at the layer's offset, no path over it";

   EXPECT_EQ(f.frame_pixel(15 + 39, 5 + 15), OPAQUE_BLUE) << "the last cabinet";

   EXPECT_EQ(f.frame_pixel(10, 2) >> 24, 0u) << "outside the screen";

}


TEST(ScreenPixels, TextsWhoseFontCannotBeUsedAreLeftOutAndTheRestOfTheScreenIsComposed)
{

   // The test system holds none of the program's fonts, so the layer's face cannot be used.
   ::frame_build_test::fixture f(300, 200);

   auto pscreen = f.design()->add_screen_layer();

   pscreen->set_default_colors();

   pscreen->m_coloraBox.clear();

   pscreen->m_coloraBox.add({ 0, 0, 255, 255 });

   pscreen->m_coloraBoxTint.clear();

   pscreen->m_iColumns = 2;

   pscreen->m_iRows = 1;

   pscreen->m_iBoxWidth = 100;

   pscreen->m_iBoxHeight = 100;

   pscreen->m_bDrawBoxesNames = 1;

   pscreen->m_bDrawSnake = 1;

   pscreen->m_bDrawPower = 1;

   pscreen->m_bDrawGrid = 0;

   pscreen->m_bDrawCircle = 0;

   pscreen->m_iCornersMode = 15;

   pscreen->m_bChanged = true;

   EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_TRUE(f.m_pglobal->m_boxa.empty());

   EXPECT_EQ(f.frame_pixel(190, 90), OPAQUE_BLUE) << "the cabinets are composed";

   EXPECT_EQ(pscreen->m_bDrawSnake, 1);

}


namespace
{


   // The layer's offscreen drawn without kept marks: the layer draws every mark itself.
   std::vector < unsigned int > drawn_directly(painted_screen & screen)
   {
      auto & layer = *screen.m_player;
      auto poffscreen = layer.prepare_offscreen(layer.get_pixel_width(), layer.get_pixel_height());
      ::nano2d::context * pcontext = screen.m_pcontext.get();
      {
         ::offscreen_context_scope scope(pcontext, poffscreen);
         layer.draw_layer(pcontext, {});
      }
      return offscreen_pixels(screen);
   }


   void show_marks_and_paths(::boxes_layer & layer)
   {
      layer.set_default_colors();
      layer.m_bDrawBoxes = layer.m_bDrawGrid = layer.m_bDrawCircle = layer.m_bDrawSnake = layer.m_bDrawPowerSnake = 1;
      layer.m_iCircleWidth = 3;
      layer.m_colorCircle = { 250, 250, 0, 255 };
   }


   // The layer drawn again after the change, against its twin changed alike and drawn
   // without anything kept.
   void expect_drawn_again_as_directly(painted_screen & screen, painted_screen & screenReference, void (*change)(::boxes_layer &), const char * pszName)
   {
      change(*screen.m_player);
      screen.draw();
      change(*screenReference.m_player);
      const auto pixelsReference = drawn_directly(screenReference);
      EXPECT_EQ(offscreen_pixels(screen), pixelsReference) << pszName;
      EXPECT_TRUE(screen.m_straError.empty()) << pszName;
   }


   struct screen_change
   {
      const char * pszName;
      void (*change)(::boxes_layer &);
   };


   // Each change on a screen drawn once with marks and paths gives the pixels of drawing it directly.
   template < ::size_t N >
   void expect_each_change_drawn_again_as_directly(const screen_change (& cases)[N])
   {
      for (auto & c : cases)
      {
         painted_screen screen(12, 7);
         painted_screen screenReference(12, 7);
         for (auto p : { &screen, &screenReference })
         {
            show_marks_and_paths(*p->m_player);
         }
         screen.draw();
         expect_drawn_again_as_directly(screen, screenReference, c.change, c.pszName);
      }
   }


} // namespace


TEST(ScreenPixels, KeptCentreMarksGiveThePixelsOfDrawingThemOverChangedCabinets)
{
   const screen_change cases[] =
   {
      { "cabinet colour", [](::boxes_layer & layer) { layer.m_coloraBox[0] = { 10, 20, 200, 255 }; } },
      { "mark width", [](::boxes_layer & layer) { layer.m_iCircleWidth = 2; } },
      // The drawing back-end fails on a pen of a million pixels, which the settings can give.
      { "mark width beyond a file's", [](::boxes_layer & layer) { layer.m_iCircleWidth = 1000000; } },
      { "mark colour", [](::boxes_layer & layer) { layer.m_colorCircle = { 0, 250, 250, 255 }; } },
      { "columns", [](::boxes_layer & layer) { layer.m_iColumns = 9; } },
      { "translucent marks", [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 0, 0, 128 }; } },
      { "translucent marks, cabinets off", [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 0, 0, 128 }; layer.m_bDrawBoxes = 0; } },
   };
   expect_each_change_drawn_again_as_directly(cases);
}


TEST(ScreenPixels, StampedPortMarkersGiveThePixelsOfDrawingThem)
{
   struct marker_case
   {
      const char * pszName;
      int iBoxSize;
      void (*change)(::boxes_layer &);
   };
   const marker_case cases[] =
   {
      { "both paths over the marks", 20, [](::boxes_layer &) {} },
      { "marks off: the context's own stroke width", 20, [](::boxes_layer & layer) { layer.m_bDrawCircle = 0; } },
      { "centres inside pixels", 21, [](::boxes_layer &) {} },
      { "big arrows, other type, column pattern", 64, [](::boxes_layer & layer) { layer.m_iDataDiagramType = 1; layer.m_descriptionData.m_iMode = 5; layer.m_descriptionPower.m_iMode = 6; } },
      { "skipped blank cabinets", 20, [](::boxes_layer & layer) { layer.m_bSkipBlankBoxes = 1; layer.m_setExcludeBoxes.add(::cabinet_key(3, 2)); layer.m_setExcludeBoxes.add(::cabinet_key(0, 0)); } },
   };
   for (auto & c : cases)
   {
      painted_screen screen(12, 7);
      painted_screen screenReference(12, 7);
      for (auto p : { &screen, &screenReference })
      {
         show_marks_and_paths(*p->m_player);
         p->m_player->m_iBoxWidth = p->m_player->m_iBoxHeight = c.iBoxSize;
         p->m_player->m_descriptionData.m_iLimit = c.iBoxSize * c.iBoxSize * 10;
         c.change(*p->m_player);
      }
      screen.draw();
      expect_drawn_again_as_directly(screen, screenReference, [](::boxes_layer &) {}, c.pszName);
   }
}


// Opaque cabinets with whole-pixel edges are written row by row across the cabinets; any
// other cabinets are filled through the context. Either way, the pixels of filling each.
TEST(ScreenPixels, CabinetsWrittenRowByRowGiveThePixelsOfFillingEachThroughTheContext)
{
   struct cabinets_case
   {
      const char * pszName;
      int iBoxWidth;
      int iBoxHeight;
      void (*change)(::boxes_layer &);
   };
   const cabinets_case cases[] =
   {
      { "odd colours and tints", 20, 20, [](::boxes_layer &) {} },
      { "excluded cabinets", 21, 13, [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(0, 0)); layer.m_setExcludeBoxes.add(::cabinet_key(4, 2)); } },
      { "a half first column", 20, 9, [](::boxes_layer & layer) { layer.m_iHalfColumns = 1; } },
      { "a half first column of a half pixel", 21, 9, [](::boxes_layer & layer) { layer.m_iHalfColumns = 1; } },
      { "a translucent tint", 20, 20, [](::boxes_layer & layer) { layer.m_coloraBoxTint[0] = { 30, 40, 250, 100 }; } },
      { "the grid over them", 20, 20, [](::boxes_layer & layer) { layer.m_bDrawGrid = 1; layer.m_iGridWidth = 2; } },
   };
   for (auto & c : cases)
   {
      painted_screen screen(7, 5);
      painted_screen screenReference(7, 5);
      for (auto p : { &screen, &screenReference })
      {
         auto & layer = *p->m_player;
         layer.m_bDrawBoxes = 1;
         layer.m_iBoxWidth = c.iBoxWidth;
         layer.m_iBoxHeight = c.iBoxHeight;
         layer.m_coloraBox.clear();
         layer.m_coloraBox.add({ 12, 200, 77, 255 });
         layer.m_coloraBox.add({ 250, 3, 99, 255 });
         layer.m_coloraBoxTint.clear();
         layer.m_coloraBoxTint.add({ 1, 2, 3, 255 });
         layer.m_coloraBoxTint.add({ 128, 129, 127, 255 });
         c.change(layer);
      }
      expect_drawn_again_as_directly(screen, screenReference, [](::boxes_layer &) {}, c.pszName);
   }
}


// An opaque grid is written row by row across its bands; a translucent one is filled band by
// band through the context. Either way, the pixels of filling each band through the context.
TEST(ScreenPixels, GridWrittenRowByRowGivesThePixelsOfFillingEachBandThroughTheContext)
{
   struct grid_case
   {
      const char * pszName;
      int iBoxWidth;
      int iBoxHeight;
      int iGridWidth;
      void (*change)(::boxes_layer &);
   };
   const grid_case cases[] =
   {
      { "one pixel over cabinets", 20, 20, 1, [](::boxes_layer &) {} },
      { "three pixels, cabinets off", 21, 13, 3, [](::boxes_layer & layer) { layer.m_bDrawBoxes = 0; } },
      { "as wide as half a cabinet's height", 20, 8, 4, [](::boxes_layer &) {} },
      { "as wide as half a cabinet's width", 7, 20, 4, [](::boxes_layer &) {} },
      { "a half first column of a half pixel", 21, 9, 2, [](::boxes_layer & layer) { layer.m_iHalfColumns = 1; } },
      { "excluded cabinets keep their outline", 20, 20, 2, [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(1, 1)); } },
      { "a translucent colour", 20, 20, 3, [](::boxes_layer & layer) { layer.m_colorBoxBorder = { 250, 30, 60, 120 }; } },
   };
   for (auto & c : cases)
   {
      painted_screen screen(7, 5);
      painted_screen screenReference(7, 5);
      for (auto p : { &screen, &screenReference })
      {
         auto & layer = *p->m_player;
         layer.m_bDrawBoxes = layer.m_bDrawGrid = 1;
         layer.m_iBoxWidth = c.iBoxWidth;
         layer.m_iBoxHeight = c.iBoxHeight;
         layer.m_iGridWidth = c.iGridWidth;
         layer.m_colorBoxBorder = { 230, 240, 20, 255 };
         c.change(layer);
      }
      expect_drawn_again_as_directly(screen, screenReference, [](::boxes_layer &) {}, c.pszName);
   }
}


// The offscreen of the last draw is reused for a base drawn anew: whatever writes the cabinets,
// nothing of the last draw stays where no cabinet is.
TEST(ScreenPixels, ABaseDrawnAnewOverTheLastDrawLeavesNothingOfItWhereNoCabinetIs)
{
   const screen_change cases[] =
   {
      { "the first and the last cabinet excluded", [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(0, 0)); layer.m_setExcludeBoxes.add(::cabinet_key(11, 6)); } },
      { "every cabinet excluded", [](::boxes_layer & layer) { for (unsigned short x = 0; x < 12; x++) for (unsigned short y = 0; y < 7; y++) layer.m_setExcludeBoxes.add(::cabinet_key(x, y)); } },
      { "cabinets off", [](::boxes_layer & layer) { layer.m_bDrawBoxes = 0; } },
      { "cabinets and grid off", [](::boxes_layer & layer) { layer.m_bDrawBoxes = layer.m_bDrawGrid = 0; } },
      { "a translucent tint, filled through the context", [](::boxes_layer & layer) { layer.m_coloraBoxTint[0] = { 30, 40, 250, 100 }; layer.m_setExcludeBoxes.add(::cabinet_key(3, 3)); } },
      { "new marks drawn before the base", [](::boxes_layer & layer) { layer.m_iCircleWidth = 5; layer.m_setExcludeBoxes.add(::cabinet_key(5, 3)); } },
   };
   expect_each_change_drawn_again_as_directly(cases);
}


TEST(ScreenPixels, KeptCabinetsGridAndMarksGiveThePixelsOfDrawingThemOnceSomethingChanged)
{
   const screen_change cases[] =
   {
      { "nothing but the place", [](::boxes_layer & layer) { layer.m_iOffsetX += 7; } },
      { "a path's colour", [](::boxes_layer & layer) { layer.m_descriptionData.m_color = { 10, 200, 10, 255 }; } },
      { "cabinet colour", [](::boxes_layer & layer) { layer.m_coloraBox[0] = { 10, 20, 200, 255 }; } },
      { "tint", [](::boxes_layer & layer) { layer.m_coloraBoxTint[0] = { 200, 20, 10, 255 }; } },
      { "an excluded cabinet", [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(2, 3)); } },
      { "grid width", [](::boxes_layer & layer) { layer.m_iGridWidth = 3; } },
      { "grid colour", [](::boxes_layer & layer) { layer.m_colorBoxBorder = { 0, 0, 0, 255 }; } },
      { "a half first column", [](::boxes_layer & layer) { layer.m_iHalfColumns = 1; } },
      { "rows", [](::boxes_layer & layer) { layer.m_iRows = 5; } },
      { "mark colour", [](::boxes_layer & layer) { layer.m_colorCircle = { 0, 250, 250, 255 }; } },
      { "turned: outlined grid, no marks", [](::boxes_layer & layer) { layer.m_fRotation = 30.0f; layer.m_bDrawCircle = 0; layer.m_iGridWidth = 4; } },
   };
   expect_each_change_drawn_again_as_directly(cases);
}


// Drawn again unchanged, a turned screen's base is restored from its kept pixels: the port
// markers' outlines then take the grid's stroke width, as after drawing the grid itself.
TEST(ScreenPixels, ATurnedScreensRestoredBaseLeavesTheGridsStrokeToItsMarkers)
{
   painted_screen screen(12, 7);
   painted_screen screenReference(12, 7);
   for (auto p : { &screen, &screenReference })
   {
      show_marks_and_paths(*p->m_player);
      p->m_player->m_fRotation = 30.0f;
      p->m_player->m_bDrawCircle = 0;
      p->m_player->m_iGridWidth = 4;
   }
   screen.draw();
   expect_drawn_again_as_directly(screen, screenReference, [](::boxes_layer &) {}, "drawn again unchanged");
}


// A path's start and end arrows on 100 pixel cabinets are triangles of 5 pixels about the
// cabinet centres, pointing along the path: pixels well inside and well outside each
// triangle, whether the arrows are stamped or drawn through the context.
TEST(ScreenPixels, PortArrowsCoverTheirTriangles)
{
   struct arrow_pixel
   {
      int x;
      int y;
      bool bInside;
   };
   // Pointing right about (50, 50): the base at x = 45, the tip at (55, 50).
   const arrow_pixel pixelsStart[] =
   {
      { 47, 47, true }, { 47, 53, true }, { 49, 48, true }, { 49, 52, true }, { 46, 50, true },
      { 50, 45, false }, { 53, 47, false }, { 53, 53, false }, { 44, 50, false },
      // Just off the lower edge: a tip a pixel low reaches it.
      { 51, 53, false },
   };
   for (bool bStamped : { true, false })
   {
      painted_screen screen(2, 1);
      auto & layer = *screen.m_player;
      layer.m_iBoxWidth = layer.m_iBoxHeight = 100;
      layer.m_descriptionData.m_color = { 0, 0, 0, 255 };
      layer.m_descriptionData.m_iWidth = 2;
      layer.m_descriptionData.m_iMode = 0;
      layer.m_bDrawSnake = 1;
      if (bStamped)
      {
         screen.draw();
      }
      else
      {
         drawn_directly(screen);
      }
      ASSERT_TRUE(layer.m_pimageOffscreen) << bStamped;
      for (const auto & p : pixelsStart)
      {
         EXPECT_EQ(screen.pixel(p.x, p.y), p.bInside ? OPAQUE_GREEN : 0u) << "start " << p.x << ", " << p.y << (bStamped ? " stamped" : " drawn");
         // The end arrow about (150, 50) points back, to the left.
         const int xEnd = 200 - p.x;
         EXPECT_EQ(screen.pixel(xEnd, p.y), p.bInside ? OPAQUE_RED : 0u) << "end " << xEnd << ", " << p.y << (bStamped ? " stamped" : " drawn");
      }
   }
}


// Pixels are written straight only into a picture whose graphics draw without a transform,
// as GDI+ itself reads it.
TEST(ScreenPixels, OnlyAnUntransformedTargetIsWrittenStraight)
{
   ::draw2d_gdiplus_test::fixture fixture{ 8, 8 };
   EXPECT_FALSE(draws_untransformed(nullptr));
   EXPECT_TRUE(draws_untransformed(fixture.m_pimage));
   struct case_t { const char * m_pszName; ::geometry2d::matrix m_matrix; };
   const case_t casea[] =
   {
      { "moved", ::geometry2d::matrix::translation(1.0, 0.0) },
      { "turned", ::geometry2d::matrix::rotation(0.5) },
   };
   for (const auto & c : casea)
   {
      ASSERT_TRUE(fixture.graphics()->set_os_matrix(c.m_matrix)) << c.m_pszName;
      EXPECT_FALSE(draws_untransformed(fixture.m_pimage)) << c.m_pszName;
      ASSERT_TRUE(fixture.graphics()->set_os_matrix({})) << c.m_pszName;
      EXPECT_TRUE(draws_untransformed(fixture.m_pimage)) << c.m_pszName;
   }
}


#endif

