#include "veru/user/input/key_state.h"


namespace user
{


   bool key_state::is_key_pressed(::user::enum_key)
   {

      return false;

   }


   void key_state::set_key_pressed(::user::enum_key, bool)
   {

   }


} // namespace user
