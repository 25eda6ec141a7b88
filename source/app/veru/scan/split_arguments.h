#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


// Splits a command-line-like text at white space: a quoted token gives its value
// (quotes gone, escapes resolved); any other token is kept as written, and its
// quoted parts may hold white space. An unterminated quote throws the
// parsing_exception of the quoted-value reader.
::string_array split_arguments(const ::scoped_string & scopedstr);
