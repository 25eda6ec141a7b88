#include "veru/exception/exception.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   try
   {

      ::url::parsed_url parsedurl(scopedstr);

   }
   catch (const ::exception &)
   {

   }
   catch (const char *)
   {

      // The port reader's documented answer to a bad port text.

   }

   try
   {

      ::url::decode(scopedstr);

   }
   catch (const ::exception &)
   {

   }

   // Encoding then decoding gives the bytes back.
   auto strDecoded = ::url::decode(::url::encode(scopedstr));

   if (strDecoded.length() != (long long) iSize || __builtin_memcmp(strDecoded.c_str(), pData, iSize) != 0)
   {

      __builtin_trap();

   }

   return 0;

}
