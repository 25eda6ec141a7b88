#include "led_design/screen/centre_marks_stamp.h"

#include "veru/image/image.h"

#include <algorithm>


bool centre_marks_stamp::holds(const ::centre_marks_key & key) const
{

   return m_bCaptured && m_key == key;

}


bool centre_marks_stamp::recolour(const ::centre_marks_key & key)
{

   if (holds(key))
   {

      return true;

   }

   auto keyShape = key;

   keyShape.uColor = m_key.uColor;

   if (!m_bCaptured || !m_bWholePixels || !(keyShape == m_key) || (key.uColor >> 24) != 255)
   {

      return false;

   }

   // The runs hold the colour as drawn: where a back-end wrote it otherwise, it is drawn anew.
   for (const auto & run : m_runa)
   {

      if (run.uPixel != m_key.uColor)
      {

         return false;

      }

   }

   for (auto & run : m_runa)
   {

      run.uPixel = key.uColor;

   }

   m_key = key;

   return true;

}


void centre_marks_stamp::capture(const ::centre_marks_key & key, ::image::image * pimage)
{

   m_key = key;

   m_bCaptured = true;

   // A back-end that left the pixels alone keeps nothing to write back.
   m_bWholePixels = collect_opaque_runs(pimage, m_runa, false) && !m_runa.empty();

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


void centre_marks_stamp::erase(::image::image * pimage) const
{

   if (!m_bWholePixels)
   {

      pimage->clear(0);

      return;

   }

   pimage->map();

   for (const auto & run : m_runa)
   {

      std::fill(pimage->pixel_address(run.xBegin, run.y), pimage->pixel_address(run.xBegin, run.y) + (run.xEnd - run.xBegin), 0u);

   }

}
