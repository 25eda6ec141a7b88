#include "veru/string/null_safe_strncmp.h"

#include "veru/string/range.h"

#include <cstring>


int null_safe_strncmp(const char * psz1, const char * psz2, long long iCount)
{

   if (iCount < 0)
   {

      return 0;

   }

   if (::is_null_address(psz1))
   {

      return ::is_null_address(psz2) ? 0 : -1;

   }

   if (::is_null_address(psz2))
   {

      return 1;

   }

   return ::strncmp(psz1, psz2, (size_t) iCount);

}
