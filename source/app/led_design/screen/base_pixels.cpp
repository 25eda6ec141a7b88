#include "led_design/screen/base_pixels.h"

#include "veru/image/image.h"

#include <algorithm>


bool base_pixels::holds(const std::string & strKey, const ::image::image * pimage) const
{

   return !m_uaPixel.empty() && m_strKey == strKey && m_iWidth == pimage->m_size.cx && m_iHeight == pimage->m_size.cy;

}


void base_pixels::keep(const std::string & strKey, ::image::image * pimage)
{

   pimage->map();

   m_strKey = strKey;

   m_iWidth = pimage->m_size.cx;

   m_iHeight = pimage->m_size.cy;

   const size_t iCount = (size_t) m_iWidth * m_iHeight;

   // A new size is taken row by row: a vector sized first would fill 133 MB of an 8K
   // screen with zeros only to copy over them, on the first draw of every opened design.
   if (m_uaPixel.size() != iCount)
   {

      m_uaPixel.clear();

      m_uaPixel.reserve(iCount);

      for (int y = 0; y < m_iHeight; y++)
      {

         m_uaPixel.insert(m_uaPixel.end(), pimage->pixel_address(0, y), pimage->pixel_address(0, y) + m_iWidth);

      }

      return;

   }

   for (int y = 0; y < m_iHeight; y++)
   {

      std::copy_n(pimage->pixel_address(0, y), m_iWidth, m_uaPixel.data() + (size_t) y * m_iWidth);

   }

}


void base_pixels::restore(::image::image * pimage) const
{

   pimage->map();

   for (int y = 0; y < m_iHeight; y++)
   {

      std::copy_n(m_uaPixel.data() + (size_t) y * m_iWidth, m_iWidth, pimage->pixel_address(0, y));

   }

}
