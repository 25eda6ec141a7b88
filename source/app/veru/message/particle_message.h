#pragma once


#include "veru/user/interaction/user_message.h"


namespace message
{


   // The carrier: the object handed over travels inside the message, which holds it. From a
   // native queue the parameter is only a token of the window's table, never a pointer.
   class particle :
      public ::user::message
   {
   public:


      ::pointer < ::particle > m_pparticle;


      particle();
      ~particle() override;


   };


} // namespace message
