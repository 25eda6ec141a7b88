#include "veru/exception/exception.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


namespace
{


   // What was read is written again: the writer sees every shape the reader can build.
   void read_and_write(const ::scoped_string & scopedstr)
   {

      try
      {

         ::payload payload;

         payload.parse_network_payload(scopedstr);

         payload.get_network_payload();

      }
      catch (const ::exception &)
      {

      }

      try
      {

         ::property_set set;

         set.parse_json(scopedstr);

         ::string str;

         set.write_json(str, true);

      }
      catch (const ::exception &)
      {

      }

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   read_and_write(scopedstr);

   ::quiet_parsing_scope quietparsingscope;

   read_and_write(scopedstr);

   return 0;

}
