#pragma once


#include "veru/image/image.h"

#include <initializer_list>


namespace pixel_test
{


   // Bytes 0 … 3 of a pixel as one value: blue, green, red, alpha under the standard map.
   constexpr unsigned int bgra(int b, int g, int r, int a)
   {
      return (unsigned int) (b & 0xff) | (unsigned int) (g & 0xff) << 8 | (unsigned int) (r & 0xff) << 16 | (unsigned int) (a & 0xff) << 24;
   }


   inline int byte_of(unsigned int u, int i)
   {
      return (int) ((u >> (i * 8)) & 0xff);
   }


   // A plain mapped image, filled row by row from the list (the rest stays 0).
   inline ::pointer < ::image::image > mapped_image(int cx, int cy, std::initializer_list < unsigned int > pixels = {})
   {
      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
      pimage->create({ cx, cy });
      pimage->map();
      int i = 0;
      for (auto u : pixels)
      {
         *pimage->pixel_address(i % cx, i / cx) = u;
         i++;
      }
      return pimage;
   }


   inline unsigned int at(::image::image * pimage, int x, int y)
   {
      return *pimage->pixel_address(x, y);
   }


   // Every pixel set to the value.
   inline ::pointer < ::image::image > uniform_image(int cx, int cy, unsigned int u)
   {
      auto pimage = mapped_image(cx, cy);
      pimage->clear(u);
      return pimage;
   }


   inline int count_equal(::image::image * pimage, unsigned int u)
   {
      int c = 0;
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            c += at(pimage, x, y) == u;
         }
      }
      return c;
   }


} // namespace pixel_test
