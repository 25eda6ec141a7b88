#include "veru/diagnostic/output_debug_string.h"

#include <windows.h>


namespace operating_system
{


   void output_debug_string_wide(const wd16_character * pwsz)
   {

      ::OutputDebugStringW(pwsz);

   }


} // namespace operating_system
