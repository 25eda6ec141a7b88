#pragma once

#include "veru/string/string_fwd.h"

// Writes the value as a signed 64-bit integer in the base (2 to 36, lower-case
// letters from 10), '-' in front when negative, "0" for 0. The cursor ends on
// the NUL written after the digits.
void write_unsigned(unsigned long long uValue, char * & pszCursor, int iBase);

// The decimal digits of the value least significant first; 0 writes nothing.
void write_decimal_digits(unsigned int uValue, char * & pszCursor);

// Reverses [pBegin, pEnd) in place.
void reverse_characters(char * pBegin, char * pEnd);

string string_from_int64(long long iValue);

// "+" before positive values, "0" for zero, '-' before negative ones.
string signed_text_int(int iValue);

// "+" before positive values, "0.0" for zero and NaN, "%f" texts otherwise.
string signed_text_double(double dValue);

// The decimal text of a 32-bit integer and the "%f" text of a double ('.' in any locale).
string number_text(int iValue);
string number_text(double dValue);

// Two upper-case hexadecimal digits per byte, high nibble first.
string hex_text(const void * p, long long iSize);
