#include "veru/user/interaction/interaction.h"


namespace user
{


   void interaction::on_action(const ::string & strAction)
   {

      if (auto pinteractionParent = get_parent())
      {

         pinteractionParent->on_action(strAction);

      }

   }


} // namespace user
