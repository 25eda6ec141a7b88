#include "veru/diagnostic/output_debug_string.h"

#include "veru/string/string.h"

#include <cstdio>


namespace operating_system
{


   // No debugger channel here: the text goes to standard error, unchanged.
   void output_debug_string_wide(const wd16_character * pwsz)
   {

      ::string str(pwsz);

      ::fwrite(str.c_str(), 1, (std::size_t) str.length(), stderr);

      ::fflush(stderr);

   }


} // namespace operating_system
