#include "apex/interprocess/task.h"
#include "apex/interprocess/call.h"
#include "apex/interprocess/call_text.h"
#include "apex/interprocess/caller.h"
#include "apex/interprocess/communication.h"

#include "veru/property/property_set.h"
#include "veru/synchronization/happening.h"
#include "veru/task/time.h"


namespace interprocess
{


   task::task(::interprocess::call * pcall, long long iProcessIdentifier, long long iCallId) :
      m_atomPid(iProcessIdentifier),
      m_iCallId(iCallId),
      m_pcall(pcall),
      m_pevReply(::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening()))
   {

   }


   task::~task() = default;


   void task::set_reply(const ::payload & payload)
   {

      m_payloadReply = payload;

      m_pevReply->set_happening();

   }


   void task::send_call(const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember, const ::property_set & set)
   {

      auto pcommunication = m_pcall->m_pcommunication;

      auto pcaller = pcommunication->get_caller(m_pcall->m_strApp, m_atomPid);

      ::string strArguments;

      set.get_network_arguments(strArguments);

      auto strText = ::interprocess::compose_call_text(m_pcall->m_strApp, scopedstrObject, scopedstrMember, strArguments, m_iCallId, pcommunication->m_strApp, pcommunication->m_iPid, m_atomPid);

      pcaller->call(strText, ::veru::time(60, 0));

      if (::interprocess::is_reply_member(scopedstrMember))
      {

         // A reply gets no reply of its own.
         set_reply(true);

         pcommunication->forget_task(m_iCallId);

      }

   }


} // namespace interprocess
