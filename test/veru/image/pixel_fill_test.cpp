#include "veru/image/pixel_fill.h"

#include <gtest/gtest.h>

#include <vector>


// Every count around the sixteen- and four-pixel steps, from every start within sixteen bytes:
// each pixel of the run written, none before or after it.
TEST(PixelFill, EveryCountFromEveryStartWritesTheRunAndNothingAroundIt)
{
   constexpr unsigned int SENTINEL = 0x5A5A5A5Au;
   constexpr unsigned int PIXEL = 0xFF102030u;
   for (int iStart = 0; iStart < 4; iStart++)
   {
      for (int iCount = 0; iCount <= 41; iCount++)
      {
         std::vector < unsigned int > ua(iStart + iCount + 8, SENTINEL);
         ::image_pixel::fill_pixels(ua.data() + iStart, iCount, PIXEL);
         for (int i = 0; i < (int) ua.size(); i++)
         {
            const bool bInRun = i >= iStart && i < iStart + iCount;
            ASSERT_EQ(ua[i], bInRun ? PIXEL : SENTINEL) << "start " << iStart << ", count " << iCount << ", pixel " << i;
         }
      }
   }
}


TEST(PixelFill, ANegativeCountWritesNothing)
{
   unsigned int u = 7;
   ::image_pixel::fill_pixels(&u, -5, 9);
   EXPECT_EQ(u, 7u);
}


// Every count around the four-pixel step from every start, over sources whose alpha is zero,
// one, half or full in turn: the target keeps its pixel exactly where the source's alpha is
// zero, and nothing outside the run changes.
TEST(PixelFill, OpaqueCopyWritesEverySourcePixelWithAlphaAndKeepsTheTargetElsewhere)
{
   constexpr unsigned int SENTINEL = 0x5A5A5A5Au;
   const unsigned int uaSource[] = { 0x00FFFFFFu, 0x01000000u, 0x80102030u, 0xFF405060u, 0x00000000u, 0xFF000000u, 0x00FF0000u };
   for (int iStart = 0; iStart < 4; iStart++)
   {
      for (int iCount = 0; iCount <= 21; iCount++)
      {
         std::vector < unsigned int > uaTarget(iStart + iCount + 8);
         std::vector < unsigned int > uaFrom(uaTarget.size(), 0xFF0000FFu);
         for (int i = 0; i < (int) uaTarget.size(); i++)
         {
            uaTarget[i] = SENTINEL + (unsigned int) i;
            uaFrom[i] = uaSource[(i * 5 + iCount) % 7];
         }
         ::image_pixel::copy_opaque_pixels(uaTarget.data() + iStart, uaFrom.data() + iStart, iCount);
         for (int i = 0; i < (int) uaTarget.size(); i++)
         {
            const bool bWritten = i >= iStart && i < iStart + iCount && (uaFrom[i] >> 24) != 0;
            ASSERT_EQ(uaTarget[i], bWritten ? uaFrom[i] : SENTINEL + (unsigned int) i) << "start " << iStart << ", count " << iCount << ", pixel " << i;
         }
      }
   }
}
