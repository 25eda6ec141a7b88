#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/handler/handler_context.h"
#include "veru/object/object.h"
#include "veru/platform/system.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"

#include "../task/task_test_support.h"
#include "../sequence/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


using ::task_test::make_procedure;
using ::task_test::wait_thread_end;
using ::task_test::worker;
using sequence_test::wait_until;


namespace
{


   class signal_call_log
   {
   public:


      std::mutex m_mutex;
      std::vector < std::string > m_stra;
      std::vector < ::handler_context * > m_handlercontexta;
      std::vector < ::task * > m_taska;


      void record(const char * pszName, ::handler_context * phandlercontext)
      {

         std::lock_guard lock(m_mutex);

         m_stra.push_back(pszName);

         m_handlercontexta.push_back(phandlercontext);

         m_taska.push_back(::current_task());

      }


      size_t count()
      {

         std::lock_guard lock(m_mutex);

         return m_stra.size();

      }


   };


   class subscriber :
      virtual public ::particle
   {
   public:


      signal_call_log * m_plog;
      const char * m_pszName;
      ::handler::signal * m_psignalLeave = nullptr;
      ::particle * m_pparticleLeave = nullptr;


      subscriber(signal_call_log * plog, const char * pszName) : m_plog(plog), m_pszName(pszName) {}


      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override
      {

         m_plog->record(m_pszName, phandlercontext);

         if (m_psignalLeave)
         {

            m_psignalLeave->erase_subscriber(m_pparticleLeave);

         }

      }


   };


   class function_subscriber :
      public ::function_base_4 < ::topic *, ::handler_context * >
   {
   public:


      signal_call_log * m_plog;
      const char * m_pszName;


      function_subscriber(signal_call_log * plog, const char * pszName) : m_plog(plog), m_pszName(pszName) {}


      void operator()(::topic *, ::handler_context * phandlercontext) override { m_plog->record(m_pszName, phandlercontext); }


   };


   ::manager::subscriber_function make_subscriber_function(signal_call_log * plog, const char * pszName)
   {

      return ::manager::subscriber_function(::pointer < ::subparticle >::adopt(new function_subscriber(plog, pszName)));

   }


   class object_subscriber :
      public ::object
   {
   public:


      signal_call_log * m_plog;


      explicit object_subscriber(signal_call_log * plog) : m_plog(plog) {}


      void handle_topic(::topic *, ::handler_context * phandlercontext) override { m_plog->record("object", phandlercontext); }


   };


   class delivery_target :
      public ::quantum
   {
   public:


      long long m_iTopic = 0;
      long long m_iArgument = 0;


      long long handle(long long iA, long long iB, long long) override
      {

         m_iTopic = iA;

         m_iArgument = iB;

         return 0;

      }


   };


   class delaying_system :
      public ::platform::system
   {
   public:


      ::veru::time signal_delay(const ::atom & atom) override { return atom == ::atom("slow") ? ::veru::time(0, 7) : ::veru::time(); }


   };


   // Threads are managers: deferred notifications land on this task.
   class manager_task :
      public worker,
      public ::manager
   {
   public:


      manager_task() : worker(true) {}


      long long finalize() override
      {

         ::manager::release_signals();

         return worker::finalize();

      }


   };


} // namespace


TEST(Signal, ObjectSubscribersNewestFirstThenFunctionSubscribers)
{

   ::manager manager;

   signal_call_log log;

   subscriber subscriberOld(&log, "old");

   subscriber subscriberNew(&log, "new");

   auto psignal = manager.get_signal_default(::atom("changed"));

   psignal->add_function_subscriber(make_subscriber_function(&log, "function"));

   psignal->add_subscriber(&subscriberOld);

   psignal->add_subscriber(&subscriberNew);

   psignal->notify();

   EXPECT_EQ(log.m_stra, (std::vector < std::string >{ "new", "old", "function" }));

   manager.erase_subscriber(&subscriberOld);

   manager.erase_subscriber(&subscriberNew);

}


TEST(Signal, SubscribingTwiceKeepsOneSubscriptionAndOneContext)
{

   ::manager manager;

   signal_call_log log;

   subscriber subscriberObject(&log, "object");

   auto function = make_subscriber_function(&log, "function");

   auto psignal = manager.get_signal_default(::atom("changed"));

   psignal->add_subscriber(&subscriberObject);

   psignal->add_subscriber(&subscriberObject);

   psignal->add_function_subscriber(function);

   auto phandlercontext = psignal->function_subscriber_context(function);

   psignal->add_function_subscriber(function);

   EXPECT_EQ(psignal->function_subscriber_context(function), phandlercontext);

   psignal->notify();

   psignal->notify();

   ASSERT_EQ(log.m_stra, (std::vector < std::string >{ "object", "function", "object", "function" }));

   EXPECT_EQ(log.m_handlercontexta[0], log.m_handlercontexta[2]) << "the object keeps one context";

   EXPECT_EQ(log.m_handlercontexta[1], phandlercontext);

   EXPECT_EQ(log.m_handlercontexta[3], phandlercontext);

   EXPECT_TRUE(psignal->erase_subscriber(&subscriberObject));

   EXPECT_FALSE(psignal->erase_subscriber(&subscriberObject)) << "an object not subscribed";

}


TEST(Signal, SubscriberLeavingDuringNotifyDoesNotDisturbTheOthers)
{

   ::manager manager;

   signal_call_log log;

   subscriber subscriberA(&log, "a");

   subscriber subscriberB(&log, "b");

   subscriber subscriberC(&log, "c");

   auto psignal = manager.get_signal_default(::atom("changed"));

   psignal->add_subscriber(&subscriberA);

   psignal->add_subscriber(&subscriberB);

   psignal->add_subscriber(&subscriberC);

   subscriberB.m_psignalLeave = psignal;

   subscriberB.m_pparticleLeave = &subscriberB;

   psignal->notify();

   EXPECT_EQ(log.m_stra, (std::vector < std::string >{ "c", "b", "a" })) << "the one that leaves itself";

   log.m_stra.clear();

   subscriberC.m_psignalLeave = psignal;

   subscriberC.m_pparticleLeave = &subscriberA;

   psignal->notify();

   EXPECT_EQ(log.m_stra, (std::vector < std::string >{ "c" })) << "one removed before its turn is not called";

   manager.erase_subscriber(&subscriberC);

}


TEST(Signal, ErasedFunctionSubscriberIsNotCalledOnAnySignal)
{

   ::manager manager;

   signal_call_log log;

   auto function = make_subscriber_function(&log, "function");

   auto psignalA = manager.get_signal_default(::atom("a"));

   auto psignalB = manager.get_signal_default(::atom("b"));

   psignalA->add_function_subscriber(function);

   psignalB->add_function_subscriber(function);

   manager.erase_function_subscriber(function);

   psignalA->notify();

   psignalB->notify();

   EXPECT_TRUE(log.m_stra.empty());

}


TEST(Signal, SameIdGivesTheSameSignalAndTopicFiresIt)
{

   ::manager manager;

   signal_call_log log;

   subscriber subscriberObject(&log, "object");

   auto psignal = manager.get_signal_default(::atom("changed"));

   EXPECT_EQ(manager.get_signal_default(::atom("changed")), psignal);

   EXPECT_NE(manager.get_signal_default(::atom("other")), psignal);

   psignal->add_subscriber(&subscriberObject);

   ::topic topic(::atom("changed"));

   manager(&topic, nullptr);

   EXPECT_EQ(log.m_stra, (std::vector < std::string >{ "object" })) << "a topic reaching the manager fires its signal";

   manager.signal_default(::atom("changed"));

   EXPECT_EQ(log.m_stra.size(), 2u) << "signalled by its id";

   manager.erase_subscriber(&subscriberObject);

   manager.signal_default(::atom("changed"));

   EXPECT_EQ(log.m_stra.size(), 2u) << "an object erased from the manager's signals is not called";

}


TEST(Signal, UpToDateNeedsManagerNonZeroCountAndEqualContextCount)
{

   auto pmanager = ::pointer < ::manager >::adopt(new ::manager());

   ::pointer < ::handler::signal > psignal(pmanager->get_signal_default(::atom("changed")));

   ::handler_context handlercontext;

   EXPECT_FALSE(psignal->is_up_to_date(&handlercontext)) << "counts 0";

   psignal->m_lChangeCount = 5;

   EXPECT_FALSE(psignal->is_up_to_date(&handlercontext)) << "context count 0";

   handlercontext.m_lChangeCount = 5;

   EXPECT_TRUE(psignal->is_up_to_date(&handlercontext));

   handlercontext.m_lChangeCount = 4;

   EXPECT_FALSE(psignal->is_up_to_date(&handlercontext)) << "stale context";

   psignal->m_lChangeCount = 1;

   handlercontext.m_lChangeCount = 1;

   EXPECT_TRUE(psignal->is_up_to_date(&handlercontext)) << "after the first change";

   psignal->m_lChangeCount = 5;

   handlercontext.m_lChangeCount = 5;

   pmanager->release_signals();

   EXPECT_FALSE(psignal->is_up_to_date(&handlercontext)) << "no manager";

}


TEST(Signal, BurstOfSetModifiedNotifiesOnceOnTheReceivingTask)
{

   auto ptask = ::pointer < manager_task >::adopt(new manager_task());

   ptask->create_thread(false, {});

   signal_call_log log;

   subscriber subscriberObject(&log, "object");

   auto psignal = ptask->get_signal_default(::atom("changed"));

   psignal->add_subscriber(&subscriberObject);

   auto phappeningGate = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   std::atomic < bool > bHeld{ false };

   ptask->post_procedure(make_procedure([phappeningGate, &bHeld]() { bHeld = true; phappeningGate->_timed_wait({ 10, 0 }); }));

   ASSERT_TRUE(wait_until([&]() { return bHeld.load(); }));

   for (int i = 0; i < 3; i++)
   {

      psignal->set_modified();

   }

   EXPECT_EQ(psignal->m_lChangeCount, 3);

   std::atomic < bool > bDrained{ false };

   ptask->post_procedure(make_procedure([&bDrained]() { bDrained = true; }));

   phappeningGate->set_happening();

   ASSERT_TRUE(wait_until([&]() { return bDrained.load(); }));

   ASSERT_EQ(log.count(), 1u) << "three changes, one notification";

   EXPECT_EQ(log.m_taska[0], ptask.m_p) << "notified on the receiving task's thread";

   EXPECT_FALSE(psignal->is_modified());

   psignal->erase_subscriber(&subscriberObject);

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   ptask->release_signals();

}


TEST(Signal, SubscribedObjectListsTheSignalUntilItLeaves)
{

   ::manager manager;

   signal_call_log log;

   auto pobject = ::pointer < object_subscriber >::adopt(new object_subscriber(&log));

   auto psignal = manager.get_signal_default(::atom("changed"));

   psignal->add_subscriber(pobject.m_p);

   psignal->add_subscriber(pobject.m_p);

   EXPECT_EQ(pobject->m_particleaLinked.get_count(), 1) << "listed once";

   EXPECT_TRUE(pobject->m_particleaLinked.contains(psignal));

   EXPECT_TRUE(psignal->erase_subscriber(pobject.m_p));

   EXPECT_TRUE(pobject->m_particleaLinked.is_empty()) << "leaving takes the signal off the list";

}


TEST(Signal, ObjectGoingAwayLeavesItsSignals)
{

   ::manager manager;

   signal_call_log log;

   auto psignalA = manager.get_signal_default(::atom("a"));

   auto psignalB = manager.get_signal_default(::atom("b"));

   auto pobject = ::pointer < object_subscriber >::adopt(new object_subscriber(&log));

   psignalA->add_subscriber(pobject.m_p);

   psignalB->add_subscriber(pobject.m_p);

   pobject.release();

   EXPECT_TRUE(psignalA->m_subscriptionaObject.is_empty());

   EXPECT_TRUE(psignalB->m_subscriptionaObject.is_empty());

   psignalA->notify();

   psignalB->notify();

   EXPECT_TRUE(log.m_stra.empty()) << "nobody is called for a destroyed object";

}


TEST(Signal, SignalGoingAwayLeavesTheObjectsList)
{

   signal_call_log log;

   auto pobject = ::pointer < object_subscriber >::adopt(new object_subscriber(&log));

   {

      auto pmanager = ::pointer < ::manager >::adopt(new ::manager());

      pmanager->get_signal_default(::atom("changed"))->add_subscriber(pobject.m_p);

      ASSERT_EQ(pobject->m_particleaLinked.get_count(), 1);

   }

   EXPECT_TRUE(pobject->m_particleaLinked.is_empty()) << "a destroyed signal is never told the object goes away";

}


TEST(Signal, DeliverHandsTheTopicAndArgumentToTheFirstHook)
{

   ::manager manager;

   auto psignal = manager.get_signal_default(::atom("changed"));

   delivery_target target;

   psignal->deliver(&target, 42);

   EXPECT_EQ(target.m_iTopic, reinterpret_cast < long long >(static_cast < ::topic * >(psignal)));

   EXPECT_EQ(target.m_iArgument, 42);

   psignal->deliver(nullptr, 1);

}


TEST(Signal, NewSignalTakesTheSystemsDelayForItsId)
{

   auto psystem = ::pointer < delaying_system >::adopt(new delaying_system());

   ASSERT_EQ(::process_platform, static_cast < ::platform::platform * >(psystem.m_p));

   {

      ::manager manager;

      EXPECT_EQ(manager.get_signal_default(::atom("slow"))->m_timeDelay, ::veru::time(0, 7));

      EXPECT_EQ(manager.get_signal_default(::atom("other"))->m_timeDelay, ::veru::time());

   }

   psystem.release();

}


TEST(Signal, SetModifiedFromAnotherThreadWhileTheManagerReleasesItsSignals)
{

   auto ptask = ::pointer < manager_task >::adopt(new manager_task());

   ptask->create_thread(false, {});

   ::pointer < ::handler::signal > psignal = ptask->get_signal_default(::atom("changed"));

   std::atomic < bool > bStarted{ false };

   std::thread thread([&]()
   {

      for (int i = 0; i < 2000; i++)
      {

         psignal->set_modified();

         bStarted = true;

      }

   });

   ASSERT_TRUE(wait_until([&]() { return bStarted.load(); }));

   ptask->release_signals();

   thread.join();

   EXPECT_EQ(psignal->m_pmanager, nullptr);

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

}
