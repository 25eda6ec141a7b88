#include "veru/message/command_update_target.h"


namespace user
{


   void command_update_target::enable(bool, const ::action_context &)
   {

   }


} // namespace user
