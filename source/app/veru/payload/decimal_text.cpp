#include "veru/payload/decimal_text.h"

#include "veru/string/string.h"

#include <charconv>
#include <limits>


namespace
{


   bool is_leading_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';

   }


   // Skips blanks and one sign; answers whether the sign was '-'.
   bool skip_blanks_and_sign(const char *& p, const char * pEnd)
   {

      while (p < pEnd && is_leading_blank(*p))
      {

         p++;

      }

      if (p < pEnd && (*p == '-' || *p == '+'))
      {

         return *p++ == '-';

      }

      return false;

   }


   // The magnitude of the leading digits, saturated at uLimit.
   unsigned long long leading_magnitude(const char * p, const char * pEnd, unsigned long long uLimit)
   {

      unsigned long long u = 0;

      for (; p < pEnd && *p >= '0' && *p <= '9'; p++)
      {

         unsigned int uDigit = (unsigned int) (*p - '0');

         if (u > (uLimit - uDigit) / 10)
         {

            return uLimit;

         }

         u = u * 10 + uDigit;

      }

      return u;

   }


   template < typename INTEGER >
   INTEGER leading_integer(const ::scoped_string & scopedstr)
   {

      if (scopedstr.is_empty())
      {

         return 0;

      }

      const char * p = scopedstr.begin();

      const char * pEnd = scopedstr.end();

      bool bNegative = skip_blanks_and_sign(p, pEnd);

      using limits = std::numeric_limits < INTEGER >;

      if (bNegative)
      {

         if constexpr (!limits::is_signed)
         {

            return 0;

         }
         else
         {

            auto uLimit = (unsigned long long) limits::max() + 1ULL;

            auto u = leading_magnitude(p, pEnd, uLimit);

            return u == uLimit ? limits::min() : (INTEGER) -(long long) u;

         }

      }

      return (INTEGER) leading_magnitude(p, pEnd, (unsigned long long) limits::max());

   }


   // Out of range is an underflow when the exponent is negative, else an overflow.
   bool has_negative_exponent(const char * p, const char * pEnd)
   {

      for (; p < pEnd; p++)
      {

         if (*p == 'e' || *p == 'E')
         {

            return p + 1 < pEnd && p[1] == '-';

         }

      }

      return false;

   }


} // namespace


double decimal_text_to_double(const ::scoped_string & scopedstr)
{

   if (scopedstr.is_empty())
   {

      return 0.0;

   }

   const char * p = scopedstr.begin();

   const char * pEnd = scopedstr.end();

   while (p < pEnd && is_leading_blank(*p))
   {

      p++;

   }

   bool bNegative = false;

   if (p < pEnd && (*p == '-' || *p == '+'))
   {

      bNegative = *p++ == '-';

   }

   double d = 0.0;

   auto result = std::from_chars(p, pEnd, d, std::chars_format::general);

   if (result.ec == std::errc::result_out_of_range)
   {

      d = has_negative_exponent(p, result.ptr) ? 0.0 : std::numeric_limits < double >::infinity();

   }
   else if (result.ec != std::errc())
   {

      return 0.0;

   }

   return bNegative ? -d : d;

}


long long leading_int64(const ::scoped_string & scopedstr) { return leading_integer < long long >(scopedstr); }
unsigned long long leading_uint64(const ::scoped_string & scopedstr) { return leading_integer < unsigned long long >(scopedstr); }
int leading_int32(const ::scoped_string & scopedstr) { return leading_integer < int >(scopedstr); }
unsigned int leading_uint32(const ::scoped_string & scopedstr) { return leading_integer < unsigned int >(scopedstr); }
