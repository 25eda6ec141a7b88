#pragma once


// Whether the NUL-terminated text ends with the suffix, letter case included; every text ends
// with the empty suffix.
bool c_string_ends(const char * psz, const char * pszSuffix);
