#include "veru/user/shell/notify_icon_listener.h"

#include "veru/atom/atom.h"
#include "veru/menu/application_menu.h"


namespace user
{


   notify_icon_listener::notify_icon_listener() = default;


   notify_icon_listener::~notify_icon_listener() = default;


   ::application_menu * notify_icon_listener::application_menu()
   {

      if (!m_papplicationmenu)
      {

         m_papplicationmenu = ::pointer < ::application_menu >::initialize_new(this, new ::application_menu());

      }

      return m_papplicationmenu.m_p;

   }


   bool notify_icon_listener::handle_command(const ::atom &, ::particle *)
   {

      return false;

   }


} // namespace user
