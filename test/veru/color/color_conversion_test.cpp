#include "veru/color/color_conversion.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

   std::string color_text_of(const ::color::color & color)
   {
      return "(" + std::to_string(color.m_uchRed) + "," + std::to_string(color.m_uchGreen) + "," + std::to_string(color.m_uchBlue) + "," + std::to_string(color.m_uchAlpha) + ")";
   }

}

TEST(ColorConversion, MinimumAndMaximumChannel)
{
   ::color::color color(51, 255, 0, 7);
   EXPECT_DOUBLE_EQ(::color::minimum_channel(color), 0.0);
   EXPECT_DOUBLE_EQ(::color::maximum_channel(color), 1.0);
   EXPECT_DOUBLE_EQ(::color::minimum_channel(::color::color(51, 102, 204)), 0.2);
}

TEST(ColorConversion, ToHls)
{
   struct case_t { ::color::color color; double dHue; double dLightness; double dSaturation; };
   const case_t cases[] = {
      { { 255, 0, 0 }, 0.0, 0.5, 1.0 },
      { { 0, 255, 0 }, 1.0 / 3.0, 0.5, 1.0 },
      { { 0, 0, 255 }, 2.0 / 3.0, 0.5, 1.0 },
      { { 255, 0, 255 }, 5.0 / 6.0, 0.5, 1.0 },
      { { 128, 128, 128 }, 0.0, 128.0 / 255.0, 0.0 },
      { { 0, 0, 0 }, 0.0, 0.0, 0.0 },
      { { 255, 255, 255 }, 0.0, 1.0, 0.0 },
      { { 255, 128, 128 }, 0.0, (255.0 + 128.0) / 510.0, (127.0 / 255.0) / (2.0 - 1.0 - 128.0 / 255.0) },
   };
   for (const auto & c : cases)
   {
      ::color::hls hls = ::color::to_hls(c.color);
      EXPECT_NEAR(hls.m_dHue, c.dHue, 1e-12) << color_text_of(c.color);
      EXPECT_NEAR(hls.m_dLightness, c.dLightness, 1e-12) << color_text_of(c.color);
      EXPECT_NEAR(hls.m_dSaturation, c.dSaturation, 1e-12) << color_text_of(c.color);
   }
}

TEST(ColorConversion, FromHlsKeepsAlpha)
{
   struct case_t { double dHue; double dLightness; double dSaturation; ::color::color expected; };
   const case_t cases[] = {
      { 0.0, 0.5, 1.0, { 255, 0, 0, 9 } },
      { 1.0 / 3.0, 0.5, 1.0, { 0, 255, 0, 9 } },
      { 2.0 / 3.0, 0.5, 1.0, { 0, 0, 255, 9 } },
      // Hue 0.25: red weight 0.5, so red computes to 127.5 and becomes 127.
      { 0.25, 0.5, 1.0, { 127, 255, 0, 9 } },
      { 1.25, 0.5, 1.0, { 127, 255, 0, 9 } },
      { -0.75, 0.5, 1.0, { 127, 255, 0, 9 } },
      { 0.0, 1.0, 1.0, { 255, 255, 255, 9 } },
      { 0.0, 0.0, 1.0, { 0, 0, 0, 9 } },
      { 0.5, 2.0, -1.0, { 255, 255, 255, 9 } },
      // 0.5 * 255 = 127.5 rounds toward zero.
      { 0.0, 0.5, 0.0, { 127, 127, 127, 9 } },
      // No number at all counts as 0: black, never a cast of NaN.
      { std::nan(""), std::nan(""), std::nan(""), { 0, 0, 0, 9 } },
      { HUGE_VAL, 0.5, 1.0, { 255, 0, 0, 9 } },
   };
   for (const auto & c : cases)
   {
      ::color::color color(1, 2, 3, 9);
      ::color::from_hls(color, c.dHue, c.dLightness, c.dSaturation);
      EXPECT_EQ(color, c.expected) << "hls " << c.dHue << " " << c.dLightness << " " << c.dSaturation << " gave " << color_text_of(color);
   }
}

TEST(ColorConversion, RoundTripThroughHls)
{
   const ::color::color colors[] = { { 12, 200, 99 }, { 255, 128, 0 }, { 1, 2, 3 }, { 250, 250, 5 }, { 77, 77, 77 } };
   for (const auto & colorSource : colors)
   {
      ::color::hls hls = ::color::to_hls(colorSource);
      ::color::color color;
      ::color::from_hls(color, hls.m_dHue, hls.m_dLightness, hls.m_dSaturation);
      EXPECT_EQ(color, colorSource) << color_text_of(colorSource) << " came back as " << color_text_of(color);
   }
}

TEST(ColorConversion, HlsToHsv)
{
   struct case_t { ::color::hls hls; double dHue; double dSaturation; double dValue; };
   const case_t cases[] = {
      { { 0.3, 0.0, 0.5 }, 0.3, 1.0, 0.0 },
      { { 0.0, 0.5, 1.0 }, 0.0, 1.0, 1.0 },
      { { 0.1, 0.25, 1.0 }, 0.1, 1.0, 0.5 },
      { { 0.1, 0.75, 1.0 }, 0.1, 2.0 - 1.5, 1.0 },
      { { 0.1, 0.5, 0.0 }, 0.1, 0.0, 0.5 },
   };
   for (const auto & c : cases)
   {
      ::color::hsv hsv = ::color::hls_to_hsv(c.hls);
      EXPECT_NEAR(hsv.m_dHue, c.dHue, 1e-12) << c.hls.m_dLightness << " " << c.hls.m_dSaturation;
      EXPECT_NEAR(hsv.m_dSaturation, c.dSaturation, 1e-12) << c.hls.m_dLightness << " " << c.hls.m_dSaturation;
      EXPECT_NEAR(hsv.m_dValue, c.dValue, 1e-12) << c.hls.m_dLightness << " " << c.hls.m_dSaturation;
   }
}

TEST(ColorConversion, AdjustHls)
{
   const ::color::color colors[] = { { 12, 200, 99, 40 }, { 255, 0, 0, 255 }, { 90, 90, 90, 1 } };
   for (const auto & colorSource : colors)
   {
      ::color::color color = colorSource;
      ::color::adjust_hls(color, 0.0, 0.0, 0.0);
      EXPECT_EQ(color, colorSource) << color_text_of(colorSource);
      ::color::adjust_hls(color, 0.0, -1.0, 0.0);
      EXPECT_EQ(color, ::color::color(0, 0, 0, colorSource.m_uchAlpha)) << color_text_of(colorSource);
   }
   ::color::color colorRed(255, 0, 0);
   ::color::adjust_hls(colorRed, 0.0, 1.0, 0.0);
   EXPECT_EQ(colorRed, ::color::color(255, 255, 255));
   // Changes past a whole step go as far as a whole step; one that is no number changes nothing.
   struct case_t { ::color::color color; double dLightnessChange; ::color::color expected; };
   const case_t casesEnds[] = {
      { { 255, 255, 255 }, HUGE_VAL, { 255, 255, 255 } },
      { { 255, 0, 0 }, HUGE_VAL, { 255, 255, 255 } },
      { { 255, 0, 0 }, -HUGE_VAL, { 0, 0, 0 } },
      { { 255, 0, 0 }, std::nan(""), { 255, 0, 0 } },
      { { 12, 200, 99 }, 7.0, { 255, 255, 255 } },
   };
   for (const auto & c : casesEnds)
   {
      ::color::color color = c.color;
      ::color::adjust_hls(color, 0.0, c.dLightnessChange, 0.0);
      EXPECT_EQ(color, c.expected) << color_text_of(c.color) << " lightness change " << c.dLightnessChange << " gave " << color_text_of(color);
   }
   ::color::color colorPink(255, 128, 128);
   ::color::adjust_hls(colorPink, 0.0, 0.0, -1.0);
   EXPECT_EQ(colorPink.m_uchRed, colorPink.m_uchGreen) << "saturation -1 gives grey";
   EXPECT_EQ(colorPink.m_uchGreen, colorPink.m_uchBlue);
}

TEST(ColorConversion, ParseHex)
{
   struct case_t { const char * psz; ::color::color expected; };
   const case_t cases[] = {
      { "#FF8000", { 255, 128, 0, 255 } },
      { "FF 80 00", { 255, 128, 0, 255 } },
      { "ff8000", { 255, 128, 0, 255 } },
      { "#12, 34; 56", { 0x12, 0x34, 0x56, 255 } },
      { "#ABCDEF99", { 0xAB, 0xCD, 0xEF, 255 } },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(::color::parse_hex(c.psz), c.expected) << c.psz;
   }
}

TEST(ColorConversion, ParseHexNeedsSixDigits)
{
   const char * texts[] = { "#FF800", "", "#GGHHII", "12 34 5" };
   for (const char * psz : texts)
   {
      try
      {
         ::color::parse_hex(psz);
         ADD_FAILURE() << "no exception for " << psz;
      }
      catch (const ::exception & exception)
      {
         EXPECT_EQ(exception.m_estatus.as_i64(), -2) << psz;
      }
   }
}
