#pragma once


#include "veru/string/string_fwd.h"


// Straight to the debugger output, for failures reported where no logger is wanted.

// "\nERROR: \"TITLE\"\nMSG: message\n\n" (the title upper-cased), or
// "ERRORMSG: message\n" without a title.
::string error_message_text(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle);

void output_error_message(const ::scoped_string & scopedstrMessage, const ::scoped_string & scopedstrTitle);

// A null format throws status 0x800007D2.
void output_debug_string_format(const char * pszFormat, ...) __attribute__((format(gnu_printf, 1, 2)));

// "\nError Message:\n%s\n\n" with the system's text for the last error; nothing when it is 0.
// Answers the last error.
unsigned int output_debug_last_error();
