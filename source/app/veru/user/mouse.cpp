#include "veru/user/mouse.h"


namespace user
{


   mouse::mouse() = default;


   mouse::~mouse() = default;


} // namespace user


::pointer < ::user::mouse > create_mouse_message(::particle * pparticleWindow)
{

   return ::pointer < ::user::mouse >::initialize_new(pparticleWindow, new ::user::mouse());

}
