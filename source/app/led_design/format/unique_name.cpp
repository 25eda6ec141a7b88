#include "led_design/format/unique_name.h"

#include "veru/scan/code_point_walk.h"
#include "veru/scan/unicode_class.h"
#include "veru/string/number_text.h"

#include <vector>


namespace
{


   constexpr int LAST_NAME_NUMBER = 999;


   char fold_ascii(char ch)
   {

      return (ch >= 'A' && ch <= 'Z') ? (char) (ch - 'A' + 'a') : ch;

   }


   bool equals_ignoring_ascii_case(const ::string & str, const ::string & strCandidate)
   {

      if (str.length() != strCandidate.length())
      {

         return false;

      }

      const char * p1 = str.c_str();

      const char * p2 = strCandidate.c_str();

      for (long long i = 0; i < str.length(); i++)
      {

         if (fold_ascii(p1[i]) != fold_ascii(p2[i]))
         {

            return false;

         }

      }

      return true;

   }


   bool is_name_taken(const ::string & strCandidate, const ::string_array & straNames)
   {

      for (const auto & str : straNames)
      {

         if (!str.is_empty() && equals_ignoring_ascii_case(str, strCandidate))
         {

            return true;

         }

      }

      return false;

   }


   // The leading ASCII digits as a number, kept past 999 so that no name is offered.
   int leading_number(const char * p, const char * pEnd)
   {

      int i = 0;

      for (; p < pEnd && *p >= '0' && *p <= '9'; p++)
      {

         i = i * 10 + (*p - '0');

         if (i > LAST_NAME_NUMBER)
         {

            return LAST_NAME_NUMBER + 1;

         }

      }

      return i;

   }


} // namespace


::string next_free_name(const ::scoped_string & scopedstrBase, int iStart, const ::string_array & straNames)
{

   const ::string strBase(scopedstrBase.begin(), scopedstrBase.length());

   ::string strCandidate;

   for (long long n = (long long) iStart + 1; n <= LAST_NAME_NUMBER; n++)
   {

      strCandidate = strBase + ::number_text((int) n);

      if (!is_name_taken(strCandidate, straNames))
      {

         break;

      }

   }

   return strCandidate;

}


::string unique_name(const ::scoped_string & scopedstrProposed, const ::scoped_string & scopedstrDefaultBase, const ::string_array & straNames)
{

   const char * pBegin = scopedstrProposed.begin();

   const char * pEnd = pBegin + scopedstrProposed.length();

   // Where each character begins, and whether it is a decimal digit.
   std::vector < const char * > characters;

   std::vector < bool > digits;

   for (const char * p = pBegin; p < pEnd;)
   {

      auto step = step_utf8_code_point(p, pEnd);

      characters.push_back(p);

      digits.push_back(unicode_is_digit(step.m_uCodePoint));

      p += step.m_iUnits;

   }

   if (characters.empty() || !digits.back())
   {

      return next_free_name(scopedstrProposed, 0, straNames);

   }

   auto k = (long long) characters.size() - 1;

   while (k >= 0 && digits[(size_t) k])
   {

      k--;

   }

   if (k <= 0)
   {

      return next_free_name(scopedstrDefaultBase, leading_number(pBegin, pEnd), straNames);

   }

   const char * pDigits = characters[(size_t) k + 1];

   return next_free_name(::string(pBegin, pDigits - pBegin), leading_number(pDigits, pEnd), straNames);

}
