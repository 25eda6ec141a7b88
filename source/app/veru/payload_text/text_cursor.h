#pragma once


#include <cstring>


// A null end stands for the NUL that ends the text.
inline const char * text_end_of(const char * pszCursor, const char * pszEnd)
{

   return pszEnd || !pszCursor ? pszEnd : pszCursor + std::strlen(pszCursor);

}


// A reading position in a text that ends at pszEnd or at a NUL, whichever comes first.
inline bool is_text_end(const char * p, const char * pszEnd)
{

   return p >= pszEnd || *p == '\0';

}


inline bool is_text_blank(char ch)
{

   return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';

}


inline void skip_text_blanks(const char *& pszCursor, const char * pszEnd)
{

   while (!is_text_end(pszCursor, pszEnd) && is_text_blank(*pszCursor))
   {

      pszCursor++;

   }

}
