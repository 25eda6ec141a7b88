#include "imaging_wic/wic/wic_pixel_strips.h"
#include "veru/image/image.h"
#include "veru/image/straight_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <windows.h>
#include <wincodec.h>


namespace imaging_wic
{


   namespace
   {


      // Enough rows to keep a strip in the cache, few enough calls to cost nothing.
      constexpr int s_iStripRows = 64;


      // Blue, green, red of each pixel; four pixels go into three words at a time.
      void pack_bgr_row(unsigned char * pTarget, const unsigned int * pSource, int iCount)
      {

         int x = 0;

         for (; x + 4 <= iCount; x += 4, pSource += 4, pTarget += 12)
         {

            unsigned int u0 = pSource[0], u1 = pSource[1], u2 = pSource[2], u3 = pSource[3];

            unsigned int uaWords[3] =
            {
               (u0 & 0xFFFFFFu) | (u1 << 24),
               ((u1 >> 8) & 0xFFFFu) | (u2 << 16),
               ((u2 >> 16) & 0xFFu) | (u3 << 8),
            };

            std::memcpy(pTarget, uaWords, sizeof(uaWords));

         }

         for (; x < iCount; x++, pSource++, pTarget += 3)
         {

            pTarget[0] = (unsigned char) *pSource;

            pTarget[1] = (unsigned char) (*pSource >> 8);

            pTarget[2] = (unsigned char) (*pSource >> 16);

         }

      }


      bool strip_is_opaque(::image::image * pimage, int y, int cRows)
      {

         for (int r = 0; r < cRows; r++)
         {

            if (::image::has_translucent_pixel(pimage->pixel_address(0, y + r), pimage->m_size.cx))
            {

               return false;

            }

         }

         return true;

      }


   } // namespace


   bool write_pixel_strips(IWICBitmapFrameEncode * pframe, ::image::image * pimage, enum_strip_pixels epixels)
   {

      pimage->map();

      const bool bBgr24 = epixels != e_strip_pixels_bgra;

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      UINT cbRow = bBgr24 ? ((UINT) w * 3 + 3) & ~3u : (UINT) w * 4;

      std::vector < unsigned char > strip((size_t) cbRow * s_iStripRows);

      std::vector < unsigned int > rowScratch((size_t) w);

      for (int y = 0; y < h; y += s_iStripRows)
      {

         int cRows = std::min(s_iStripRows, h - y);

         if (!bBgr24 && strip_is_opaque(pimage, y, cRows))
         {

            UINT cbScan = (UINT) pimage->m_iScan;

            if (FAILED(pframe->WritePixels((UINT) cRows, cbScan, cbScan * (UINT) cRows, (BYTE *) pimage->pixel_address(0, y))))
            {

               return false;

            }

            continue;

         }

         for (int r = 0; r < cRows; r++)
         {

            auto pTarget = strip.data() + (size_t) r * cbRow;

            auto pSource = pimage->pixel_address(0, y + r);

            // Over black a premultiplied colour is its own: nothing to divide.
            auto pRow = epixels == e_strip_pixels_bgr_over_black ? pSource : ::image::straight_row_of(pSource, w, bBgr24 ? rowScratch.data() : (unsigned int *) pTarget);

            if (bBgr24)
            {

               pack_bgr_row(pTarget, pRow, w);

            }
            else if (pRow != (const unsigned int *) pTarget)
            {

               std::memcpy(pTarget, pRow, cbRow);

            }

         }

         if (FAILED(pframe->WritePixels((UINT) cRows, cbRow, cbRow * (UINT) cRows, strip.data())))
         {

            return false;

         }

      }

      return true;

   }


} // namespace imaging_wic
