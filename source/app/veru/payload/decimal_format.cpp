#include "veru/payload/decimal_format.h"

#include "veru/string/number_text.h"
#include "veru/string/string.h"


void format_unsigned_digits(unsigned long long uValue, char *& pszCursor, int iBase, char chLetterTen)
{

   char * pszStart = pszCursor;

   do
   {

      int iDigit = (int) (uValue % (unsigned) iBase);

      *pszCursor++ = (char) (iDigit < 10 ? '0' + iDigit : chLetterTen + iDigit - 10);

      uValue /= (unsigned) iBase;

   } while (uValue != 0);

   ::reverse_characters(pszStart, pszCursor);

   *pszCursor = '\0';

}


const char * format_int_decimal(int iValue, char * pszBuffer)
{

   char * psz = pszBuffer;

   unsigned int uMagnitude = (unsigned int) iValue;

   if (iValue < 0)
   {

      *psz++ = '-';

      uMagnitude = 0u - uMagnitude;

   }

   format_unsigned_digits(uMagnitude, psz, 10, 'a');

   return pszBuffer;

}


const char * format_uint_decimal(unsigned int uValue, char * pszBuffer)
{

   char * psz = pszBuffer;

   format_unsigned_digits(uValue, psz, 10, 'a');

   return pszBuffer;

}


::string string_from_bool(bool b)
{

   return b ? "1" : "0";

}
