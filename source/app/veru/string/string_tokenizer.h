#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


// A cursor over a text that cuts it into tokens at separator texts; used on the stack.
class string_tokenizer
{
public:


   const char * m_pszBegin;
   const char * m_pszEnd;
   const char * m_pszPosition;


   string_tokenizer(const char * pszBegin, const char * pszEnd) : m_pszBegin(pszBegin), m_pszEnd(pszEnd), m_pszPosition(pszBegin) {}
   explicit string_tokenizer(const ::scoped_string & scopedstr);


   // The text up to the earliest separator (of two at one position, the earlier in the
   // array), the cursor moving past it; false once the cursor is at the end. Two adjacent
   // separators give an empty token.
   bool next_token(::string & strToken, const ::string_array & straSeparator);


};
