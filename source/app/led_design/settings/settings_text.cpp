#include "led_design/settings/settings_text.h"

#include "veru/payload/numeric_narrowing.h"
#include "veru/tinyexpr/tinyexpr.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>


namespace
{


   // Long texts are no number anybody types; the evaluator need not walk them.
   constexpr long long MAXIMUM_EXPRESSION_LENGTH = 1024;


   double evaluate_text(const ::scoped_string & scopedstr)
   {

      if (scopedstr.length() > MAXIMUM_EXPRESSION_LENGTH)
      {

         return NAN;

      }

      ::string str(scopedstr);

      return ::tinyexpr::interpret(str.c_str());

   }


} // namespace


long long parse_integer_text(const ::scoped_string & scopedstr)
{

   double d = std::trunc(evaluate_text(scopedstr));

   if (std::isnan(d))
   {

      return 0;

   }

   // 2^63 itself does not fit; the cast of anything outside is undefined.
   if (d >= 9223372036854775808.0)
   {

      return LLONG_MAX;

   }

   return d < -9223372036854775808.0 ? LLONG_MIN : (long long) d;

}


int parse_integer_field(const ::scoped_string & scopedstr)
{

   // A typed 4294967297 is a number far off, not 1: what is typed beyond the field stops at
   // its end.
   return saturated_number < int >(parse_integer_text(scopedstr));

}


int parse_size_text(const ::scoped_string & scopedstr)
{

   double d = std::trunc(evaluate_text(scopedstr));

   if (!(d > 0.0))
   {

      return 0;

   }

   return d >= 2147483647.0 ? 2147483647 : (int) d;

}


float parse_measure_text(const ::scoped_string & scopedstr)
{

   double d = evaluate_text(scopedstr);

   if (std::isnan(d))
   {

      return 0.0f;

   }

   // Beyond a float a size would be infinite, which no project file holds: it stops at the
   // largest float.
   float f = (float) std::min(d, (double) FLT_MAX);

   return f < 0.0f ? 0.0f : f;

}


::string measure_text(float f)
{

   char sz[64];

   std::snprintf(sz, sizeof(sz), "%0.1f", (double) f);

   return sz;

}
