#include "veru/string/rear_find_char.h"
#include "veru/string/string.h"


long long rear_find_char(const ::scoped_string & scopedstr, char ch)
{

   auto pBegin = scopedstr.m_begin;

   auto pEnd = scopedstr.m_end;

   if (::is_null_address(pBegin) || ::is_null_address(pEnd) || pEnd - pBegin < 2 || *pBegin == '\0')
   {

      return -1;

   }

   for (long long i = (pEnd - pBegin) - 2; i >= 0; i--)
   {

      if (pBegin[i] == ch)
      {

         return i;

      }

   }

   return -1;

}
