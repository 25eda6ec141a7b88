#include "object_test_types.h"
#include "../thread/thread_test_support.h"

#include "veru/exception/exception.h"
#include "veru/collection/list.h"
#include "veru/function/callable_procedure.h"
#include "veru/function/function.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>


namespace
{


   class counted_callable :
      virtual public ::subparticle
   {
   public:


      int * m_piCall;


      explicit counted_callable(int * piCall) : m_piCall(piCall) {}


      bool run() override { (*m_piCall)++; return false; }


   };


   ::function < void() > make_procedure(int * piCall)
   {

      return ::function < void() >(::pointer < ::subparticle >::adopt(new counted_callable(piCall)));

   }


   // Records which posting operation a dispatch reached.
   class dispatch_recorder :
      virtual public ::particle
   {
   public:


      std::string m_strReached;


      void _send(const ::function < void() > &, ::particle *, long long) override { m_strReached = "_send"; }
      void post_to_self(const ::function < void() > &) override { m_strReached = "post_to_self"; }
      void post_to_self_b(const ::function < void() > &) override { m_strReached = "post_to_self_b"; }
      void post_to_system_target(const ::function < void() > &) override { m_strReached = "post_to_system_target"; }
      void post_to_system_target_b(const ::function < void() > &) override { m_strReached = "post_to_system_target_b"; }
      void post(const ::function < void() > &, ::particle *, long long) override { m_strReached = "post"; }


   };


   class system_target_recorder :
      virtual public ::particle
   {
   public:


      int m_iSystemTarget = 0;
      int m_iSystemTargetB = 0;


      void post_to_system_target(const ::function < void() > & procedure) override { m_iSystemTarget++; procedure(); }
      void post_to_system_target_b(const ::function < void() > & procedure) override { m_iSystemTargetB++; procedure(); }


   };


   // A context that runs what it is handed at once.
   class running_application :
      virtual public test_application
   {
   public:


      ::particle * m_pparticleSecond = nullptr;
      long long m_iParam = -1;


      void _send(const ::function < void() > & procedure, ::particle * pparticle, long long iParam) override { m_pparticleSecond = pparticle; m_iParam = iParam; procedure(); }
      void post(const ::function < void() > & procedure, ::particle * pparticle, long long iParam) override { m_pparticleSecond = pparticle; m_iParam = iParam; procedure(); }
      long long & forward_to_context(long long & iResult, long long iValue, int & iInOut, long long iValueB) override { iResult = iValue + iValueB; iInOut++; return iResult; }


   };


} // namespace


TEST(ParticleServices, CallByKind_ReachesTheOperationOfEachKind)
{

   struct case_t { int iKind; const char * pszReached; };

   const case_t cases[] =
   {
      { 1, "_send" }, { 17, "post_to_self" }, { 18, "post_to_self_b" },
      { 257, "post_to_system_target" }, { 258, "post_to_system_target_b" }, { 5, "post" }, { 2, "post" },
   };

   int iCall = 0;

   auto procedure = make_procedure(&iCall);

   for (auto & c : cases)
   {

      dispatch_recorder recorder;

      recorder.call_by_kind(c.iKind, procedure);

      EXPECT_EQ(recorder.m_strReached, c.pszReached) << "kind " << c.iKind;

   }

}


TEST(ParticleServices, PostToSelf_WithoutOverridesGoesToTheSystemTarget)
{

   system_target_recorder recorder;

   int iCall = 0;

   recorder.post_to_self(make_procedure(&iCall));

   EXPECT_EQ(recorder.m_iSystemTarget, 1);

   EXPECT_EQ(iCall, 1);

   recorder.post_to_self(::function < void() >());

   EXPECT_EQ(recorder.m_iSystemTarget, 1) << "a procedure without a callable is skipped";

   recorder.post_to_self_b(make_procedure(&iCall));

   EXPECT_EQ(recorder.m_iSystemTargetB, 1) << "the second self form reaches the second system form";

   EXPECT_EQ(iCall, 2);

}


TEST(ParticleServices, SendAndPost_WithoutContextThrowInsteadOfCrashing)
{

   widget widget;

   int iCall = 0;

   auto procedure = make_procedure(&iCall);

   EXPECT_THROW(widget._send(procedure, nullptr, 0), ::exception);

   EXPECT_THROW(widget.post(procedure, nullptr, 0), ::exception);

   EXPECT_THROW(widget.call_by_kind(1, procedure), ::exception);

   EXPECT_EQ(iCall, 0);

}


TEST(ParticleServices, SendAndPost_ForwardToTheContextWithTheContextAsSecondArgument)
{

   running_application application;

   widget widget;

   widget.initialize(&application);

   int iCall = 0;

   auto procedure = make_procedure(&iCall);

   widget._send(procedure, &widget, 0);

   EXPECT_EQ(iCall, 1);

   EXPECT_EQ(application.m_pparticleSecond, static_cast < ::particle * >(&application));

   application.m_pparticleSecond = nullptr;

   widget.call_by_kind(2, procedure);

   EXPECT_EQ(iCall, 2);

   EXPECT_EQ(application.m_pparticleSecond, static_cast < ::particle * >(&application));

   EXPECT_EQ(application.m_iParam, 0);

   application.m_iParam = -1;

   widget.call_by_kind(1, procedure);

   EXPECT_EQ(iCall, 3);

   EXPECT_EQ(application.m_iParam, 0) << "a send by kind passes no parameter";

   // The forward hands the context a copy of the integer: the caller's stays.
   long long iResult = 0;

   int iInOut = 5;

   EXPECT_EQ(widget.forward_to_context(iResult, 40, iInOut, 2), 42);

   EXPECT_EQ(iInOut, 5);

   EXPECT_EQ(application.delegate_call(1, 2, 3), 0) << "no delegate";

}


TEST(ParticleServices, ContextThatIsItsOwnContext_DoesNotForwardToItself)
{

   test_application application;

   int iCall = 0;

   EXPECT_THROW(application.post(make_procedure(&iCall), nullptr, 0), ::exception);

   EXPECT_EQ(application.context_query(1, 2, 3), 0);

}


TEST(ParticleServices, PostToContextTask_PostsToTheContextsOwnContext)
{

   running_application application;

   widget widget;

   widget.initialize(&application);

   int iCall = 0;

   widget.post_to_context_task(make_procedure(&iCall));

   EXPECT_EQ(iCall, 1);

   ::widget widgetWithoutContext;

   EXPECT_THROW(widgetWithoutContext.post_to_context_task(make_procedure(&iCall)), ::exception);

   EXPECT_EQ(iCall, 1);

}


TEST(ParticleServices, PostToCurrentTask_QueuesOnTheCallingThreadsTask)
{

   widget widget;

   int iCall = 0;

   auto procedure = make_procedure(&iCall);

   auto pthread = thread_test::start_recording_thread();

   bool bWithoutTaskThrew = false;

   std::thread thread([&]() { try { widget.post_to_current_task(procedure); } catch (const ::exception &) { bWithoutTaskThrew = true; } });

   thread.join();

   EXPECT_TRUE(bWithoutTaskThrew) << "a thread without a task";

   thread_test::run_on(pthread.m_p, [&]() { widget.post_to_current_task(procedure); });

   // Queued behind the poster: it has run once a later procedure has.
   thread_test::run_on(pthread.m_p, []() {});

   EXPECT_EQ(iCall, 1);

   thread_test::finish(pthread);

}


namespace
{


   // Appends its mark to a shared text when run; may post one more procedure to a list.
   class marking_callable :
      virtual public ::subparticle
   {
   public:


      std::string * m_pstr;
      char m_chMark;
      ::list < ::function < void() > > * m_plistPostTo = nullptr;
      bool m_bThrow = false;


      marking_callable(std::string * pstr, char chMark) : m_pstr(pstr), m_chMark(chMark) {}


      bool run() override
      {

         *m_pstr += m_chMark;

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

         if (m_plistPostTo)
         {

            m_plistPostTo->add_tail(::function < void() >(::pointer < ::subparticle >::adopt(new marking_callable(m_pstr, 'z'))));

         }

         return false;

      }


   };


   // A mutex of the process's threads (a ::mutex made with new never locks); any timed
   // lock only tries.
   class thread_mutex :
      virtual public ::mutex
   {
   public:


      std::mutex m_mutex;


      bool lock() override { m_mutex.lock(); return true; }

      bool lock_for(const ::veru::time &) override { return m_mutex.try_lock(); }

      void unlock() override { m_mutex.unlock(); }


   };


   ::function < void() > service_mark(std::string * pstr, char chMark, marking_callable ** ppcallable = nullptr)
   {

      auto pcallable = new marking_callable(pstr, chMark);

      if (ppcallable)
      {

         *ppcallable = pcallable;

      }

      return ::function < void() >(::pointer < ::subparticle >::adopt(pcallable));

   }


} // namespace


TEST(ParticleServices, RunProcedures_RunsInOrderIncludingThoseAddedDuringThePass)
{

   widget widget;

   ::list < ::function < void() > > list;

   widget.run_procedures(list);

   EXPECT_TRUE(list.is_empty());

   std::string str;

   marking_callable * pcallableB = nullptr;

   list.add_tail(service_mark(&str, 'a'));

   list.add_tail(service_mark(&str, 'b', &pcallableB));

   list.add_tail(service_mark(&str, 'c'));

   pcallableB->m_plistPostTo = &list;

   widget.run_procedures(list);

   EXPECT_EQ(str, "abcz");

   EXPECT_TRUE(list.is_empty());

   EXPECT_EQ(list.first_node(), nullptr);

   EXPECT_EQ(list.last_node(), nullptr);

}


TEST(ParticleServices, RunProcedures_LeavesTheMutexFreeWhileAProcedureRunsAndRunsWhatAnotherThreadAdds)
{

   widget widget;

   auto pmutex = ::pointer < thread_mutex >::adopt(new thread_mutex);

   widget.m_pmutex = pmutex;

   ::list < ::function < void() > > list;

   std::string str;

   bool bTakenWhileRunning = false;

   bool bFreeWhenReleased = false;

   // The last holder of the procedure lets it go when the pass releases it: the mutex must be free then.
   std::shared_ptr < int > pguard(new int(0), [&](int * p)
   {

      delete p;

      std::thread thread([&]() { bFreeWhenReleased = pmutex->lock_for({ 0, 0 }); if (bFreeWhenReleased) pmutex->unlock(); });

      thread.join();

   });

   list.add_tail(::procedure_of([&, pguard]()
   {

      str += 'a';

      // Another thread adds to the list the way posting does: under the object's mutex.
      std::thread thread([&]()
      {

         bTakenWhileRunning = pmutex->lock_for({ 0, 0 });

         if (bTakenWhileRunning)
         {

            list.add_tail(service_mark(&str, 'b'));

            pmutex->unlock();

         }

      });

      thread.join();

   }));

   pguard.reset();

   widget.run_procedures(list);

   EXPECT_TRUE(bTakenWhileRunning);

   EXPECT_TRUE(bFreeWhenReleased) << "each procedure is released before the mutex is taken again";

   EXPECT_EQ(str, "ab") << "what another thread added runs in the same pass";

   EXPECT_TRUE(list.is_empty());

   ASSERT_TRUE(pmutex->lock_for({ 0, 0 })) << "free after the pass";

   pmutex->unlock();

}


TEST(ParticleServices, RunProcedures_ThrowingProcedureLeavesTheRestInTheList)
{

   widget widget;

   ::list < ::function < void() > > list;

   std::string str;

   marking_callable * pcallableA = nullptr;

   list.add_tail(service_mark(&str, 'a', &pcallableA));

   list.add_tail(service_mark(&str, 'b'));

   pcallableA->m_bThrow = true;

   EXPECT_THROW(widget.run_procedures(list), ::exception);

   EXPECT_EQ(str, "a");

   ASSERT_EQ(list.get_count(), 1);

   widget.run_procedures(list);

   EXPECT_EQ(str, "ab");

}
