#pragma once


#include "veru/string/string.h"


// A cursor over a text that hands out its lines: each ends at the first carriage return or
// line feed (a carriage return and line feed end it once), the last one may end with the text.
class line_reader
{
public:


   const char * m_pBegin;
   const char * m_pEnd;
   const char * m_pCurrent;


   line_reader(const char * pBegin, const char * pEnd) : m_pBegin(pBegin), m_pEnd(pEnd), m_pCurrent(pBegin) {}
   explicit line_reader(const ::scoped_string & scopedstr) : line_reader(scopedstr.m_begin, scopedstr.m_begin + scopedstr.length()) {}


   // False at the end of the text; an empty line between two line ends is a line.
   bool next_line(::scoped_string & scopedstrLine);

   // The next iCount bytes (fewer when the text ends first); the cursor moves past them.
   ::scoped_string next_bytes(long long iCount);


};
