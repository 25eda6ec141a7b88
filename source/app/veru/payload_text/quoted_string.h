#pragma once


#include "veru/string/string_fwd.h"


class atom;


// Reads the quoted string at the cursor (double or single quote, closed by the same
// character) with the escapes of the payload text form and appends its characters;
// the cursor ends after the closing quote.
void parse_quoted_string(const char *& pszCursor, const char * pszEnd, ::string & str);
::string consume_quoted_string(const char *& pszCursor, const char * pszEnd);


// Skips blanks and reads an object key between quotes as a text atom. Only `\\` and
// `\"` are unescaped, so that keys holding them read back as the writer wrote them.
::atom read_object_key(const char *& pszCursor, const char * pszEnd);


// Appends the text between double quotes with `\` and `"` escaped; nothing else is.
void append_quoted_text(::string & str, const ::scoped_string & scopedstr);
