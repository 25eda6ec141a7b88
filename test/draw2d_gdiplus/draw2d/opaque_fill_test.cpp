#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/color/color.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/enum_mode.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>


namespace
{


   struct opaque_fill_case
   {
      const char * pszName;
      ::rectangle_type < double > rectangle;
      ::color::color color;
      std::function < void(::draw2d::graphics *) > setup;
      // Whether the pixels are written here rather than left to GDI+.
      bool bWrittenHere;
   };


   std::vector < unsigned int > pixels_of(::draw2d_gdiplus_test::fixture & fixture)
   {
      std::vector < unsigned int > pixels;
      for (int y = 0; y < 16; y++)
      {
         for (int x = 0; x < 24; x++)
         {
            pixels.push_back(fixture.pixel(x, y));
         }
      }
      return pixels;
   }


} // namespace


TEST(Draw2dGdiplusShapes, ColourRectanglesFillTheSamePixelsAsGdiplusItself)
{
   const ::color::color colorOpaque(200, 40, 10, 255);
   const opaque_fill_case cases[] =
   {
      { "whole pixels inside", { 2, 3, 12, 9 }, colorOpaque, {}, true },
      { "reaching past every edge", { -5, -2, 40, 30 }, colorOpaque, {}, true },
      { "under an origin offset", { 2, 3, 12, 9 }, colorOpaque, [](::draw2d::graphics * p) { p->offset_origin(5, 2); }, true },
      { "under a clip", { 0, 0, 24, 16 }, colorOpaque, [](::draw2d::graphics * p) { p->intersect_clip(::rectangle_type < double >{ 4, 4, 10, 10 }); }, true },
      { "under two clip rectangles", { 2, 1, 22, 15 }, colorOpaque, [](::draw2d::graphics * p) { ::draw2d_gdiplus_test::clip_by_rectangles(p, { { 0, 0, 8, 6 }, { 5, 4, 12, 30 }, { 18, 2, 20, 3 } }); }, true },
      { "under an offset and two clip rectangles", { 2, 1, 22, 15 }, colorOpaque, [](::draw2d::graphics * p) { p->offset_origin(-1, 2); ::draw2d_gdiplus_test::clip_by_rectangles(p, { { 0, 0, 8, 6 }, { 15, 4, 30, 10 } }); }, true },
      { "half pixels", { 2.5, 3, 12.5, 9.5 }, colorOpaque, {}, false },
      { "translucent", { 2, 3, 12, 9 }, ::color::color(200, 40, 10, 128), {}, false },
      { "empty", { 5, 5, 5, 9 }, colorOpaque, {}, true },
   };
   for (auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(24, 16);
      ::draw2d_gdiplus_test::fixture fixtureReference(24, 16);
      for (auto p : { &fixture, &fixtureReference })
      {
         // Something below, so a fill that writes outside its pixels shows.
         p->m_pimage->fill_byte(0x11);
         if (c.setup)
         {
            c.setup(p->graphics());
         }
      }
      fixture.graphics()->fill_rectangle(c.rectangle, c.color);
      GpSolidFill * psolidfill = nullptr;
      GdipCreateSolidFill(::draw2d_gdiplus::argb(c.color), &psolidfill);
      GdipFillRectangle(fixtureReference.native_graphics(), psolidfill, (REAL) c.rectangle.left, (REAL) c.rectangle.top, (REAL) c.rectangle.width(), (REAL) c.rectangle.height());
      GdipDeleteBrush(psolidfill);
      EXPECT_EQ(pixels_of(fixture), pixels_of(fixtureReference)) << c.pszName;
      // Opaque: written again, the pixels stay.
      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());
      ASSERT_NE(pgraphics, nullptr);
      EXPECT_EQ(pgraphics->fill_opaque_pixels(c.rectangle, c.color), c.bWrittenHere) << c.pszName;
   }
}


// A colour of no alpha: blended over it changes nothing and GDI+ is not asked; copied it
// clears, as GDI+ itself does.
TEST(Draw2dGdiplusShapes, TransparentColourRectanglesLeaveThePixelsGdiplusItselfLeaves)
{
   struct transparent_case
   {
      const char * pszName;
      ::color::color color;
      ::draw2d::enum_alpha_mode ealphamode;
      std::function < void(::draw2d::graphics *) > setup;
      bool bNoPixel;
   };
   const ::color::color colorTransparent(200, 40, 10, 0);
   const transparent_case cases[] =
   {
      { "blended over", colorTransparent, ::draw2d::e_alpha_mode_blend, {}, true },
      { "blended over under two clip rectangles", colorTransparent, ::draw2d::e_alpha_mode_blend, [](::draw2d::graphics * p) { ::draw2d_gdiplus_test::clip_by_rectangles(p, { { 0, 0, 8, 6 }, { 15, 4, 30, 10 } }); }, true },
      { "copied", colorTransparent, ::draw2d::e_alpha_mode_set, {}, false },
      { "nearly transparent, blended over", ::color::color(200, 40, 10, 1), ::draw2d::e_alpha_mode_blend, {}, false },
   };
   const ::rectangle_type < double > rectangle{ 2, 1, 22, 15 };
   for (auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(24, 16);
      ::draw2d_gdiplus_test::fixture fixtureReference(24, 16);
      for (auto p : { &fixture, &fixtureReference })
      {
         p->m_pimage->fill_byte(0x11);
         p->graphics()->set_alpha_mode(c.ealphamode);
         if (c.setup)
         {
            c.setup(p->graphics());
         }
      }
      auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());
      ASSERT_NE(pgraphics, nullptr);
      EXPECT_EQ(pgraphics->fills_no_pixel(c.color), c.bNoPixel) << c.pszName;
      fixture.graphics()->fill_rectangle(rectangle, c.color);
      GpSolidFill * psolidfill = nullptr;
      GdipCreateSolidFill(::draw2d_gdiplus::argb(c.color), &psolidfill);
      GdipFillRectangle(fixtureReference.native_graphics(), psolidfill, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());
      GdipDeleteBrush(psolidfill);
      EXPECT_EQ(pixels_of(fixture), pixels_of(fixtureReference)) << c.pszName;
   }
}


TEST(Draw2dGdiplusShapes, SolidBrushRectanglesFillTheSameWholePixelsAsGdiplusItself)
{
   const ::rectangle_type < double > rectangles[] = { { 0.9, 0.9, 10.5, 3.2 }, { -3, 2, 30, 20 }, { 4, 4, 4, 9 } };
   for (auto & rectangle : rectangles)
   {
      ::draw2d_gdiplus_test::fixture fixture(24, 16);
      ::draw2d_gdiplus_test::fixture fixtureReference(24, 16);
      auto pbrush = fixture.make < ::draw2d::brush >();
      pbrush->create_solid(::color::color(10, 200, 30, 255));
      fixture.graphics()->fill_rectangle(rectangle, pbrush.get());
      GpSolidFill * psolidfill = nullptr;
      GdipCreateSolidFill(0xFF0AC81Eu, &psolidfill);
      GdipFillRectangleI(fixtureReference.native_graphics(), psolidfill, (INT) rectangle.left, (INT) rectangle.top, (INT) (rectangle.right - rectangle.left), (INT) (rectangle.bottom - rectangle.top));
      GdipDeleteBrush(psolidfill);
      EXPECT_EQ(pixels_of(fixture), pixels_of(fixtureReference)) << rectangle.left << ", " << rectangle.top;
   }
}


namespace
{


   struct rectangle_path_case
   {
      const char * pszName;
      std::vector < ::rectangle_type < double > > rectangles;
      unsigned int uArgb;
      int iFillMode;
      std::function < void(::draw2d::graphics *) > setup;
   };


   // The reference: the same rectangles as one native path, filled by GDI+ itself.
   void fill_native_rectangles(::draw2d_gdiplus_test::fixture & fixture, const rectangle_path_case & c)
   {
      GpPath * ppath = nullptr;
      GdipCreatePath(c.iFillMode == 0 ? FillModeWinding : FillModeAlternate, &ppath);
      for (auto & r : c.rectangles)
      {
         GdipAddPathRectangle(ppath, (REAL) r.left, (REAL) r.top, (REAL) r.width(), (REAL) r.height());
      }
      GpSolidFill * psolidfill = nullptr;
      GdipCreateSolidFill(c.uArgb, &psolidfill);
      GdipFillPath(fixture.native_graphics(), psolidfill, ppath);
      GdipDeleteBrush(psolidfill);
      GdipDeletePath(ppath);
   }


} // namespace


TEST(Draw2dGdiplusShapes, RectanglePathsFillTheSamePixelsAsGdiplusItself)
{
   const unsigned int uOpaque = 0xFFC8280Au;
   const auto offset = [](::draw2d::graphics * p) { p->offset_origin(5, 2); };
   const auto clip = [](::draw2d::graphics * p) { p->intersect_clip(::rectangle_type < double >{ 4, 4, 10, 10 }); };
   const auto rough = [](::draw2d::graphics * p) { p->set_smooth_mode(::draw2d::e_smooth_mode_none); };
   const rectangle_path_case cases[] =
   {
      { "one whole-pixel rectangle", { { 2, 3, 12, 9 } }, uOpaque, 0, {} },
      { "overlapping rectangles", { { 2, 3, 12, 9 }, { 8, 1, 20, 14 }, { 0, 10, 3, 16 } }, uOpaque, 0, {} },
      { "overlapping, even-odd", { { 2, 3, 12, 9 }, { 8, 1, 20, 14 } }, uOpaque, 1, {} },
      { "reaching past every edge", { { -5, -2, 40, 30 } }, uOpaque, 0, {} },
      { "under an origin offset", { { 2, 3, 12, 9 }, { 14, 0, 16, 16 } }, uOpaque, 0, offset },
      { "under a clip", { { 0, 0, 24, 16 } }, uOpaque, 0, clip },
      { "without smoothing", { { 2, 3, 12, 9 }, { 1, 1, 2, 15 } }, uOpaque, 0, rough },
      { "half pixels", { { 2.5, 3, 12.5, 9.5 } }, uOpaque, 0, {} },
      { "one whole, one half", { { 2, 3, 12, 9 }, { 13.5, 3, 20, 9 } }, uOpaque, 0, {} },
      { "translucent", { { 2, 3, 12, 9 } }, 0x80C8280Au, 0, {} },
      { "inverted", { { 12, 9, 2, 3 } }, uOpaque, 0, {} },
   };
   for (auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(24, 16);
      ::draw2d_gdiplus_test::fixture fixtureReference(24, 16);
      for (auto p : { &fixture, &fixtureReference })
      {
         p->m_pimage->fill_byte(0x11);
         if (c.setup)
         {
            c.setup(p->graphics());
         }
      }
      auto ppath = fixture.make < ::draw2d::path >();
      ppath->set_fill_mode(c.iFillMode);
      // As the vector context starts every path.
      ppath->begin_figure();
      for (auto & r : c.rectangles)
      {
         ppath->add_rectangle(r);
      }
      auto pbrush = fixture.make < ::draw2d::brush >();
      pbrush->create_solid(::color::color((unsigned char) (c.uArgb >> 16), (unsigned char) (c.uArgb >> 8), (unsigned char) c.uArgb, (unsigned char) (c.uArgb >> 24)));
      fixture.graphics()->set(pbrush.get());
      fixture.graphics()->fill_path(ppath.get());
      fill_native_rectangles(fixtureReference, c);
      EXPECT_EQ(pixels_of(fixture), pixels_of(fixtureReference)) << c.pszName;
   }
}


TEST(Draw2dGdiplusShapes, RectangleOutlinesDrawTheSamePixelsAsGdiplusItself)
{
   struct outline_case
   {
      const char * pszName;
      ::rectangle_type < double > rectangle;
      double dWidth;
      ::color::color color;
      ::draw2d::enum_pen epen;
      std::function < void(::draw2d::graphics *) > setup;
   };
   const ::color::color colorOpaque(30, 90, 250, 255);
   const outline_case cases[] =
   {
      { "2 px inside the edges", { 3, 2, 15, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "1 px on half pixels", { 2.5, 3.5, 12.5, 9.5 }, 1.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "4 px on whole pixels", { 4, 4, 20, 14 }, 4.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "1 px on whole pixels", { 2, 3, 12, 9 }, 1.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "3 px reaching past the edges", { -1.5, 0.5, 25.5, 15.5 }, 3.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "narrower than the pen", { 3, 2, 4, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_solid, {} },
      { "translucent", { 3, 2, 15, 12 }, 2.0, ::color::color(30, 90, 250, 100), ::draw2d::e_pen_solid, {} },
      { "dashed", { 3, 2, 15, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_dash, {} },
      { "under an origin offset", { 3, 2, 15, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_solid, [](::draw2d::graphics * p) { p->offset_origin(4, 1); } },
      { "under a clip", { 3, 2, 15, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_solid, [](::draw2d::graphics * p) { p->intersect_clip(::rectangle_type < double >{ 4, 4, 10, 10 }); } },
      { "without smoothing", { 3, 2, 15, 12 }, 2.0, colorOpaque, ::draw2d::e_pen_solid, [](::draw2d::graphics * p) { p->set_smooth_mode(::draw2d::e_smooth_mode_none); } },
   };
   for (auto & c : cases)
   {
      ::draw2d_gdiplus_test::fixture fixture(24, 16);
      ::draw2d_gdiplus_test::fixture fixtureReference(24, 16);
      ::pointer < ::draw2d::pen > ppens[2];
      ::draw2d_gdiplus_test::prepare_twins(fixture, fixtureReference, c.setup, c.dWidth, c.color, ppens);
      for (auto & ppen : ppens)
      {
         ppen->m_etype = c.epen;
      }
      fixture.graphics()->draw_rectangle(c.rectangle, ppens[0].get());
      auto ppenNative = ::draw2d_gdiplus::native_of < GpPen >(ppens[1].get(), fixtureReference.graphics());
      ASSERT_NE(ppenNative, nullptr) << c.pszName;
      GdipDrawRectangle(fixtureReference.native_graphics(), ppenNative, (REAL) c.rectangle.left, (REAL) c.rectangle.top, (REAL) c.rectangle.width(), (REAL) c.rectangle.height());
      EXPECT_EQ(pixels_of(fixture), pixels_of(fixtureReference)) << c.pszName;
   }
}
