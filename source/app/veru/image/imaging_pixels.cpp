#include "veru/image/imaging.h"
#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/memory/block.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace image
{


   namespace
   {


      void throw_unless(bool b)
      {

         if (!b)
         {

            throw ::exception(::error_failed);

         }

      }


      // Both images present and mapped; the pixel addresses are valid from here on.
      void map_pair(::image::image * pimageDestination, ::image::image * pimageSource)
      {

         throw_unless(pimageDestination && pimageSource);

         pimageDestination->map();

         pimageSource->map();

         throw_unless(pimageDestination->m_pimage32 && pimageSource->m_pimage32);

      }


      void check_destination_covers(::image::image * pimageDestination, ::image::image * pimageSource)
      {

         throw_unless(pimageDestination->m_size.cx >= pimageSource->m_size.cx && pimageDestination->m_size.cy >= pimageSource->m_size.cy);

      }


      void check_equal_sizes(::image::image * pimageDestination, ::image::image * pimageSource)
      {

         throw_unless(pimageDestination->m_size == pimageSource->m_size);

      }


      unsigned char * byte_address(::image::image * pimage, int x, int y)
      {

         return (unsigned char *) pimage->pixel_address(x, y);

      }


      // The mosaic's blocks: only whole ones inside the picture, as the sums are of n² pixels.
      template < typename BLOCK >
      void for_each_block(int cx, int cy, int iBlock, BLOCK block)
      {

         throw_unless(iBlock >= 1);

         int iHalf = iBlock / 2;

         for (long long y = 0; y < (long long) cy - 2 * iHalf; y += iBlock)
         {

            for (long long x = 0; x < (long long) cx - 2 * iHalf; x += iBlock)
            {

               block((int) x, (int) y);

            }

         }

      }


      void sum_block(unsigned long long (& sum)[3], const unsigned char * p, int iScan, int x, int y, int iBlock)
      {

         for (int i = 0; i < iBlock; i++)
         {

            auto pRow = p + (long long) (y + i) * iScan + (long long) x * 3;

            for (int j = 0; j < iBlock * 3; j++)
            {

               sum[j % 3] += pRow[j];

            }

         }

      }


      void fill_block(unsigned char * p, int iScan, int x, int y, int iBlock, const unsigned char (& value)[3])
      {

         for (int i = 0; i < iBlock; i++)
         {

            auto pRow = p + (long long) (y + i) * iScan + (long long) x * 3;

            for (int j = 0; j < iBlock * 3; j++)
            {

               pRow[j] = value[j % 3];

            }

         }

      }


      // The k x k window's sum of each of the four bytes, divided by k²; in 64 bits, as a window
      // of more than 2^24 pixels sums past 32.
      void box_mean(unsigned char * pDestination, ::image::image * pimageSource, int x, int y, int iRadius)
      {

         unsigned long long sum[4] = {};

         for (int yWindow = y - iRadius; yWindow <= y + iRadius; yWindow++)
         {

            auto p = byte_address(pimageSource, x - iRadius, yWindow);

            for (int j = 0; j < (2 * iRadius + 1) * 4; j++)
            {

               sum[j % 4] += p[j];

            }

         }

         const unsigned long long uCount = (unsigned long long) (2 * iRadius + 1) * (unsigned long long) (2 * iRadius + 1);

         for (int i = 0; i < 4; i++)
         {

            pDestination[i] = (unsigned char) (sum[i] / uCount);

         }

      }


      void box_blur_interior(::image::image * pimageDestination, ::image::image * pimageSource, int iRadius)
      {

         auto size = pimageSource->m_size;

         for (int y = iRadius; y < size.cy - iRadius; y++)
         {

            for (int x = iRadius; x < size.cx - iRadius; x++)
            {

               box_mean(byte_address(pimageDestination, x, y), pimageSource, x, y, iRadius);

            }

         }

      }


      void write_mean(unsigned char * p, unsigned char uMean, bool bAllFour)
      {

         p[0] = uMean;

         p[1] = uMean;

         p[2] = uMean;

         if (bAllFour)
         {

            p[3] = uMean;

         }

      }


      void clipped_rectangle(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, bool bAllFour, const ::rectangle_type < int > & rectangle)
      {

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            for (int x = rectangle.left; x < rectangle.right; x++)
            {

               write_mean(byte_address(pimageDestination, x, y), imaging::clipped_channel_mean(pimageSource, iChannel, x, y, iRadius), bAllFour);

            }

         }

      }


      // Border strips first (top, left, right, bottom), then the interior with full windows;
      // strips are bounded by the picture when it is smaller than two radii.
      void channel_blur_clipped(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, bool bAllFour)
      {

         throw_unless(iRadius >= 1);

         map_pair(pimageDestination, pimageSource);

         check_equal_sizes(pimageDestination, pimageSource);

         int cx = pimageSource->m_size.cx;

         int cy = pimageSource->m_size.cy;

         int yTopEnd = std::min(iRadius, cy);

         int yBottomStart = std::max(yTopEnd, cy - iRadius);

         int xLeftEnd = std::min(iRadius, cx);

         int xRightStart = std::max(xLeftEnd, cx - iRadius);

         clipped_rectangle(pimageDestination, pimageSource, iChannel, iRadius, bAllFour, { 0, 0, cx, yTopEnd });

         clipped_rectangle(pimageDestination, pimageSource, iChannel, iRadius, bAllFour, { 0, yTopEnd, xLeftEnd, yBottomStart });

         clipped_rectangle(pimageDestination, pimageSource, iChannel, iRadius, bAllFour, { xRightStart, yTopEnd, cx, yBottomStart });

         clipped_rectangle(pimageDestination, pimageSource, iChannel, iRadius, bAllFour, { 0, yBottomStart, cx, cy });

         // The interior's windows lie inside the picture: the clipped mean is the full one.
         clipped_rectangle(pimageDestination, pimageSource, iChannel, iRadius, bAllFour, { xLeftEnd, yTopEnd, xRightStart, yBottomStart });

      }


   } // namespace


   unsigned char imaging::clipped_channel_mean(::image::image * pimageSource, int iChannel, int x, int y, int iRadius)
   {

      auto size = pimageSource->m_size;

      // In 64 bits: a radius near INT_MAX reaches past the int range.
      const int yTop = (int) std::max < long long >(0, (long long) y - iRadius);

      const int yBottom = (int) std::min < long long >(size.cy - 1, (long long) y + iRadius);

      const int xLeft = (int) std::max < long long >(0, (long long) x - iRadius);

      const int xRight = (int) std::min < long long >(size.cx - 1, (long long) x + iRadius);

      // In 64 bits too: a window of more than 2^24 pixels sums past 32.
      unsigned long long uSum = 0;

      for (int yWindow = yTop; yWindow <= yBottom; yWindow++)
      {

         auto p = byte_address(pimageSource, xLeft, yWindow) + iChannel;

         for (int xWindow = xLeft; xWindow <= xRight; xWindow++, p += 4)
         {

            uSum += *p;

         }

      }

      const unsigned long long uCount = (unsigned long long) (yBottom - yTop + 1) * (unsigned long long) (xRight - xLeft + 1);

      return (unsigned char) (uSum / uCount);

   }


   void imaging::pixelate(unsigned char * pDestination, int iDestinationScan, int cx, int cy, const unsigned char * pSource, int iSourceScan, int iBlock)
   {

      unsigned long long uCount = (unsigned long long) iBlock * (unsigned long long) iBlock;

      for_each_block(cx, cy, iBlock, [&](int x, int y)
      {

         unsigned long long sum[3] = {};

         sum_block(sum, pSource, iSourceScan, x, y, iBlock);

         const unsigned char value[3] = { (unsigned char) (sum[0] / uCount), (unsigned char) (sum[1] / uCount), (unsigned char) (sum[2] / uCount) };

         fill_block(pDestination, iDestinationScan, x, y, iBlock, value);

      });

   }


   void imaging::pixelate_blend(unsigned char * pDestination, int iDestinationScan, int cx, int cy, const unsigned char * pSource1, int iSource1Scan, const unsigned char * pSource2, int iSource2Scan, int iBlock, int iOpacity)
   {

      unsigned long long uOpacity = (unsigned long long) iOpacity;

      unsigned long long uDivisor = (unsigned long long) iBlock * (unsigned long long) iBlock * 255;

      for_each_block(cx, cy, iBlock, [&](int x, int y)
      {

         unsigned long long sum1[3] = {};

         unsigned long long sum2[3] = {};

         sum_block(sum1, pSource1, iSource1Scan, x, y, iBlock);

         sum_block(sum2, pSource2, iSource2Scan, x, y, iBlock);

         unsigned char value[3];

         for (int i = 0; i < 3; i++)
         {

            value[i] = (unsigned char) ((uOpacity * sum1[i] + (255 - uOpacity) * sum2[i]) / uDivisor);

         }

         fill_block(pDestination, iDestinationScan, x, y, iBlock, value);

      });

   }


   void imaging::box_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iRadius)
   {

      throw_unless(iRadius >= 0);

      map_pair(pimageDestination, pimageSource);

      check_destination_covers(pimageDestination, pimageSource);

      box_blur_interior(pimageDestination, pimageSource, iRadius);

   }


   void imaging::box_blur_5x5(::image::image * pimageDestination, ::image::image * pimageSource)
   {

      map_pair(pimageDestination, pimageSource);

      if (pimageSource->m_size.cx <= 4 || pimageSource->m_size.cy <= 4)
      {

         return;

      }

      check_destination_covers(pimageDestination, pimageSource);

      box_blur_interior(pimageDestination, pimageSource, 2);

   }


   void imaging::channel_gray_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRows, int iColumns)
   {

      int iMargin = iRows / 2;

      // A wider window would read past the end of the row.
      throw_unless(iRows >= 1 && iColumns >= 1 && iColumns <= 2 * iMargin + 1);

      map_pair(pimageDestination, pimageSource);

      check_equal_sizes(pimageDestination, pimageSource);

      auto size = pimageSource->m_size;

      const unsigned long long uCount = (unsigned long long) iRows * (unsigned long long) iColumns;

      for (int y = iMargin; y < size.cy - iMargin; y++)
      {

         for (int x = iMargin; x < size.cx - iMargin; x++)
         {

            // In 64 bits: a window of more than 2^24 pixels sums past 32.
            unsigned long long uSum = 0;

            for (int i = 0; i < iRows; i++)
            {

               auto p = byte_address(pimageSource, x - iMargin, y - iMargin + i) + iChannel;

               for (int j = 0; j < iColumns; j++, p += 4)
               {

                  uSum += *p;

               }

            }

            auto pDestination = byte_address(pimageDestination, x, y);

            write_mean(pDestination, (unsigned char) (uSum / uCount), false);

            // The alpha of the window's first pixel itself: byte c + 3 would be a byte of the
            // next pixel for any channel but the first.
            pDestination[3] = byte_address(pimageSource, x - iMargin, y - iMargin)[3];

         }

      }

   }


   void imaging::channel_gray_blur_clipped(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius)
   {

      channel_blur_clipped(pimageDestination, pimageSource, iChannel, iRadius, false);

   }


   void imaging::channel_mask_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius)
   {

      channel_blur_clipped(pimageDestination, pimageSource, iChannel, iRadius, true);

   }


   void imaging::check_extent(long long, long long, long long, int cx, int cy)
   {

      throw_unless(cx > 0 && cy > 0);

   }


   bool imaging::fill_frame_from_indices(::image::image * pimageChannelOrder, ::image::image * pimageFrame, const ::rectangle_type < int > & rectangleFrame, const ::block & blockIndices, int iIndexScan, const unsigned int * ppalette, int iPaletteCount, int iTransparent, long long, long long)
   {

      long long cxFrame = (long long) rectangleFrame.right - rectangleFrame.left;

      long long cyFrame = (long long) rectangleFrame.bottom - rectangleFrame.top;

      throw_unless(pimageChannelOrder && pimageFrame && cxFrame >= 0 && cyFrame >= 0);

      throw_unless(iPaletteCount <= 0 || ppalette);

      if (cxFrame > 0 && cyFrame > 0)
      {

         // Every index row of the rectangle lies inside the index bytes.
         throw_unless(iIndexScan >= cxFrame && (long long) blockIndices.size() >= (cyFrame - 1) * iIndexScan + cxFrame);

      }

      pimageFrame->map();

      throw_unless(pimageFrame->m_pimage32 || pimageFrame->m_size.cx <= 0 || pimageFrame->m_size.cy <= 0);

      int cx = (int) std::min < long long >(cxFrame, std::max(0, pimageFrame->m_size.cx));

      int cy = (int) std::min < long long >(cyFrame, std::max(0, pimageFrame->m_size.cy));

      unsigned int uChannelMap = pimageChannelOrder->m_uChannelMap;

      int iRed = uChannelMap & 3;

      int iGreen = (uChannelMap >> 8) & 3;

      int iBlue = (uChannelMap >> 16) & 3;

      int iAlpha = (uChannelMap >> 24) & 3;

      long long iPixelScan = pimageFrame->m_iScan / 4;

      bool bTraced = false;

      for (int i = 0; i < cy; i++)
      {

         auto pIndex = blockIndices.data() + (cyFrame - 1 - i) * iIndexScan;

         auto pRow = (unsigned char *) (pimageFrame->m_pimage32 + i * iPixelScan);

         for (int j = 0; j < cx; j++)
         {

            auto p = pRow + (long long) j * 4;

            int iIndex = pIndex[j];

            if (iIndex >= iPaletteCount || iIndex == iTransparent)
            {

               *(unsigned int *) p = 0;

               continue;

            }

            unsigned int uColor = ppalette[iIndex];

            unsigned int uA = uColor >> 24;

            unsigned int uR = uColor & 0xff;

            unsigned int uG = (uColor >> 8) & 0xff;

            unsigned int uB = (uColor >> 16) & 0xff;

            if (uA != 255)
            {

               if (!bTraced)
               {

                  trace_information() << "test255";

                  bTraced = true;

               }

               // Stored premultiplied, as the image's premultiply does it.
               uR = (uR * uA) >> 8;

               uG = (uG * uA) >> 8;

               uB = (uB * uA) >> 8;

            }

            p[iRed] = (unsigned char) uR;

            p[iGreen] = (unsigned char) uG;

            p[iBlue] = (unsigned char) uB;

            p[iAlpha] = (unsigned char) uA;

         }

      }

      return true;

   }


} // namespace image
