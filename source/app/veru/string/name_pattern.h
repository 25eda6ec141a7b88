#pragma once


#include "veru/string/string.h"


// The empty pattern and "*.*" both mean every name: "*".
::string normalize_name_pattern(const ::scoped_string & scopedstrPattern);


// File-name matching with '*' (any run of bytes) and '?' (one byte) over the whole name,
// ignoring the case of ASCII letters as Windows names do; the empty pattern and "*.*" match
// every name.
bool matches_wildcard(const char * pszPattern, const char * pszName);
