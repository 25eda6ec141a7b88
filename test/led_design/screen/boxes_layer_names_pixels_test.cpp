// The screen layer with its texts drawn in the program's own faces: what is kept of it (its
// base, the centre marks apart from it, the records of its labels) against drawing it anew.
#ifdef _WIN32


#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "../program/matter_startup.h"
#include "layer_offscreen_pixels.h"

#include <gtest/gtest.h>

#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   // A layer of 12 x 7 cabinets with grid, names and centre marks, drawn through GDI+ with
   // the program's faces from its resource archive.
   class named_screen
   {
   public:


      ::led_design_test::matter_startup m_startup;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());
      ::pointer < ::boxes_layer > m_player;


      named_screen()
      {
         ::draw2d_gdiplus_factory(m_startup.m_psystem->m_pfactoryProcess);
         ::write_text_win32_factory(m_startup.m_psystem->m_pfactoryProcess);
         ::factory::__øconstruct(m_startup.m_psystem.get(), m_startup.m_psystem->factory_map(), m_pdraw2d);
         ::factory::__øconstruct(m_startup.m_psystem.get(), m_startup.m_psystem->factory_map(), m_pimage);
         m_pimage->create({ 8, 8 });
         m_pcontext->set_graphics(m_pimage->get_graphics());
         auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());
         pfontsink->initialize(m_startup.m_psystem.get());
         m_pcontext->set_font_sink(pfontsink);
         m_player = ::pointer < ::boxes_layer >::initialize_new(m_startup.m_psystem.get(), new ::boxes_layer());
         auto & layer = *m_player;
         layer.set_defaults();
         layer.set_default_colors();
         layer.m_iColumns = 12;
         layer.m_iRows = 7;
         layer.m_iBoxWidth = 48;
         layer.m_iBoxHeight = 40;
         // Every overlay, the port markers' labels and the layer's own labels among them.
         layer.m_bDrawBoxes = layer.m_bDrawGrid = layer.m_bDrawBoxesNames = layer.m_bDrawCircle = 1;
         layer.m_bDrawSnake = layer.m_bDrawPowerSnake = layer.m_bDrawScreenSize = layer.m_bDrawLayerName = layer.m_bDrawInfoLine = layer.m_bDrawPower = 1;
         layer.m_descriptionData.m_iLimit = 48 * 40 * 7 * 2;
         layer.m_iCornersMode = 15;
         layer.m_iBoxesNamesFontSize.m_iValue = 14;
         layer.m_iCircleWidth = 3;
         layer.m_colorCircle = { 250, 250, 0, 255 };
      }


      void draw()
      {
         m_player->draw(m_pcontext.get(), {});
      }


      // Drawn without anything kept: every cabinet, outline, name and mark by GDI+.
      std::vector < unsigned int > drawn_directly()
      {
         auto & layer = *m_player;
         auto poffscreen = layer.prepare_offscreen(layer.get_pixel_width(), layer.get_pixel_height());
         ::nano2d::context * pcontext = m_pcontext.get();
         {
            ::offscreen_context_scope scope(pcontext, poffscreen);
            layer.draw_layer(pcontext, {});
         }
         return pixels();
      }


      std::vector < unsigned int > pixels()
      {
         return ::led_design_test::layer_offscreen_pixels(*m_player);
      }


   };


   int differing(const std::vector < unsigned int > & a, const std::vector < unsigned int > & b)
   {
      if (a.size() != b.size())
      {
         return -1;
      }
      int n = 0;
      for (size_t i = 0; i < a.size(); i++)
      {
         n += a[i] != b[i];
      }
      return n;
   }


} // namespace


// Each change drawn again over what was kept gives the pixels of drawing it all anew.
TEST(ScreenNamesPixels, KeptBaseAndMarksGiveThePixelsOfDrawingThemAnewAfterEachChange)
{
   struct change_case
   {
      const char * pszName;
      void (*change)(::boxes_layer &);
   };
   const change_case cases[] =
   {
      { "nothing but the place", [](::boxes_layer & layer) { layer.m_iOffsetX += 3; } },
      { "cabinet colour", [](::boxes_layer & layer) { layer.m_coloraBox[0] = { 10, 20, 200, 255 }; } },
      { "tint", [](::boxes_layer & layer) { layer.m_coloraBoxTint[0] = { 200, 20, 10, 255 }; } },
      { "an excluded cabinet", [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(2, 3)); } },
      { "mark colour", [](::boxes_layer & layer) { layer.m_colorCircle = { 0, 250, 250, 255 }; } },
      { "translucent marks", [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 0, 0, 128 }; } },
      { "marks off", [](::boxes_layer & layer) { layer.m_bDrawCircle = 0; } },
      { "mark width", [](::boxes_layer & layer) { layer.m_iCircleWidth = 5; } },
      { "names colour", [](::boxes_layer & layer) { layer.m_colorBoxesNames = { 0, 0, 0, 255 }; } },
      { "a path's colour, under the markers' labels", [](::boxes_layer & layer) { layer.m_descriptionData.m_color = { 10, 200, 10, 255 }; } },
      { "the labels' colour", [](::boxes_layer & layer) { layer.m_colorLabelFont = { 255, 0, 0, 255 }; } },
      { "grid width", [](::boxes_layer & layer) { layer.m_iGridWidth = 3; } },
      { "cabinets off", [](::boxes_layer & layer) { layer.m_bDrawBoxes = 0; } },
      { "cabinets without a colour, as a file without colours reads", [](::boxes_layer & layer) { layer.m_coloraBox.clear(); layer.m_coloraBoxTint.clear(); } },
      { "translucent grid", [](::boxes_layer & layer) { layer.m_colorBoxBorder = { 255, 255, 255, 128 }; layer.m_coloraBox[0] = { 10, 20, 200, 255 }; } },
   };
   for (auto & c : cases)
   {
      named_screen screen;
      named_screen screenReference;
      screen.draw();
      c.change(*screen.m_player);
      screen.draw();
      // Twice: the second draw after the change copies what the first kept.
      const auto pixelsAfterChange = screen.pixels();
      screen.draw();
      c.change(*screenReference.m_player);
      const auto pixelsReference = screenReference.drawn_directly();
      EXPECT_EQ(differing(pixelsAfterChange, pixelsReference), 0) << c.pszName;
      EXPECT_EQ(differing(screen.pixels(), pixelsReference), 0) << c.pszName << ", drawn again";
   }
}



// Changes one after another on one screen, with the marks recoloured, made translucent, made
// opaque again and drawn over changed cabinets: after each, the pixels of drawing anew.
TEST(ScreenNamesPixels, ChangesInTurnOnOneScreenGiveThePixelsOfDrawingAnew)
{
   named_screen screen;
   named_screen screenReference;
   void (*changes[])(::boxes_layer &) =
   {
      [](::boxes_layer & layer) { layer.m_colorCircle = { 0, 250, 250, 255 }; },
      [](::boxes_layer & layer) { layer.m_colorCircle = { 10, 20, 30, 255 }; },
      [](::boxes_layer & layer) { layer.m_coloraBox[0] = { 10, 20, 200, 255 }; },
      [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 0, 0, 128 }; },
      [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 0, 0, 255 }; },
      [](::boxes_layer & layer) { layer.m_iCircleWidth = 1; },
      [](::boxes_layer & layer) { layer.m_setExcludeBoxes.add(::cabinet_key(5, 1)); },
      [](::boxes_layer & layer) { layer.m_colorCircle = { 250, 250, 250, 255 }; },
   };
   screen.draw();
   int iStep = 0;
   for (auto change : changes)
   {
      change(*screen.m_player);
      change(*screenReference.m_player);
      screen.draw();
      EXPECT_EQ(differing(screen.pixels(), screenReference.drawn_directly()), 0) << "after change " << iStep;
      iStep++;
   }
}


#endif
