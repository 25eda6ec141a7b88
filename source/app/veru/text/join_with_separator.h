#pragma once


#include "veru/string/string_fwd.h"


// First, separator, second; without the separator when either text is empty (no characters,
// or a NUL first).
::string join_with_separator(const ::scoped_string & scopedstrFirst, const ::scoped_string & scopedstrSeparator, const ::scoped_string & scopedstrSecond);
