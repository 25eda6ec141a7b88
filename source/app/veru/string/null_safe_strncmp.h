#pragma once


// strncmp that takes null texts: 0 for a negative count; a null first text is equal to a
// null second one and before any other; a null second text comes after any first.
int null_safe_strncmp(const char * psz1, const char * psz2, long long iCount);
