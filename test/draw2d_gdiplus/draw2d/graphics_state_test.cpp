#include "../gdiplus_test_support.h"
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
      { 3, TextRenderingHintAntiAlias }, { 4, TextRenderingHintAntiAliasGridFit } };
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
