#include "veru/string/utf_conversion.h"

namespace
{

   code_point_step read_utf32_code_point(const char32_t * p, long long)
   {
      auto u = (unsigned int) *p;
      bool bScalarValue = u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
      return { bScalarValue ? u : 0xFFFD, 1 };
   }

}

int unicode_to_utf8(char * psz, unsigned int u)
{
   if (u == 0)
   {
      return 0;
   }
   if (u < 0x80)
   {
      psz[0] = (char) u;
      return 1;
   }
   if (u < 0x800)
   {
      psz[0] = (char) (0xC0 | (u >> 6));
      psz[1] = (char) (0x80 | (u & 0x3F));
      return 2;
   }
   if (u <= 0xFFFF)
   {
      psz[0] = (char) (0xE0 | (u >> 12));
      psz[1] = (char) (0x80 | ((u >> 6) & 0x3F));
      psz[2] = (char) (0x80 | (u & 0x3F));
      return 3;
   }
   if (u <= 0x10FFFF)
   {
      psz[0] = (char) (0xF0 | (u >> 18));
      psz[1] = (char) (0x80 | ((u >> 12) & 0x3F));
      psz[2] = (char) (0x80 | ((u >> 6) & 0x3F));
      psz[3] = (char) (0x80 | (u & 0x3F));
      return 4;
   }
   return -1;
}

int unicode_utf8_length(unsigned int u)
{
   if (u < 0x80)
   {
      return 1;
   }
   if (u < 0x800)
   {
      return 2;
   }
   return u < 0x10000 ? 3 : 4;
}

long long utf32_to_utf8_length(const char32_t * p, long long iCount)
{
   return utf8_length_of_units(p, iCount, read_utf32_code_point);
}

long long utf32_to_utf8(char * pszDestination, const char32_t * p, long long iCount)
{
   return units_to_utf8(pszDestination, p, iCount, read_utf32_code_point);
}
