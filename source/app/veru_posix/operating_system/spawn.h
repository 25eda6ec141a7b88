#pragma once


#include "veru/string_array/string_array_fwd.h"


namespace veru_posix
{


   // posix_spawnp of the arguments (the first is the program, looked up in PATH), never
   // through a shell. iOutput >= 0 becomes the child's standard output, and standard input
   // and error go to /dev/null. Answers the process id, or -1.
   int spawn(const ::string_array & straArguments, int iOutput, const char * pszDirectory);


} // namespace veru_posix
