#include "veru/platform/application.h"

#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"


namespace platform
{


   void application::add_user_interaction(::user::interaction *)
   {

   }


   void application::erase_user_interaction(::user::interaction *)
   {

   }


   void application::erase_user_interaction_entries(::user::interaction * puserinteraction)
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      if (m_puserinteractiona)
      {

         m_puserinteractiona->m_interactiona.erase(puserinteraction);

      }

   }


   void application::erase_top_level_frame(::user::interaction * puserinteraction)
   {

      std::scoped_lock lock(m_mutexUserInteraction);

      if (m_puserinteractionaFrame)
      {

         m_puserinteractionaFrame->m_interactiona.erase(puserinteraction);

      }

   }


} // namespace platform
