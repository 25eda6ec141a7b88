#pragma once


#include "nano_graphics_gdi/graphics/object.h"
#include "veru/nano/graphics/pen.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         class pen :
            virtual public ::nano::graphics::pen,
            virtual public ::windows::nano::graphics::object
         {
         public:


            pen();
            ~pen() override;


         protected:


            HGDIOBJ create_gdi_object(::nano::graphics::device * pdevice) override;


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
