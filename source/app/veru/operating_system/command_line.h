#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


namespace operating_system
{


   // The program and the parameters of a command line: leading blanks, tabs, CR and LF
   // skipped; a program in double quotes ends at the next double quote, any other at the
   // next blank, tab, CR or LF; the parameters are what follows the character that ended
   // it (empty when the program runs to the end).
   void split_command_line(::string & strProgram, ::string & strParameters, const ::scoped_string & scopedstrCommandLine);


   // One argument as the Windows C run time reads it back: unchanged when it holds no
   // blank, tab, LF, vertical tab or double quote and is not empty; otherwise in double
   // quotes, with each double quote escaped and the backslashes before it (or before the
   // closing quote) doubled.
   ::string quoted_windows_argument(const ::scoped_string & scopedstrArgument);

   // The arguments quoted one by one and joined by single blanks.
   ::string windows_command_line(const ::string_array & straArguments);


} // namespace operating_system
