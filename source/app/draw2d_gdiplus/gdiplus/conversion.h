#pragma once


#include "veru/color/color.h"


namespace draw2d_gdiplus
{


   // GDI+ takes straight (not premultiplied) alpha << 24 | red << 16 | green << 8 | blue.
   constexpr unsigned int argb(const ::color::color & color)
   {

      return ((unsigned int) color.m_uchAlpha << 24) | ((unsigned int) color.m_uchRed << 16)
         | ((unsigned int) color.m_uchGreen << 8) | (unsigned int) color.m_uchBlue;

   }


   constexpr ::color::color color_from_argb(unsigned int uArgb)
   {

      return ::color::color((unsigned char) (uArgb >> 16), (unsigned char) (uArgb >> 8), (unsigned char) uArgb, (unsigned char) (uArgb >> 24));

   }


} // namespace draw2d_gdiplus
