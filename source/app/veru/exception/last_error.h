#pragma once


namespace operating_system
{


   // The calling thread's last operating-system error (GetLastError on Windows, errno elsewhere).
   unsigned int last_error();


} // namespace operating_system


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // The system's message text for a Windows error code, in UTF-8, trailing line end
   // included; empty when the system has none (and on systems without such texts).
   ::string last_error_message(unsigned int uError);


} // namespace operating_system
