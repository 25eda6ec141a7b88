#pragma once


#include "veru/nano/graphics/icon.h"


namespace Gdiplus { class Image; }


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         // Decoded and drawn through GDI+, which the graphics department keeps started.
         class icon :
            virtual public ::nano::graphics::icon
         {
         public:


            // Null until a load; a load of bytes that are no picture leaves a wrapper without an image.
            Gdiplus::Image * m_pimage = nullptr;


            icon();
            ~icon() override;


            using ::nano::graphics::icon::load;

            void load(const void * p, memsize iSize) override;


         protected:


            void delete_image();


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
