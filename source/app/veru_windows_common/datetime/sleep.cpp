#include "veru/datetime/sleep.h"

#include <windows.h>


namespace operating_system
{


   void sleep_milliseconds(unsigned int uMilliseconds)
   {

      ::Sleep(uMilliseconds);

   }


} // namespace operating_system
