#pragma once


// True when the prefix begins the text, ASCII letters compared without case. A null
// or empty prefix begins every text; otherwise a null or empty text gives false.
bool string_begins_ci(const char * pszText, const char * pszPrefix);
