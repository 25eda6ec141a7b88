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
