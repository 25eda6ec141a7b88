#include "veru/text/parse_double.h"

#include "veru/string/character_functions.h"
#include "veru/string/string.h"

#include <charconv>


bool parse_double(::string str, double & d)
{

   ::string strPacked;

   for (auto p = str.m_begin; p < str.m_end; p++)
   {

      if (!::is_trim_space((unsigned char) *p))
      {

         strPacked += *p;

      }

   }

   auto pBegin = strPacked.m_begin;

   auto pEnd = strPacked.m_end;

   auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };

   bool bSign = pBegin < pEnd && (*pBegin == '+' || *pBegin == '-');

   if (pEnd - pBegin < (bSign ? 2 : 1) || !is_digit(pBegin[bSign ? 1 : 0]))
   {

      return false;

   }

   // from_chars reads no plus sign.
   if (*pBegin == '+')
   {

      pBegin++;

   }

   double dValue = 0.0;

   auto result = std::from_chars(pBegin, pEnd, dValue, std::chars_format::general);

   if (result.ec != std::errc())
   {

      return false;

   }

   d = dValue;

   return true;

}
