#pragma once


#include "veru/string/string_fwd.h"


// Decimal texts written into a caller's buffer (room for the digits, the sign
// and the NUL: 12 characters for 32 bits); the pointer to the written text.
// The magnitude is taken as unsigned, so the most negative value prints whole.
const char * format_int_decimal(int iValue, char * pszBuffer);
const char * format_uint_decimal(unsigned int uValue, char * pszBuffer);

// The digits of the value in the base, most significant first, digits above 9
// as consecutive letters from chLetterTen; NUL-terminated, the cursor ends on
// the NUL. Zero writes "0".
void format_unsigned_digits(unsigned long long uValue, char *& pszCursor, int iBase, char chLetterTen);


// "1" for true, "0" for false.
::string string_from_bool(bool b);
