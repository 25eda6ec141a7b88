#pragma once


#include "veru/string/string_fwd.h"


// Writes the UTF-8 text to the debugger's output (nowhere without a debugger).
void output_debug_string(const ::scoped_string & scopedstr);

// Writes the system text of the thread's pending operating-system error to the
// debugger's output; nothing when there is none.
void output_last_error();


namespace operating_system
{


   void output_debug_string_wide(const wd16_character * pwsz);


} // namespace operating_system
