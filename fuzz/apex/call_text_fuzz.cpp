#include "apex/interprocess/call_text.h"
#include "veru/exception/exception.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


// A received call text comes from another process: it is read, never trusted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   auto parts = ::interprocess::read_call_text(scopedstr);

   ::interprocess::is_reply_member(parts.m_strMember);

   try
   {

      ::property_set set;

      set.parse_network_arguments(parts.m_strArguments);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
