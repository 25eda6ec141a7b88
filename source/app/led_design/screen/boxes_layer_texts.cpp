#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/measurement_text.h"

#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <cmath>


namespace
{


   // The double prime, as UTF-8.
   constexpr const char * INCH_SIGN = "\xE2\x80\xB3";

   constexpr float FEET_PER_MILLIMETRE = 0.0032808399f;


} // namespace


::string boxes_layer::get_screen_diagonal_text() const
{

   const ::string strUnit = normalized_diagonal_unit(m_strScreenDiagonalUnit);

   const float w = get_effective_columns() * m_fPhysW;

   const float h = get_effective_rows() * m_fPhysH;

   const float d = std::sqrt(h * h + w * w);

   if (strUnit == "meter")
   {

      return ::formatf("%5.3fm", (double) d / 1000.0);

   }

   if (strUnit == "feet")
   {

      // Whole feet as a double: a diagonal past what an int holds has no int conversion.
      const double dFeet = std::trunc((double) d / (12.0 * 25.4));

      const double dInches = std::fmod((double) d / 25.4, 12.0);

      return ::formatf("%.0f' %1.1f%s", dFeet, dInches, INCH_SIGN);

   }

   return ::formatf("%1.1f%s", (double) d / 25.4, INCH_SIGN);

}


::string_array boxes_layer::description_lines()
{

   ::string_array stra;

   const float fWidthMillimetres = get_effective_columns() * m_fPhysW;

   const float fHeightMillimetres = get_effective_rows() * m_fPhysH;

   if (m_bDrawScreenSize)
   {

      stra.add(::formatf("W %d X H %d", get_pixel_width(), get_pixel_height()));

   }

   if (m_bShowMM)
   {

      stra.add(::formatf("W %.2f(m) X H %.2f(m)", (double) (fWidthMillimetres / 1000.0f), (double) (fHeightMillimetres / 1000.0f)));

   }

   if (m_bShowFT)
   {

      stra.add(::formatf("W %s X H %s", feet_text(fWidthMillimetres * FEET_PER_MILLIMETRE).c_str(), feet_text(fHeightMillimetres * FEET_PER_MILLIMETRE).c_str()));

   }

   if (m_bShowScreenWeight)
   {

      stra.add(::formatf("Weight: %.1f%s", (double) get_screen_weight(), m_strWeightPerPanelUnit.c_str()));

   }

   if (m_bShowScreenDiagonal)
   {

      stra.add(::formatf("\xE2\x97\xA9 %s", get_screen_diagonal_text().c_str()));

   }

   return stra;

}


::string boxes_layer::info_line_text()
{

   // 64-bit counts: a 65535-a-side grid has more cabinets and pixels than an int holds.
   const long long iCabinets = get_cabinet_count(true);

   const long long iWidth = get_pixel_width();

   const long long iHeight = get_pixel_height();

   return ::formatf("%.1f Columns X %.1f Rows - %lld Cabinets Total / Resolution: %lld x %lld ( %lld ) / Aspect Ratio: %.2f / Weight: %.1f%s / \xE2\x97\xA9 %s",
      (double) get_effective_columns(), (double) get_effective_rows(), iCabinets, iWidth, iHeight, iWidth * iHeight,
      (double) ((float) iWidth / (float) iHeight), (double) get_screen_weight(), m_strWeightPerPanelUnit.c_str(), get_screen_diagonal_text().c_str());

}


::string boxes_layer::corner_text(int iCorner)
{

   long long x = m_iOffsetX;

   long long y = m_iOffsetY;

   if (iCorner & (e_corner_top_right | e_corner_bottom_right))
   {

      x += get_pixel_width() - 1;

   }

   if (iCorner & (e_corner_bottom_left | e_corner_bottom_right))
   {

      y += get_pixel_height() - 1;

   }

   return ::formatf("X %lld,Y %lld", x, y);

}
