#pragma once


#include "veru/string/string_fwd.h"


// UTF-8 to UTF-16. The count is the number of bytes available (negative: up
// to the NUL); both functions also stop at a NUL byte and agree unit for unit
// on any input.
//
// Malformed bytes (stray or cut sequences, overlong forms, bad continuation
// bytes) become one U+FFFD each and the conversion goes on with the next byte.
// A well-formed sequence for a surrogate or a value above 0x10FFFF becomes one
// U+FFFD as well; the conversion still completes, but reports -1 so callers
// that need faithful text can refuse it.


long long utf8_to_utf16_length(const char * p, long long iCount);


// pDestination holds utf8_to_utf16_length + 1 units; a NUL unit always ends
// the output. Returns the units written (NUL not counted), or -1 as above.
long long utf8_to_utf16(wd16_character * pDestination, const char * p, long long iCount);
