#include "veru/draw2d/draw2d.h"
#include "veru/color/color.h"
#include "veru/draw2d/disc_masks.h"
#include "veru/image/image.h"
#include "veru/image/image_pixel.h"

#include <algorithm>


namespace draw2d
{


   namespace
   {


      // Whether a cell of the disc around (x, y) meets a source pixel that passes; the disc
      // is clipped to the cx × cy block, so no access leaves it whatever its size.
      template < typename PASSES >
      bool disc_meets(const unsigned char * pmask, int iRadius, int x, int y, int cx, int cy, PASSES && passes)
      {

         const int n = 2 * iRadius + 1;

         int jBegin = std::max(0, iRadius - y);

         int jEnd = std::min(n, cy - y + iRadius);

         int iBegin = std::max(0, iRadius - x);

         int iEnd = std::min(n, cx - x + iRadius);

         for (int j = jBegin; j < jEnd; j++)
         {

            auto pmaskRow = pmask + (long long) j * n;

            for (int i = iBegin; i < iEnd; i++)
            {

               if (pmaskRow[i] && passes(x - iRadius + i, y - iRadius + j))
               {

                  return true;

               }

            }

         }

         return false;

      }


      // A disc as wide as the block's width plus height reaches every pixel of it from every
      // pixel: a larger radius finds the same pixels, with a mask that could not be made.
      int reaching_radius(int iRadius, int cx, int cy)
      {

         return (int) std::min < long long >(iRadius, (long long) cx + cy);

      }


   } // namespace


   ::draw2d::disc_masks & draw2d::disc_masks()
   {

      if (!m_pdiscmasks)
      {

         m_pdiscmasks = std::make_unique < ::draw2d::disc_masks >();

      }

      return *m_pdiscmasks;

   }


   void draw2d::dilate_bright_24(unsigned char * pDst, int iDstStride, int cx, int cy, const unsigned char * pSrc, int iSrcStride, unsigned char uchThreshold, int iRadius)
   {

      if (!pDst || !pSrc || cx <= 0 || cy <= 0 || iRadius < 0)
      {

         return;

      }

      iRadius = reaching_radius(iRadius, cx, cy);

      auto pmask = disc_masks().get(::draw2d::disc_masks::e_kind_bright_24, iRadius);

      int iLimit = 3 * uchThreshold;

      auto bright = [=](int x, int y)
      {

         auto p = pSrc + (long long) y * iSrcStride + x * 3;

         return p[0] + p[1] + p[2] > iLimit;

      };

      for (int y = 0; y < cy; y++)
      {

         auto p = pDst + (long long) y * iDstStride;

         for (int x = 0; x < cx; x++)
         {

            if (disc_meets(pmask->data(), iRadius, x, y, cx, cy, bright))
            {

               p[x * 3] = p[x * 3 + 1] = p[x * 3 + 2] = 0xff;

            }

         }

      }

   }


   bool draw2d::dilate_channel_32(::image::image * pimageDst, ::image::image * pimageSrc, int iChannel, int iRadius, const ::color::color & color)
   {

      if (!pimageDst || !pimageSrc || iChannel < 0 || iChannel > 3 || iRadius < 0)
      {

         return false;

      }

      pimageDst->map();

      pimageSrc->map();

      int a = color.m_uchAlpha;

      auto uPixel = ::image_pixel::place(pimageDst->m_uChannelMap, color.m_uchRed * a / 255, color.m_uchGreen * a / 255, color.m_uchBlue * a / 255, a);

      iRadius = reaching_radius(iRadius, pimageDst->m_size.cx, pimageDst->m_size.cy);

      auto pmask = disc_masks().get(::draw2d::disc_masks::e_kind_channel_32, iRadius);

      if (pimageDst->m_size != pimageSrc->m_size)
      {

         return false;

      }

      if (!pimageDst->m_pimage32 || !pimageSrc->m_pimage32)
      {

         return true;

      }

      int cx = pimageDst->m_size.cx;

      int cy = pimageDst->m_size.cy;

      auto lit = [=](int x, int y) { return ((const unsigned char *) pimageSrc->pixel_address(x, y))[iChannel] != 0; };

      for (int y = 0; y < cy; y++)
      {

         auto p = pimageDst->pixel_address(0, y);

         for (int x = 0; x < cx; x++)
         {

            if (p[x] != 0xffffffffu && disc_meets(pmask->data(), iRadius, x, y, cx, cy, lit))
            {

               p[x] = uPixel;

            }

         }

      }

      return true;

   }


} // namespace draw2d
