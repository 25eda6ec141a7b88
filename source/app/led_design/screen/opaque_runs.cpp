#include "led_design/screen/opaque_runs.h"

#include "veru/image/image.h"


bool collect_opaque_runs(::image::image * pimage, std::vector < opaque_run > & runa, bool bInsideBorder)
{

   runa.clear();

   pimage->map();

   const int cx = pimage->m_size.cx;

   const int cy = pimage->m_size.cy;

   for (int y = 0; y < cy; y++)
   {

      const unsigned int * p = pimage->pixel_address(0, y);

      for (int x = 0; x < cx;)
      {

         // Clear stretches are passed four pixels at a time: drawn pixels are few on a raster
         // as large as 8K.
         while (x + 4 <= cx && (p[x] | p[x + 1] | p[x + 2] | p[x + 3]) == 0)
         {

            x += 4;

         }

         if (x >= cx)
         {

            break;

         }

         const unsigned int uPixel = p[x];

         if (uPixel == 0)
         {

            x++;

            continue;

         }

         if ((uPixel >> 24) != 255 || (bInsideBorder && (x == 0 || y == 0 || y == cy - 1)))
         {

            runa.clear();

            return false;

         }

         int xEnd = x + 1;

         while (xEnd < cx && p[xEnd] == uPixel)
         {

            xEnd++;

         }

         if (bInsideBorder && xEnd == cx)
         {

            runa.clear();

            return false;

         }

         runa.push_back({ y, x, xEnd, uPixel });

         x = xEnd;

      }

   }

   return true;

}
