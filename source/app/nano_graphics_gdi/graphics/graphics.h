#pragma once


#include "veru/nano/graphics/graphics.h"

#include <windows.h>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         // Keeps GDI+ started while it lives; a failed start leaves a zero token and icons draw nothing.
         class graphics :
            virtual public ::nano::graphics::graphics
         {
         public:


            ULONG_PTR m_ulptrGdiplusToken = 0;


            graphics();
            ~graphics() override;


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
