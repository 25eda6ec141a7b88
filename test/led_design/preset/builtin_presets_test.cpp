#include "led_design/format/layers_text.h"
#include "led_design/preset/builtin_presets.h"
#include "led_design/screen/boxes_layer.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <string>


TEST(BuiltinPresets, NinePitchesLoadAsScreenLayers)
{

   auto str = builtin_presets_text();

   std::string strText(str.c_str(), (size_t) str.length());

   for (auto psz : { "\n1 604\n", "\n1 602\n", "\n1 601\n" })
   {

      EXPECT_NE(strText.find(psz), std::string::npos) << psz;

   }

   EXPECT_EQ(strText.rfind("VESTREL_LED_PRESETS v2 8\n1 604\nundefined:boxes\n", 0), 0u);

   // The reader skips the second colour and the size font size: the text itself carries them.
   const char * pszaRun[] =
   {
      "Height:192\nWidth:192\n", "LabelFontSize:40\nScreenSizeFontSize:0\nundefined:1\nName:P 2.6mm\nundefined:200\nBoxColors_1:581845\nBoxColors_2:900C3F\n",
      "Height:168\nWidth:168\n", "LabelFontSize:40\nScreenSizeFontSize:0\nundefined:1\nName:P 2.9mm\nundefined:200\nBoxColors_1:B54000\nBoxColors_2:00DF00\n",
      "Height:128\nWidth:128\n", "LabelFontSize:40\nScreenSizeFontSize:0\nundefined:1\nName:P 3.9mm\nundefined:200\nBoxColors_1:2E4053\nBoxColors_2:2980B9\n",
      "Height:104\nWidth:104\n", "LabelFontSize:40\nScreenSizeFontSize:0\nundefined:1\nName:P 4.8mm\nundefined:200\nBoxColors_1:A1A100\nBoxColors_2:DFDF00\n",
      "Height:84\nWidth:84\n", "LabelFontSize:40\nScreenSizeFontSize:0\nundefined:1\nName:P 5.9mm\nundefined:200\nBoxColors_1:E74C3C\nBoxColors_2:E74C3C\n",
      "Height:64\nWidth:64\n", "LabelFontSize:40\nScreenSizeFontSize:1\nundefined:1\nName:P 7.9mm\nundefined:200\nBoxColors_1:BA4A00\nBoxColors_2:00DF00\n",
      "Height:56\nWidth:56\n", "LabelFontSize:10\nScreenSizeFontSize:1\nundefined:1\nName:P 8.9mm\nundefined:200\nBoxColors_1:003700\nBoxColors_2:00DF00\n",
      "Height:48\nWidth:48\n", "LabelFontSize:30\nScreenSizeFontSize:0\nundefined:1\nName:P 10 mm\nundefined:200\nBoxColors_1:9C3297\nBoxColors_2:003700\n",
      "Height:80\nWidth:80\n", "LabelFontSize:10\nScreenSizeFontSize:1\nundefined:1\nName:P 6.25\nundefined:200\nBoxColors_1:00B601\nBoxColors_2:DF4A00\n",
   };

   size_t iAt = 0;

   for (auto psz : pszaRun)
   {

      iAt = strText.find(psz, iAt);

      ASSERT_NE(iAt, std::string::npos) << psz;

   }

   led_design_test::design design;

   ::size_i32 size{ -1, -1 };

   testing::internal::CaptureStdout();

   auto layera = create_layers_from_string(design.m_pproject, size, str, PRESETS_HEADER_PATTERN);

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

   const char * pszaName[] = { "P 2.6mm", "P 2.9mm", "P 3.9mm", "P 4.8mm", "P 5.9mm", "P 7.9mm", "P 8.9mm", "P 10 mm", "P 6.25" };

   const int iaPixels[] = { 192, 168, 128, 104, 84, 64, 56, 48, 80 };

   const int iaLabelFontSize[] = { 40, 40, 40, 40, 40, 40, 10, 30, 10 };

   ASSERT_EQ(layera.get_count(), 9);

   EXPECT_EQ(size, (::size_i32{ -1, -1 }));

   for (int i = 0; i < 9; i++)
   {

      ::pointer < ::boxes_layer > pscreen = layera[i];

      ASSERT_TRUE(pscreen) << i;

      EXPECT_STREQ(pscreen->m_strName.c_str(), pszaName[i]);

      EXPECT_EQ(pscreen->m_iOffsetX, 0);

      EXPECT_EQ(pscreen->m_iOffsetY, 0);

      EXPECT_EQ(pscreen->m_iBoxWidth, iaPixels[i]);

      EXPECT_EQ(pscreen->m_iColumns, 5);

      EXPECT_EQ(pscreen->m_iRows, 3);

      EXPECT_EQ(pscreen->get_pixel_width(), 5 * iaPixels[i]);

      EXPECT_EQ(pscreen->m_iLabelFontSize.m_iValue, iaLabelFontSize[i]) << i;

   }

   ::pointer < ::boxes_layer > pfirst = layera[0];

   EXPECT_EQ(pfirst->m_coloraBox[0], (::color::color{ 0x58, 0x18, 0x45, 255 }));

   EXPECT_EQ(pfirst->m_iPowerPhases, 1);

   EXPECT_EQ(pfirst->m_bDrawGrid, 0);

   EXPECT_EQ(pfirst->m_iLabelFontSize.m_iValue, 40);

}
