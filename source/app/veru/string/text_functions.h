#pragma once


#include "veru/string/string.h"

#include <cstdarg>
#include <cstddef>


class atom;


// Small text helpers of the start-up code, used across the framework.


// True when the text ends with the suffix, ASCII letters compared without case and every other
// byte exactly; an empty suffix always matches.
bool case_insensitive_ends(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrSuffix);


// Space, tab, line feed and carriage return; vertical tab and form feed are no spaces here.
inline bool is_ascii_space(int ch)
{

   return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';

}


// The start of the UTF-8 character that ends at the position; null at or before the bound. A byte
// that no lead byte within the bound explains counts alone (nothing before the bound is read).
const char * utf8_previous_character(const char * psz, const char * pszBound);


// The bytes of the UTF-8 character its lead byte announces, up to the six-byte forms; 1 for any
// byte that leads none.
int utf8_lead_length(unsigned char uch);


// Formats into the caller's buffer (always terminated when it has room); -1 when the format fails
// or the text does not fit.
int format_to_buffer(char * pszBuffer, ::std::size_t uCapacity, const char * pszFormat, va_list arguments);


// A new string of exactly the formatted length; a null format raises error_bad_argument.
::string formatf(const char * pszFormat, ...) __attribute__((format(gnu_printf, 1, 2)));


// The null and the empty atom, and a text atom without a first character; integer atoms never are.
bool is_empty(const ::atom & atom);
