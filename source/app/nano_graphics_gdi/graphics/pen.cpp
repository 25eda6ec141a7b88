#include "nano_graphics_gdi/graphics/pen.h"

#include "nano_graphics_gdi/graphics/gdi_conversion.h"


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         pen::pen()
         {

            m_pobjectImplementation = this;

         }


         pen::~pen() = default;


         HGDIOBJ pen::create_gdi_object(::nano::graphics::device * pdevice)
         {

            return ::CreatePen(PS_SOLID, m_iWidth, gdi_color(m_color));

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
