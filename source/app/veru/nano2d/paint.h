#pragma once


#include "veru/color/color.h"


namespace nano2d
{


   // A colour as the vector context's 32-bit word: alpha in the most significant byte.
   constexpr ::color::color argb(unsigned int u)
   {

      return { (unsigned char) (u >> 16), (unsigned char) (u >> 8), (unsigned char) u, (unsigned char) (u >> 24) };

   }


   constexpr unsigned int argb_of(const ::color::color & color)
   {

      return ((unsigned int) color.m_uchAlpha << 24) | ((unsigned int) color.m_uchRed << 16) | ((unsigned int) color.m_uchGreen << 8) | color.m_uchBlue;

   }


   // A fill or stroke description. Colour paints carry their colours here; gradients and
   // image patterns carry only the handle of the paint the drawing context registered.
   struct paint
   {

      float transform[6] = {};
      float extent[2] = {};
      float radius = 0.f;
      float feather = 0.f;
      ::color::color inner_color{ 0, 0, 0, 0 };
      ::color::color outer_color{ 0, 0, 0, 0 };
      int image = 0;

      static paint from_color(const ::color::color & color)
      {

         paint p;
         p.transform[0] = 1.f;
         p.transform[3] = 1.f;
         p.feather = 1.f;
         p.inner_color = color;
         p.outer_color = color;
         return p;

      }

      static paint from_handle(int iHandle)
      {

         paint p;
         p.image = iHandle;
         return p;

      }

   };


   // One character's place as text_glyph_positions reports it.
   struct glyph_position
   {

      const char * str = nullptr;
      float x = 0.f;
      float min_x = 0.f;
      float max_x = 0.f;

   };


} // namespace nano2d
