#pragma once


#include "veru/string/string.h"


// One letter and its unaccented spelling (UTF-8).
struct unaccent_row
{

   unsigned int m_uCodePoint;
   const char * m_pszText;

};


extern const ::unaccent_row g_unaccentrowa[];
extern const int g_iUnaccentRowCount;


// The text with every accented letter of the Latin, Greek and Cyrillic blocks written
// without its marks, and loose combining marks dropped; other bytes, invalid UTF-8
// included, are kept as they are.
::string unaccented(const ::scoped_string & scopedstr);
