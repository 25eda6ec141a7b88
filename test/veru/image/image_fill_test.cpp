#include "pixel_test_support.h"
#include "../draw2d/recording_graphics.h"
#include "veru/color/color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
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


   using points = std::vector < ::point_type < int > >;


   // Whether v lies in a … b − 1, or also in b … a − 1 when the ends are taken in either order.
   bool between(long long a, long long b, long long v, bool bEitherOrder)
   {
      return bEitherOrder ? std::min(a, b) <= v && v < std::max(a, b) : a <= v && v < b;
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
   pimage->fill_argb(255, 10, 20, 30);
   EXPECT_EQ(::pixel_test::count_equal(pimage, ::pixel_test::bgra(30, 20, 10, 255)), 6) << "unequal values fill the colour";
}


TEST(ImageFill, UnmappedFillWithoutAContextChangesNothing)
{
   struct case_t { const char * m_pszName; std::function < void(::image::image *) > m_fill; };
   const case_t casea[] = {
      { "fill", [](auto p) { p->fill(::color::color(255, 255, 255, 255)); } },
      { "fill_byte", [](auto p) { p->fill_byte(9); } },
      { "fill_rect", [](auto p) { p->fill_rect({ 0, 0, 2, 2 }, ::color::color(255, 255, 255, 255)); } },
   };
   for (const auto & c : casea)
   {
      auto pimage = ::pixel_test::uniform_image(2, 2, 5u);
      pimage->unmap();
      c.m_fill(pimage.get());
      pimage->map();
      EXPECT_EQ(::pixel_test::count_equal(pimage, 5u), 4) << c.m_pszName;
   }
}


TEST(ImageFill, UnmappedFillsGoThroughTheContextAndPutItsAlphaModeBack)
{
   struct context_image : ::image::image
   {
      ::draw2d::graphics * m_pgraphicsContext = nullptr;
      ::draw2d::graphics * get_graphics_direct() override { return m_pgraphicsContext; }
   };
   ::draw2d_test::fixture fixture;
   auto pimage = ::pointer < context_image >::adopt(new context_image());
   pimage->create({ 2, 3 });
   pimage->unmap();
   pimage->m_pgraphicsContext = fixture.m_pgraphics.get();
   fixture.m_pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);
   pimage->fill(::color::color(1, 2, 3, 255));
   pimage->fill_byte(7);
   auto & calla = fixture.m_pgraphics->m_calla;
   ASSERT_EQ(calla.size(), 2u);
   for (auto & call : calla)
   {
      EXPECT_EQ(call.m_strName, "fill_rectangle");
      EXPECT_EQ(call.m_rectangle, (::rectangle_type < double >{ 0.0, 0.0, 2.0, 3.0 }));
   }
   EXPECT_EQ(calla[1].m_color, ::color::color(7, 7, 7, 7)) << "every byte the value";
   EXPECT_EQ(fixture.m_pgraphics->m_ealphamode, ::draw2d::e_alpha_mode_blend) << "the context's mode comes back";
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
   prow->horizontal_line(-1, ::color::color(0, 0, 255, 255), 0, 3);
   prow->vertical_line(-1, ::color::color(0, 0, 255, 255), 0, 3);
   prow->line(-5, -5, -1, 10, 1, 1, 1);
   EXPECT_EQ(::pixel_test::count_equal(prow, ::pixel_test::bgra(255, 0, 0, 255)), 4) << "rows and columns outside do nothing";

   auto pframe = ::pixel_test::mapped_image(4, 4);
   pframe->rectangle_outline(0, 0, 4, 4, ::color::color(1, 1, 1, 255), 2);
   EXPECT_EQ(set_points(pframe).size(), 16u);

   auto pcolumn = ::pixel_test::mapped_image(2, 3);
   pcolumn->vertical_line(1, ::color::color(0, 0, 255, 255), -2, 5);
   EXPECT_EQ(set_points(pcolumn), (std::vector < ::point_type < int > >{ { 1, 0 }, { 1, 1 }, { 1, 2 } })) << "from row 0 to the last";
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
   // Radius 4: the box's corners lie beyond the radius and get level 0.
   auto pwide = ::pixel_test::uniform_image(7, 7, 5u);
   pwide->radial_spot(255, 255, 255, 255, 3, 3, 4);
   EXPECT_EQ(::pixel_test::at(pwide, 0, 0), 0u);
   EXPECT_EQ(::pixel_test::at(pwide, 3, 3), 0xffffffffu);
}


TEST(ImageFill, DiagonalLinearGradientReachesTheImage)
{
   auto pimage = ::pixel_test::mapped_image(4, 4);
   pimage->linear_gradient(::color::color(0, 0, 0, 255), ::color::color(255, 255, 255, 255), { 0, 0 }, { 3, 3 });
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), ::pixel_test::bgra(0, 0, 0, 255));
   EXPECT_EQ(::pixel_test::at(pimage, 3, 3), 0xffffffffu);
   EXPECT_EQ(::pixel_test::at(pimage, 3, 0), ::pixel_test::at(pimage, 0, 3)) << "equal projections, equal colours";
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pimage, 3, 0), 0), 127);
   // One column over four rows, the end one column right: the projection, not the rows' steps.
   auto pcolumn = ::pixel_test::mapped_image(1, 4);
   pcolumn->linear_gradient(::color::color(0, 0, 0, 255), ::color::color(255, 255, 255, 255), { 0, 0 }, { 1, 3 });
   EXPECT_EQ(::pixel_test::byte_of(::pixel_test::at(pcolumn, 0, 1), 0), 76) << "t = 3 / 10";
   // Over a buffer with 2 spare pixels at each row end and a spare row: the rows end at the
   // width and the gradient at the height.
   auto pview = ::pointer < ::image::image >::adopt(new ::image::image());
   std::vector < unsigned int > pixels(5 * 4, 0u);
   pview->create({ 5, 4 }, pixels.data(), 20, 1);
   pview->m_size = { 3, 3 };
   pview->map();
   pview->linear_gradient(::color::color(0, 0, 0, 255), ::color::color(255, 255, 255, 255), { 0, 0 }, { 2, 2 });
   for (int y = 0; y < 3; y++)
   {
      EXPECT_EQ(pview->pixel_address(0, y)[3], 0u) << "spare pixel of row " << y;
      EXPECT_EQ(pview->pixel_address(0, y)[4], 0u) << "spare pixel of row " << y;
   }
   for (int x = 0; x < 5; x++)
   {
      EXPECT_EQ(pview->pixel_address(0, 3)[x], 0u) << "spare row, column " << x;
   }
}


TEST(ImageFill, RectangleFillsCoverOnlyTheRectangleOverEachEdgeAndAtTheLimits)
{
   const ::rectangle_type < int > rectanglea[] =
   {
      { -5, 0, 3, 1 }, { 1, -5, 2, 3 }, { 4, 1, 60, 2 }, { 2, 2, 3, 40 }, { -1, -1, 7, 5 },
      { -3, 0, -1, 4 }, { 0, -3, 6, -1 }, { 6, 0, 7, 4 }, { 0, 4, 6, 9 },
      { 3, 1, -5, 2 }, { 1, 3, 2, -5 }, { 60, 0, 5, 4 },
      { INT_MIN, 0, 2, 1 }, { 1, INT_MIN, 3, 2 }, { 4, 0, INT_MAX, 3 }, { 0, 3, 1, INT_MAX },
      { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, { INT_MAX, 1, INT_MIN, 2 }, { 4, INT_MAX, 5, INT_MIN },
      { INT_MIN, 0, INT_MIN + 1, 4 }, { INT_MAX - 1, 0, INT_MAX, 4 }, { INT_MIN, 0, INT_MAX, INT_MIN },
   };
   const int cx = 6;
   const int cy = 4;
   for (const auto & rectangle : rectanglea)
   {
      auto pfill = ::pixel_test::mapped_image(cx, cy);
      auto pbytes = ::pixel_test::mapped_image(cx, cy);
      auto pboard = ::pixel_test::mapped_image(cx, cy);
      pfill->fill_rect(rectangle, ::color::color(1, 2, 3, 255));
      pbytes->fill_rect_bytes(rectangle, 1, 2, 3);
      pboard->checkerboard_rect(rectangle, 1, 2, 3);
      const int x0 = std::max(rectangle.left, 0);
      const int y0 = std::max(rectangle.top, 0);
      for (int y = 0; y < cy; y++)
      {
         for (int x = 0; x < cx; x++)
         {
            const bool bNormalised = between(rectangle.left, rectangle.right, x, true) && between(rectangle.top, rectangle.bottom, y, true);
            const bool bAsGiven = between(rectangle.left, rectangle.right, x, false) && between(rectangle.top, rectangle.bottom, y, false);
            const bool bCell = bAsGiven && (x - x0 + y - y0) % 2 == 0;
            const auto strWhere = ::testing::Message() << "(" << x << ", " << y << ") of " << rectangle.left << ", " << rectangle.top << ", " << rectangle.right << ", " << rectangle.bottom;
            EXPECT_EQ(::pixel_test::at(pfill, x, y), bNormalised ? ::pixel_test::bgra(3, 2, 1, 255) : 0u) << "fill_rect " << strWhere;
            EXPECT_EQ(::pixel_test::at(pbytes, x, y), bAsGiven ? ::pixel_test::bgra(1, 2, 3, 0) : 0u) << "fill_rect_bytes " << strWhere;
            EXPECT_EQ(::pixel_test::at(pboard, x, y), bCell ? ::pixel_test::bgra(1, 2, 3, 255) : 0u) << "checkerboard_rect " << strWhere;
         }
      }
   }
}


TEST(ImageFill, LinesSetTheirStepsInsideTheImageFromAnyDistance)
{
   struct case_t { int x0; int y0; int x1; int y1; points expected; };
   const case_t casea[] =
   {
      // On a tie the minor coordinate steps.
      { 0, 0, 2, 1, { { 0, 0 }, { 1, 1 } } }, { 0, 0, 1, 2, { { 0, 0 }, { 1, 1 } } },
      { 3, 1, 1, 0, { { 3, 1 }, { 2, 0 } } }, { 0, 0, 3, 1, { { 0, 0 }, { 1, 0 }, { 2, 1 } } },
      { -2, 0, 5, 1, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } } }, { 2, -3, 3, 5, { { 2, 0 }, { 3, 1 } } },
      { INT_MIN, 1, INT_MAX, 1, { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } } },
      { INT_MAX, 0, INT_MIN, 0, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } } },
      { 2, INT_MIN, 2, INT_MAX, { { 2, 0 }, { 2, 1 } } }, { 1, INT_MAX, 1, INT_MIN, { { 1, 0 }, { 1, 1 } } },
      { INT_MIN, INT_MIN, INT_MAX, INT_MAX, { { 0, 0 }, { 1, 1 } } }, { 0, 0, INT_MAX, INT_MAX, { { 0, 0 }, { 1, 1 } } },
      // The exact line crosses y = 1/2 between x = −1 and x = 0.
      { INT_MIN, 0, INT_MAX, 1, { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } } },
      { INT_MIN, 0, 2, 1, { { 0, 1 }, { 1, 1 } } }, { 3, 1, INT_MIN, 0, { { 3, 1 }, { 2, 1 }, { 1, 1 }, { 0, 1 } } },
      { INT_MAX, INT_MAX, INT_MAX - 3, INT_MIN, {} }, { INT_MIN, 5, INT_MAX, 6, {} },
   };
   for (const auto & c : casea)
   {
      auto pimage = ::pixel_test::mapped_image(4, 2);
      pimage->line(c.x0, c.y0, c.x1, c.y1, 1, 2, 3);
      auto pblend = ::pixel_test::uniform_image(4, 2, ::pixel_test::bgra(0, 0, 0, 7));
      pblend->blend_line(c.x0, c.y0, c.x1, c.y1, 0, 0, 255, 256);
      points expected = c.expected;
      std::sort(expected.begin(), expected.end(), [](auto & a, auto & b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
      EXPECT_EQ(set_points(pimage), expected) << c.x0 << ", " << c.y0 << " to " << c.x1 << ", " << c.y1;
      EXPECT_EQ(::pixel_test::count_equal(pblend, ::pixel_test::bgra(255, 0, 0, 7)), (int) expected.size()) << "blended " << c.x0 << ", " << c.y0 << " to " << c.x1 << ", " << c.y1;
   }
}


TEST(ImageFill, OutlinesSpotsAndGradientsAtTheCoordinateLimits)
{
   using ::pixel_test::bgra;
   const auto o = bgra(1, 1, 1, 255);
   const auto i = bgra(30, 20, 10, 255);
   const ::color::color colorOutline(1, 1, 1, 255);
   const ::color::color colorA(200, 0, 0, 255);
   const ::color::color colorB(0, 0, 100, 255);
   const std::vector < unsigned int > uaNothing(8, 0u);
   // Pixels of a 4 × 2 image, row by row.
   struct case_t { const char * m_pszName; std::function < void(::image::image *) > m_draw; std::vector < unsigned int > m_uaExpected; };
   const case_t casea[] =
   {
      { "outline to the right limit", [&](auto p) { p->rectangle_outline(1, 0, INT_MAX, 2, colorOutline); }, { 0, o, o, o, 0, o, o, o } },
      { "outline to the bottom limit", [&](auto p) { p->rectangle_outline(0, 1, 2, INT_MAX, colorOutline); }, { 0, 0, 0, 0, o, o, 0, 0 } },
      { "outline from the left limit", [&](auto p) { p->rectangle_outline(INT_MIN, 0, -1, 2, colorOutline); }, uaNothing },
      { "thick outline at the limit", [&](auto p) { p->rectangle_outline(INT_MAX, INT_MAX, 4, 4, colorOutline, 3); }, uaNothing },
      { "spot at the right limit", [](auto p) { p->radial_spot(255, 10, 20, 30, INT_MAX, 0, 2); }, uaNothing },
      { "spot at the left limit", [](auto p) { p->radial_spot(255, 10, 20, 30, INT_MIN, 0, INT_MAX); }, uaNothing },
      { "spot of the largest radius", [](auto p) { p->radial_spot(255, 10, 20, 30, 1, 1, INT_MAX); }, { i, i, i, i, i, i, i, i } },
      { "radial gradient at the right limit", [](auto p) { p->radial_gradient(255, 10, 20, 30, 255, 1, 1, 1, INT_MAX, 1, 5); }, uaNothing },
      { "radial gradient at the left limit", [](auto p) { p->radial_gradient(255, 10, 20, 30, 255, 1, 1, 1, INT_MIN, 1, INT_MAX); }, uaNothing },
      { "radial gradient of the largest radius", [](auto p) { p->radial_gradient(255, 10, 20, 30, 255, 1, 1, 1, 1, 1, INT_MAX); }, { i, i, i, i, i, i, i, i } },
      // Row 0 lies a hair before the second colour's row.
      { "vertical gradient over all rows", [&](auto p) { p->vertical_gradient(colorA, colorB, INT_MIN, INT_MAX); },
         { bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(100, 0, 0, 255), bgra(100, 0, 0, 255), bgra(100, 0, 0, 255), bgra(100, 0, 0, 255) } },
      { "horizontal gradient over all columns", [&](auto p) { p->horizontal_gradient(colorA, colorB, INT_MAX, INT_MIN); },
         { bgra(0, 0, 199, 255), bgra(0, 0, 199, 255), bgra(0, 0, 199, 255), bgra(0, 0, 200, 255), bgra(0, 0, 199, 255), bgra(0, 0, 199, 255), bgra(0, 0, 199, 255), bgra(0, 0, 200, 255) } },
      { "linear gradient across the whole range", [&](auto p) { p->linear_gradient(colorA, colorB, { INT_MIN, 0 }, { INT_MAX, 0 }); },
         { bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(100, 0, 0, 255), bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(99, 0, 0, 255), bgra(100, 0, 0, 255) } },
   };
   for (const auto & c : casea)
   {
      auto pimage = ::pixel_test::mapped_image(4, 2);
      c.m_draw(pimage.get());
      std::vector < unsigned int > ua;
      for (int y = 0; y < 2; y++)
      {
         for (int x = 0; x < 4; x++)
         {
            ua.push_back(::pixel_test::at(pimage, x, y));
         }
      }
      EXPECT_EQ(ua, c.m_uaExpected) << c.m_pszName;
   }
}


TEST(ImageFill, ByteFillsAndBlendedLinesMoveEachByteTowardItsOwnArgument)
{
   using ::pixel_test::bgra;
   auto prectangle = ::pixel_test::uniform_image(2, 1, bgra(0, 0, 0, 9));
   prectangle->unmap();
   prectangle->fill_rect_bytes({ 0, 0, 2, 1 }, 1, 2, 3);
   EXPECT_TRUE(prectangle->m_bMapped) << "the byte fill maps the image first";
   EXPECT_EQ(::pixel_test::count_equal(prectangle, bgra(1, 2, 3, 9)), 2) << "p, q, r into bytes 0, 1, 2; the alpha stays";
   prectangle->fill_rgb(4, 5, 6);
   EXPECT_EQ(::pixel_test::count_equal(prectangle, bgra(6, 5, 4, 9)), 2) << "p, q, r into bytes 2, 1, 0; the alpha stays";
   prectangle->fill_rgb(::color::color(7, 8, 10, 255));
   EXPECT_EQ(::pixel_test::count_equal(prectangle, bgra(10, 8, 7, 9)), 2) << "the colour's red, green, blue";
   // A view of no columns over a wider buffer has no bytes to fill.
   auto pview = ::pixel_test::uniform_image(3, 1, 5u);
   pview->m_size = { 0, 1 };
   pview->fill_byte(9);
   pview->m_size = { 3, 1 };
   EXPECT_EQ(::pixel_test::count_equal(pview, 5u), 3);
   // blend_line takes r, q, p: byte k + ((weight × (target − byte k)) >> 8), kept to 8 bits.
   struct case_t { unsigned int m_uPixel; int m_iR; int m_iQ; int m_iP; int m_iWeight; unsigned int m_uExpected; };
   const case_t casea[] = {
      { bgra(200, 100, 50, 9), 10, 250, 0, 128, bgra(100, 175, 30, 9) },
      { bgra(5, 5, 5, 9), 4, 6, 4, 1, bgra(4, 5, 4, 9) },
      { bgra(0, 0, 0, 9), 0, 0, 255, 512, bgra(254, 0, 0, 9) },
      { bgra(7, 8, 9, 10), 200, 200, 200, 0, bgra(7, 8, 9, 10) },
   };
   for (const auto & c : casea)
   {
      auto pimage = ::pixel_test::uniform_image(3, 1, c.m_uPixel);
      pimage->blend_line(0, 0, 2, 0, c.m_iR, c.m_iQ, c.m_iP, c.m_iWeight);
      EXPECT_EQ(::pixel_test::at(pimage, 0, 0), c.m_uExpected) << c.m_iWeight;
      EXPECT_EQ(::pixel_test::at(pimage, 1, 0), c.m_uExpected) << c.m_iWeight;
      EXPECT_EQ(::pixel_test::at(pimage, 2, 0), c.m_uPixel) << "the end point stays; weight " << c.m_iWeight;
   }
}


TEST(ImageFill, RadialGradientsBlendInnerToOuterWithinTheirBox)
{
   using ::pixel_test::bgra;
   const auto uUntouched = bgra(1, 1, 1, 1);
   const auto uInner = bgra(0, 100, 200, 255);
   const auto uOuter = bgra(250, 50, 0, 255);
   // One step from the centre of radius 2: level 127, so bytes (inner × 128 + outer × 127) / 255.
   const auto uHalf = bgra(124, 75, 100, 255);
   auto pimage = ::pixel_test::uniform_image(5, 5, uUntouched);
   pimage->radial_gradient(255, 200, 100, 0, 255, 0, 50, 250, 2, 2, 2);
   struct case_t { int x; int y; unsigned int m_uExpected; };
   const case_t casea[] = {
      { 2, 2, uInner }, { 1, 2, uHalf }, { 3, 2, uHalf }, { 2, 1, uHalf }, { 0, 2, uOuter }, { 2, 0, uOuter },
      { 0, 0, uOuter }, { 3, 3, bgra(176, 64, 58, 255) }, { 4, 2, uUntouched }, { 2, 4, uUntouched }, { 4, 4, uUntouched },
   };
   for (const auto & c : casea)
   {
      EXPECT_EQ(::pixel_test::at(pimage, c.x, c.y), c.m_uExpected) << c.x << ", " << c.y;
   }
}


TEST(ImageFill, GradientsRunAlongTheirDirectionFromEitherEnd)
{
   using ::pixel_test::bgra;
   const ::color::color colorA(200, 0, 0, 255);
   const ::color::color colorB(0, 0, 100, 255);
   for (bool bHorizontal : { true, false })
   {
      auto make = [&]() { return bHorizontal ? ::pixel_test::mapped_image(12, 2) : ::pixel_test::mapped_image(2, 12); };
      auto gradient = [&](::image::image * p, const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo)
      {
         bHorizontal ? p->horizontal_gradient(color1, color2, iFrom, iTo) : p->vertical_gradient(color1, color2, iFrom, iTo);
      };
      // Pixel i along the gradient, in line 0 or 1 across it.
      auto along = [&](::image::image * p, int i, int iAcross) { return bHorizontal ? ::pixel_test::at(p, i, iAcross) : ::pixel_test::at(p, iAcross, i); };
      auto pimage1 = make();
      auto pimage2 = make();
      gradient(pimage1, colorA, colorB, 10, 2);
      gradient(pimage2, colorB, colorA, 2, 10);
      for (int i = 0; i < 12; i++)
      {
         EXPECT_EQ(along(pimage1, i, 0), along(pimage2, i, 0)) << bHorizontal << " at " << i;
         EXPECT_EQ(along(pimage1, i, 1), along(pimage1, i, 0)) << "every line across gets the value; " << bHorizontal << " at " << i;
      }
      EXPECT_EQ(along(pimage2, 0, 0), bgra(100, 0, 0, 255)) << bHorizontal;
      EXPECT_EQ(along(pimage2, 6, 0), bgra(50, 0, 100, 255)) << "halfway from 2 to 10; " << bHorizontal;
      EXPECT_EQ(along(pimage2, 9, 1), bgra(12, 0, 175, 255)) << bHorizontal;
      EXPECT_EQ(along(pimage2, 10, 0), bgra(0, 0, 200, 255)) << bHorizontal;
      EXPECT_EQ(along(pimage2, 11, 0), bgra(0, 0, 200, 255)) << bHorizontal;
      auto pstep = make();
      gradient(pstep, colorA, colorB, 5, 5);
      EXPECT_EQ(along(pstep, 4, 0), bgra(0, 0, 200, 255)) << "a gradient from a line to itself steps there; " << bHorizontal;
      EXPECT_EQ(along(pstep, 5, 0), bgra(100, 0, 0, 255)) << bHorizontal;
      auto pwhole = bHorizontal ? ::pixel_test::mapped_image(3, 1) : ::pixel_test::mapped_image(1, 3);
      bHorizontal ? pwhole->horizontal_gradient(colorA, colorB) : pwhole->vertical_gradient(colorA, colorB);
      EXPECT_EQ(along(pwhole, 0, 0), bgra(0, 0, 200, 255)) << "the whole length; " << bHorizontal;
      EXPECT_EQ(along(pwhole, 1, 0), bgra(50, 0, 100, 255)) << bHorizontal;
      EXPECT_EQ(along(pwhole, 2, 0), bgra(100, 0, 0, 255)) << bHorizontal;
   }
}
