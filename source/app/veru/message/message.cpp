#include "veru/message/message.h"

#include "veru/user/input/activation_token.h"


namespace message
{


   message::message(::enum_message emessage)
   {

      m_emessage = emessage;

   }


   message::~message() = default;


   bool message::call_current_handler()
   {

      auto pdispatchera = m_pdispatchera;

      if (pdispatchera && m_iDispatcherIndex >= 0 && m_iDispatcherIndex < pdispatchera->get_count())
      {

         pdispatchera->element_at(m_iDispatcherIndex).call(this);

      }

      return m_bHandled;

   }


   void message::set_result(long long lresult)
   {

      m_lresult = lresult;

   }


   ::particle * message::get_source()
   {

      return m_actioncontext.get_source();

   }


   bool message::previous()
   {

      m_iDispatcherIndex--;

      if (m_iDispatcherIndex < 0)
      {

         return false;

      }

      return call_current_handler();

   }


} // namespace message
