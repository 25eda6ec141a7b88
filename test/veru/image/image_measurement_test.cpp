#include "pixel_test_support.h"
#include "veru/color/color.h"

#include <gtest/gtest.h>


namespace
{


   // An image over pixels it does not own, as a back-end's picture over its bitmap's rows.
   class image_over_pixels :
      public ::image::image
   {
   public:

      image_over_pixels(unsigned int * pimage32, const ::size_type < int > & size) { set_pixels(size, pimage32, size.cx * 4); }

   };


} // namespace


TEST(ImageMeasurement, CountsOfAColourStartAtOne)
{
   auto pimage = ::pixel_test::mapped_image(3, 2, { ::pixel_test::bgra(30, 20, 10, 255), 0, ::pixel_test::bgra(30, 20, 10, 255), ::pixel_test::bgra(30, 20, 10, 255) });
   EXPECT_EQ(pimage->count_colour(::color::color(1, 2, 3, 255)), 1);
   EXPECT_EQ(pimage->count_colour(::color::color(10, 20, 30, 255)), 4);
   EXPECT_EQ(pimage->count_colour_in_rect(::color::color(10, 20, 30, 255), { 0, 0, 0, 0 }), 0);
   EXPECT_EQ(pimage->count_colour_in_rect(::color::color(10, 20, 30, 255), { -5, 1, 99, 2 }), 2);

   // The pixels just past the run have the colour: they are not the image's and are not counted.
   const unsigned int uColour = ::pixel_test::bgra(30, 20, 10, 255);
   unsigned int pixels[] = { uColour, 0, uColour, uColour };
   auto pimageOver = ::pointer < image_over_pixels >::adopt(new image_over_pixels(pixels, { 2, 1 }));
   EXPECT_EQ(pimageOver->count_colour(::color::color(10, 20, 30, 255)), 2);
   EXPECT_EQ(pimageOver->count_colour_in_rect(::color::color(10, 20, 30, 255), { 0, 0, 2, 1 }), 2);
   EXPECT_EQ(pimageOver->count_colour_in_rect(::color::color(10, 20, 30, 255), { -9, -9, 99, 99 }), 2);
   EXPECT_FALSE(pimage->is_black());
   EXPECT_TRUE(::pixel_test::uniform_image(2, 2, 0xff000000u)->is_black()) << "alpha alone is black";
}


TEST(ImageMeasurement, TopLeftWeightedAreaAndPixelsReadBack)
{
   auto pimage = ::pixel_test::mapped_image(2, 2, { 0xff000000u });
   EXPECT_EQ(pimage->_001GetTopLeftWeightedOpaqueArea(0), 5);
   EXPECT_EQ(::pixel_test::mapped_image(2, 2)->_001GetTopLeftWeightedOpaqueArea(0), 1);
   EXPECT_EQ(pimage->_001GetTopLeftWeightedOpaqueArea(0, { 1, 0, 1, 2 }), 0) << "an empty rectangle";
   EXPECT_EQ(pimage->_001GetTopLeftWeightedOpaqueArea(0, { -3, -3, 1, 1 }), 5);

   auto ppixel = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(0, 0, 64, 128), ::pixel_test::bgra(1, 2, 3, 0) });
   EXPECT_EQ(ppixel->get_pixel(0, 0), ::color::color(127, 0, 0, 128));
   EXPECT_EQ(ppixel->get_pixel(1, 0).m_uchAlpha, 255);
   EXPECT_EQ(ppixel->get_pixel(2, 0), ::color::color(0, 0, 0, 0)) << "outside the image: transparent";
   EXPECT_EQ(ppixel->get_pixel({ -1, 0 }), ::color::color(0, 0, 0, 0));
}


TEST(ImageMeasurement, AverageColours)
{
   auto pimage = ::pixel_test::mapped_image(1, 2, { ::pixel_test::bgra(0, 0, 255, 255), ::pixel_test::bgra(0, 0, 0, 255) });
   EXPECT_EQ(pimage->average_colour(), ::color::color(127, 0, 0, 255));
   auto popaque = ::pixel_test::mapped_image(2, 1, { ::pixel_test::bgra(0, 0, 200, 255), ::pixel_test::bgra(0, 0, 100, 128) });
   EXPECT_EQ(popaque->average_opaque_colour(), ::color::color(100, 0, 0, 255)) << "the half-transparent pixel counts as 0";
}


TEST(ImageMeasurement, RunMapsCutRunsAt240AndClearTheRest)
{
   auto pimage = ::pixel_test::mapped_image(302, 1);
   for (int x = 0; x < 300; x++)
   {
      *pimage->pixel_address(x, 0) = 0xff000000u;
   }
   *pimage->pixel_address(300, 0) = 0x80000000u;
   pimage->m_memoryRunMap.set_size(2 * 302);
   pimage->m_memoryRunMap.data()[300] = 77;
   pimage->create_run_maps();
   auto p = pimage->m_memoryRunMap.data();
   ASSERT_EQ(pimage->m_memoryRunMap.size(), 604);
   EXPECT_EQ(p[0], 240);
   EXPECT_EQ(p[239], 1);
   EXPECT_EQ(p[240], 60);
   EXPECT_EQ(p[299], 1);
   EXPECT_EQ(p[300], 0) << "a half-transparent pixel is in no run";
   EXPECT_EQ(p[302 + 301], 1) << "the transparent table";
   EXPECT_EQ(p[302 + 0], 0);
   auto pfresh = ::pixel_test::mapped_image(2, 1, { 0xff000000u });
   pfresh->create_run_maps();
   ASSERT_EQ(pfresh->m_memoryRunMap.size(), 4) << "two tables of one entry a pixel";
   EXPECT_EQ(pfresh->m_memoryRunMap.data()[0], 1);
}
