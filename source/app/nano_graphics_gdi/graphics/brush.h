#pragma once


#include "nano_graphics_gdi/graphics/object.h"
#include "veru/nano/graphics/brush.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         class brush :
            virtual public ::nano::graphics::brush,
            virtual public ::windows::nano::graphics::object
         {
         public:


            brush();
            ~brush() override;


         protected:


            HGDIOBJ create_gdi_object(::nano::graphics::device * pdevice) override;


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
