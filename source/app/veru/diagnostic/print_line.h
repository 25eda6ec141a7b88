#pragma once


#include "veru/string/string_fwd.h"

#include <cstdarg>
#include <cstdio>


// Formatted lines for last-resort diagnostics: formatted once, printf style,
// written with one fwrite and flushed, so lines of different threads do not mix.
// A null format throws exception 0xFFFFFFFF800007D2. Each answers the flush's result.
int print_line(const char * pszFormat, ...) __attribute__((format(gnu_printf, 1, 2)));
int fprint_line(::FILE * pfile, const char * pszFormat, ...) __attribute__((format(gnu_printf, 2, 3)));
int vfprint_line(::FILE * pfile, const char * pszFormat, va_list arguments);

// The text and a line feed.
int write_line(::FILE * pfile, const ::scoped_string & scopedstr);
