#include "veru/datetime/datetime.h"
#include "veru/exception/exception.h"
#include "veru/property/property_set.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


namespace
{


   template < typename READ >
   void read_text(READ read)
   {

      try
      {

         read();

      }
      catch (const ::exception &)
      {

      }

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   static auto s_pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   ::veru::time timeUtc;

   read_text([&]
   {
      int iAmbiguityIndex = 0;
      int iAmbiguityCount = 1;
      s_pdatetime->parse(nullptr, scopedstr, iAmbiguityIndex, iAmbiguityCount, timeUtc);
   });

   read_text([&] { s_pdatetime->parse_span(nullptr, scopedstr); });

   read_text([&] { s_pdatetime->to_posix_time(nullptr, scopedstr, 2, timeUtc); });

   read_text([&]
   {
      ::property_set set;
      ::datetime::datetime::split_year_first(scopedstr, set);
      ::datetime::datetime::split_day_first(scopedstr, set);
   });

   return 0;

}
