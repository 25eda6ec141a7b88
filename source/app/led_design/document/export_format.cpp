#include "led_design/document/export_format.h"

#include "veru/image/image_options.h"
#include "veru/string/string.h"


bool export_save_options(const ::scoped_string & scopedstrExtension, ::image::save_options & saveoptions)
{

   struct format_of_extension
   {
      const char * m_pszExtension;
      int m_iFormat;
      int m_iQuality;
   };

   static const format_of_extension s_formata[] =
   {
      { "", e_image_format_png, -1 },
      { "png", e_image_format_png, -1 },
      { "tga", e_image_format_tga, -1 },
      { "bmp", e_image_format_bmp, -1 },
      { "jpg", e_image_format_jpeg, 90 },
   };

   for (auto & format : s_formata)
   {

      if (::string::equals_c_string(scopedstrExtension, format.m_pszExtension))
      {

         saveoptions.format = format.m_iFormat;

         saveoptions.quality = format.m_iQuality;

         saveoptions.dpi = -1;

         return true;

      }

   }

   return false;

}
