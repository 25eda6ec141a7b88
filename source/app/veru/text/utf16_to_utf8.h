#pragma once


#include "veru/string/string_fwd.h"


// UTF-16 to UTF-8. The count is the number of units available (negative: up
// to the NUL); both functions also stop at a NUL unit. An unpaired surrogate
// becomes U+FFFD and the conversion goes on, so no text after it is lost and
// the length always matches the conversion.


// -1 for a null pointer.
long long utf16_to_utf8_length(const wd16_character * p, long long iCount);


// pszDestination holds utf16_to_utf8_length + 1 bytes; a NUL always ends the
// output (also for a count of 0). Returns the bytes written, NUL not counted.
long long utf16_to_utf8(char * pszDestination, const wd16_character * p, long long iCount);
