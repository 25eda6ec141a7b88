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
      // Left to the deriving messages.
      ::particle * m_plink = nullptr;
      bool m_bFlag1 = false;
      bool m_bFlag2 = true;


      message();
      ~message() override;


   };


} // namespace user
