#include "veru/platform/system.h"


namespace platform
{


   void system::prepare_devices(::hardware::enum_device)
   {

   }


   ::hardware::devices * system::devices()
   {

      return nullptr;

   }


} // namespace platform
