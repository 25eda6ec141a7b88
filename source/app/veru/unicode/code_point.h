#pragma once


#include "veru/string/string_fwd.h"


// Bytes written for the code point: 0 for code point 0, 1 to 4 up to 0x10FFFF
// (surrogates encoded like any other), -1 above (nothing written either time).
int unicode_char_to_utf8(char * pszDestination, unsigned int uCodePoint);

// Encodes the NUL-terminated text up to its NUL or its first code point above
// 0x10FFFF, then writes a NUL; answers the bytes written before the NUL.
long long utf32_to_utf8(char * pszDestination, const char32_t * pwsz);

// The UTF-8 form of the text by the same rule; a null text gives an empty string.
::string string_from_utf32(const char32_t * pwsz);
