#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // The operating system's start of a program with its parameters, returning at once;
   // never through a command interpreter. iShow is the show mode already mapped
   // (0, 1 or 10); *piProcessId (when given) receives the new process's id. Answers
   // the shell's result: 32 or more on success.
   long long shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int iShow, int * piProcessId, bool bElevated);


} // namespace operating_system
