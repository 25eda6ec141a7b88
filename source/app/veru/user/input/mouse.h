#pragma once


#include "veru/geometry/point_type.h"
#include "veru/message/veru_message.h"
#include "veru/object/pointer.h"


namespace user
{


   // The mouse message of the minimal interface: the button and key state, and where the
   // mouse is, in the window's client coordinates and on the screen. The typed mouse messages
   // of the full interface share its message part.
   class mouse :
      virtual public ::veru::message
   {
   public:


      int m_iKeyState = 0;
      ::point_i32 m_pointClient;
      ::point_i32 m_pointScreen;


      mouse();
      ~mouse() override;


      // Which mouse message this is, for code that holds only this view; 0 here.
      virtual ::enum_message message_id();


   };


} // namespace user


// A new mouse message, both points at the origin, with the window as its context.
::pointer < ::user::mouse > create_mouse_message(::particle * pparticleWindow);
