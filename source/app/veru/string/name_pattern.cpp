#include "veru/string/name_pattern.h"
#include "veru/string/character_functions.h"

#include <cstring>


namespace
{


   // The nearer of the next '*' and the next '?'; null when neither follows.
   const char * wildcard_next_stop(const char * p)
   {

      return ::strpbrk(p, "*?");

   }


   // The name stops the comparison at its own end, as no pattern literal holds a NUL.
   bool name_starts_with_literal(const char * pszName, const char * pLiteral, long long iLength)
   {

      for (long long i = 0; i < iLength; i++)
      {

         if (::ascii_lower(pszName[i]) != ::ascii_lower(pLiteral[i]))
         {

            return false;

         }

      }

      return true;

   }


   bool equals_ignoring_case(const char * pszA, const char * pszB)
   {

      while (*pszA && ::ascii_lower(*pszA) == ::ascii_lower(*pszB))
      {

         pszA++;

         pszB++;

      }

      return !*pszA && !*pszB;

   }


   const char * find_literal(const char * pszName, const char * pLiteral, long long iLength)
   {

      for (; *pszName; pszName++)
      {

         if (name_starts_with_literal(pszName, pLiteral, iLength))
         {

            return pszName;

         }

      }

      return nullptr;

   }


} // namespace


::string normalize_name_pattern(const ::scoped_string & scopedstrPattern)
{

   ::string strPattern(scopedstrPattern);

   if (strPattern.is_empty() || strPattern == "*.*")
   {

      return "*";

   }

   return strPattern;

}


bool matches_wildcard(const char * pszPattern, const char * pszName)
{

   auto strPattern = ::normalize_name_pattern(pszPattern);

   const char * p = strPattern.c_str();

   const char * n = pszName;

   while (true)
   {

      auto pStop = wildcard_next_stop(p);

      if (!pStop)
      {

         return equals_ignoring_case(n, p);

      }

      auto iLiteral = pStop - p;

      if (!name_starts_with_literal(n, p, iLiteral))
      {

         return false;

      }

      n += iLiteral;

      if (*pStop == '?')
      {

         if (!*n)
         {

            return false;

         }

         n++;

         p = pStop + 1;

         continue;

      }

      auto pSegment = pStop + 1;

      auto pSegmentEnd = wildcard_next_stop(pSegment);

      if (!pSegmentEnd)
      {

         pSegmentEnd = pSegment + ::strlen(pSegment);

      }

      auto iSegment = pSegmentEnd - pSegment;

      if (iSegment == 0)
      {

         n += ::strlen(n);

      }
      else
      {

         auto pFound = find_literal(n, pSegment, iSegment);

         if (!pFound)
         {

            return false;

         }

         n = pFound + iSegment;

      }

      p = pSegmentEnd;

   }

}
