#include "nano_graphics_gdi/graphics/brush.h"

#include "nano_graphics_gdi/graphics/gdi_conversion.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         brush::brush()
         {

            m_pobjectImplementation = this;

         }


         brush::~brush() = default;


         HGDIOBJ brush::create_gdi_object(::nano::graphics::device * pdevice)
         {

            return ::CreateSolidBrush(gdi_color(m_color));

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
