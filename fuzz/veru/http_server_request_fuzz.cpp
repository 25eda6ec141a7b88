#include "veru/httpd/byte_ranges.h"
#include "veru/httpd/confined_path.h"
#include "veru/httpd/socket.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>


// What the embedded server reads from a request beside its head: the "range" header, the path
// a handler maps into its root, and date texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   for (long long iFileSize : { 0LL, 1LL, 1000LL, 3000000000LL })
   {

      for (auto & range : ::httpd::byte_ranges_of(scopedstr, iFileSize))
      {

         if (range.m_iFirst < 0 || range.m_iLast < -1)
         {

            std::abort();

         }

      }

   }

   ::string strPath(::httpd::confined_path("C:/root", scopedstr));

   std::string_view strvPath(strPath.c_str(), (size_t) strPath.length());

   if (!strvPath.empty() && (!strvPath.starts_with("C:/root/") || strvPath.find("/../") != std::string_view::npos || strvPath.ends_with("/..")))
   {

      std::abort();

   }

   ::httpd::socket::datetime2httpdate(scopedstr);

   return 0;

}
