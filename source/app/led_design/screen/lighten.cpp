#include "led_design/screen/lighten.h"

#include <algorithm>
#include <cmath>


namespace
{


   unsigned char lighten_component(unsigned char uch, float fFraction)
   {

      float c = (float) uch / 255.0f;

      return (unsigned char) (std::min(1.0f, (1.0f - c) * fFraction + c) * 255.0f);

   }


} // namespace


::color::color lighten(const ::color::color & color, float fFraction)
{

   float f = std::min(1.0f, std::fabs(fFraction));

   return { lighten_component(color.m_uchRed, f), lighten_component(color.m_uchGreen, f), lighten_component(color.m_uchBlue, f), color.m_uchAlpha };

}
