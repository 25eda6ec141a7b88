#pragma once


#include "veru/string/string_fwd.h"


// Index of the last ch before the range's final character (which is never examined);
// -1 when none, and for empty or one-character ranges.
long long rear_find_char(const ::scoped_string & scopedstr, char ch);
