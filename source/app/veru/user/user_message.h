#pragma once


#include "veru/message/message.h"


namespace windowing { class window; }


namespace user
{


   class interaction;


   // The base of every typed window message: the window and the element it was built for.
   // Plain references: the routing holds both alive while the message travels.
   class message :
      virtual public ::message::message
   {
   public:


      ::windowing::window * m_pwindow = nullptr;
      ::user::interaction * m_pinteraction = nullptr;


      message();
      ~message() override;


   };


} // namespace user
