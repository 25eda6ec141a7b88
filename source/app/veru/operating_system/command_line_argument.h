#pragma once


#include "veru/string/string_fwd.h"


// The next token: blanks (tab, LF, CR, space) skipped, then a double-quoted text (without
// its quotes, to the closing quote or the end) or the text up to the next blank. *ppszNext,
// when asked for, is just after the character that ended the token, or the end of the text.
::string command_line_token(const ::scoped_string & scopedstr, const char ** ppszNext = nullptr);


// The value of "key=value" or a bare key. The key counts only at the start of the text or
// after a blank, so "xa=1" is no value of "a"; a quoted value runs to its closing quote
// ("k=\"a b\"" gives a b). Surrounding quotes are removed. str is written only when found.
bool command_line_value(::string & str, const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrKey);


// A bare key, "true", "yes", "y" (any case) or a leading number of at least 1.
bool command_line_flag(const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrKey);
