#include "apex/simpledb/remote_answer.h"
#include "veru/exception/exception.h"
#include "veru/memory/memory.h"

#include <cstddef>
#include <cstdint>


// The account service's answer to a load is outside input: its time line and Base64 body
// are read, never trusted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::memory memory;

   try
   {

      ::simpledb::read_remote_load_answer(::scoped_string((const char *) pData, (long long) iSize), 1'700'000'000, memory);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
