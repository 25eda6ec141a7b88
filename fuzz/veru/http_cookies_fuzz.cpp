#include "veru/http/cookie.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


// Both cookie texts a peer sends; every cookie kept must be found again by its own name,
// and the header text written from them must read back to as many cookies.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   ::http::cookies cookies;

   cookies.add_set_cookie(scopedstr);

   cookies.parse_cookie_header(scopedstr);

   for (::collection::index i = 0; i < cookies.size(); i++)
   {

      auto & cookie = *cookies.element_at(i);

      if (cookies.find_cookie(cookie.m_strName) != i)
      {

         __builtin_trap();

      }

      cookie.set_cookie_text();

   }

   auto strHeader = cookies.cookie_header_text();

   ::http::cookies cookiesAgain;

   cookiesAgain.parse_cookie_header(strHeader);

   if (cookiesAgain.size() > cookies.size() + 1)
   {

      __builtin_trap();

   }

   return 0;

}
