#pragma once


#include "veru/message/message.h"


namespace message
{


   // The application's lifecycle signal, routed once through its handlers of 0x8000.
   class application :
      public ::message::message
   {
   public:


      static constexpr unsigned int e_message_application = 0x8000;


      int m_iSignal = 0;
      bool m_bSignal = false;


      explicit application(int iSignal);
      ~application() override;


   };


} // namespace message
