#include "veru/exception/exception.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstddef>
#include <cstdint>


namespace
{


   // Each text form read into a set of its own, then written back as lines.
   template < typename READ >
   void read_form(READ read)
   {

      ::property_set set;

      try
      {

         read(set);

      }
      catch (const ::exception &)
      {

      }

      set.to_text();

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   read_form([&](::property_set & set) { set.parse_ini(scopedstr); });

   read_form([&](::property_set & set) { set.parse_key_value_lines(scopedstr); });

   read_form([&](::property_set & set)
   {
      ::string_array straLine;
      straLine.add_lines(scopedstr);
      set.parse_assignments(straLine);
      set.expand_variables(scopedstr);
   });

   read_form([&](::property_set & set) { set.parse_network_arguments(scopedstr); });

   read_form([&](::property_set & set) { set.parse_url_arguments(scopedstr); });

   read_form([&](::property_set & set)
   {
      ::payload payloadExtra;
      ::string strFirstArgument;
      set.parse_command_line(scopedstr, payloadExtra, strFirstArgument);
   });

   return 0;

}
