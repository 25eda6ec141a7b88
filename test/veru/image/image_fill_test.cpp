#include "pixel_test_support.h"
#include "veru/color/color.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   std::vector < ::point_type < int > > set_points(::image::image * pimage)
   {
      std::vector < ::point_type < int > > points;
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            if (::pixel_test::at(pimage, x, y) != 0)
            {
               points.push_back({ x, y });
            }
         }
      }
      return points;
   }


} // namespace


TEST(ImageFill, MappedFillStoresThePremultipliedColourOrOneByteEverywhere)
{
   struct case_t { ::color::color color; unsigned int expected; };
   const case_t cases[] =
   {
      { { 255, 255, 255, 255 }, 0xffffffffu },
      { { 0, 0, 0, 0 }, 0u },
      { { 255, 0, 0, 128 }, ::pixel_test::bgra(0, 0, 128, 128) },
      { { 10, 20, 30, 255 }, ::pixel_test::bgra(30, 20, 10, 255) },
   };
   for (const auto & c : cases)
   {
      auto pimage = ::pixel_test::uniform_image(3, 2, 0x12345678u);
      pimage->fill(c.color);
      EXPECT_EQ(::pixel_test::count_equal(pimage, c.expected), 6) << (int) c.color.m_uchRed << "," << (int) c.color.m_uchAlpha;
   }
   auto pimage = ::pixel_test::mapped_image(3, 2);
   pimage->fill_argb(7, 7, 7, 7);
   EXPECT_EQ(::pixel_test::count_equal(pimage, 0x07070707u), 6);
}


TEST(ImageFill, UnmappedFillWithoutAContextChangesNothing)
{
   auto pimage = ::pixel_test::uniform_image(2, 2, 5u);
   pimage->unmap();
   pimage->fill(::color::color(255, 255, 255, 255));
   pimage->map();
   EXPECT_EQ(::pixel_test::count_equal(pimage, 5u), 4);
}


TEST(ImageFill, LinesCheckerboardsAndOutlinesStayInsideTheImage)
{
   auto pimage = ::pixel_test::mapped_image(4, 2);
   pimage->line(0, 0, 3, 1, 1, 2, 3);
   EXPECT_EQ(set_points(pimage), (std::vector < ::point_type < int > >{ { 0, 0 }, { 1, 0 }, { 2, 1 } })) << "the end point is not set";
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(1, 2, 3, 255));

   auto pboard = ::pixel_test::mapped_image(3, 2);
   pboard->checkerboard(9, 9, 9);
   EXPECT_EQ(set_points(pboard), (std::vector < ::point_type < int > >{ { 0, 0 }, { 2, 0 }, { 1, 1 } }));

   auto prow = ::pixel_test::mapped_image(4, 2);
   prow->horizontal_line(1, ::color::color(0, 0, 255, 255), -5, 4 + 10);
   EXPECT_EQ(set_points(prow), (std::vector < ::point_type < int > >{ { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } }));
   prow->horizontal_line(2, ::color::color(0, 0, 255, 255), 0, 3);
   prow->vertical_line(4, ::color::color(0, 0, 255, 255), 0, 3);
   prow->line(-5, -5, -1, 10, 1, 1, 1);
   EXPECT_EQ(::pixel_test::count_equal(prow, ::pixel_test::bgra(255, 0, 0, 255)), 4) << "rows and columns outside do nothing";

   auto pframe = ::pixel_test::mapped_image(4, 4);
   pframe->rectangle_outline(0, 0, 4, 4, ::color::color(1, 1, 1, 255), 2);
   EXPECT_EQ(set_points(pframe).size(), 16u);
}


TEST(ImageFill, RectangleFillsStepRowsByTheScanOfAWiderBuffer)
{
   // A buffer with 2 spare pixels at each row end: rows must follow the scan, not the width.
   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
   std::vector < unsigned int > pixels(5 * 3, 0u);
   pimage->create({ 5, 3 }, pixels.data(), 20, 1);
   pimage->m_size = { 3, 3 };
   pimage->map();
   pimage->fill_rect({ 3, 3, 1, 1 }, ::color::color(0, 0, 0, 255));
   pimage->checkerboard_rect({ 0, 0, 1, 3 }, 1, 1, 1);
   pimage->mix_rect_with_colour({ 2, 0, 3, 3 }, 255, 255, 255, 256);
   for (int y = 0; y < 3; y++)
   {
      auto p = pimage->pixel_address(0, y);
      EXPECT_EQ(p[3], 0u) << "spare pixel of row " << y;
      EXPECT_EQ(p[4], 0u) << "spare pixel of row " << y;
   }
   EXPECT_EQ(::pixel_test::at(pimage, 1, 1), 0xff000000u) << "the reversed rectangle is normalised";
   EXPECT_EQ(::pixel_test::at(pimage, 2, 1), 0xffffffffu);
   EXPECT_EQ(::pixel_test::at(pimage, 2, 0), ::pixel_test::bgra(255, 255, 255, 0));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 2), ::pixel_test::bgra(1, 1, 1, 255));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 1), 0u) << "odd checkerboard cell";
}


TEST(ImageFill, GradientsAndSpots)
{
   ::color::color colorA(200, 0, 0, 255);
   ::color::color colorB(0, 0, 100, 255);
   auto pimage1 = ::pixel_test::mapped_image(2, 12);
   auto pimage2 = ::pixel_test::mapped_image(2, 12);
   pimage1->vertical_gradient(colorA, colorB, 10, 2);
   pimage2->vertical_gradient(colorB, colorA, 2, 10);
   for (int y = 0; y < 12; y++)
   {
      EXPECT_EQ(::pixel_test::at(pimage1, 1, y), ::pixel_test::at(pimage2, 1, y)) << "row " << y;
   }
   EXPECT_EQ(::pixel_test::at(pimage2, 0, 0), ::pixel_test::bgra(100, 0, 0, 255));
   EXPECT_EQ(::pixel_test::at(pimage2, 0, 11), ::pixel_test::bgra(0, 0, 200, 255));

   auto pspot = ::pixel_test::mapped_image(3, 3);
   pspot->radial_spot(255, 10, 20, 30, 1, 1, 1);
   EXPECT_EQ(set_points(pspot), (std::vector < ::point_type < int > >{ { 1, 1 } }));
   EXPECT_EQ(::pixel_test::at(pspot, 1, 1), ::pixel_test::bgra(30, 20, 10, 255));
   pspot->radial_spot(255, 10, 20, 30, -100, 50, 3);
}


TEST(ImageFill, DiagonalLinearGradientReachesTheImage)
{
   auto pimage = ::pixel_test::mapped_image(4, 4);
   pimage->linear_gradient(::color::color(0, 0, 0, 255), ::color::color(255, 255, 255, 255), { 0, 0 }, { 3, 3 });
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(0, 0, 0, 255));
   EXPECT_EQ(::pixel_test::at(pimage, 3, 3), 0xffffffffu);
   EXPECT_EQ(::pixel_test::at(pimage, 3, 0), ::pixel_test::at(pimage, 0, 3)) << "equal projections, equal colours";
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 3, 0), 0), 127);
}
