#include "veru/image/straight_pixels.h"
#include "veru/image/image.h"

#include <algorithm>


namespace image
{


   void straight_row(unsigned int * pTarget, const unsigned int * pSource, int iCount)
   {

      for (int x = 0; x < iCount; x++)
      {

         unsigned int u = pSource[x];

         unsigned int a = u >> 24;

         if (a == 255 || a == 0)
         {

            pTarget[x] = a == 0 ? 0 : u;

            continue;

         }

         unsigned int uStraight = a << 24;

         for (int iShift = 0; iShift < 24; iShift += 8)
         {

            unsigned int c = (u >> iShift) & 0xff;

            uStraight |= std::min(255u, (c * 255u + a / 2) / a) << iShift;

         }

         pTarget[x] = uStraight;

      }

   }


   const unsigned int * straight_row_of(const unsigned int * pRow, int iCount, unsigned int * pScratch)
   {

      if (!has_translucent_pixel(pRow, iCount))
      {

         return pRow;

      }

      straight_row(pScratch, pRow, iCount);

      return pScratch;

   }


   // Branch-free on whole words, so that the compiler vectorises it.
   void red_first_row(unsigned int * pTarget, const unsigned int * pSource, int iCount)
   {

      for (int x = 0; x < iCount; x++)
      {

         unsigned int u = pSource[x];

         pTarget[x] = (u & 0xFF00FF00u) | ((u >> 16) & 0xFFu) | ((u & 0xFFu) << 16);

      }

   }


   void straight_red_first_row(unsigned int * pTarget, const unsigned int * pSource, int iCount)
   {

      if (!has_translucent_pixel(pSource, iCount))
      {

         red_first_row(pTarget, pSource, iCount);

         return;

      }

      straight_row(pTarget, pSource, iCount);

      red_first_row(pTarget, pTarget, iCount);

   }


   // All pixels ANDed together: a branch-free loop the compiler vectorises.
   bool has_translucent_pixel(const unsigned int * pRow, int iCount)
   {

      unsigned int uAll = 0xFF000000u;

      for (int x = 0; x < iCount; x++)
      {

         uAll &= pRow[x];

      }

      return (uAll >> 24) != 255;

   }


   bool has_translucent_pixel(::image::image * pimage)
   {

      pimage->map();

      for (int y = 0; y < pimage->m_size.cy; y++)
      {

         if (has_translucent_pixel(pimage->pixel_address(0, y), pimage->m_size.cx))
         {

            return true;

         }

      }

      return false;

   }


} // namespace image
