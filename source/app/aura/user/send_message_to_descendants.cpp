#include "aura/user/send_message_to_descendants.h"

#include "veru/user/interaction/interaction.h"


namespace user
{


   void send_message_to_descendants(::user::interaction * puserinteraction, ::enum_message emessage, unsigned long long wparam, long long lparam)
   {

      for (auto & pchild : puserinteraction->child_interactions())
      {

         try
         {

            pchild->send_message(emessage, wparam, lparam);

            send_message_to_descendants(pchild, emessage, wparam, lparam);

         }
         catch (...)
         {

         }

      }

   }


} // namespace user
