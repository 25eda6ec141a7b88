#include "veru/base64/base64.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


// Decoding is also checked against encoding: what decodes must encode back to a text
// that decodes to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::base64 base64;

   ::memory memory;

   if (!base64.decode_to_memory(memory, ::scoped_string((const char *) pData, (long long) iSize)))
   {

      return 0;

   }

   ::memory memoryAgain;

   auto strText = base64.encode_to_string(::block(memory.data(), memory.size()));

   if (!base64.decode_to_memory(memoryAgain, strText)
      || memoryAgain.size() != memory.size()
      || (memory.size() > 0 && __builtin_memcmp(memoryAgain.data(), memory.data(), (size_t) memory.size()) != 0))
   {

      __builtin_trap();

   }

   return 0;

}
