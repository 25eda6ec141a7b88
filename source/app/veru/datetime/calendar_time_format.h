#pragma once


#include "veru/string/string_fwd.h"


struct shifted_time;


// The pattern with "%Y" (the year, all its digits), "%m" (month 1-12), "%d", "%H", "%M" and
// "%S" (two digits each) filled in from the UTC calendar of the time; other text stays.
::string format_calendar_time(const ::shifted_time & shiftedtime, const ::scoped_string & scopedstrPattern);
void format_calendar_time(::string & strOutput, const ::shifted_time & shiftedtime, const ::scoped_string & scopedstrPattern);
