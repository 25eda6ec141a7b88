#include "veru/payload/text_cursor_match.h"

#include "veru/exception/parsing_exception.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/string/range.h"

#include <cstring>


namespace
{


   bool is_at_end(const char * p, const char * pszEnd)
   {

      return p >= pszEnd || *p == '\0';

   }


} // namespace


void consume_literal(const char *& pszCursor, const char * pszEnd, const char * pszLiteral)
{

   auto p = pszCursor;

   for (auto pszExpected = pszLiteral; *pszExpected; pszExpected++, p++)
   {

      if ((is_at_end(p, pszEnd) || *p != *pszExpected) && !::is_quiet_parsing())
      {

         throw ::parsing_exception("Name does not match expected");

      }

      if (is_at_end(p, pszEnd))
      {

         break;

      }

   }

   pszCursor = p;

}


long long consume_while(const char *& pszCursor, const char * pszEnd, bool (* pfnPredicate)(char), long long iMinimum)
{

   auto p = pszCursor;

   while (!is_at_end(p, pszEnd) && pfnPredicate(*p))
   {

      p++;

   }

   long long c = p - pszCursor;

   if (c < iMinimum && !::is_quiet_parsing())
   {

      throw ::parsing_exception("didn't reached minimum count of characters meet character_is_function requirements");

   }

   pszCursor = p;

   return c;

}


const char * rear_find_any(const char * pszBegin, const char * pszEnd, const char * pszSet)
{

   if (::is_null_address(pszBegin) || ::is_null_address(pszEnd) || pszEnd <= pszBegin || ::is_null_address(pszSet))
   {

      return nullptr;

   }

   for (auto p = pszEnd; p > pszBegin; p--)
   {

      if (p[-1] != '\0' && std::strchr(pszSet, p[-1]))
      {

         return p - 1;

      }

   }

   return nullptr;

}
