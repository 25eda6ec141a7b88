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
