#pragma once


#include "veru/property/property_set.h"
#include "veru/status/e_status.h"

#include <map>
#include <vector>


namespace veru { class time; }


namespace interprocess
{


   class communication;
   class task;


   // What a sender wants of other instances; its own properties are the arguments.
   class call :
      public ::property_set
   {
   public:


      ::pointer < ::interprocess::communication > m_pcommunication;
      ::string m_strApp;
      std::vector < long long > m_atomaExclude;
      bool m_bAutoStart = false;
      // By process id.
      std::map < long long, ::pointer < ::interprocess::task > > m_mapTask;
      ::string m_strObject;
      ::string m_strMember;


      call(::interprocess::communication * pcommunication, const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember);
      ~call() override;


      virtual void send(long long iProcessIdentifier);
      virtual std::vector < long long > get_target_pids();
      virtual void send_all();

      // Success when every reply came. Refused (error_wrong_state) on the thread that owns
      // the receiving end, where the replies would never be let in.
      virtual ::e_status wait_replies();
      // True when every reply came within the time.
      virtual bool wait_replies_for(const ::veru::time & time);


   };


} // namespace interprocess
