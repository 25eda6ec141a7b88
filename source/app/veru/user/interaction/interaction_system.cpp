#include "veru/user/interaction/interaction.h"


namespace user
{


   bool interaction::is_system_interaction()
   {

      return false;

   }


} // namespace user
