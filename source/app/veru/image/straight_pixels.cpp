#include "veru/image/straight_pixels.h"
#include "veru/image/image.h"

#include <algorithm>


namespace image
{


   std::vector < unsigned int > straight_pixels(::image::image * pimage, bool bRedFirst)
   {

      pimage->map();

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      std::vector < unsigned int > pixels((size_t) w * h);

      for (int y = 0; y < h; y++)
      {

         auto pSource = (const unsigned char *) pimage->pixel_address(0, y);

         auto pTarget = (unsigned char *) (pixels.data() + (size_t) y * w);

         for (int x = 0; x < w; x++, pSource += 4, pTarget += 4)
         {

            unsigned int a = pSource[3];

            for (int i = 0; i < 3; i++)
            {

               unsigned int c = pSource[bRedFirst ? 2 - i : i];

               pTarget[i] = a == 255 ? (unsigned char) c : a == 0 ? 0 : (unsigned char) std::min(255u, (c * 255u + a / 2) / a);

            }

            pTarget[3] = (unsigned char) a;

         }

      }

      return pixels;

   }


   bool has_translucent_pixel(::image::image * pimage)
   {

      pimage->map();

      for (int y = 0; y < pimage->m_size.cy; y++)
      {

         auto p = pimage->pixel_address(0, y);

         if (std::any_of(p, p + pimage->m_size.cx, [](unsigned int u) { return (u >> 24) != 255; }))
         {

            return true;

         }

      }

      return false;

   }


} // namespace image
