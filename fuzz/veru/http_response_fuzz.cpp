#include "veru/exception/exception.h"
#include "veru/http/context.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/platform/appmatter_cache.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>
#include <string_view>


// A server's answer is outside input: it parses or raises. The same bytes as an appmatter
// relative path never give a path with ".." or ":" when accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::property_set setHeader;

   ::memory memoryBody;

   try
   {

      ::http::parse_response(setHeader, memoryBody, ::block(pData, (memsize) iSize));

   }
   catch (const ::exception &)
   {

   }

   ::string strRelative;

   if (::platform::checked_relative_path(strRelative, ::scoped_string((const char *) pData, (long long) iSize)))
   {

      std::string_view strv(strRelative.c_str(), (size_t) strRelative.length());

      if (strv.find(':') != std::string_view::npos || strv.find('\\') != std::string_view::npos
         || strv == ".." || strv.starts_with("../") || strv.ends_with("/..") || strv.find("/../") != std::string_view::npos)
      {

         __builtin_trap();

      }

   }

   return 0;

}
