#include "veru/object/object.h"
#include "veru/object/procedure_table.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/sequence/parallelization_queue.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "../task/task_test_support.h"
#include "../thread/thread_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>


using task_test::make_procedure;


namespace
{


   constexpr ::veru::time POLL_STEP{ 0, 5'000'000 };


   // Polls a condition (never a timed assertion): false only after many seconds.
   template < typename CONDITION >
   bool eventually(CONDITION condition)
   {
      for (int i = 0; i < 4000; i++)
      {
         if (condition())
         {
            return true;
         }
         ::sleep(POLL_STEP);
      }
      return false;
   }


   // Records the steps of its task-less sleep and the formats of its traces.
   class sleeper :
      public ::object
   {
   public:

      std::vector < ::veru::time > m_timeaStep;
      // The clock when each step began and when it returned.
      std::vector < ::veru::time > m_timeaStepEntry;
      std::vector < ::veru::time > m_timeaStepReturn;
      std::vector < std::string > m_straTrace;

      void sleep_step(const ::veru::time & time) override
      {
         m_timeaStep.push_back(time);
         m_timeaStepEntry.push_back(::veru::time::now());
         ::object::sleep_step(time);
         m_timeaStepReturn.push_back(::veru::time::now());
      }

      void trace_format_va(int iLevel, const char * pszFormat, va_list arguments) override
      {
         char sz[256];
         va_list argumentsCopy;
         va_copy(argumentsCopy, arguments);
         ::vsnprintf(sz, sizeof(sz), pszFormat, argumentsCopy);
         va_end(argumentsCopy);
         m_straTrace.push_back(std::to_string(iLevel) + " " + sz);
      }

   };


   // Creates its deferred tasks from a factory of its own.
   class deferring :
      public sleeper
   {
   public:

      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);
      ::pointer < ::task > m_ptaskDeferred;

      ::factory::factory * factory_map() override { return m_pfactory.m_p; }

   };


   ::pointer < sleeper > new_sleeper()
   {
      return ::pointer < sleeper >::adopt(new sleeper);
   }


} // namespace


TEST(ObjectProcedures, ProceduresOfAnUnusedAtomAreEmptyAndLeaveAnEmptyEntry)
{
   auto pobject = new_sleeper();

   EXPECT_TRUE(pobject->procedures(::atom("never")).is_empty());

   ASSERT_NE(pobject->m_pproceduretable, nullptr);
   ::procedure_array procedurea;
   EXPECT_TRUE(pobject->m_pproceduretable->m_mapProcedures.lookup(::atom("never"), procedurea));
   EXPECT_TRUE(procedurea.is_empty());
}


TEST(ObjectProcedures, CallProceduresGoesOnAfterAThrowingProcedureAndKeepsTheTable)
{
   auto pobject = new_sleeper();
   std::vector < int > ia;

   pobject->add_procedure(::atom("a"), make_procedure([&] { ia.push_back(1); }));
   pobject->add_procedure(::atom("a"), make_procedure([&] { throw ::exception(::error_failed); }));
   pobject->add_procedure(::atom("a"), make_procedure([&] { ia.push_back(3); }));

   pobject->call_procedures(::atom("a"));
   pobject->call_procedures(::atom("a"));

   EXPECT_EQ(ia, (std::vector < int >{ 1, 3, 1, 3 }));
   EXPECT_THROW(pobject->call_procedure(make_procedure([] { throw ::exception(::error_failed); })), ::exception);
}


TEST(ObjectProcedures, AddProceduresFromAppendsTheOthersAndIgnoresNull)
{
   auto pobject = new_sleeper();
   auto pobjectOther = new_sleeper();
   std::vector < int > ia;

   pobject->add_procedure(::atom("a"), make_procedure([&] { ia.push_back(1); }));
   pobjectOther->add_procedure(::atom("a"), make_procedure([&] { ia.push_back(2); }));
   pobjectOther->add_procedure(::atom("b"), make_procedure([&] { ia.push_back(9); }));

   pobject->add_procedures_from(::atom("a"), pobjectOther.m_p);
   pobject->add_procedures_from(::atom("a"), nullptr);
   pobject->call_procedures(::atom("a"));

   EXPECT_EQ(ia, (std::vector < int >{ 1, 2 }));
}


TEST(ObjectProcedures, SleepWithoutTaskStepsAtMost100MillisecondsCappedByWhatIsLeft)
{
   auto pobject = new_sleeper();
   auto timeStart = ::veru::time::now();

   EXPECT_EQ(pobject->interruptible_sleep({ 0, 250'000'000 }), ::success);

   // By the clock: 100, 100 and about 50 ms. How exactly the thread sleep keeps to a step is the
   // system's, so a later step is held only to what was left when the step before it returned:
   // the sleep's own start lies before the first step's entry.
   const ::veru::time timeTotal{ 0, 250'000'000 };
   EXPECT_GE(::veru::time::now() - timeStart, timeTotal);
   ASSERT_FALSE(pobject->m_timeaStep.empty());
   EXPECT_EQ(pobject->m_timeaStep[0], (::veru::time{ 0, 100'000'000 }));
   // Each step sleeps what it asks (whole milliseconds): a few steps, never a busy loop.
   EXPECT_LT(pobject->m_timeaStep.size(), 10u);
   for (size_t i = 0; i < pobject->m_timeaStep.size(); i++)
   {
      EXPECT_LE(pobject->m_timeaStep[i], (::veru::time{ 0, 100'000'000 })) << i;
      if (i > 0)
      {
         EXPECT_LE(pobject->m_timeaStep[i], timeTotal - (pobject->m_timeaStepReturn[i - 1] - pobject->m_timeaStepEntry[0])) << i;
      }
   }
}


TEST(ObjectProcedures, SleepOfZeroReturnsAtOnceWithAndWithoutTask)
{
   auto pobject = new_sleeper();

   EXPECT_EQ(pobject->interruptible_sleep({}), ::success);
   EXPECT_TRUE(pobject->m_timeaStep.empty());

   std::atomic < long long > iStatus{ 0 };
   ::pointer < ::task > ptask;
   pobject->branch(make_procedure([&] { iStatus = pobject->interruptible_sleep({}).as_i64(); }), ptask);

   ASSERT_TRUE(eventually([&] { return iStatus.load() != 0; }));
   EXPECT_EQ(iStatus.load(), (long long) ::error_wait_timeout);
   EXPECT_TRUE(task_test::wait_thread_end(ptask.m_p));
}


TEST(ObjectProcedures, SleepOnATaskEndsWhenItsWakeHappeningIsSet)
{
   auto pobject = new_sleeper();
   std::atomic < long long > iStatus{ 0 };
   ::pointer < ::task > ptask;

   pobject->branch(make_procedure([&] { iStatus = pobject->interruptible_sleep({ 60, 0 }).as_i64(); }), ptask);

   ::pointer < ::happening > phappening;
   ASSERT_TRUE(eventually([&]
   {
      ::critical_section_lock lock(&ptask->m_pcriticalsectionHandler);
      phappening = ptask->m_phappeningWake;
      return phappening.is_set();
   }));
   phappening->set_happening();

   ASSERT_TRUE(eventually([&] { return iStatus.load() != 0; }));
   EXPECT_EQ(iStatus.load(), (long long) ::success);
   EXPECT_TRUE(task_test::wait_thread_end(ptask.m_p));
}


// A finalization step that sleeps makes the ending thread's wake happening anew; a waker on
// another thread looks at it under the thread's section while the thread goes on to let it go.
TEST(ObjectProcedures, AWakeHappeningMadeWhileAThreadEndsGoesUnderTheSectionItsWakersTake)
{
   auto pthread = thread_test::start_recording_thread();
   std::atomic < bool > bMade{ false };
   std::atomic < bool > bLookedAt{ false };
   // Relaxed on purpose: the gates order nothing, so only the section can order the two threads.
   pthread->m_procedureaFinalization.add(make_procedure([&]
   {
      pthread->interruptible_sleep({});
      bMade.store(true, std::memory_order_relaxed);
      while (!bLookedAt.load(std::memory_order_relaxed)) {}
   }));

   pthread->request_finish();
   while (!bMade.load(std::memory_order_relaxed)) {}
   {
      ::critical_section_lock lock(&pthread->m_pcriticalsectionThread);
      EXPECT_TRUE(pthread->m_phappeningWake.is_set());
   }
   bLookedAt.store(true, std::memory_order_relaxed);

   EXPECT_TRUE(task_test::wait_thread_end(pthread.m_p));
   ::critical_section_lock lock(&pthread->m_pcriticalsectionThread);
   EXPECT_FALSE(pthread->m_phappeningWake) << "let go as the thread ended";
}


TEST(ObjectProcedures, SleepOnAThreadToldToQuitMeanwhileIsWokenWithoutARace)
{
   auto pthread = thread_test::start_recording_thread();
   std::atomic < long long > iStatus{ 0 };
   std::atomic < bool > bSpinning{ false };
   std::atomic < bool > bGo{ false };
   // Relaxed on purpose: the gate orders nothing, so the quit and the sleep meet unsynchronised.
   pthread->post_procedure(make_procedure([&]
   {
      bSpinning.store(true, std::memory_order_relaxed);
      while (!bGo.load(std::memory_order_relaxed)) {}
      iStatus = pthread->interruptible_sleep({ 60, 0 }).as_i64();
   }));
   while (!bSpinning.load(std::memory_order_relaxed)) {}
   pthread->post_quit();
   bGo.store(true, std::memory_order_relaxed);
   // The first quit may come before the sleep made its happening: later ones wake it.
   ASSERT_TRUE(eventually([&] { pthread->post_quit(); return iStatus.load() != 0; }));
   EXPECT_EQ(iStatus.load(), (long long) ::success);
   thread_test::finish(pthread);
}


TEST(ObjectProcedures, RunOrBranchRunsHereWithANullTaskOrOnANewTask)
{
   auto pobject = new_sleeper();
   bool bRan = false;
   ::pointer < ::task > ptask;

   pobject->run_or_branch(ptask, true, make_procedure([&] { bRan = true; }));

   EXPECT_TRUE(bRan);
   EXPECT_FALSE(ptask);

   std::atomic < bool > bRanOnTask{ false };
   std::atomic < bool > bOtherThread{ false };
   std::atomic < bool > bFinishingOnTask{ true };
   auto pcallerTask = ::current_task();
   pobject->run_or_branch(ptask, false, make_procedure([&] { bOtherThread = ::current_task() != pcallerTask && ::current_task(); bFinishingOnTask = pobject->is_finishing(); bRanOnTask = true; }));

   ASSERT_TRUE(ptask);
   ASSERT_TRUE(eventually([&] { return bRanOnTask.load(); }));
   EXPECT_TRUE(bOtherThread.load());
   EXPECT_FALSE(bFinishingOnTask.load()) << "a running task is not finishing";
   EXPECT_TRUE(task_test::wait_thread_end(ptask.m_p));
}


TEST(ObjectProcedures, BranchRefusesAnEmptyProcedure)
{
   auto pobject = new_sleeper();
   ::pointer < ::task > ptask;

   EXPECT_THROW(pobject->branch(::procedure(), ptask), ::exception);
   EXPECT_THROW(pobject->branch_synchronously(ptask, ::procedure(), true, 1), ::exception);
}


TEST(ObjectProcedures, BranchSendAnswersTheWaitOfTheHappeningTheProcedureSets)
{
   auto pobject = new_sleeper();
   auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);
   phappening->reset_happening();

   EXPECT_EQ(pobject->branch_send(make_procedure([&] { phappening->set_happening(); }), phappening.m_p), ::success);

   phappening->reset_happening();

   // The wait lasts the callable's own time-out.
   EXPECT_EQ(pobject->branch_send(make_procedure([] {}, { 0, 50'000'000 }), phappening.m_p), ::error_wait_timeout);
}


TEST(ObjectProcedures, GetQueueGivesOneQueuePerAtomOwnedByTheObject)
{
   auto pobject = new_sleeper();
   ::pointer < ::parallelization::queue > pqueue1;
   ::pointer < ::parallelization::queue > pqueue2;
   ::pointer < ::parallelization::queue > pqueueOther;

   pobject->get_queue(pqueue1, ::atom("q"));
   pobject->get_queue(pqueue2, ::atom("q"));
   pobject->get_queue(pqueueOther, ::atom("other"));

   ASSERT_TRUE(pqueue1);
   EXPECT_EQ(pqueue1.m_p, pqueue2.m_p);
   EXPECT_NE(pqueue1.m_p, pqueueOther.m_p);
   EXPECT_EQ(pqueue1->m_pobjectOwner.m_p, (::particle *) pobject.m_p);

   // The queues hold their owner: let them go first.
   pobject->m_pqueuemap.release();
   pqueue1->m_pobjectOwner.release();
   pqueueOther->m_pobjectOwner.release();
}


TEST(ObjectProcedures, ASecondDeferBranchWhileTheFirstIsPendingDoesNothing)
{
   auto pobject = ::pointer < deferring >::adopt(new deferring);
   pobject->m_pfactory->add_factory_item < ::task, ::task >();
   std::atomic < bool > bRelease{ false };
   std::atomic < int > iFirst{ 0 };
   std::atomic < int > iSecond{ 0 };

   pobject->defer_branch(&deferring::m_ptaskDeferred, make_procedure([&] { while (!bRelease) { ::sleep(POLL_STEP); } iFirst++; }));
   auto ptaskFirst = pobject->m_ptaskDeferred;
   ASSERT_TRUE(ptaskFirst);

   pobject->defer_branch(&deferring::m_ptaskDeferred, make_procedure([&] { iSecond++; }));

   EXPECT_EQ(pobject->m_ptaskDeferred.m_p, ptaskFirst.m_p);
   bRelease = true;
   ASSERT_TRUE(eventually([&] { pobject->lock_object(); bool b = !pobject->m_ptaskDeferred; pobject->unlock_object(); return b; }));
   EXPECT_EQ(iFirst.load(), 1);
   EXPECT_EQ(iSecond.load(), 0);
   EXPECT_TRUE(task_test::wait_thread_end(ptaskFirst.m_p));

   // Once cleared, the next deferred branch starts a new task.
   pobject->defer_branch(&deferring::m_ptaskDeferred, make_procedure([&] { iSecond++; }));
   ASSERT_TRUE(eventually([&] { return iSecond.load() == 1; }));
   ASSERT_TRUE(eventually([&] { pobject->lock_object(); bool b = !pobject->m_ptaskDeferred; pobject->unlock_object(); return b; }));

   // A body clears the member only while it still names the body's own task.
   bRelease = false;
   pobject->defer_branch(&deferring::m_ptaskDeferred, make_procedure([&] { while (!bRelease) { ::sleep(POLL_STEP); } }));
   auto ptaskThird = pobject->m_ptaskDeferred;
   auto ptaskOther = ::pointer < ::task >::adopt(new ::task);
   pobject->lock_object();
   pobject->m_ptaskDeferred = ptaskOther;
   pobject->unlock_object();
   bRelease = true;
   EXPECT_TRUE(task_test::wait_thread_end(ptaskThird.m_p));
   EXPECT_EQ(pobject->m_ptaskDeferred.m_p, ptaskOther.m_p);
   pobject->m_ptaskDeferred.release();
}


TEST(ObjectProcedures, DeferBranchWithoutAFactoryItemTracesAndThrows)
{
   auto pobject = ::pointer < deferring >::adopt(new deferring);

   EXPECT_THROW(pobject->defer_branch(&deferring::m_ptaskDeferred, make_procedure([] {})), ::exception);

   EXPECT_FALSE(pobject->m_ptaskDeferred);
   ASSERT_EQ(pobject->m_straTrace.size(), 1u);
   EXPECT_EQ(pobject->m_straTrace[0], "5 No factory for type : 'task'");
}


TEST(ObjectProcedures, PostAndSendProceduresRunOnTheObjectsTask)
{
   auto ptask = ::pointer < task_test::worker >::adopt(new task_test::worker(true));
   ptask->create_thread(false, {});
   std::atomic < int > iOnTask{ 0 };
   std::atomic < int > iElsewhere{ 0 };
   ptask->add_procedure(::atom("p"), make_procedure([&] { (ptask->is_current_task() ? iOnTask : iElsewhere)++; }));

   ptask->send_procedures(::atom("p"));

   EXPECT_EQ(iOnTask.load(), 1) << "a send returns after the procedure ran";

   ptask->post_procedures(::atom("p"));

   EXPECT_TRUE(eventually([&] { return iOnTask.load() == 2; }));
   EXPECT_EQ(iElsewhere.load(), 0);
   EXPECT_EQ(ptask->procedures(::atom("p")).get_count(), 1) << "the procedures stay in the table";

   ptask->request_finish();
   EXPECT_TRUE(task_test::wait_thread_end(ptask.m_p));
}


TEST(ObjectProcedures, AQueueOfTheObjectRunsItsWorkOnATaskTheObjectBranches)
{
   auto pobject = new_sleeper();
   ::pointer < ::parallelization::queue > pqueue;
   pobject->get_queue(pqueue, ::atom("q"));
   std::atomic < bool > bRan{ false };
   std::atomic < bool > bOnTask{ false };

   pqueue->post(make_procedure([&] { bOnTask = ::current_task() != nullptr; bRan = true; }));

   ASSERT_TRUE(eventually([&] { return bRan.load(); }));
   EXPECT_TRUE(bOnTask.load());
   EXPECT_TRUE(eventually([&] { return !pqueue->has_worker(); }));

   pobject->m_pqueuemap.release();
   pqueue->m_pobjectOwner.release();
}

