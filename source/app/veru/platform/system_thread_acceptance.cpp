#include "veru/platform/system.h"


namespace platform
{


   bool system::accepts_thread(::task *)
   {

      return !has_flag(e_flag_finishing);

   }


} // namespace platform
