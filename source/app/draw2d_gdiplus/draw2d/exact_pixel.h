#pragma once

#include <cmath>


namespace draw2d_gdiplus
{


   // Whole pixels that single precision, as GDI+ takes them, still holds exactly.
   inline bool is_exact_pixel(double d)
   {

      return d == std::floor(d) && std::fabs(d) <= 16777216.0;

   }


} // namespace draw2d_gdiplus
