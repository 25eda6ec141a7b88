#pragma once


#include "veru/task/time.h"


namespace veru_windows_common
{


   // FILETIME ticks (100 ns since 1601) and times since 1970. Floor division: instants before
   // 1970 keep their nanoseconds in 0 ... 999999999.
   ::veru::time time_from_file_time(unsigned long long uTicks);
   unsigned long long file_time_from_time(const ::veru::time & time);

   // False for an instant a FILETIME cannot hold: before 1601, past 63 bits of ticks, or the
   // very start of 1601, which the setting calls take as "leave this time as it is".
   bool checked_file_time_from_time(const ::veru::time & time, unsigned long long & uTicks);


} // namespace veru_windows_common
