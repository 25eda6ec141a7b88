#include "led_design/document/export_format.h"
#include "veru/image/image_options.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(ExportFormat, FilterExtensionsNameTheSaveFormatExactly)
{

   struct format_case
   {
      const char * m_pszExtension;
      bool m_bKnown;
      int m_iFormat;
      int m_iQuality;
   };

   const format_case casea[] =
   {
      { "", true, 1, -1 },
      { "png", true, 1, -1 },
      { "tga", true, 5, -1 },
      { "bmp", true, 2, -1 },
      { "jpg", true, 4, 90 },
      { "jpeg", false, 0, 0 },
      { "JPG", false, 0, 0 },
      { "psd", false, 0, 0 },
   };

   for (auto & formatcase : casea)
   {

      ::image::save_options saveoptions;

      saveoptions.format = 0;

      saveoptions.quality = 0;

      EXPECT_EQ(export_save_options(::string(formatcase.m_pszExtension), saveoptions), formatcase.m_bKnown) << formatcase.m_pszExtension;

      if (formatcase.m_bKnown)
      {

         EXPECT_EQ(saveoptions.format, formatcase.m_iFormat) << formatcase.m_pszExtension;

         EXPECT_EQ(saveoptions.quality, formatcase.m_iQuality) << formatcase.m_pszExtension;

         EXPECT_EQ(saveoptions.dpi, -1) << formatcase.m_pszExtension;

      }

   }

}
