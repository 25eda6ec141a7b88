#include "veru/image/pixel_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>


namespace
{


   // Premultiplied source-over worked out channel by channel in double precision; a clear
   // source leaves the target even where it carries colour.
   unsigned int expected_blend(unsigned int uTarget, unsigned int uSource, unsigned int uOpacity)
   {
      unsigned int uaScaled[4];
      for (int c = 0; c < 4; c++)
      {
         uaScaled[c] = (unsigned int) std::lround(((uSource >> (c * 8)) & 0xff) * (double) uOpacity / 255.0);
      }
      if (uaScaled[3] == 0)
      {
         return uTarget;
      }
      unsigned int uResult = 0;
      for (int c = 0; c < 4; c++)
      {
         const double dTarget = ((uTarget >> (c * 8)) & 0xff) * (255.0 - uaScaled[3]) / 255.0;
         const unsigned int u = uaScaled[c] + (unsigned int) std::lround(dTarget);
         uResult |= (u > 255 ? 255 : u) << (c * 8);
      }
      return uResult;
   }


} // namespace


// Every count around the four-pixel step from every start, at full, half and low opacity, over
// sources that are clear, nearly clear, translucent and opaque and targets of every kind: each
// pixel of the run is the rounded source-over, and nothing outside the run changes.
TEST(PixelBlend, EveryPixelOfTheRunIsTheRoundedSourceOverAndNothingAroundItChanges)
{
   constexpr unsigned int SENTINEL = 0x5A5A5A5Au;
   const unsigned int uaSource[] = { 0x00000000u, 0x01010101u, 0x80402010u, 0xFF405060u, 0x7F7F7F7Fu, 0xFFFFFFFFu, 0x00402010u, 0xC0C00000u };
   const unsigned int uaTarget[] = { 0xFF204080u, 0x00000000u, 0x80808080u, 0xFFFFFFFFu, 0x40102030u };
   for (unsigned int uOpacity : { 255u, 128u, 3u, 254u, 0u })
   {
      for (int iStart = 0; iStart < 4; iStart++)
      {
         for (int iCount = 0; iCount <= 21; iCount++)
         {
            std::vector < unsigned int > uaTo(iStart + iCount + 8);
            std::vector < unsigned int > uaFrom(uaTo.size());
            for (int i = 0; i < (int) uaTo.size(); i++)
            {
               uaTo[i] = i >= iStart && i < iStart + iCount ? uaTarget[(i * 3 + iCount) % 5] : SENTINEL;
               uaFrom[i] = uaSource[(i * 5 + iCount) % 8];
            }
            auto uaBefore = uaTo;
            ::image_pixel::blend_pixels(uaTo.data() + iStart, uaFrom.data() + iStart, iCount, uOpacity);
            for (int i = 0; i < (int) uaTo.size(); i++)
            {
               const bool bInRun = i >= iStart && i < iStart + iCount;
               ASSERT_EQ(uaTo[i], bInRun ? expected_blend(uaBefore[i], uaFrom[i], uOpacity) : SENTINEL)
                  << "opacity " << uOpacity << ", start " << iStart << ", count " << iCount << ", pixel " << i;
            }
         }
      }
   }
}


// Four opaque pixels take the quick copy; one translucent pixel among them does not.
TEST(PixelBlend, OpaqueRunsReplaceAndATranslucentPixelAmongThemBlends)
{
   std::vector < unsigned int > uaTo(8, 0xFF0000FFu);
   std::vector < unsigned int > uaFrom(8, 0xFF00FF00u);
   uaFrom[6] = 0x80800000u;
   ::image_pixel::blend_pixels(uaTo.data(), uaFrom.data(), 8, 255);
   for (int i = 0; i < 8; i++)
   {
      EXPECT_EQ(uaTo[i], i == 6 ? 0xFF80007Fu : 0xFF00FF00u) << i;
   }
}
