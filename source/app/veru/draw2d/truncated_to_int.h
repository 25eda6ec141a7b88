#pragma once


#include <algorithm>
#include <climits>
#include <cmath>


namespace draw2d
{


   // Truncated toward zero and held inside the int range, NaN as 0: a coordinate handed in
   // as a double may be anything.
   inline int truncated_to_int(double d)
   {

      if (std::isnan(d))
      {

         return 0;

      }

      return (int) std::clamp(std::trunc(d), (double) INT_MIN, (double) INT_MAX);

   }


} // namespace draw2d
