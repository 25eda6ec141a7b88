#pragma once


#include "veru/task/time.h"


namespace veru_windows_common
{


   // FILETIME ticks (100 ns since 1601) and times since 1970. Floor division: instants before
   // 1970 keep their nanoseconds in 0 ... 999999999.
   ::veru::time time_from_file_time(unsigned long long uTicks);
   unsigned long long file_time_from_time(const ::veru::time & time);


} // namespace veru_windows_common
