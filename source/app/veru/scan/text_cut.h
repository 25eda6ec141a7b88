#pragma once


#include "veru/string/string_fwd.h"


// The part before the first separator; the whole string (shared) when the
// separator is empty or absent.
::string head_before(const ::string & str, const ::scoped_string & scopedstrSeparator);

// The part before the first separator, leaving the part after it in the string;
// without the separator: the empty string, and the string unchanged.
::string take_head(::string & str, const ::scoped_string & scopedstrSeparator);

// The text up to the first LF, CR or CR LF; the string keeps what follows the
// break. Without a break the whole text is taken and the string cleared.
::string take_line(::string & str);

// The first UTF-8 character; empty when it cannot be decoded.
::string first_character(const ::scoped_string & scopedstr);

// Removes enclosing pairs of '\'' or '"' as long as there are any.
bool strip_quotes(::string & str);

// Removes one enclosing pair of the character.
bool strip_enclosing(::string & str, char ch);

// prefix + value + suffix for a non-empty value, else the fallback.
::string decorate(const ::string & strValue, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrSuffix, const ::string & strFallback);

// Offset of the last occurrence, -1 when none; an empty text is found at the end.
long long last_index_of(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrText);

// Of two positions where a negative one means not found: the nearer found one.
long long nearest_position(long long iA, long long iB);
