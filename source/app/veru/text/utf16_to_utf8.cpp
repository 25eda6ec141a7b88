#include "veru/text/utf16_to_utf8.h"

#include "veru/string/utf_conversion.h"


namespace
{


   bool is_high_surrogate(unsigned int u)
   {

      return u >= 0xD800 && u <= 0xDBFF;

   }


   bool is_low_surrogate(unsigned int u)
   {

      return u >= 0xDC00 && u <= 0xDFFF;

   }


   // A high surrogate pairs only with a low one inside the count; any other
   // surrogate stands alone and becomes U+FFFD.
   code_point_step read_utf16_code_point(const wd16_character * p, long long iRemaining)
   {

      auto uUnit = (unsigned int) (unsigned short) p[0];

      if (is_high_surrogate(uUnit) && iRemaining != 1 && is_low_surrogate((unsigned short) p[1]))
      {

         return { 0x10000 + ((uUnit - 0xD800) << 10) + ((unsigned short) p[1] - 0xDC00), 2 };

      }

      if (is_high_surrogate(uUnit) || is_low_surrogate(uUnit))
      {

         return { 0xFFFD, 1 };

      }

      return { uUnit, 1 };

   }


} // namespace


long long utf16_to_utf8_length(const wd16_character * p, long long iCount)
{

   return utf8_length_of_units(p, iCount, read_utf16_code_point);

}


long long utf16_to_utf8(char * pszDestination, const wd16_character * p, long long iCount)
{

   return units_to_utf8(pszDestination, p, iCount, read_utf16_code_point);

}
