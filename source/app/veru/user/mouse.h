#pragma once


#include "veru/geometry/point_type.h"
#include "veru/message/veru_message.h"
#include "veru/object/pointer.h"


namespace user
{


   // The mouse message of the minimal interface: where the mouse is, in the window's client
   // coordinates and on the screen.
   class mouse :
      public ::veru::message
   {
   public:


      ::point_i32 m_pointClient;
      ::point_i32 m_pointScreen;


      mouse();
      ~mouse() override;


   };


} // namespace user


// A new mouse message, both points at the origin, with the window as its context.
::pointer < ::user::mouse > create_mouse_message(::particle * pparticleWindow);
