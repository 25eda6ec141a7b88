#include "../gdiplus_test_support.h"
#include "draw2d_gdiplus/draw2d/brush.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/pen.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>




namespace
{


   ::pointer < ::draw2d::brush > solid_brush(::draw2d_gdiplus_test::fixture & fixture, const ::color::color & color)
   {
      auto pbrush = fixture.make < ::draw2d::brush >();
      pbrush->create_solid(color);
      return pbrush;
   }


   ::pointer < ::draw2d::pen > solid_pen(::draw2d_gdiplus_test::fixture & fixture, double dWidth)
   {
      auto ppen = fixture.make < ::draw2d::pen >();
      ppen->create_solid(dWidth, ::color::color(0, 0, 0));
      return ppen;
   }


} // namespace


TEST(Draw2dGdiplusShapes, BrushRectangleFillsWholeTruncatedPixels)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pbrush = solid_brush(fixture, ::color::color(0, 0, 0));
   fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0.9, 0.9, 10.5, 3.2 }, pbrush.get());
   EXPECT_EQ(fixture.alpha(0, 0), 255u);
   EXPECT_EQ(fixture.alpha(8, 1), 255u);
   EXPECT_EQ(fixture.alpha(9, 0), 0u);
   EXPECT_EQ(fixture.alpha(0, 2), 0u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 9 * 2);
}


// Edges past the 32-bit range (and past what floats hold to the pixel) still cover what
// they cover: such a fill drew nothing and reported success. An edge that is no number
// fills nothing.
TEST(Draw2dGdiplusShapes, RectanglesPastTheIntegerRangeFillWhatTheyCover)
{
   struct case_t { ::rectangle_type < double > rectangle; int iLit; };
   const case_t cases[] =
   {
      { { (double) INT_MIN, 0, (double) INT_MAX, 10 }, 640 },
      { { -3e9, 0, 3e9, 10 }, 640 },
      { { 0, 0, 1e10, 10 }, 640 },
      { { -1e10, 0, 10, 10 }, 100 },
      { { 2, 2, 2e9, 10 }, 62 * 8 },
      { { -INFINITY, 0, INFINITY, 10 }, 640 },
      { { 1, 1, NAN, 5 }, 0 },
   };
   for (const auto & c : cases)
   {
      for (unsigned char uchAlpha : { (unsigned char) 255, (unsigned char) 128 })
      {
         ::draw2d_gdiplus_test::fixture fixture;
         ::color::color color(255, 0, 0, uchAlpha);
         auto pbrush = solid_brush(fixture, color);
         EXPECT_EQ(fixture.graphics()->fill_rectangle(c.rectangle, pbrush.get()), c.iLit > 0) << c.rectangle.left << " " << c.rectangle.right;
         EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), c.iLit) << c.rectangle.left << " " << c.rectangle.right << " alpha " << (int) uchAlpha;
         ::draw2d_gdiplus_test::fixture fixtureColour;
         fixtureColour.graphics()->fill_rectangle(c.rectangle, color);
         EXPECT_EQ(fixtureColour.lit_pixels(0, 0, 64, 32), c.iLit) << "colour form " << c.rectangle.left << " " << c.rectangle.right << " alpha " << (int) uchAlpha;
      }
   }
}


TEST(Draw2dGdiplusShapes, ArcThroughPointsSweepsAQuarterAndLineToStartsAtTheLastEnd)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 64);
   auto pgraphics = fixture.graphics();
   pgraphics->set(solid_pen(fixture, 3.0).get());
   pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);
   // Right middle to bottom middle of a circle: the lower right quarter, drawn clockwise.
   pgraphics->draw_arc(::rectangle_type < double >{ 4, 4, 44, 44 }, ::point_type < double >{ 44, 24 }, ::point_type < double >{ 24, 44 });
   double dAt45 = 24.0 + 20.0 * std::cos(3.141592653589793 / 4.0);
   EXPECT_EQ(fixture.alpha((int) dAt45, (int) dAt45), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 24, 64), 0) << "nothing left of the centre";
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 22), 0) << "nothing above the centre";
   pgraphics->draw_line(50, 50, 55, 55, pgraphics->get_current_pen());
   int iBefore = fixture.lit_pixels(48, 0, 64, 64);
   pgraphics->line_to(60, 60);
   EXPECT_EQ(fixture.alpha(58, 58), 255u);
   EXPECT_GT(fixture.lit_pixels(48, 0, 64, 64), iBefore);
   EXPECT_EQ(fixture.lit_pixels(0, 48, 47, 64), 0) << "from (55, 55), not from the origin";
}


TEST(Draw2dGdiplusShapes, EllipseAndPolygonsFillTheirInside)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 64);
   auto pgraphics = fixture.graphics();
   pgraphics->set(solid_brush(fixture, ::color::color(0, 0, 255)).get());
   pgraphics->set(solid_pen(fixture, 1.0).get());
   pgraphics->fill_ellipse(::rectangle_type < double >{ 0, 0, 20, 20 });
   EXPECT_EQ(fixture.pixel(10, 10), 0xFF0000FFu);
   EXPECT_EQ(fixture.alpha(1, 1), 0u) << "the corner lies outside the circle";
   ::point_type < double > points[3] = { { 30, 30 }, { 60, 30 }, { 30, 60 } };
   for (long long iCount : { 0LL })
   {
      pgraphics->draw_lines(points, iCount);
      pgraphics->draw_polygon(points, iCount);
      pgraphics->fill_polygon(points, iCount);
   }
   EXPECT_EQ(fixture.lit_pixels(24, 24, 64, 64), 0) << "count 0 draws nothing";
   pgraphics->fill_polygon(points, 3);
   EXPECT_EQ(fixture.pixel(35, 35), 0xFF0000FFu);
   EXPECT_EQ(fixture.alpha(55, 55), 0u);
}


TEST(Draw2dGdiplusBrushes, BoxGradientNeedsRoomForItsCornersAndPatternsStretch)
{
   ::draw2d_gdiplus_test::fixture fixture;
   struct case_t { double dRadius; bool bBuilt; };
   for (const auto & c : { case_t{ 10.0, true }, case_t{ 10.5, false }, case_t{ 11.0, false } })
   {
      auto pbrush = fixture.make < ::draw2d::brush >();
      pbrush->create_box_gradient({ 0, 0 }, { 40, 20 }, c.dRadius, ::color::color(255, 0, 0), ::color::color(0, 0, 255));
      pbrush->defer_update(fixture.graphics(), 0);
      EXPECT_EQ(pbrush->os_data() != nullptr, c.bBuilt) << c.dRadius;
   }
   auto ppattern = fixture.make < ::image::image >();
   ppattern->create({ 8, 8 });
   struct pattern_t { ::size_type < double > size; ::size_type < int > sizeCopy; };
   for (const auto & p : { pattern_t{ { 32, 16.9 }, { 32, 16 } }, pattern_t{ { 0, 0 }, { 0, 0 } } })
   {
      auto pbrush = fixture.make < ::draw2d::brush >();
      pbrush->create_pattern(ppattern, p.size);
      pbrush->defer_update(fixture.graphics(), 0);
      EXPECT_NE(pbrush->os_data(), nullptr);
      auto pgdiplus = dynamic_cast < ::draw2d_gdiplus::brush * >(pbrush.get());
      ASSERT_NE(pgdiplus, nullptr);
      EXPECT_EQ(pgdiplus->m_pimagePattern ? pgdiplus->m_pimagePattern->m_size : ::size_type < int >{}, p.sizeCopy);
   }
   auto pbrush = fixture.make < ::draw2d::brush >();
   pbrush->create_null();
   pbrush->defer_update(fixture.graphics(), 0);
   BrushType brushtype = BrushTypeHatchFill;
   GdipGetBrushType((GpBrush *) pbrush->os_data(), &brushtype);
   EXPECT_EQ(brushtype, BrushTypeSolidColor);
   ARGB argb = 1;
   GdipGetSolidFillColor((GpSolidFill *) pbrush->os_data(), &argb);
   EXPECT_EQ(argb, 0u) << "transparent black";
}


TEST(Draw2dGdiplusBrushes, LinearGradientRunsFromRedToBlueAndRepeats)
{
   ::draw2d_gdiplus_test::fixture fixture(250, 4);
   auto pbrush = fixture.make < ::draw2d::brush >();
   pbrush->create_linear_gradient(::point_type < double >{ 0, 0 }, ::point_type < double >{ 100, 0 }, ::color::color(255, 0, 0), ::color::color(0, 0, 255));
   fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 250, 4 }, pbrush.get());
   auto red = [&](int x) { return (fixture.pixel(x, 1) >> 16) & 0xff; };
   auto blue = [&](int x) { return fixture.pixel(x, 1) & 0xff; };
   EXPECT_GT(red(0), 230u);
   EXPECT_LT(blue(0), 25u);
   EXPECT_GT(blue(99), 230u);
   EXPECT_LT(red(99), 25u);
   EXPECT_GT(red(101), 200u) << "the pattern starts again beyond 100";
   EXPECT_GT(blue(199), 200u);
}


TEST(Draw2dGdiplusBrushes, RadialGradientRunsFromItsCentreColourOutAndLettingGoClearsItsWord)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 64);
   auto pbrush = fixture.make < ::draw2d::brush >();
   pbrush->create_radial_gradient(::point_type < double >{ 32, 32 }, ::size_type < double >{ 60, 60 }, ::color::color(255, 0, 0), ::color::color(0, 0, 255));
   fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 64, 64 }, pbrush.get());
   auto red = [&](int x, int y) { return (fixture.pixel(x, y) >> 16) & 0xff; };
   auto blue = [&](int x, int y) { return fixture.pixel(x, y) & 0xff; };
   EXPECT_GT(red(32, 32), 230u) << "the centre colour";
   EXPECT_LT(blue(32, 32), 25u);
   EXPECT_GT(blue(32, 3), 180u) << "towards the surround colour";
   EXPECT_LT(red(32, 3), 75u);
   ASSERT_NE(pbrush->os_data(0), nullptr);
   pbrush->destroy_os_data();
   EXPECT_EQ(pbrush->os_data(0), nullptr) << "no word is left naming the deleted brush";
}


TEST(Draw2dGdiplusPens, DashesCapsAndRebuildOnAColourChange)
{
   ::draw2d_gdiplus_test::fixture fixture;
   struct case_t { ::draw2d::enum_pen epen; REAL f1; REAL f2; };
   for (const auto & c : { case_t{ ::draw2d::e_pen_dash, 10.0f, 10.0f }, case_t{ ::draw2d::e_pen_dot, 1.0f, 2.0f } })
   {
      auto ppen = solid_pen(fixture, 2.0);
      ppen->m_etype = c.epen;
      ppen->set_modified();
      ppen->defer_update(fixture.graphics(), 0);
      INT iCount = 0;
      GdipGetPenDashCount((GpPen *) ppen->os_data(), &iCount);
      ASSERT_EQ(iCount, 2);
      REAL dashes[2] = {};
      GdipGetPenDashArray((GpPen *) ppen->os_data(), dashes, 2);
      EXPECT_EQ(dashes[0], c.f1);
      EXPECT_EQ(dashes[1], c.f2);
   }
   auto ppen = solid_pen(fixture, 2.0);
   ppen->set_start_cap(::draw2d::e_line_cap_square);
   ppen->set_end_cap(::draw2d::e_line_cap_round);
   ppen->defer_update(fixture.graphics(), 0);
   LineCap linecapStart = LineCapFlat, linecapEnd = LineCapFlat;
   GdipGetPenStartCap((GpPen *) ppen->os_data(), &linecapStart);
   GdipGetPenEndCap((GpPen *) ppen->os_data(), &linecapEnd);
   EXPECT_EQ(linecapStart, LineCapSquare);
   EXPECT_EQ(linecapEnd, LineCapRound);
   auto ppenUnknownCap = solid_pen(fixture, 2.0);
   ppenUnknownCap->set_start_cap(::draw2d::e_line_cap_square);
   ppenUnknownCap->set_end_cap((::draw2d::enum_line_cap) 9);
   ppenUnknownCap->defer_update(fixture.graphics(), 0);
   GdipGetPenEndCap((GpPen *) ppenUnknownCap->os_data(), &linecapEnd);
   EXPECT_EQ(linecapEnd, LineCapFlat) << "an unknown cap keeps GDI+'s default";
   ppen->create_solid(2.0, ::color::color(0, 255, 0));
   fixture.graphics()->draw_line(0, 10, 60, 10, ppen);
   ARGB argb = 0;
   GdipGetPenColor((GpPen *) ppen->os_data(), &argb);
   EXPECT_EQ(argb, 0xFF00FF00u) << "the colour change rebuilt the native pen";
   EXPECT_EQ(fixture.pixel(30, 10), 0xFF00FF00u);
}
