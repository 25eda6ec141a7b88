#include "veru/user/input/mouse.h"


namespace user
{


   mouse::mouse() = default;


   mouse::~mouse() = default;


   ::enum_message mouse::message_id()
   {

      return ::e_message_null;

   }


} // namespace user


::pointer < ::user::mouse > create_mouse_message(::particle * pparticleWindow)
{

   return ::pointer < ::user::mouse >::initialize_new(pparticleWindow, new ::user::mouse());

}
