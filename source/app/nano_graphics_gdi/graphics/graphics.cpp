#include "nano_graphics_gdi/graphics/graphics.h"

#include <gdiplus.h>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         graphics::graphics()
         {

            Gdiplus::GdiplusStartupInput input;

            Gdiplus::GdiplusStartup(&m_ulptrGdiplusToken, &input, nullptr);

         }


         graphics::~graphics()
         {

            Gdiplus::GdiplusShutdown(m_ulptrGdiplusToken);

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
