#pragma once


#include <cstdarg>
#include <cstdio>
#include <string>


// The text of a printf-style trace line, for the tests that record an object's own tracing.
inline std::string formatted_trace_line(const char * pszFormat, va_list arguments)
{

   char sz[4096];

   vsnprintf(sz, sizeof(sz), pszFormat, arguments);

   return sz;

}
