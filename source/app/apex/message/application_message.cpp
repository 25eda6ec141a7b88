#include "apex/message/application_message.h"


namespace message
{


   application::application(int iSignal) :
      ::message::message((::enum_message) -1)
   {

      m_emessage = (::enum_message) e_message_application;

      m_iSignal = iSignal;

      m_bSignal = true;

   }


   application::~application() = default;


} // namespace message
