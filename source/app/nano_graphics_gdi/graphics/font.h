#pragma once


#include "nano_graphics_gdi/graphics/object.h"
#include "veru/nano/graphics/font.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         class font :
            virtual public ::nano::graphics::font,
            virtual public ::windows::nano::graphics::object
         {
         public:


            font();
            ~font() override;


         protected:


            HGDIOBJ create_gdi_object(::nano::graphics::device * pdevice) override;


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
