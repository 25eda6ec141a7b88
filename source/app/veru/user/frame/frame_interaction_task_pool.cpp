#include "veru/user/frame/user_frame_interaction.h"

#include "veru/task_pool/create_task_pool.h"
#include "veru/task_pool/task_pool.h"


namespace user
{


   ::task_pool * frame_interaction::get_task_pool()
   {

      ::user::interaction_lock lock(this);

      if (!m_ptaskpool)
      {

         ::create_task_pool(this, m_ptaskpool);

      }

      return m_ptaskpool;

   }


} // namespace user
