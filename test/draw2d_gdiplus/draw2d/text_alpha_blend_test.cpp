#include "../gdiplus_test_support.h"
#include "veru/draw2d/brush.h"
#include "veru/image/image_context.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>


namespace
{


   // Black DejaVu Sans on a clear 200 x 60 image; the system also makes the plain image
   // context, whose pool lends the text's scratch image.
   class masked_text_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      ::pointer < ::write_text::font > m_pfont = make < ::write_text::font >();


      masked_text_fixture() :
         ::draw2d_gdiplus_test::fixture(200, 60)
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image_context, ::image::image_context >();
         m_pfont->set_family_name("DejaVu Sans");
         m_pfont->set_size(40.0, ::write_text::e_unit_pixel);
         graphics()->set_font(m_pfont);
         auto pbrush = make < ::draw2d::brush >();
         pbrush->create_solid(::color::color(0, 0, 0));
         graphics()->set(pbrush.get());
      }


      // A mask over the whole image: opaque on the left half, clear on the right.
      void set_half_mask(double x, double y)
      {
         auto pimageMask = make < ::image::image >();
         pimageMask->create({ 200, 60 });
         pimageMask->fill_byte(0);
         for (int yRow = 0; yRow < 60; yRow++)
         {
            for (int xColumn = 0; xColumn < 100; xColumn++)
            {
               *pimageMask->pixel_address(xColumn, yRow) = 0xFFFFFFFFu;
            }
         }
         graphics()->m_pimageAlphaBlend = pimageMask;
         graphics()->m_pointAlphaBlend = { x, y };
      }


   };


} // namespace


TEST(Draw2dGdiplusMaskedText, InkShowsOnlyWhereTheMaskIsOpaque)
{
   masked_text_fixture f;
   f.set_half_mask(0.0, 0.0);
   ASSERT_TRUE(f.graphics()->text_out_alpha_blend(4.0, 5.0, "MMMMMMM"));
   EXPECT_GT(f.lit_pixels(4, 0, 100, 60), 200) << "the text under the opaque half";
   EXPECT_EQ(f.lit_pixels(100, 0, 200, 60), 0) << "the clear half of the mask hides the rest of the text";
   EXPECT_EQ(f.alpha(0, 0), 0u) << "the scratch image's clear background leaves the target alone";
}


TEST(Draw2dGdiplusMaskedText, WithoutAMaskAnOverlapOrATextNothingIsDrawnAndTheCallerDrawsPlainly)
{
   masked_text_fixture f;
   EXPECT_FALSE(f.graphics()->text_out_alpha_blend(4.0, 5.0, "M")) << "no mask";
   f.set_half_mask(500.0, 500.0);
   EXPECT_FALSE(f.graphics()->text_out_alpha_blend(4.0, 5.0, "M")) << "the mask lies elsewhere";
   f.set_half_mask(0.0, 0.0);
   EXPECT_FALSE(f.graphics()->text_out_alpha_blend(4.0, 5.0, ""));
   EXPECT_EQ(f.lit_pixels(0, 0, 200, 60), 0);
}
