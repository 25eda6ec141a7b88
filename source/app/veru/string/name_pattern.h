#pragma once


#include "veru/string/string.h"


// The empty pattern and "*.*" both mean every name: "*".
::string normalize_name_pattern(const ::scoped_string & scopedstrPattern);


// File-name matching with '*' and '?', ignoring the case of ASCII letters. The text after a '*'
// binds to its first occurrence in the name and is never tried further on.
bool matches_wildcard(const char * pszPattern, const char * pszName);
