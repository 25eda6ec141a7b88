#pragma once


#include "apex/interprocess/handler.h"
#include "veru/object/object.h"
#include "veru/string_array/string_array.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


class payload;
class property_set;
class task;
namespace platform { class node; class task_list; }


namespace interprocess
{


   class call;
   class call_receiver;
   class caller;
   struct call_text_parts;
   class target;
   class task;


   // The one channel of an application instance: its receiving end, the sending ends it
   // keeps per reached instance, and the tasks waiting for replies.
   class communication :
      virtual public ::object,
      virtual public ::interprocess::handler
   {
   public:


      std::atomic < long long > m_iTaskSeed{ 0 };
      ::string m_strApp;
      long long m_iPid = 0;
      // Key: application id, ":", process id.
      std::map < std::string, ::pointer < ::interprocess::caller > > m_mapCaller;
      ::pointer < ::interprocess::target > m_ptarget;
      ::string_array m_straModule;
      // Not owning: a task leaves the map when its reply is in or its call goes.
      std::map < long long, ::interprocess::task * > m_mapTask;
      ::interprocess::call_receiver * m_preceiver = nullptr;
      std::thread::id m_threadidTarget;
      // Guards the callers and the tasks.
      std::recursive_mutex m_mutexCommunication;
      // One per application started here: starts of one application wait for one another.
      std::map < std::string, std::unique_ptr < std::mutex > > m_mapStartMutex;
      // The launchers' tasks, waited for when the communication finalises.
      ::pointer < ::platform::task_list > m_ptasklistLauncher;


      communication();
      ~communication() override;


      virtual void initialize_communication(::particle * pparticleOwner, const ::scoped_string & scopedstrApp);
      virtual void update_module_list(const ::scoped_string & scopedstrModule, long long iProcessIdentifier);
      virtual ::pointer < ::interprocess::task > create_task(::interprocess::call * pcall, long long iProcessIdentifier);
      virtual ::pointer < ::interprocess::task > get_task(long long iCallId);
      virtual ::pointer < ::interprocess::call > create_call(const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember);
      virtual ::pointer < ::interprocess::call > create_call(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrObject, const ::scoped_string & scopedstrMember);
      virtual ::pointer < ::interprocess::caller > get_caller(const ::scoped_string & scopedstrApp, long long iProcessIdentifier);
      virtual std::vector < long long > get_pids(const ::scoped_string & scopedstrApp);
      virtual ::string channel_name(const ::scoped_string & scopedstrApp, long long iProcessIdentifier);
      // An instance of the application answers afterwards, launched when none did; throws when
      // none comes up within 36 s of waiting or the calling task is asked to stop.
      virtual void ensure_started(const ::scoped_string & scopedstrApp);
      virtual void connect(const ::scoped_string & scopedstrApp, long long iProcessIdentifier);
      virtual void on_new_instance(const ::scoped_string & scopedstrModule, long long iProcessIdentifier);

      // Calls are taken only from another process of our own program: one whose module is
      // ours, run by our user in our session.
      virtual bool accepts_sender(long long iSenderProcessIdentifier);

      // A text from the channel: the sender checked first, the size limited, the origin the
      // sender's own process.
      bool _handle_uri(const ::scoped_string & scopedstrText, long long iSenderProcessIdentifier) override;
      // A text the application itself queued (links of its own command line).
      bool handle_own_call(const ::scoped_string & scopedstrText);
      virtual bool on_interprocess_call(::payload & payloadReply, const ::string & strObject, const ::string & strMember, ::property_set & set);

      // Tasks of a call that goes away leave the map.
      void forget_tasks(::interprocess::call * pcall);
      void forget_task(long long iCallId);

      long long finalize() override;


   protected:


      void read_arguments(::property_set & set, const ::string & strArguments, long long iSenderProcessIdentifier);
      bool dispatch_call(const ::interprocess::call_text_parts & parts, ::property_set & set);
      // Held: the system's thread may let the node go while a channel works.
      ::pointer < ::platform::node > node();
      ::string module_list_path();
      std::mutex * start_mutex(const ::string & strApp);
      void launch(const ::string & strApp);


   };


} // namespace interprocess
