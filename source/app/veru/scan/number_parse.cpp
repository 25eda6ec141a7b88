#include "veru/scan/number_parse.h"

#include "veru/exception/parsing_exception.h"
#include "veru/memory/hex.h"
#include "veru/scan/text_cursor.h"
#include "veru/text/utf8_next_character.h"
#include "veru/text/utf8_sequence.h"


namespace
{


   constexpr int INT32_DIGIT_LIMIT = 11;


   [[noreturn]] void throw_consume_error()
   {
      throw "_string parsing error _consume";
   }


   // A multi-byte character cut by a NUL is the decoder's error; any other is not a digit.
   [[noreturn]] void throw_not_a_hex_digit(const char * p, const char * pEnd)
   {
      int iContinuation = utf8_continuation_count((unsigned char) *p);
      for (int i = 1; i <= iContinuation && p + i < pEnd; i++)
      {
         if (p[i] == 0)
         {
            utf8_next_character(p);
         }
      }
      throw ::parsing_exception("hexadecimal digit expect expected here");
   }


} // namespace


int consume_int32(::scoped_string & scopedstrCursor)
{
   const char * p = scopedstrCursor.m_begin;
   const char * pEnd = p + scopedstrCursor.length();
   bool bNegative = p < pEnd && *p == '-';
   if (bNegative)
   {
      p++;
   }
   const char * pLimit = pEnd - p > INT32_DIGIT_LIMIT ? p + INT32_DIGIT_LIMIT : pEnd;
   // No digit at all reads 0: an empty port text must fall back to the scheme's port.
   // 64-bit accumulation: a value beyond 32 bits is refused instead of wrapping.
   const long long iMaximum = bNegative ? 2147483648LL : 2147483647LL;
   long long iValue = 0;
   for (; p < pLimit; p++)
   {
      if (*p < '0' || *p > '9')
      {
         throw_consume_error();
      }
      iValue = iValue * 10 + (*p - '0');
      if (iValue > iMaximum)
      {
         throw_consume_error();
      }
   }
   advance_cursor(scopedstrCursor, p);
   return (int) (bNegative ? -iValue : iValue);
}


int parse_int32(const ::scoped_string & scopedstr)
{
   ::scoped_string scopedstrCursor(scopedstr.m_begin, scopedstr.length());
   return consume_int32(scopedstrCursor);
}


unsigned int hexadecimal_value(const ::scoped_string & scopedstr)
{
   unsigned int uValue = 0;
   const char * pEnd = scopedstr.m_begin + scopedstr.length();
   for (const char * p = scopedstr.m_begin; p < pEnd; p++)
   {
      int iDigit = ::hex::digit_value(*p);
      uValue = (uValue << 4) | (unsigned int) (iDigit == 0xFF ? 0 : iDigit);
   }
   return uValue;
}


unsigned short consume_four_hex_digits(::scoped_string & scopedstrCursor)
{
   const char * p = scopedstrCursor.m_begin;
   const char * pEnd = p + scopedstrCursor.length();
   unsigned int uValue = 0;
   for (int i = 0; i < 4; i++, p++)
   {
      if (p >= pEnd || *p == 0)
      {
         throw ::parsing_exception("hexadecimal digit expected, premature end");
      }
      int iDigit = ::hex::digit_value(*p);
      if (iDigit == 0xFF)
      {
         throw_not_a_hex_digit(p, pEnd);
      }
      uValue = (uValue << 4) | (unsigned int) iDigit;
   }
   advance_cursor(scopedstrCursor, p);
   return (unsigned short) uValue;
}
