#include "apex/geo/sun_times.h"

#include <cstddef>
#include <cstdint>


// The forwarded weather answer is outside input: any text, any times in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::posix_time timeSunrise = 0;

   ::posix_time timeSunset = 0;

   if (::geo::read_sun_times(::scoped_string((const char *) pData, (long long) iSize), timeSunrise, timeSunset))
   {

      ::geo::seconds_of_local_day(timeSunrise, 89'999);

      ::geo::seconds_of_local_day(timeSunset, -89'999);

   }

   return 0;

}
