#pragma once


#include "veru/string/string_fwd.h"


namespace veru { class time; }


// A text shorter than two characters padded on the left with '0' to two.
::string pad_two_digits(const ::string & str);

// count '*' characters, empty for a count of 0 or less.
::string masked_text(long long iCount);

// The character count times; a count below 1 gives the empty string.
::string repeated_character(char ch, long long iCount);

// The run time's upper-casing, byte by byte, on a private copy.
::string upper_case_copy(const ::string & str);

// {whole seconds, nanoseconds} of fractional seconds plus extra nanoseconds;
// the nanoseconds are always in [0, 1e9).
::veru::time time_from_seconds(double dSeconds, double dExtraNanoseconds);
