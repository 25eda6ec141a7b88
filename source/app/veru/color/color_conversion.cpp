#include "veru/color/color_conversion.h"

#include "veru/exception/exception.h"
#include "veru/memory/hex.h"
#include "veru/scan/number_parse.h"

#include <cmath>


namespace
{


   constexpr double DOUBLE_EPSILON = 2.220446049250313e-16;


   double channel_unit(unsigned char uch)
   {
      return uch / 255.0;
   }


   // Not a number counts as 0: a channel made from it would be a cast of NaN to a byte.
   double clamp_unit(double d)
   {
      return d > 0.0 ? (d > 1.0 ? 1.0 : d) : 0.0;
   }


   // Integer part, one more above a fraction of .5 (one less below -.5): exactly .5 goes toward zero.
   unsigned char round_channel(double d)
   {
      double dWhole = ::trunc(d);
      double dFraction = d - dWhole;
      if (dFraction > 0.5)
      {
         dWhole += 1.0;
      }
      else if (dFraction < -0.5)
      {
         dWhole -= 1.0;
      }
      return (unsigned char) (dWhole < 0.0 ? 0.0 : (dWhole > 255.0 ? 255.0 : dWhole));
   }


   double hue_fraction(double dHue)
   {
      double d = ::fmod(dHue, 1.0);
      if (d < 0.0)
      {
         d += 1.0;
      }
      return (d >= 0.0 && d < 1.0) ? d : 0.0;
   }


   struct sector_weights
   {
      double m_dRed;
      double m_dGreen;
      double m_dBlue;
   };


   sector_weights weights_of_hue(double dHue)
   {
      double e = hue_fraction(dHue) * 6.0;
      double f = e - ::floor(e);
      if (e < 1.0) return { 1.0, f, 0.0 };
      if (e < 2.0) return { 1.0 - f, 1.0, 0.0 };
      if (e < 3.0) return { 0.0, 1.0, f };
      if (e < 4.0) return { 0.0, 1.0 - f, 1.0 };
      if (e < 5.0) return { f, 0.0, 1.0 };
      return { 1.0, 0.0, 1.0 - f };
   }


   // A change past a whole step moves as far as a whole step does: an infinite one would make
   // 1 + 0 × infinity, and white lightened would turn black. A change that is no number changes nothing.
   double adjusted(double dValue, double dChange)
   {
      if (std::isnan(dChange))
      {
         return clamp_unit(dValue);
      }
      dChange = dChange < -1.0 ? -1.0 : (dChange > 1.0 ? 1.0 : dChange);
      double d = dChange >= 0.0 ? dValue + (1.0 - dValue) * dChange : dValue * (1.0 + dChange);
      return clamp_unit(d);
   }


} // namespace


namespace color
{


   double minimum_channel(const ::color::color & color)
   {
      unsigned char uch = color.m_uchRed;
      uch = color.m_uchGreen < uch ? color.m_uchGreen : uch;
      uch = color.m_uchBlue < uch ? color.m_uchBlue : uch;
      return channel_unit(uch);
   }


   double maximum_channel(const ::color::color & color)
   {
      unsigned char uch = color.m_uchRed;
      uch = color.m_uchGreen > uch ? color.m_uchGreen : uch;
      uch = color.m_uchBlue > uch ? color.m_uchBlue : uch;
      return channel_unit(uch);
   }


   ::color::hls to_hls(const ::color::color & color)
   {
      double r = channel_unit(color.m_uchRed);
      double g = channel_unit(color.m_uchGreen);
      double b = channel_unit(color.m_uchBlue);
      double dMax = maximum_channel(color);
      double dMin = minimum_channel(color);
      ::color::hls hls;
      hls.m_dLightness = (dMax + dMin) / 2.0;
      if (dMax == dMin)
      {
         return hls;
      }
      double d = dMax - dMin;
      hls.m_dSaturation = hls.m_dLightness > 0.5 ? d / (2.0 - dMax - dMin) : d / (dMax + dMin);
      double h;
      if (dMax == r)
      {
         h = (g - b) / d + (g < b ? 6.0 : 0.0);
      }
      else if (dMax == g)
      {
         h = (b - r) / d + 2.0;
      }
      else
      {
         h = (r - g) / d + 4.0;
      }
      hls.m_dHue = h / 6.0;
      return hls;
   }


   void from_hls(::color::color & color, double dHue, double dLightness, double dSaturation)
   {
      sector_weights weights = weights_of_hue(dHue);
      double L = clamp_unit(dLightness);
      double S = clamp_unit(dSaturation);
      double dChroma;
      double dBase;
      if (L < 0.5)
      {
         dChroma = 2.0 * S * L;
         dBase = L - S * L;
      }
      else
      {
         dChroma = 2.0 * S - 2.0 * S * L;
         dBase = L - S + S * L;
      }
      color.m_uchRed = round_channel((dChroma * weights.m_dRed + dBase) * 255.0);
      color.m_uchGreen = round_channel((dChroma * weights.m_dGreen + dBase) * 255.0);
      color.m_uchBlue = round_channel((dChroma * weights.m_dBlue + dBase) * 255.0);
   }


   ::color::hsv hls_to_hsv(const ::color::hls & hls)
   {
      double L = hls.m_dLightness;
      double S = hls.m_dSaturation;
      double m = (L - (1.0 - L) > DOUBLE_EPSILON) ? 1.0 - L : L;
      ::color::hsv hsv;
      hsv.m_dHue = hls.m_dHue;
      hsv.m_dValue = m * S + L;
      if (hsv.m_dValue > 0.0)
      {
         hsv.m_dSaturation = 2.0 - 2.0 * L / hsv.m_dValue;
      }
      else
      {
         hsv.m_dSaturation = L > 0.5 ? 0.0 : 1.0;
      }
      return hsv;
   }


   void adjust_hls(::color::color & color, double dHueChange, double dLightnessChange, double dSaturationChange)
   {
      ::color::hls hls = to_hls(color);
      from_hls(color,
         adjusted(hls.m_dHue, dHueChange),
         adjusted(hls.m_dLightness, dLightnessChange),
         adjusted(hls.m_dSaturation, dSaturationChange));
   }


   ::color::color parse_hex(const ::scoped_string & scopedstr)
   {
      char szDigits[6];
      int iDigits = 0;
      const char * pEnd = scopedstr.m_begin + scopedstr.length();
      for (const char * p = scopedstr.m_begin; p < pEnd && iDigits < 6; p++)
      {
         if (::hex::digit_value(*p) != 0xFF)
         {
            szDigits[iDigits++] = *p;
         }
      }
      if (iDigits < 6)
      {
         throw ::exception(::e_status(-2LL));
      }
      return ::color::color(
         (unsigned char) hexadecimal_value(::scoped_string(szDigits, 2)),
         (unsigned char) hexadecimal_value(::scoped_string(szDigits + 2, 2)),
         (unsigned char) hexadecimal_value(::scoped_string(szDigits + 4, 2)),
         255);
   }


} // namespace color
