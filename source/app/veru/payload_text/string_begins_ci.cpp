#include "veru/payload_text/string_begins_ci.h"

#include "veru/string/string.h"


bool string_begins_ci(const char * pszText, const char * pszPrefix)
{

   if (!pszPrefix || !*pszPrefix)
   {

      return true;

   }

   if (!pszText || !*pszText)
   {

      return false;

   }

   return ::string::begins_ci(::scoped_string(pszText), ::scoped_string(pszPrefix));

}
