#include "veru/image/pixel_coverage.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // GDI+'s blend of an opaque colour over an opaque pixel by a coverage byte, one byte at a time.
   unsigned int gdiplus_blend(unsigned int uColor, unsigned int uBelow, unsigned int m)
   {
      unsigned int u = 0;
      for (int iShift = 0; iShift < 32; iShift += 8)
      {
         const unsigned int c = (uColor >> iShift) & 0xffu;
         const unsigned int b = (uBelow >> iShift) & 0xffu;
         u |= ((c * m + b * (255u - m)) / 255u) << iShift;
      }
      return u;
   }


   unsigned int below_pixel(int i)
   {
      return 0xFF000000u | (unsigned int) (i * 2654435761u >> 8);
   }


   unsigned char coverage_byte(int i)
   {
      // Runs of nothing covered among the covered bytes, as a text's edges have.
      return (i % 7 == 3 || i % 11 < 4) ? 0 : (unsigned char) (i * 97 + 13);
   }


} // namespace


// Every coverage over every byte below, for colours at and around the ends and the middle:
// the division by 255 is exact at each.
TEST(PixelCoverage, EveryCoverageOverEveryByteGivesGdiplusBlend)
{
   const unsigned int uaChannel[] = { 0, 1, 2, 0x33, 127, 128, 129, 0xC0, 253, 254, 255 };
   std::vector < unsigned int > ua(256 * 256);
   std::vector < unsigned char > ucha(256 * 256);
   for (unsigned int c : uaChannel)
   {
      const unsigned int uColor = 0xFF000000u | c << 16 | (255u - c) << 8 | c;
      for (int i = 0; i < 256 * 256; i++)
      {
         ua[i] = 0xFF000000u | (unsigned int) (i >> 8) * 0x010101u;
         ucha[i] = (unsigned char) i;
      }
      ::image_pixel::blend_coverage(ua.data(), ucha.data(), (long long) ua.size(), uColor);
      for (int i = 0; i < 256 * 256; i++)
      {
         const unsigned int uBelow = 0xFF000000u | (unsigned int) (i >> 8) * 0x010101u;
         ASSERT_EQ(ua[i], gdiplus_blend(uColor, uBelow, (unsigned int) (i & 0xff))) << "colour " << std::hex << uColor << ", below " << uBelow << ", coverage " << (i & 0xff);
      }
   }
}


// Every count around the four-pixel step, from every start within sixteen bytes: the run
// blended, nothing before or after it written.
TEST(PixelCoverage, EveryCountFromEveryStartBlendsTheRunAndNothingAroundIt)
{
   constexpr unsigned int SENTINEL = 0x5A5A5A5Au;
   constexpr unsigned int COLOUR = 0xFFE0A010u;
   for (int iStart = 0; iStart < 4; iStart++)
   {
      for (int iCount = 0; iCount <= 41; iCount++)
      {
         std::vector < unsigned int > ua(iStart + iCount + 8, SENTINEL);
         std::vector < unsigned char > ucha(ua.size(), 200);
         for (int i = 0; i < iCount; i++)
         {
            ua[iStart + i] = below_pixel(i);
            ucha[iStart + i] = coverage_byte(i);
         }
         ::image_pixel::blend_coverage(ua.data() + iStart, ucha.data() + iStart, iCount, COLOUR);
         for (int i = 0; i < (int) ua.size(); i++)
         {
            const bool bInRun = i >= iStart && i < iStart + iCount;
            const unsigned int uExpected = bInRun ? gdiplus_blend(COLOUR, below_pixel(i - iStart), coverage_byte(i - iStart)) : SENTINEL;
            ASSERT_EQ(ua[i], uExpected) << "start " << iStart << ", count " << iCount << ", pixel " << i;
         }
      }
   }
}


// One pixel that is not opaque, at every place of runs around the four-pixel step: the run is
// refused only when that pixel is covered; pixels outside the run are never looked at.
TEST(PixelCoverage, ARunIsOpaqueUnlessACoveredPixelIsNot)
{
   for (unsigned int uAlpha : { 0u, 0x7Fu, 0xFEu })
   {
      for (int iCount = 1; iCount <= 13; iCount++)
      {
         for (int iAt = 0; iAt < iCount; iAt++)
         {
            for (bool bCovered : { false, true })
            {
               // A translucent, covered pixel on each side of the run.
               std::vector < unsigned int > ua(iCount + 2, 0xFF406080u);
               std::vector < unsigned char > ucha(iCount + 2, 90);
               ua.front() = ua.back() = 0x10406080u;
               ua[1 + iAt] = uAlpha << 24 | 0x406080u;
               ucha[1 + iAt] = bCovered ? 1 : 0;
               EXPECT_EQ(::image_pixel::covered_pixels_opaque(ua.data() + 1, ucha.data() + 1, iCount), !bCovered)
                  << "alpha " << uAlpha << ", count " << iCount << ", at " << iAt << (bCovered ? ", covered" : "");
            }
         }
      }
   }
   const unsigned int u = 0;
   const unsigned char uch = 255;
   EXPECT_TRUE(::image_pixel::covered_pixels_opaque(&u, &uch, 0)) << "an empty run";
   EXPECT_TRUE(::image_pixel::covered_pixels_opaque(&u, &uch, -3)) << "a negative count";
}


// Runs of opaque and clear pixels in turn, at every length around the four-pixel step: an
// opaque colour is blended over the opaque ones as over opaque pixels and laid premultiplied
// by the coverage, rounded, over the clear ones; a covered translucent pixel refuses the run.
TEST(PixelCoverage, ClearPixelsTakeTheColourPremultipliedByTheCoverage)
{
   const unsigned int COLOUR = 0xFF40A0F7u;
   for (int iCount = 1; iCount <= 13; iCount++)
   {
      std::vector < unsigned int > ua;
      std::vector < unsigned char > ucha;
      for (int i = 0; i < iCount; i++)
      {
         ua.push_back(i % 3 == 1 ? below_pixel(i) : 0u);
         ucha.push_back(coverage_byte(i + iCount));
      }
      EXPECT_TRUE(::image_pixel::covered_pixels_opaque_or_clear(ua.data(), ucha.data(), iCount)) << "count " << iCount;
      auto uaBlended = ua;
      ::image_pixel::blend_coverage_over_opaque_or_clear(uaBlended.data(), ucha.data(), iCount, COLOUR);
      for (int i = 0; i < iCount; i++)
      {
         unsigned int uExpected = ua[i];
         if (ucha[i] != 0 && ua[i] == 0)
         {
            uExpected = 0;
            for (int iShift = 0; iShift < 32; iShift += 8)
            {
               uExpected |= ((((COLOUR >> iShift) & 0xffu) * ucha[i] + 127u) / 255u) << iShift;
            }
         }
         else if (ucha[i] != 0)
         {
            uExpected = gdiplus_blend(COLOUR, ua[i], ucha[i]);
         }
         EXPECT_EQ(uaBlended[i], uExpected) << "count " << iCount << ", at " << i;
      }
      for (int iAt = 0; iAt < iCount; iAt++)
      {
         auto uaTranslucent = ua;
         uaTranslucent[iAt] = 0x80203040u;
         EXPECT_EQ(::image_pixel::covered_pixels_opaque_or_clear(uaTranslucent.data(), ucha.data(), iCount), ucha[iAt] == 0) << "count " << iCount << ", translucent at " << iAt;
      }
   }
}
