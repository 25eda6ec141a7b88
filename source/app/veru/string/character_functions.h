#pragma once

#include "veru/string/range.h"

// Character helpers shared by the string sources (not part of the public API).

template < typename CHARACTER >
inline long long character_count_to_nul(const CHARACTER * p)
{
   const CHARACTER * pEnd = p;
   while (*pEnd)
   {
      pEnd++;
   }
   return pEnd - p;
}

// Length of a NUL-terminated text; 0 for a null-like pointer.
template < typename CHARACTER >
inline long long text_length(const CHARACTER * p)
{
   return is_null_address(p) ? 0 : character_count_to_nul(p);
}

template < typename CHARACTER >
inline CHARACTER ascii_lower(CHARACTER ch)
{
   return (ch >= 'A' && ch <= 'Z') ? (CHARACTER) (ch - 'A' + 'a') : ch;
}

template < typename CHARACTER >
inline CHARACTER ascii_upper(CHARACTER ch)
{
   return (ch >= 'a' && ch <= 'z') ? (CHARACTER) (ch - 'a' + 'A') : ch;
}

inline bool is_trim_space(unsigned int ch)
{
   return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

template < typename CHARACTER > struct unsigned_character { using type = CHARACTER; };
template < > struct unsigned_character < char > { using type = unsigned char; };
