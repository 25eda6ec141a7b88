#include "veru/user/interaction/interaction.h"

#include "veru/user/interaction/system.h"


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


   bool interaction::asks_new_user_system()
   {

      return false;

   }


   bool interaction::on_before_create_window(::user::system *)
   {

      return true;

   }


} // namespace user
