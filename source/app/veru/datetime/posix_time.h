#pragma once


#include "veru/string/string_fwd.h"


// Seconds since 1970-01-01 00:00:00 UTC.
using posix_time = long long;


// strftime over the UTC calendar of time + shift, in 128 characters; empty when the
// calendar rejects the time, the format is empty or the result does not fit in 127.
::string format_posix_time(const char * pszFormat, ::posix_time time, long long iShift);

// The fields (month 1-12) read as UTC, minus the shift. Never fails: every instant,
// 1969-12-31 23:59:59 (-1) included, is a valid result.
::posix_time posix_time_from_fields(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, long long iShift);

namespace operating_system
{


   // The local zone's offset east of UTC in seconds at that instant (daylight saving included).
   long long local_zone_offset(::posix_time time);


} // namespace operating_system
