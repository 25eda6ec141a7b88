#include "../gdiplus_test_support.h"
#include "../../veru/trace/trace_test_support.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>




TEST(Draw2dGdiplusGraphicsState, SmoothingMapsKnownValuesAndStoresEveryValue)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.graphics();
   SmoothingMode smoothingmode = SmoothingModeInvalid;
   GdipGetSmoothingMode(fixture.native_graphics(), &smoothingmode);
   EXPECT_EQ(smoothingmode, SmoothingModeAntiAlias8x8) << "attaching sets smoothing 3";
   pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);
   GdipGetSmoothingMode(fixture.native_graphics(), &smoothingmode);
   EXPECT_EQ(smoothingmode, SmoothingModeNone) << "0 is the first row of the table";
   pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_antialias_8x8);
   GdipGetSmoothingMode(fixture.native_graphics(), &smoothingmode);
   EXPECT_EQ(smoothingmode, SmoothingModeAntiAlias8x8);
   EXPECT_EQ(pgraphics->get_smoothing_mode(), 3);
   pgraphics->set_smooth_mode((::draw2d::enum_smooth_mode) 7);
   GdipGetSmoothingMode(fixture.native_graphics(), &smoothingmode);
   EXPECT_EQ(smoothingmode, SmoothingModeAntiAlias8x8) << "no GDI+ call for 7";
   EXPECT_EQ(pgraphics->get_smoothing_mode(), 7);
   auto pdetached = fixture.make < ::draw2d::graphics >();
   EXPECT_NO_THROW(pdetached->set_smooth_mode(::draw2d::e_smooth_mode_antialias));
   EXPECT_EQ(pdetached->get_smoothing_mode(), ::draw2d::e_smooth_mode_none) << "nothing stored without a surface";
   EXPECT_THROW(pdetached->set_interpolation_mode(::draw2d::e_interpolation_mode_low_quality), ::exception);
   EXPECT_EQ(pdetached->get_dpix(), 96.0);
   EXPECT_NO_THROW(pdetached->fill_rectangle(::rectangle_type < double >{ 0, 0, 5, 5 }, ::color::color(255, 0, 0)));
}


TEST(Draw2dGdiplusGraphicsState, HintsAndInterpolationMapToGdiplus)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.graphics();
   struct case_t { int iHint; TextRenderingHint hint; };
   const case_t cases[] = { { 1, TextRenderingHintSystemDefault }, { 2, TextRenderingHintSystemDefault },
      { 3, TextRenderingHintAntiAlias }, { 4, TextRenderingHintAntiAliasGridFit }, { 5, TextRenderingHintSingleBitPerPixel },
      { 6, TextRenderingHintSingleBitPerPixelGridFit }, { 7, TextRenderingHintClearTypeGridFit },
      { 0, TextRenderingHintClearTypeGridFit }, { 8, TextRenderingHintClearTypeGridFit } };
   for (const auto & c : cases)
   {
      GdipSetTextRenderingHint(fixture.native_graphics(), TextRenderingHintClearTypeGridFit);
      pgraphics->set_text_rendering_hint((::draw2d::enum_text_rendering_hint) c.iHint);
      TextRenderingHint hint = TextRenderingHintClearTypeGridFit;
      GdipGetTextRenderingHint(fixture.native_graphics(), &hint);
      EXPECT_EQ(hint, c.hint) << c.iHint;
   }
   struct interpolation_t { int iMode; InterpolationMode mode; };
   const interpolation_t interpolations[] = { { 1, InterpolationModeNearestNeighbor }, { 3, InterpolationModeHighQualityBicubic },
      { 2, InterpolationModeLowQuality }, { 0, InterpolationModeLowQuality } };
   for (const auto & i : interpolations)
   {
      GdipSetInterpolationMode(fixture.native_graphics(), InterpolationModeHighQualityBilinear);
      pgraphics->set_interpolation_mode((::draw2d::enum_interpolation_mode) i.iMode);
      InterpolationMode interpolationmode = InterpolationModeInvalid;
      GdipGetInterpolationMode(fixture.native_graphics(), &interpolationmode);
      // Wine keeps low quality as bilinear, its equivalent.
      if (i.mode == InterpolationModeLowQuality && interpolationmode == InterpolationModeBilinear)
      {
         continue;
      }
      EXPECT_EQ(interpolationmode, i.mode) << i.iMode;
   }
}


TEST(Draw2dGdiplusGraphicsState, PixelsArePremultipliedAndReadBackStraight)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.graphics();
   pgraphics->set_pixel({ 3, 4 }, ::color::color(255, 128, 0, 128));
   auto pb = (unsigned char *) fixture.m_pimage->pixel_address(3, 4);
   EXPECT_EQ(pb[2], 128) << "red";
   EXPECT_EQ(pb[1], 64) << "green";
   EXPECT_EQ(pb[0], 0) << "blue";
   EXPECT_EQ(pb[3], 128) << "alpha";
   EXPECT_EQ(pgraphics->get_pixel({ 3, 4 }), ::color::color(255, 127, 0, 128)) << "the pixel, not 0";
   EXPECT_EQ(pgraphics->get_pixel({ 300, 4 }), ::color::color(0, 0, 0, 0)) << "outside";
   pgraphics->blend_pixel({ 5, 5 }, ::color::color(255, 255, 255, 200));
   EXPECT_EQ(*fixture.m_pimage->pixel_address(5, 5), 0u) << "transparency stays transparent";
   pgraphics->set_pixel({ 6, 6 }, ::color::color(0, 0, 255, 255));
   pgraphics->blend_pixel({ 6, 6 }, ::color::color(255, 0, 0, 255));
   EXPECT_EQ(*fixture.m_pimage->pixel_address(6, 6), 0xFFFF0000u);
   // Half over each channel: every channel is read from its own place.
   pgraphics->set_pixel({ 7, 6 }, ::color::color(40, 80, 200, 255));
   pgraphics->blend_pixel({ 7, 6 }, ::color::color(240, 0, 100, 128));
   EXPECT_EQ(*fixture.m_pimage->pixel_address(7, 6), 0xFF8C2795u);
   // The last pixel of the last row: the row step is the scan in bytes.
   pgraphics->set_pixel({ 63, 31 }, ::color::color(1, 2, 3, 255));
   EXPECT_EQ(*fixture.m_pimage->pixel_address(63, 31), 0xFF010203u);
}


TEST(Draw2dGdiplusGraphicsState, SavedStateRestoresTheOrigin)
{
   ::draw2d_gdiplus_test::fixture fixture;
   auto pgraphics = fixture.graphics();
   int iState = pgraphics->save();
   pgraphics->set_origin(10.0, 10.0);
   pgraphics->restore(iState);
   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 2, 2 }, ::color::color(0, 0, 0));
   EXPECT_EQ(fixture.alpha(0, 0), 255u);
   pgraphics->set_origin(10.0, 10.0);
   pgraphics->fill_rectangle(::rectangle_type < double >{ 0, 0, 2, 2 }, ::color::color(0, 0, 0));
   EXPECT_EQ(fixture.alpha(10, 10), 255u);
   EXPECT_EQ(fixture.lit_pixels(0, 0, 64, 32), 8);
}


TEST(Draw2dGdiplusGraphicsState, ShapesAnswerDrawnWithoutTraceAndTheHooksThatDoNothingSaySo)
{
   ::draw2d_gdiplus_test::fixture fixture(64, 64);
   auto pgraphics = dynamic_cast < ::draw2d_gdiplus::graphics * >(fixture.graphics());
   auto ppen = fixture.make < ::draw2d::pen >();
   ppen->create_solid(1.0, ::color::color(0, 0, 0));
   pgraphics->set(ppen.get());
   ::trace_test::recording_tracer tracer;
   {
      ::trace_test::system_tracer_scope scope(&tracer);
      EXPECT_TRUE(pgraphics->draw_ellipse(::rectangle_type < double >{ 2, 2, 20, 20 }));
      EXPECT_TRUE(pgraphics->draw_arc(::rectangle_type < double >{ 30, 2, 50, 20 }, 0.0, 1.0));
      ::point_type < double > pointa[3] = { { 2, 40 }, { 30, 40 }, { 30, 60 } };
      EXPECT_TRUE(pgraphics->draw_lines(pointa, 3));
      ::point_type < double > pointaTriangle[3] = { { 40, 40 }, { 60, 40 }, { 40, 60 } };
      pgraphics->draw_polygon(pointaTriangle, 3);
   }
   EXPECT_TRUE(tracer.m_linea.empty()) << tracer.m_linea[0].m_strText;
   EXPECT_EQ(fixture.alpha(11, 2), 255u) << "the ellipse's top";
   EXPECT_EQ(fixture.alpha(15, 40), 255u) << "the poly-line";
   EXPECT_EQ(fixture.alpha(50, 40), 255u) << "the polygon's top side";
   EXPECT_EQ(fixture.alpha(45, 45), 0u) << "a polygon is an outline";
   EXPECT_EQ(fixture.alpha(40, 50), 255u) << "the polygon's left side";
   EXPECT_THROW(pgraphics->add_clip_item(nullptr), ::exception);
   pgraphics->set_compositing_quality(::draw2d::e_compositing_quality_high_quality);
   CompositingQuality quality = CompositingQualityDefault;
   GdipGetCompositingQuality(fixture.native_graphics(), &quality);
   EXPECT_EQ(quality, CompositingQualityHighQuality);
   // A surface handed over by its native object is the context's own.
   auto pgraphicsHeld = fixture.make < ::draw2d::graphics >();
   auto pdetached = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphicsHeld.get());
   ASSERT_NE(pdetached, nullptr);
   GpGraphics * pgraphicsNative = nullptr;
   auto hdc = ::CreateCompatibleDC(nullptr);
   ASSERT_EQ(GdipCreateFromHDC(hdc, &pgraphicsNative), Ok);
   pdetached->attach_os_data(pgraphicsNative);
   EXPECT_EQ(pdetached->m_pgraphics, pgraphicsNative);
   EXPECT_EQ(pdetached->detach_os_data(), pgraphicsNative);
   pdetached->attach_os_data(pgraphicsNative);
   EXPECT_EQ(pdetached->detach_os_data(), pgraphicsNative);
   {
      // No memory device context: letting go has nothing to report.
      ::trace_test::system_tracer_scope scope(&tracer);
      pdetached->DeleteDC();
   }
   EXPECT_TRUE(tracer.m_linea.empty());
   // A surface of its own let go leaves no native word behind.
   auto pgraphicsOwn = fixture.make < ::draw2d::graphics >();
   auto pown = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphicsOwn.get());
   ASSERT_TRUE(pown->create_memory_graphics(nullptr));
   ASSERT_NE(pown->os_data(0), nullptr);
   pown->DeleteDC();
   EXPECT_EQ(pown->os_data(0), nullptr);
   EXPECT_EQ(pown->m_pgraphics, nullptr);
   GdipDeleteGraphics(pgraphicsNative);
   ::DeleteDC(hdc);
}
