#pragma once


#include "veru/user/input/mouse.h"
#include "veru/user/interaction/user_message.h"


namespace windowing { class cursor; }
namespace user { class interaction; }


namespace message
{


   // The shared part of the typed mouse messages; never built by itself.
   class mouse_base :
      public ::user::message,
      public ::user::mouse
   {
   public:


      mouse_base();
      ~mouse_base() override;


   };


   class mouse :
      public ::message::mouse_base
   {
   public:


      // The cursor the handlers chose; the native window shows it once the message is handled.
      ::pointer < ::windowing::cursor > m_pcursor;
      // The element the window found under the point; it hears the message last.
      ::pointer < ::user::interaction > m_puserinteractionTarget;

      mouse();
      ~mouse() override;


      ::enum_message message_id() override;


      // Copies the window, the routing fields and the mouse part with its cursor and target;
      // the element, the id, the parameters, the result, the handled flag and the
      // pre-translation mark (the copy is routed anew) stay this message's own.
      mouse & operator = (const mouse & mouse);


   };


   class mouse_wheel :
      public ::message::mouse
   {
   public:


      // Signed rotation, 120 per notch.
      short m_iWheelDelta = 0;


      mouse_wheel();
      ~mouse_wheel() override;


   };


} // namespace message
