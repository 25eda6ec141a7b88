#include "veru/user/interaction.h"

#include "veru/user/system.h"


namespace user
{


   ::user::system * interaction::get_user_system()
   {

      if (!m_pusersystem)
      {

         m_pusersystem = ::pointer < ::user::system >::adopt(new ::user::system());

      }

      return m_pusersystem;

   }


} // namespace user
