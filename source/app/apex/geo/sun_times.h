#pragma once


#include "veru/datetime/posix_time.h"
#include "veru/string/string.h"


namespace geo
{


   // The "sys" "sunrise" and "sunset" Unix times of a weather answer, 0 for a missing one.
   // False for a text that is not a JSON object: the answer is outside input.
   bool read_sun_times(const ::scoped_string & scopedstrAnswer, ::posix_time & timeSunrise, ::posix_time & timeSunset);


   // Only an offset within (-25, 25) hours names a zone; -1000 is the unknown zone.
   bool is_usable_zone_offset(double dOffset);


   // Seconds since midnight of the calendar day of time + iOffsetSeconds.
   int seconds_of_local_day(::posix_time time, int iOffsetSeconds);


} // namespace geo
