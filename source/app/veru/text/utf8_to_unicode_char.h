#pragma once


// The value subtracted after summing a sequence with iContinuation continuation bytes
// (0 to 5); 0xFFFFFFFF for any other count.
unsigned int utf8_offset(int iContinuation);


// The code point of the UTF-8 character at psz and, in *piCount, the bytes it used.
// Continuation bytes are taken as they come; a NUL inside the sequence gives 0xFFFFFFFF
// with the bytes read, the NUL included. Null or a NUL at psz gives 0 and a count of 0.
unsigned int utf8_to_unicode_char(const char * psz, int * piCount);
