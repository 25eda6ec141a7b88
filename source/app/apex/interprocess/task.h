#pragma once


#include "veru/object/particle.h"
#include "veru/payload/payload.h"


class manual_reset_happening;
class property_set;


namespace interprocess
{


   class call;


   // One addressed instance of a call, with the reply it may get.
   class task :
      virtual public ::particle
   {
   public:


      long long m_atomPid = 0;
      long long m_iCallId = 0;
      // Not owning: the call owns its tasks.
      ::interprocess::call * m_pcall = nullptr;
      ::payload m_payloadReply;
      ::pointer < ::manual_reset_happening > m_pevReply;
      bool m_bContinue = false;
      bool m_bContinueSet = false;
      bool m_bHandled = false;
      bool m_bHandledSet = false;


      task(::interprocess::call * pcall, long long iProcessIdentifier, long long iCallId);
      ~task() override;


      virtual void send_call(const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember, const ::property_set & set);

      void set_reply(const ::payload & payload);


   };


} // namespace interprocess
