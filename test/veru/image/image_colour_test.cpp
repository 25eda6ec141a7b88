#include "pixel_test_support.h"
#include "veru/color/color.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(ImageColour, PremultiplyingAndBack)
{
   struct case_t { unsigned int pixel; void (::image::image::*operation)(); int expected; const char * name; };
   const case_t cases[] =
   {
      { ::pixel_test::bgra(200, 0, 0, 128), &::image::image::premultiply, 100, "premultiply" },
      { ::pixel_test::bgra(200, 0, 0, 128), &::image::image::premultiply_fast, 100, "premultiply_fast" },
      { ::pixel_test::bgra(255, 0, 0, 255), &::image::image::premultiply, 255, "premultiply of 255" },
      { ::pixel_test::bgra(255, 0, 0, 255), &::image::image::premultiply_fast, 254, "premultiply_fast of 255" },
      { ::pixel_test::bgra(100, 0, 0, 128), &::image::image::unpremultiply, 199, "unpremultiply" },
      { ::pixel_test::bgra(200, 0, 0, 100), &::image::image::unpremultiply, 255, "unpremultiply clamps" },
      { ::pixel_test::bgra(200, 9, 9, 0), &::image::image::unpremultiply, 0, "unpremultiply of alpha 0" },
      { ::pixel_test::bgra(200, 9, 9, 0), &::image::image::premultiply_fast_clearing, 0, "premultiply_fast_clearing of alpha 0" },
      { ::pixel_test::bgra(200, 0, 0, 128), &::image::image::premultiply_fast_clearing, 100, "premultiply_fast_clearing" },
      { ::pixel_test::bgra(200, 0, 0, 255), &::image::image::premultiply_fast_clearing, 200, "premultiply_fast_clearing of 255" },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::mapped_image(1, 1, { c.pixel });
      ((*pimage).*c.operation)();
      EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 0, 0), 0), c.expected) << c.name;
      // Each colour byte alike, from an unmapped image, and the alpha kept.
      for (int k = 1; k < 3; k++)
      {
         int a = ::pixel_test::byte_of(c.pixel, 3);
         auto pbyte = ::pixel_test::mapped_image(1, 1, { (unsigned int) ::pixel_test::byte_of(c.pixel, 0) << (8 * k) | (unsigned int) a << 24 });
         pbyte->unmap();
         ((*pbyte).*c.operation)();
         EXPECT_EQ(pbyte->m_bMapped, c.operation != &::image::image::premultiply_fast) << c.name << ": only the fast form skips the mapping";
         EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pbyte, 0, 0), k), c.expected) << c.name << " byte " << k;
         EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pbyte, 0, 0), 3), a) << c.name << " alpha";
      }
   }
   auto pimage = ::pixel_test::uniform_image(3, 2, ::pixel_test::bgra(200, 200, 200, 128));
   pimage->premultiply_rect({ -3, 0 }, { 5, 1 });
   EXPECT_EQ(::pixel_test::count_equal(pimage, ::pixel_test::bgra(100, 100, 100, 128)), 2);
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 2, 0), 0), 200);
}


TEST(ImageColour, BrightnessSaturationHueAndConversion)
{
   auto pimage = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(200, 200, 200, 255) });
   pimage->set_brightness(0.5);
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 0, 0), 0), 99);
   pimage->set_brightness(1.5);
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 0, 0), 0), 99);
   pimage->set_brightness(-1.0);
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 0xff000000u);

   auto psaturated = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(10, 20, 30, 255) });
   psaturated->saturate(0.0);
   EXPECT_EQ(::pixel_test::at(psaturated, 0, 0), ::pixel_test::bgra(20, 20, 20, 255));
   EXPECT_THROW(psaturated->convert(2), ::exception);

   auto phue = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(10, 20, 30, 255) });
   phue->rotate_hue(0.0);
   EXPECT_EQ(::pixel_test::at(phue, 0, 0), ::pixel_test::bgra(10, 20, 29, 255));
   auto phue1 = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(10, 200, 30, 255) });
   auto phue2 = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(10, 200, 30, 255) });
   phue1->rotate_hue(-1.0);
   phue2->rotate_hue(5.283);
   EXPECT_EQ(::pixel_test::at(phue1, 0, 0), ::pixel_test::at(phue2, 0, 0));
}


TEST(ImageColour, MirrorEffectAndPixelateBlocks)
{
   auto pimage = ::pixel_test::mapped_image(3, 2, { 1, 2, 3, 4, 5, 6 });
   pimage->apply_effect("horz-__swap");
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 3u);
   EXPECT_EQ(::pixel_test::at(pimage, 2, 1), 4u);
   auto pfour = ::pixel_test::mapped_image(4, 1, { 1, 2, 3, 4 });
   pfour->apply_effect("horz-__swap");
   EXPECT_EQ(::pixel_test::at(pfour, 0, 0), 4u);
   EXPECT_EQ(::pixel_test::at(pfour, 1, 0), 3u);
   pfour->apply_effect("other");
   EXPECT_EQ(::pixel_test::at(pfour, 0, 0), 4u);

   auto pblocks = ::pixel_test::mapped_image(3, 3, {
      ::pixel_test::bgra(0, 0, 40, 255), ::pixel_test::bgra(0, 0, 80, 255), ::pixel_test::bgra(0, 0, 7, 255),
      ::pixel_test::bgra(0, 0, 120, 255), ::pixel_test::bgra(0, 0, 160, 255), ::pixel_test::bgra(0, 0, 9, 255),
      ::pixel_test::bgra(0, 0, 50, 255), ::pixel_test::bgra(0, 0, 70, 255), ::pixel_test::bgra(0, 0, 3, 255) });
   pblocks->pixelate(2);
   auto red = [&](int x, int y) { return ::pixel_test::byte_of(::pixel_test::at(pblocks, x, y), 2); };
   EXPECT_EQ(red(0, 0), 100);
   EXPECT_EQ(red(1, 1), 100);
   EXPECT_EQ(red(2, 0), 8) << "right strip";
   EXPECT_EQ(red(2, 1), 8);
   EXPECT_EQ(red(0, 2), 60) << "bottom strip";
   EXPECT_EQ(red(1, 2), 60);
   EXPECT_EQ(red(2, 2), 3) << "corner";
}


TEST(ImageColour, DivisorsWithALowZeroByteAndChannelsOutsideTheRangeDoNothing)
{
   const unsigned int pixel = ::pixel_test::bgra(10, 20, 30, 40);
   auto pimage = ::pixel_test::uniform_image(3, 3, pixel);
   pimage->divide_colour(256);
   pimage->divide_all(0);
   pimage->divide_alpha(512);
   pimage->multiply_colour(3, 0);
   for (int k : { -1, 4, 7 })
   {
      pimage->set_channel(0, k);
      pimage->alpha_from_channel(k);
      pimage->set_colour_alpha_from_channel(k, ::color::color(1, 2, 3, 4));
      pimage->invert_channel(k);
      pimage->copy_channel_within(k, 0);
      pimage->scale_channel(2.0, k, true);
   }
   EXPECT_EQ(::pixel_test::count_equal(pimage, pixel), 9);
   pimage->divide_colour(258);
   EXPECT_EQ(::pixel_test::count_equal(pimage, ::pixel_test::bgra(5, 10, 15, 40)), 9) << "the divisor's low byte, 2";
}


TEST(ImageColour, ChannelAndColourOperationsOnOnePixel)
{
   struct case_t { const char * name; void (*operation)(::image::image *); unsigned int expected; };
   const case_t cases[] =
   {
      { "set_channel", [](::image::image * p) { p->set_channel(9, 1); }, ::pixel_test::bgra(100, 9, 50, 200) },
      { "invert_channel", [](::image::image * p) { p->invert_channel(0); }, ::pixel_test::bgra(155, 20, 50, 200) },
      { "copy_channel_within", [](::image::image * p) { p->copy_channel_within(0, 2); }, ::pixel_test::bgra(50, 20, 50, 200) },
      { "grey_from_alpha", [](::image::image * p) { p->grey_from_alpha(); }, ::pixel_test::bgra(200, 200, 200, 200) },
      { "alpha_from_channel", [](::image::image * p) { p->alpha_from_channel(1); }, ::pixel_test::bgra(100, 20, 50, 20) },
      { "invert", [](::image::image * p) { p->invert(); }, ::pixel_test::bgra(155, 235, 205, 200) },
      { "apply_opacity", [](::image::image * p) { p->apply_opacity(0.5); }, ::pixel_test::bgra(49, 9, 24, 99) },
      { "mix_with_colour 0", [](::image::image * p) { p->mix_with_colour(::color::color(1, 2, 3), 0); }, ::pixel_test::bgra(3, 2, 1, 200) },
      { "replace_byte0", [](::image::image * p) { p->replace_byte0(7, 100); }, ::pixel_test::bgra(7, 20, 50, 200) },
      { "set_channel_where", [](::image::image * p) { p->set_channel_where(20, 1, 2, 1); }, ::pixel_test::bgra(100, 1, 50, 200) },
      { "set_colour_keep_alpha", [](::image::image * p) { p->set_colour_keep_alpha(::color::color(255, 0, 51)); }, ::pixel_test::bgra(40, 0, 200, 200) },
      { "alpha_mask_by_colour", [](::image::image * p) { p->alpha_mask_by_colour(::color::color(1, 1, 1)); }, ::pixel_test::bgra(100, 20, 50, 0) },
      { "remap_colour", [](::image::image * p) { p->remap_colour(::color::color(0, 0, 0, 0), ::color::color(0, 0, 0, 0), ::color::color(255, 255, 255)); }, 0xffffffffu },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::mapped_image(1, 1, { ::pixel_test::bgra(100, 20, 50, 200) });
      c.operation(pimage);
      EXPECT_EQ(::pixel_test::at(pimage, 0, 0), c.expected) << c.name;
   }
}
