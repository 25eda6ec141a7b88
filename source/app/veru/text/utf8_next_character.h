#pragma once


// The text scanners' step over one UTF-8 character: null gives null, a NUL
// byte gives the same pointer, otherwise the pointer past the character. A NUL
// inside the character throws encoding_exception "premature end of utf8
// encoded string (N)", N being the position of the missing byte (2 to 6). A
// byte that is not a continuation byte ends the character before it, so a
// scanner never steps over an ASCII separator hidden behind a lead byte.
const char * utf8_next_character(const char * psz);
