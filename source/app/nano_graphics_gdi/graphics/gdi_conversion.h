#pragma once


#include "veru/color/color.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"

#include <windows.h>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         // The alpha byte is dropped: nothing here is drawn translucent.
         COLORREF gdi_color(const ::color::color & color);

         // DrawTextW's format; option bits without a DrawTextW meaning are ignored.
         UINT draw_text_format(const ::enum_align & ealign, const ::enum_draw_text & edrawtext);


      } // namespace graphics


   } // namespace nano


} // namespace windows
