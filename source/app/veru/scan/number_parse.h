#pragma once


#include "veru/string/string_fwd.h"


// An optional '-' and up to 11 decimal digits at the cursor, which moves past
// them; no digit at all (an empty text, a lone '-') reads 0. A non-digit or a
// value beyond 32 bits throws the bare text "_string parsing error _consume".
// The cursor must not own its text.
int consume_int32(::scoped_string & scopedstrCursor);

// As consume_int32, leaving the text as it is.
int parse_int32(const ::scoped_string & scopedstr);

// All characters of the text as hexadecimal digits, unchecked (others count 0).
unsigned int hexadecimal_value(const ::scoped_string & scopedstr);

// Exactly four single-byte hexadecimal digits; the cursor ends after the fourth.
// Throws parsing_exception "hexadecimal digit expect expected here" or
// "hexadecimal digit expected, premature end", and the encoding_exception of
// utf8_next_character for a character cut by a NUL.
unsigned short consume_four_hex_digits(::scoped_string & scopedstrCursor);
