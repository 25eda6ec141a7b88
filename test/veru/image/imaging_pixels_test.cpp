#include "../exception/thrown_test_support.h"
#include "../trace/trace_test_support.h"
#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/image_array.h"
#include "veru/image/imaging.h"
#include "veru/memory/block.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>


namespace
{


   // A 24-bit buffer of three bytes per pixel, no row padding.
   class rgb24
   {
   public:

      int m_cx;
      int m_cy;
      std::vector < unsigned char > m_bytes;

      rgb24(int cx, int cy, unsigned char uchFill) : m_cx(cx), m_cy(cy), m_bytes((size_t) cx * cy * 3, uchFill) {}

      int scan() const { return m_cx * 3; }
      unsigned char * data() { return m_bytes.data(); }
      unsigned char at(int x, int y, int i) const { return m_bytes[((size_t) y * m_cx + x) * 3 + i]; }

   };


   rgb24 patterned_rgb24(int cx, int cy, int iSeed)
   {
      rgb24 buffer(cx, cy, 0);
      for (size_t i = 0; i < buffer.m_bytes.size(); i++)
      {
         buffer.m_bytes[i] = (unsigned char) ((i * 7 + (size_t) iSeed * 13) % 101);
      }
      return buffer;
   }


   // The extent of the pixels that differ from the fill: (columns, rows) from the top-left.
   ::size_type < int > changed_extent(const rgb24 & buffer, unsigned char uchFill)
   {
      ::size_type < int > size;
      for (int y = 0; y < buffer.m_cy; y++)
      {
         for (int x = 0; x < buffer.m_cx; x++)
         {
            if (buffer.at(x, y, 0) != uchFill || buffer.at(x, y, 1) != uchFill || buffer.at(x, y, 2) != uchFill)
            {
               size.cx = std::max(size.cx, x + 1);
               size.cy = std::max(size.cy, y + 1);
            }
         }
      }
      return size;
   }


   ::pointer < ::image::image > imaging_test_image(int cx, int cy, unsigned int uPixel)
   {
      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
      pimage->create({ cx, cy });
      pimage->map();
      pimage->clear(uPixel);
      return pimage;
   }


   unsigned int imaging_test_pixel(::image::image * pimage, int x, int y)
   {
      pimage->map();
      return *pimage->pixel_address(x, y);
   }


   void expect_all_pixels(::image::image * pimage, unsigned int uPixel, const char * pszWhat)
   {
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            ASSERT_EQ(imaging_test_pixel(pimage, x, y), uPixel) << pszWhat << " at " << x << ", " << y;
         }
      }
   }


   ::image::imaging & test_imaging()
   {
      // Reachable for the whole run, never released.
      static auto pimaging = new ::image::imaging();
      return *pimaging;
   }


} // namespace


TEST(ImagingPixels, PixelateDoesOnlyWholeBlocksInsideThePicture)
{
   struct case_t { int iBlock; int iExtent; };
   const case_t cases[] = { { 4, 8 }, { 3, 9 }, { 1, 10 }, { 2, 8 } };
   for (const auto & c : cases)
   {
      auto source = patterned_rgb24(10, 10, 1);
      rgb24 destination(10, 10, 0xEE);
      test_imaging().pixelate(destination.data(), destination.scan(), 10, 10, source.data(), source.scan(), c.iBlock);
      EXPECT_EQ(changed_extent(destination, 0xEE), (::size_type < int >{ c.iExtent, c.iExtent })) << "n " << c.iBlock;
   }
   // One block's value is the truncated mean of its n² source pixels.
   auto source = patterned_rgb24(10, 10, 1);
   rgb24 destination(10, 10, 0);
   test_imaging().pixelate(destination.data(), destination.scan(), 10, 10, source.data(), source.scan(), 4);
   for (int xBlock : { 0, 4 })
   {
      for (int i = 0; i < 3; i++)
      {
         unsigned int uSum = 0;
         for (int y = 4; y < 8; y++)
         {
            for (int x = xBlock; x < xBlock + 4; x++)
            {
               uSum += source.at(x, y, i);
            }
         }
         for (int y = 4; y < 8; y++)
         {
            for (int x = xBlock; x < xBlock + 4; x++)
            {
               EXPECT_EQ(destination.at(x, y, i), uSum / 16) << "block at " << xBlock << ", pixel " << x << ", " << y << ", byte " << i;
            }
         }
      }
   }
}


TEST(ImagingPixels, PixelateBlendAtFullAndZeroOpacityIsTheMosaicOfOneSource)
{
   auto source1 = patterned_rgb24(10, 10, 1);
   auto source2 = patterned_rgb24(10, 10, 2);
   struct case_t { int iOpacity; rgb24 * psource; };
   const case_t cases[] = { { 255, &source1 }, { 0, &source2 } };
   for (const auto & c : cases)
   {
      rgb24 blended(10, 10, 0);
      rgb24 single(10, 10, 0);
      test_imaging().pixelate_blend(blended.data(), blended.scan(), 10, 10, source1.data(), source1.scan(), source2.data(), source2.scan(), 3, c.iOpacity);
      test_imaging().pixelate(single.data(), single.scan(), 10, 10, c.psource->data(), c.psource->scan(), 3);
      EXPECT_EQ(blended.m_bytes, single.m_bytes) << "f " << c.iOpacity;
   }
}


TEST(ImagingPixels, MosaicsWithABlockBelowOneThrowBeforeWriting)
{
   auto source = patterned_rgb24(6, 6, 1);
   for (int iBlock : { 0, -1, -4 })
   {
      rgb24 destination(6, 6, 0xEE);
      EXPECT_NE(::thrown_test::thrown_status([&] { test_imaging().pixelate(destination.data(), destination.scan(), 6, 6, source.data(), source.scan(), iBlock); }), 0) << "n " << iBlock;
      EXPECT_NE(::thrown_test::thrown_status([&] { test_imaging().pixelate_blend(destination.data(), destination.scan(), 6, 6, source.data(), source.scan(), source.data(), source.scan(), iBlock, 128); }), 0) << "n " << iBlock;
      EXPECT_EQ(changed_extent(destination, 0xEE), (::size_type < int >{ 0, 0 })) << "n " << iBlock;
   }
}


TEST(ImagingPixels, BoxBlurRadiusZeroCopiesAndAWindowAveragesEachByte)
{
   auto psource = imaging_test_image(5, 4, 0);
   for (int y = 0; y < 4; y++)
   {
      for (int x = 0; x < 5; x++)
      {
         *psource->pixel_address(x, y) = 0x01020304u * (unsigned int) (x + 5 * y + 1);
      }
   }
   auto pcopy = imaging_test_image(5, 4, 0xDEADBEEF);
   test_imaging().box_blur(pcopy, psource, 0);
   for (int y = 0; y < 4; y++)
   {
      for (int x = 0; x < 5; x++)
      {
         EXPECT_EQ(imaging_test_pixel(pcopy, x, y), imaging_test_pixel(psource, x, y)) << x << ", " << y;
      }
   }
   auto pblur = imaging_test_image(6, 6, 0xDEADBEEF);
   test_imaging().box_blur(pblur, psource, 1);
   // Window around (1, 1): indexes 1..3, 6..8, 11..13, mean 7.
   EXPECT_EQ(imaging_test_pixel(pblur, 1, 1), 0x01020304u * 7u);
   EXPECT_EQ(imaging_test_pixel(pblur, 0, 0), 0xDEADBEEFu) << "within the radius of an edge";
   EXPECT_EQ(imaging_test_pixel(pblur, 4, 2), 0xDEADBEEFu) << "within the radius of an edge";
   // A window of 4105 x 4105 white pixels sums past 32 bits; its one interior pixel stays white,
   // and a radius of INT_MAX leaves every pixel alone.
   auto pwhite = imaging_test_image(4105, 4105, 0xFFFFFFFFu);
   auto pwide = imaging_test_image(4105, 4105, 0);
   test_imaging().box_blur(pwide, pwhite, 2052);
   EXPECT_EQ(imaging_test_pixel(pwide, 2052, 2052), 0xFFFFFFFFu);
   EXPECT_EQ(imaging_test_pixel(pwide, 2051, 2052), 0u);
   test_imaging().box_blur(pwide, pwhite, INT_MAX);
   EXPECT_EQ(imaging_test_pixel(pwide, 0, 0), 0u);
}


TEST(ImagingPixels, BoxBlur5x5LeavesSmallPicturesAndEdgesAlone)
{
   auto psource = imaging_test_image(8, 4, 0xFF808080u);
   auto pdestination = imaging_test_image(8, 4, 0x11111111u);
   test_imaging().box_blur_5x5(pdestination, psource);
   expect_all_pixels(pdestination, 0x11111111u, "4 high");
   auto psquare = imaging_test_image(5, 5, 0xFF808080u);
   auto pdestinationSquare = imaging_test_image(5, 5, 0x11111111u);
   test_imaging().box_blur_5x5(pdestinationSquare, psquare);
   EXPECT_EQ(imaging_test_pixel(pdestinationSquare, 2, 2), 0xFF808080u);
   EXPECT_EQ(imaging_test_pixel(pdestinationSquare, 1, 2), 0x11111111u);
}


TEST(ImagingPixels, BadArgumentsThrowBeforeAnyPixelIsWritten)
{
   auto psource = imaging_test_image(6, 6, 0xFF808080u);
   auto psmall = imaging_test_image(5, 6, 0x11111111u);
   auto pshort = imaging_test_image(6, 5, 0x11111111u);
   auto psame = imaging_test_image(6, 6, 0x11111111u);
   auto pempty = ::pointer < ::image::image >::adopt(new ::image::image());
   struct case_t { const char * pszWhat; ::image::image * pimage; std::function < void() > call; };
   const case_t cases[] =
   {
      { "box blur, narrower destination", psmall, [&] { test_imaging().box_blur(psmall, psource, 1); } },
      { "box blur, lower destination", pshort, [&] { test_imaging().box_blur(pshort, psource, 1); } },
      { "box blur, negative radius", psame, [&] { test_imaging().box_blur(psame, psource, -1); } },
      { "box blur, source without pixels", psame, [&] { test_imaging().box_blur(psame, pempty, 1); } },
      { "5x5, narrower destination", psmall, [&] { test_imaging().box_blur_5x5(psmall, psource); } },
      { "5x5, no source", psame, [&] { test_imaging().box_blur_5x5(psame, nullptr); } },
      { "gray, other size", psmall, [&] { test_imaging().channel_gray_blur(psmall, psource, 0, 3, 3); } },
      { "gray, no rows", psame, [&] { test_imaging().channel_gray_blur(psame, psource, 0, 0, 1); } },
      { "gray, window wider than its rows", psame, [&] { test_imaging().channel_gray_blur(psame, psource, 0, 3, 4); } },
      { "clipped gray, other size", pshort, [&] { test_imaging().channel_gray_blur_clipped(pshort, psource, 0, 1); } },
      { "clipped gray, radius 0", psame, [&] { test_imaging().channel_gray_blur_clipped(psame, psource, 0, 0); } },
      { "mask, other size", psmall, [&] { test_imaging().channel_mask_blur(psmall, psource, 3, 1); } },
      { "mask, radius 0", psame, [&] { test_imaging().channel_mask_blur(psame, psource, 3, 0); } },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::thrown_test::thrown_status(c.call), ::error_failed) << c.pszWhat;
      expect_all_pixels(c.pimage, 0x11111111u, c.pszWhat);
   }
}


TEST(ImagingPixels, ClippedGrayAveragesTheWindowInsideThePictureAndKeepsBorderAlpha)
{
   // Channel 1 holds 30 · (3y + x); the other bytes hold something else.
   auto psource = imaging_test_image(3, 3, 0);
   for (int y = 0; y < 3; y++)
   {
      for (int x = 0; x < 3; x++)
      {
         *psource->pixel_address(x, y) = 0xFF0000AAu | ((30u * (unsigned int) (3 * y + x)) << 8);
      }
   }
   auto pdestination = imaging_test_image(3, 3, 0x77000000u);
   test_imaging().channel_gray_blur_clipped(pdestination, psource, 1, 1);
   // Corners average 4 pixels, edge middles 6, the centre 9.
   const unsigned char expected[3][3] = { { 60, 75, 90 }, { 105, 120, 135 }, { 150, 165, 180 } };
   for (int y = 0; y < 3; y++)
   {
      for (int x = 0; x < 3; x++)
      {
         unsigned int v = expected[y][x];
         EXPECT_EQ(imaging_test_pixel(pdestination, x, y), 0x77000000u | v << 16 | v << 8 | v) << x << ", " << y;
      }
   }
   // The strips stay within the picture: a destination over the first three rows of four keeps the last.
   auto ptaller = imaging_test_image(3, 4, 0xABCDEF01u);
   ptaller->m_size = { 3, 3 };
   test_imaging().channel_gray_blur_clipped(ptaller, psource, 1, 1);
   EXPECT_EQ(imaging_test_pixel(ptaller, 1, 1), 0xAB787878u);
   for (int x = 0; x < 3; x++)
   {
      EXPECT_EQ(*(ptaller->m_pimage32 + 3 * ptaller->m_iScan / 4 + x), 0xABCDEF01u) << x;
   }
   // The largest radius clips every window to the whole picture: its mean, 120, everywhere.
   auto pwhole = imaging_test_image(3, 3, 0x77000000u);
   test_imaging().channel_gray_blur_clipped(pwhole, psource, 1, INT_MAX);
   expect_all_pixels(pwhole, 0x77787878u, "radius INT_MAX");
}


TEST(ImagingPixels, MaskBlurOfTheAlphaOfAnOpaquePictureIsWhiteEverywhere)
{
   auto psource = imaging_test_image(5, 4, 0xFF102030u);
   auto pdestination = imaging_test_image(5, 4, 0);
   test_imaging().channel_mask_blur(pdestination, psource, 3, 1);
   expect_all_pixels(pdestination, 0xFFFFFFFFu, "mask of alpha");
   // A radius beyond the picture clips every window to the whole picture.
   auto pwide = imaging_test_image(5, 4, 0);
   test_imaging().channel_mask_blur(pwide, psource, 3, 7);
   expect_all_pixels(pwide, 0xFFFFFFFFu, "mask of alpha, radius 7");
}


TEST(ImagingPixels, GrayBlurWritesTheAlphaOfTheWindowsFirstPixel)
{
   // Green 50 everywhere; blue, the byte after a pixel's alpha, differs from every alpha.
   auto psource = imaging_test_image(4, 4, 0);
   for (int y = 0; y < 4; y++)
   {
      for (int x = 0; x < 4; x++)
      {
         *psource->pixel_address(x, y) = (unsigned int) (200 + x + 4 * y) << 24 | 50u << 8 | (unsigned int) (10 * x + 1);
      }
   }
   auto pdestination = imaging_test_image(4, 4, 0x11111111u);
   test_imaging().channel_gray_blur(pdestination, psource, 1, 3, 3);
   EXPECT_EQ(imaging_test_pixel(pdestination, 1, 1), 200u << 24 | 0x323232u);
   EXPECT_EQ(imaging_test_pixel(pdestination, 2, 2), 205u << 24 | 0x323232u);
   EXPECT_EQ(imaging_test_pixel(pdestination, 0, 1), 0x11111111u) << "edge";
   EXPECT_EQ(imaging_test_pixel(pdestination, 3, 2), 0x11111111u) << "edge";
   // Four rows keep a margin of two: a 4 x 4 picture has no pixel that far from its edges.
   auto pfour = imaging_test_image(4, 4, 0x11111111u);
   test_imaging().channel_gray_blur(pfour, psource, 1, 4, 3);
   expect_all_pixels(pfour, 0x11111111u, "margin of four rows");
}


TEST(ImagingPixels, WindowsOfMoreThanTwoTo24WhitePixelsAverageToWhite)
{
   // 4200² bytes of 255 sum past 2^32.
   auto pwhite = imaging_test_image(4200, 4200, 0xFFFFFFFFu);
   EXPECT_EQ(::image::imaging::clipped_channel_mean(pwhite, 1, 2100, 2100, INT_MAX), 255);
   EXPECT_EQ(::image::imaging::clipped_channel_mean(pwhite, 2, 0, 4199, 4199), 255) << "a corner's window";
   auto pdestination = imaging_test_image(4200, 4200, 0u);
   test_imaging().channel_gray_blur(pdestination, pwhite, 1, 4199, 4199);
   EXPECT_EQ(imaging_test_pixel(pdestination, 2099, 2099), 0xFFFFFFFFu);
   EXPECT_EQ(imaging_test_pixel(pdestination, 2100, 2100), 0xFFFFFFFFu);
   EXPECT_EQ(imaging_test_pixel(pdestination, 2098, 2100), 0u) << "edge";
}


TEST(ImagingPixels, CheckExtentThrowsUnlessBothArePositive)
{
   struct case_t { int cx; int cy; bool bThrows; };
   const case_t cases[] = { { 1, 1, false }, { 0, 5, true }, { 5, 0, true }, { -1, 3, true } };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::thrown_test::thrown_status([&] { test_imaging().check_extent(0, 0, 0, c.cx, c.cy); }) != 0, c.bThrows) << c.cx << " x " << c.cy;
   }
}


TEST(ImagingPixels, FrameFromIndicesFlipsRowsPremultipliesAndClearsTransparent)
{
   trace_test::recording_tracer tracer;
   trace_test::system_tracer_scope scope(&tracer);
   auto pframe = imaging_test_image(3, 2, 0x55555555u);
   // Red opaque, green at alpha 128, a transparent entry; index 3 is beyond the palette.
   const unsigned int palette[3] = { 0xFF0000FFu, 0x8000FF00u, 0xFFFFFFFFu };
   // Bottom row first: the picture's top row is the second stored one.
   const unsigned char indices[] = { 1, 3, 0, 9, 0, 2, 1, 9 };
   bool b = test_imaging().fill_frame_from_indices(pframe, pframe, { 0, 0, 3, 2 }, ::block(indices, sizeof(indices)), 4, palette, 3, 2, 0, 0);
   EXPECT_TRUE(b);
   const unsigned int uRed = 0xFFFF0000u;
   const unsigned int uGreenHalf = 0x80007F00u;
   const unsigned int expected[2][3] = { { uRed, 0, uGreenHalf }, { uGreenHalf, 0, uRed } };
   for (int y = 0; y < 2; y++)
   {
      for (int x = 0; x < 3; x++)
      {
         EXPECT_EQ(imaging_test_pixel(pframe, x, y), expected[y][x]) << x << ", " << y;
      }
   }
   bool bTraced = false;
   for (auto & line : tracer.m_linea)
   {
      bTraced = bTraced || line.m_strText.find("test255") != std::string::npos;
   }
   EXPECT_TRUE(bTraced);
}


TEST(ImagingPixels, FrameFromIndicesChecksTheIndexBytesAndClipsToTheFrame)
{
   const unsigned int palette[1] = { 0xFF0000FFu };
   const unsigned char indices[16] = {};
   auto pframe = imaging_test_image(2, 2, 0x55555555u);
   struct case_t { const char * pszWhat; ::rectangle_type < int > rectangle; memsize iSize; int iScan; };
   const case_t cases[] =
   {
      { "rows beyond the index bytes", { 0, 0, 2, 5 }, 8, 2 },
      { "row shorter than the rectangle", { 0, 0, 3, 2 }, 16, 2 },
      { "inverted rectangle", { 2, 0, 0, 2 }, 16, 4 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::thrown_test::thrown_status([&] { test_imaging().fill_frame_from_indices(pframe, pframe, c.rectangle, ::block(indices, c.iSize), c.iScan, palette, 1, -1, 0, 0); }), ::error_failed) << c.pszWhat;
      expect_all_pixels(pframe, 0x55555555u, c.pszWhat);
   }
   // A rectangle larger than the frame's picture writes only the picture.
   EXPECT_TRUE(test_imaging().fill_frame_from_indices(pframe, pframe, { 0, 0, 4, 4 }, ::block(indices, sizeof(indices)), 4, palette, 1, -1, 0, 0));
   expect_all_pixels(pframe, 0xFFFF0000u, "clipped");
}


TEST(ImagingPixels, TheSystemMakesOneDepartmentWithItsImageArray)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   auto pimaging = psystem->imaging();
   ASSERT_NE(pimaging, nullptr);
   EXPECT_EQ(psystem->imaging(), pimaging);
   ASSERT_TRUE(pimaging->m_pimagearray);
   EXPECT_EQ(pimaging->m_pimagearray->m_imagea.size(), 0);
   // A region without area throws before any graphics is used.
   EXPECT_EQ(::thrown_test::thrown_status([&] { pimaging->channel_mask_blur_graphics(nullptr, {}, { 0.0, 4.0 }, nullptr, {}, 3, 1); }), ::error_failed);
}
