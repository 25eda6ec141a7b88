#include "led_design/screen/centre_marks_stamp.h"

#include "veru/image/image.h"

#include <algorithm>


bool centre_marks_stamp::holds(const ::centre_marks_key & key) const
{

   return m_bCaptured && m_key == key;

}


void centre_marks_stamp::capture(const ::centre_marks_key & key, ::image::image * pimage)
{

   m_key = key;

   m_bCaptured = true;

   m_bWholePixels = true;

   m_runa.clear();

   pimage->map();

   for (int y = 0; y < pimage->m_size.cy; y++)
   {

      const unsigned int * p = pimage->pixel_address(0, y);

      for (int x = 0; x < pimage->m_size.cx;)
      {

         const unsigned int uPixel = p[x];

         if (uPixel == 0)
         {

            x++;

            continue;

         }

         if ((uPixel >> 24) != 255)
         {

            m_bWholePixels = false;

            m_runa.clear();

            return;

         }

         int xEnd = x + 1;

         while (xEnd < pimage->m_size.cx && p[xEnd] == uPixel)
         {

            xEnd++;

         }

         m_runa.push_back({ y, x, xEnd, uPixel });

         x = xEnd;

      }

   }

   // A back-end that left the pixels alone keeps nothing to write back.
   m_bWholePixels = !m_runa.empty();

}


void centre_marks_stamp::stamp(::image::image * pimage) const
{

   pimage->map();

   for (const auto & run : m_runa)
   {

      if (run.y >= pimage->m_size.cy || run.xEnd > pimage->m_size.cx)
      {

         continue;

      }

      std::fill(pimage->pixel_address(run.xBegin, run.y), pimage->pixel_address(run.xBegin, run.y) + (run.xEnd - run.xBegin), run.uPixel);

   }

}
