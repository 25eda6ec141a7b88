#pragma once


#include "veru/object/particle.h"


namespace platform { class system; }


namespace aura
{


   // What the system may keep for the end of user layers: told, with the system, each time a
   // user layer is finalised.
   class user_layer_hook :
      virtual public ::particle
   {
   public:


      virtual void on_user_layer_finalize(::platform::system * psystem) = 0;


   };


} // namespace aura
