#include "veru/handler_manager/com_apartment.h"


namespace operating_system
{


   // No COM here: nothing to enter, nothing that fails.
   bool initialize_single_threaded_apartment()
   {

      return true;

   }


} // namespace operating_system
