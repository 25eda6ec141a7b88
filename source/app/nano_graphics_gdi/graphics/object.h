#pragma once


#include "veru/nano/graphics/object.h"

#include <windows.h>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         // The GDI handle of a pen, brush or font, made anew by update while the object is modified.
         class object :
            virtual public ::nano::graphics::object
         {
         public:


            HGDIOBJ m_hgdiobj = nullptr;


            object();
            ~object() override;


            void * get_os_data() override;
            void update(::nano::graphics::device * pdevice) override;


         protected:


            // A failure answers null and drawing goes on with what the context has selected.
            virtual HGDIOBJ create_gdi_object(::nano::graphics::device * pdevice) = 0;

            void delete_gdi_object();


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
