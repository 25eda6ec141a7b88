#pragma once


#include <limits>


// An integer cut to a narrower integer keeps its low bits.
template < typename INTEGER, typename SOURCE >
constexpr INTEGER narrow_number(SOURCE n) requires (!std::numeric_limits < SOURCE >::is_iec559)
{

   return (INTEGER) n;

}


// A floating value truncated toward zero, saturated at the limits; NaN gives 0.
template < typename INTEGER >
constexpr INTEGER narrow_number(double d)
{

   if (d != d)
   {

      return 0;

   }

   if (d <= (double) std::numeric_limits < INTEGER >::min())
   {

      return std::numeric_limits < INTEGER >::min();

   }

   if (d >= (double) std::numeric_limits < INTEGER >::max())
   {

      return std::numeric_limits < INTEGER >::max();

   }

   return (INTEGER) d;

}


// An integer beyond a narrower integer's range stops at its ends instead of wrapping around.
template < typename INTEGER >
constexpr INTEGER saturated_number(long long n)
{

   if (n <= (long long) std::numeric_limits < INTEGER >::min())
   {

      return std::numeric_limits < INTEGER >::min();

   }

   if (n >= (long long) std::numeric_limits < INTEGER >::max())
   {

      return std::numeric_limits < INTEGER >::max();

   }

   return (INTEGER) n;

}
