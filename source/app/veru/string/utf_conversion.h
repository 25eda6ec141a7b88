#pragma once

#include "veru/string/range.h"

// The one-code-point UTF-8 encoder every UTF-8 writer uses, the walk the UTF-16
// and UTF-32 converters share, and UTF-32 to UTF-8 for the string's 32-bit
// entry points. UTF-16 has its checked converters in veru/text/utf16_to_utf8.h
// and veru/text/utf8_to_utf16.h; the UTF-32 pair follows the same rules.

// Writes the UTF-8 form of a code point; 0 for code point 0, -1 above 0x10FFFF
// (nothing written in either case). No NUL is written.
int unicode_to_utf8(char * pszDestination, unsigned int uCodePoint);

// Bytes unicode_to_utf8 writes for a code point from 1 to 0x10FFFF.
int unicode_utf8_length(unsigned int uCodePoint);

// One character read from wide units: its code point (U+FFFD for ill-formed
// units) and the units it took.
struct code_point_step
{
   unsigned int m_uCodePoint;
   int m_iUnits;
};

// Calls functor(code point) for each character that read(p, iRemaining) finds.
// The count is the number of units available (negative: up to the NUL); a NUL
// unit ends the text as well.
template < typename UNIT, typename READ, typename FUNCTOR >
void for_each_code_point(const UNIT * p, long long iCount, READ read, FUNCTOR functor)
{
   while (iCount != 0 && *p != 0)
   {
      code_point_step step = read(p, iCount);
      functor(step.m_uCodePoint);
      p += step.m_iUnits;
      if (iCount > 0)
      {
         iCount -= step.m_iUnits;
      }
   }
}

// -1 for a null pointer.
template < typename UNIT, typename READ >
long long utf8_length_of_units(const UNIT * p, long long iCount, READ read)
{
   if (is_null_address(p))
   {
      return -1;
   }
   long long iBytes = 0;
   for_each_code_point(p, iCount, read, [&iBytes](unsigned int uCodePoint)
   {
      iBytes += unicode_utf8_length(uCodePoint);
   });
   return iBytes;
}

// pszDestination holds utf8_length_of_units + 1 bytes; a NUL always ends the
// output. Returns the bytes written, NUL not counted.
template < typename UNIT, typename READ >
long long units_to_utf8(char * pszDestination, const UNIT * p, long long iCount, READ read)
{
   char * pszTarget = pszDestination;
   if (!is_null_address(p))
   {
      for_each_code_point(p, iCount, read, [&pszTarget](unsigned int uCodePoint)
      {
         pszTarget += unicode_to_utf8(pszTarget, uCodePoint);
      });
   }
   *pszTarget = '\0';
   return pszTarget - pszDestination;
}

// UTF-32 over the walk above (-1 for a null pointer; the destination holds the
// length + 1 bytes); surrogates and values above 0x10FFFF become U+FFFD.
long long utf32_to_utf8_length(const char32_t * p, long long iCount);
long long utf32_to_utf8(char * pszDestination, const char32_t * p, long long iCount);
