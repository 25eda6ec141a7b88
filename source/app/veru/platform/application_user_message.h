#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/platform/application.h"


namespace platform
{


   // A user message the application keeps until it can show it.
   class application::user_message :
      virtual public ::particle
   {
   public:


      long long m_iMessage = 0;
      ::pointer < ::particle > m_pparticle;
      long long m_iA = 0;
      long long m_iB = 0;


      user_message();
      ~user_message() override;


   };


} // namespace platform
