#include "veru/string/number_text.h"

#include "veru/string/string.h"

#include <charconv>

void reverse_characters(char * pBegin, char * pEnd)
{
   while (pBegin + 1 < pEnd)
   {
      char ch = *pBegin;
      *pBegin++ = *--pEnd;
      *pEnd = ch;
   }
}

void write_unsigned(unsigned long long uValue, char * & pszCursor, int iBase)
{
   char * pszStart = pszCursor;
   bool bNegative = (long long) uValue < 0;
   // The magnitude in unsigned arithmetic, so the most negative value keeps all its digits.
   unsigned long long uMagnitude = bNegative ? 0ull - uValue : uValue;
   do
   {
      int iDigit = (int) (uMagnitude % (unsigned) iBase);
      *pszCursor++ = (char) (iDigit < 10 ? '0' + iDigit : 'a' + iDigit - 10);
      uMagnitude /= (unsigned) iBase;
   } while (uMagnitude != 0);
   if (bNegative)
   {
      *pszCursor++ = '-';
   }
   reverse_characters(pszStart, pszCursor);
   *pszCursor = 0;
}

void write_decimal_digits(unsigned int uValue, char * & pszCursor)
{
   while (uValue != 0)
   {
      *pszCursor++ = (char) ('0' + uValue % 10);
      uValue /= 10;
   }
}

string string_from_int64(long long iValue)
{
   char sz[24];
   char * psz = sz;
   write_unsigned((unsigned long long) iValue, psz, 10);
   return string(sz, psz - sz);
}

string number_text(int iValue)
{
   return string_from_int64(iValue);
}

string number_text(double dValue)
{
   // The "%f" form, but with '.' whatever LC_NUMERIC says: texts are stored and parsed.
   char sz[512];
   auto result = std::to_chars(sz, sz + sizeof(sz), dValue, std::chars_format::fixed, 6);
   return string(sz, result.ec == std::errc() ? result.ptr - sz : 0);
}

string signed_text_int(int iValue)
{
   if (iValue > 0)
   {
      return "+" + number_text(iValue);
   }
   return number_text(iValue);
}

string signed_text_double(double dValue)
{
   if (dValue > 0.0)
   {
      return "+" + number_text(dValue);
   }
   if (dValue < 0.0)
   {
      return number_text(dValue);
   }
   // Zero and NaN, which is neither positive nor negative.
   return "0.0";
}

string hex_text(const void * p, long long iSize)
{
   static const char s_szDigits[] = "0123456789ABCDEF";
   if (iSize <= 0 || is_null_address(p))
   {
      return string();
   }
   string str;
   char * psz = str.get_buffer_for_overwrite(iSize * 2);
   auto pbyte = (const unsigned char *) p;
   for (long long i = 0; i < iSize; i++)
   {
      *psz++ = s_szDigits[pbyte[i] >> 4];
      *psz++ = s_szDigits[pbyte[i] & 0x0F];
   }
   str.set_length(iSize * 2);
   return str;
}
