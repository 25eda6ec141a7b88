#include "pixel_test_support.h"

#include <gtest/gtest.h>

#include <cmath>


namespace
{


   constexpr double c_dPi = 3.141592653589793;


   ::pointer < ::image::image > numbered(int cx, int cy)
   {
      auto pimage = ::pixel_test::mapped_image(cx, cy);
      for (int y = 0; y < cy; y++)
      {
         for (int x = 0; x < cx; x++)
         {
            *pimage->pixel_address(x, y) = (unsigned int) (y * 100 + x + 1);
         }
      }
      return pimage;
   }


} // namespace


TEST(ImageRotation, QuarterTurnsOfTwoPixels)
{
   struct case_t { double dAngle; ::size_type < int > size; unsigned int first; unsigned int second; };
   const case_t cases[] =
   {
      { c_dPi / 2.0, { 1, 2 }, 1, 2 },
      { c_dPi, { 2, 1 }, 2, 1 },
      { 4.71238898038469, { 1, 2 }, 2, 1 },
   };
   for (const auto & c : cases)
   {
      auto psource = numbered(2, 1);
      auto pimage = ::pixel_test::mapped_image(1, 1);
      pimage->rotate_from(psource, c.dAngle, 1.0);
      ASSERT_EQ(pimage->m_size, c.size) << c.dAngle;
      EXPECT_EQ(::pixel_test::at(pimage, 0, 0), c.first) << c.dAngle;
      EXPECT_EQ(::pixel_test::at(pimage, c.size.cx - 1, c.size.cy - 1), c.second) << c.dAngle;
   }
   auto psource = numbered(3, 2);
   auto ptransposed = ::pixel_test::mapped_image(1, 1);
   ptransposed->transpose_from(psource);
   ASSERT_EQ(ptransposed->m_size, (::size_type < int >{ 2, 3 }));
   for (int y = 0; y < 3; y++)
   {
      for (int x = 0; x < 2; x++)
      {
         EXPECT_EQ(::pixel_test::at(ptransposed, x, y), ::pixel_test::at(psource, y, x)) << x << "," << y;
      }
   }
}


TEST(ImageRotation, AnyAngleSizesAndAScaleThatEnlarges)
{
   auto psource = numbered(10, 10);
   auto pimage = ::pixel_test::mapped_image(1, 1);
   pimage->rotate_from(psource, c_dPi / 4.0, 1.0);
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 14, 14 }));

   auto pscaled = ::pixel_test::mapped_image(1, 1);
   auto pblocks = numbered(4, 4);
   pscaled->rotate_from(pblocks, 0.1, 2.0);
   ASSERT_GE(pscaled->m_size.cx, 8);
   // Content is enlarged, not folded: the centre samples the source centre.
   int cx = pscaled->m_size.cx;
   int cy = pscaled->m_size.cy;
   EXPECT_EQ(::pixel_test::at(pscaled, cx / 2, cy / 2), ::pixel_test::at(pblocks, 2, 2));
   EXPECT_EQ(::pixel_test::at(pscaled, cx / 2 + 2, cy / 2), ::pixel_test::at(pblocks, 2, 2)) << "two pixels out at scale 2 are one source pixel out";
   EXPECT_EQ(::pixel_test::at(pscaled, cx / 2 + 3, cy / 2), ::pixel_test::at(pblocks, 3, 2));
}


TEST(ImageRotation, OrientationTurnsOnceAndOneOrZeroChangeNothing)
{
   auto pimage = numbered(3, 2);
   pimage->m_iOrientation = 1;
   pimage->apply_stored_orientation();
   pimage->m_iOrientation = 0;
   pimage->apply_orientation();
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 3, 2 }));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 1u);
   pimage->m_iOrientation = 6;
   pimage->apply_stored_orientation();
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 2, 3 }));
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 101u) << "clockwise: the bottom-left corner comes to the top-left";
   EXPECT_EQ(::pixel_test::at(pimage, 1, 0), 1u);
   EXPECT_EQ(pimage->m_iOrientation, 1);
   pimage->apply_stored_orientation();
   EXPECT_EQ(pimage->m_size, (::size_type < int >{ 2, 3 })) << "a second call does not turn again";
}


TEST(ImageRotation, Rotate034AtAngleZeroCopiesOddAndEvenSizes)
{
   for (int n : { 3, 4 })
   {
      auto psource = numbered(n, n + 1);
      auto pimage = ::pixel_test::mapped_image(n, n + 1);
      pimage->Rotate034(psource, 0.0, 1.0);
      for (int y = 0; y <= n; y++)
      {
         for (int x = 0; x < n; x++)
         {
            EXPECT_EQ(::pixel_test::at(pimage, x, y), ::pixel_test::at(psource, x, y)) << n << ": " << x << "," << y;
         }
      }
      pimage->Rotate034(psource, 0.0, 2.0);
      EXPECT_EQ(::pixel_test::at(pimage, n - 1, n), 0xff000000u) << "outside the source: opaque black";
   }
}


TEST(ImageRotation, MirrorsAndFlips)
{
   auto pimage = numbered(3, 3);
   pimage->mirror_horizontally();
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 3u);
   pimage->flip_vertically();
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 203u);
   pimage->anti_transpose();
   EXPECT_EQ(::pixel_test::at(pimage, 0, 0), 1u);
}


// Past the tiles the turns are copied in: every pixel of an odd-sized picture lands where the
// turn puts it.
// Turned sizes of several tiles each way: ending a few pixels past a block of four, and
// ending on one with rows of whole sixteen bytes (written past the cache).
TEST(ImageRotation, QuarterTurnsFlipsAndTransposesOfAPictureLargerThanATile)
{
   struct case_t
   {
      const char * pszName;
      void (*turn)(::image::image * pimage, ::image::image * psource);
      bool bSwapped;
      // The source pixel of the result's (x, y) for a W x H source.
      ::point_type < int > (*source_of)(int x, int y, int W, int H);
   };
   const case_t cases[] =
   {
      { "quarter turn", [](::image::image * p, ::image::image * s) { p->rotate_from(s, c_dPi / 2.0, 1.0); }, true, [](int x, int y, int, int H) { return ::point_type < int >{ y, H - 1 - x }; } },
      { "half turn", [](::image::image * p, ::image::image * s) { p->rotate_from(s, c_dPi, 1.0); }, false, [](int x, int y, int W, int H) { return ::point_type < int >{ W - 1 - x, H - 1 - y }; } },
      { "three quarters", [](::image::image * p, ::image::image * s) { p->rotate_from(s, 3.0 * c_dPi / 2.0, 1.0); }, true, [](int x, int y, int W, int) { return ::point_type < int >{ W - 1 - y, x }; } },
      { "transpose", [](::image::image * p, ::image::image * s) { p->transpose_from(s); }, true, [](int x, int y, int, int) { return ::point_type < int >{ y, x }; } },
      { "flip", [](::image::image * p, ::image::image * s) { p->flip_vertically_from(s); }, false, [](int x, int y, int, int H) { return ::point_type < int >{ x, H - 1 - y }; } },
      { "anti-transpose", [](::image::image * p, ::image::image * s) { p->anti_transpose_from(s); }, true, [](int x, int y, int W, int H) { return ::point_type < int >{ W - 1 - y, H - 1 - x }; } },
      { "transpose in place", [](::image::image * p, ::image::image * s) { p->create(s->m_size, s->m_pimage32, s->m_iScan, 1); p->transpose(); }, true, [](int x, int y, int, int) { return ::point_type < int >{ y, x }; } },
      { "flip by a copy", [](::image::image * p, ::image::image * s) { p->create(s->m_size, s->m_pimage32, s->m_iScan, 1); p->flip_vertically_by_copy(); }, false, [](int x, int y, int, int H) { return ::point_type < int >{ x, H - 1 - y }; } },
   };
   for (const auto size0 : { ::size_type < int >{ 537, 263 }, ::size_type < int >{ 536, 260 } })
   {
      const int W = size0.cx;
      const int H = size0.cy;
      auto psource = ::pixel_test::mapped_image(W, H);
      for (int y = 0; y < H; y++)
      {
         for (int x = 0; x < W; x++)
         {
            *psource->pixel_address(x, y) = (unsigned int) (y * 1000 + x + 1);
         }
      }
      for (const auto & c : cases)
      {
         auto pimage = ::pixel_test::mapped_image(1, 1);
         c.turn(pimage, psource);
         const ::size_type < int > size = c.bSwapped ? ::size_type < int >{ H, W } : ::size_type < int >{ W, H };
         ASSERT_EQ(pimage->m_size, size) << c.pszName << ", " << W << " x " << H;
         int iWrong = 0;
         for (int y = 0; y < size.cy; y++)
         {
            for (int x = 0; x < size.cx; x++)
            {
               const auto point = c.source_of(x, y, W, H);
               iWrong += ::pixel_test::at(pimage, x, y) != ::pixel_test::at(psource, point.x, point.y);
            }
         }
         EXPECT_EQ(iWrong, 0) << c.pszName << ", " << W << " x " << H;
      }
   }
}
