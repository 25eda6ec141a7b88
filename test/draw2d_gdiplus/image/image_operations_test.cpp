#include "../gdiplus_test_support.h"
#include "veru/color/color.h"
#include "veru/image/image_drawing.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::image::image > mapped_fill_image(::draw2d_gdiplus_test::fixture & fixture, int cx, int cy, const ::color::color & color)
   {
      auto pimage = fixture.make < ::image::image >();
      pimage->create({ cx, cy });
      pimage->map();
      pimage->fill(color);
      return pimage;
   }


} // namespace


TEST(Draw2dGdiplusImageOperations, UnmappedFillGoesThroughTheContextWithAlphaModeSet)
{
   ::draw2d_gdiplus_test::fixture fixture(4, 2);
   auto & image = *fixture.m_pimage;
   image.map();
   image.fill(::color::color(0, 0, 255, 255));
   image.unmap();
   image.fill(::color::color(255, 0, 0, 128));
   EXPECT_EQ(fixture.graphics()->m_ealphamode, ::draw2d::e_alpha_mode_none) << "the mode is put back";
   auto u = fixture.pixel(3, 1);
   EXPECT_EQ(u >> 24, 128u) << "set, not blended over the blue";
   EXPECT_NEAR((int) ((u >> 16) & 0xff), 128, 1);
   EXPECT_EQ(u & 0xff, 0u);
}


TEST(Draw2dGdiplusImageOperations, AlphaMaskMultipliesOnlyWhereItCoversTheTarget)
{
   ::draw2d_gdiplus_test::fixture fixture(20, 20);
   auto psource = mapped_fill_image(fixture, 20, 20, ::color::color(255, 0, 0, 255));
   auto pmask = mapped_fill_image(fixture, 10, 10, ::color::color(0, 0, 0, 128));
   auto pgraphics = fixture.graphics();
   pgraphics->m_pimageAlphaBlend = pmask;
   pgraphics->m_pointAlphaBlend = { 10.0, 10.0 };
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 20, 20 };
   imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(psource.get());
   ASSERT_TRUE(pgraphics->draw(imagedrawing));
   EXPECT_EQ(pgraphics->m_ealphamode, ::draw2d::e_alpha_mode_blend);
   EXPECT_EQ(fixture.alpha(5, 5), 255u) << "outside the mask";
   EXPECT_EQ(fixture.alpha(9, 15), 255u);
   EXPECT_NEAR((int) fixture.alpha(15, 15), 128, 2) << "under the mask";
   EXPECT_NEAR((int) fixture.alpha(10, 10), 128, 2) << "the multiplication starts at (10, 10) of the temporary image";
   // A target of less than a pixel has no temporary image to be drawn through.
   imagedrawing.m_rectangleTarget = { 10, 10, 10.5, 10.5 };
   EXPECT_FALSE(pgraphics->draw_with_alpha_blend(imagedrawing));
}


TEST(Draw2dGdiplusImageOperations, ScaledCopiesAndRoundImagesDrawThroughGdiplus)
{
   ::draw2d_gdiplus_test::fixture fixture(8, 8);
   auto & image = *fixture.m_pimage;
   image.map();
   image.fill(::color::color(0, 255, 0, 255));
   EXPECT_EQ(image.get_resized(8, 8).get(), &image);
   auto presized = image.get_resized(4, 4);
   ASSERT_TRUE(presized);
   presized->map();
   EXPECT_EQ(*presized->pixel_address(1, 1), 0xff00ff00u);

   auto pround = fixture.make < ::image::image >();
   pround->create_round(&image, 10);
   pround->map();
   EXPECT_EQ(*pround->pixel_address(0, 0), 0u);
   EXPECT_EQ(*pround->pixel_address(5, 5), 0xff00ff00u);
}
