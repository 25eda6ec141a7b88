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


   // The text for a line the Windows command interpreter reads: each character it would act
   // on ( ) % ! ^ " < > & | is preceded by ^, so the interpreter starts no other command,
   // redirects nothing and expands no variable, and the program gets the text as written.
   ::string command_interpreter_escaped(const ::scoped_string & scopedstr);


   // One word for a POSIX shell: the text in single quotes, each single quote inside written
   // as '\'' (close, an escaped quote, reopen), so nothing in it is expanded or ends the word.
   ::string posix_shell_word(const ::scoped_string & scopedstr);

   // The text with what must not reach a log replaced by "***": the user part of every
   // "scheme://user:password@" address, and the value of a secret option ("--password=x",
   // "--password x", and so for token, secret, api-key, apikey, auth-token).
   ::string redacted_command_text(const ::scoped_string & scopedstr);


} // namespace operating_system
