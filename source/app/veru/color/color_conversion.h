#pragma once


#include "veru/color/color.h"
#include "veru/string/string_fwd.h"


namespace color
{


   // The smallest and the largest of red, green and blue, divided by 255.
   double minimum_channel(const ::color::color & color);
   double maximum_channel(const ::color::color & color);

   ::color::hls to_hls(const ::color::color & color);

   // Writes red, green and blue; alpha is left as it is.
   void from_hls(::color::color & color, double dHue, double dLightness, double dSaturation);

   ::color::hsv hls_to_hsv(const ::color::hls & hls);

   // Each change k moves its value toward 1 by the fraction k when k >= 0, and
   // scales it by 1 + k when k < 0.
   void adjust_hls(::color::color & color, double dHueChange, double dLightnessChange, double dSaturationChange);

   // The first six hexadecimal digits of the text (others dropped) as red, green
   // and blue with alpha 255; fewer than six throw exception status -2.
   ::color::color parse_hex(const ::scoped_string & scopedstr);


} // namespace color
