#include "veru/string/name_pattern.h"
#include "veru/string/character_functions.h"

#include <cstring>


::string normalize_name_pattern(const ::scoped_string & scopedstrPattern)
{

   ::string strPattern(scopedstrPattern);

   if (strPattern.is_empty() || strPattern == "*.*")
   {

      return "*";

   }

   return strPattern;

}


// Only the latest '*' is ever tried further on: what an earlier '*' would take, the latest one
// can take as well. So the cost stays within name length times pattern length.
bool matches_wildcard(const char * pszPattern, const char * pszName)
{

   if (!*pszPattern || !::strcmp(pszPattern, "*.*"))
   {

      return true;

   }

   const char * p = pszPattern;

   const char * n = pszName;

   const char * pAfterStar = nullptr;

   const char * nAtStar = nullptr;

   while (*n)
   {

      if (*p == '*')
      {

         pAfterStar = ++p;

         nAtStar = n;

      }
      else if (*p && (*p == '?' || ::ascii_lower(*p) == ::ascii_lower(*n)))
      {

         p++;

         n++;

      }
      else if (pAfterStar)
      {

         p = pAfterStar;

         n = ++nAtStar;

      }
      else
      {

         return false;

      }

   }

   while (*p == '*')
   {

      p++;

   }

   return !*p;

}
