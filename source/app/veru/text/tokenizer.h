#pragma once


#include "veru/string/string.h"


// Cuts a text into tokens at delimiter characters, optionally honouring double-quoted sections,
// bracketed sections and one separator that ends a token only outside brackets. Built field
// by field by its user; the text is not owned.
class tokenizer
{
public:


   const char * m_psz = nullptr;
   ::string m_strDelimiters;
   ::string m_strToken;
   long long m_iPos = 0;
   char m_chSeparator = 0;
   char m_chClose = 0;
   char m_chOpen = 0;
   // 0: field mode (blanks are skipped and end tokens, the ending character is consumed);
   // otherwise runs of delimiters are skipped and the ending character is left for the next call.
   short m_bSkipDelimiterRuns = 0;
   bool m_bQuotes = false;
   long long m_iLen = 0;


   ::string get_next_token();
   // Everything from the position on, after spaces, tabs and delimiters.
   ::string get_rest();


protected:


   char at(long long i) const { return i >= 0 && i < m_iLen ? m_psz[i] : '\0'; }
   bool is_delimiter(char ch) const;
   // Where the token starting at iStart ends.
   long long scan_token(long long iStart, bool bBlanksEnd) const;


};
