#pragma once


#include "veru/object/particle.h"
#include "veru/user/input/enum_key.h"


namespace user
{


   // Tells whether a key is held down; nothing is held here.
   class key_state :
      virtual public ::particle
   {
   public:


      virtual bool is_key_pressed(::user::enum_key ekey);
      // Nothing is recorded here.
      virtual void set_key_pressed(::user::enum_key ekey, bool bPressed);


   };


} // namespace user
