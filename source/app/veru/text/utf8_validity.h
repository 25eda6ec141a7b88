#pragma once


#include "veru/string/string_fwd.h"


// True when every byte of the range belongs to a well-formed UTF-8 character:
// no stray or cut sequences, no overlong forms, no encoded surrogates, nothing
// above 0x10FFFF. Checks made on text that passes hold after conversion.
// A negative count measures up to the NUL.
bool is_valid_utf8(const char * p, long long iCount);
bool is_valid_utf8(const ::scoped_string & scopedstr);


// The text itself when it is empty or valid UTF-8; otherwise the text read as
// Windows code page 1252, or the empty string when even that is not valid.
::string ensure_utf8(::string str);
