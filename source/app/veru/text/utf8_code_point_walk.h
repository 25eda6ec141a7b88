#pragma once


#include "veru/string/string.h"


// One character of the UTF-8 bytes from p to pEnd. Answers -1 at a zero byte or at the end (the
// walk is over), 0 with the code point and the bytes it took, or, for a character whose lead
// byte asks for more bytes than follow before a zero byte or the end, the 1-based place of the
// missing byte (2 to 4). Bytes that form no character (stray continuation bytes, the old five-
// and six-byte leads, bad continuations, overlong forms, surrogates) give U+FFFD.
int utf8_walk_step(const char * p, const char * pEnd, unsigned int & uCodePoint, int & iLength);


// Hands every code point to the callable, in order, up to a zero byte or the end; answers 0, or
// the place of the missing byte of a cut character, where the walk stopped.
template < typename CALLABLE >
int utf8_walk_code_points(const char * p, const char * pEnd, CALLABLE callable)
{

   for (;;)
   {

      unsigned int uCodePoint = 0;

      int iLength = 0;

      const int iStep = utf8_walk_step(p, pEnd, uCodePoint, iLength);

      if (iStep != 0)
      {

         return iStep < 0 ? 0 : iStep;

      }

      callable(uCodePoint);

      p += iLength;

   }

}


// "premature end of utf8 encoded string (n)" for the place of the missing byte.
::string utf8_premature_end_text(int iPlace);
