#include "veru/string/c_string_ends.h"

#include <cstring>


bool c_string_ends(const char * psz, const char * pszSuffix)
{

   auto iSuffix = ::strlen(pszSuffix);

   if (iSuffix == 0)
   {

      return true;

   }

   auto iLength = ::strlen(psz);

   if (iSuffix > iLength)
   {

      return false;

   }

   return !::memcmp(psz + iLength - iSuffix, pszSuffix, iSuffix);

}
