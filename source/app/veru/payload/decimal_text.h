#pragma once


#include "veru/string/string_fwd.h"


// Number readers with '.' as the decimal point whatever the locale. Leading
// blanks and one sign are skipped; reading stops at the first character that
// cannot continue the number; nothing readable gives 0.

// A decimal floating-point number (fraction and exponent optional).
double decimal_text_to_double(const ::scoped_string & scopedstr);

// The leading decimal integer, saturated at the limits of the result type.
long long leading_int64(const ::scoped_string & scopedstr);
unsigned long long leading_uint64(const ::scoped_string & scopedstr);
int leading_int32(const ::scoped_string & scopedstr);
unsigned int leading_uint32(const ::scoped_string & scopedstr);
