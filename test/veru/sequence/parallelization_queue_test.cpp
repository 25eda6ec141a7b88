#include "veru/sequence/parallelization_queue.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/exception/exception.h"

#include "../task/task_test_support.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>


using ::task_test::make_procedure;
using sequence_test::wait_until;


namespace
{


   class queue_run_log
   {
   public:


      std::mutex m_mutex;
      std::vector < int > m_ia;
      std::vector < ::pointer < ::task > > m_taska;


      void record(int i)
      {

         std::lock_guard lock(m_mutex);

         m_ia.push_back(i);

         m_taska.push_back(::pointer < ::task >(::current_task()));

      }


      size_t count()
      {

         std::lock_guard lock(m_mutex);

         return m_ia.size();

      }


   };


   bool queue_is_idle(::parallelization::queue * pqueue)
   {

      return !pqueue->has_worker();

   }


} // namespace


TEST(ParallelizationQueue, ThreeProceduresRunInOrderOnOneWorkerThenANewWorker)
{

   auto pqueue = ::pointer < ::parallelization::queue >::adopt(new ::parallelization::queue());

   auto phappeningGate = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   queue_run_log log;

   pqueue->post(make_procedure([&log, phappeningGate]() { phappeningGate->_timed_wait({ 10, 0 }); log.record(1); }));

   pqueue->post(make_procedure([&log]() { log.record(2); }));

   pqueue->post(make_procedure([&log]() { log.record(3); }));

   phappeningGate->set_happening();

   ASSERT_TRUE(wait_until([&]() { return log.count() == 3; }));

   ASSERT_TRUE(wait_until([&]() { return queue_is_idle(pqueue.m_p); })) << "the worker ends once the queue is empty";

   EXPECT_EQ(log.m_ia, (std::vector < int >{ 1, 2, 3 }));

   ASSERT_TRUE(log.m_taska[0]);

   EXPECT_EQ(log.m_taska[1].m_p, log.m_taska[0].m_p);

   EXPECT_EQ(log.m_taska[2].m_p, log.m_taska[0].m_p);

   pqueue->post(make_procedure([&log]() { log.record(4); }));

   ASSERT_TRUE(wait_until([&]() { return log.count() == 4; }));

   ASSERT_TRUE(log.m_taska[3]);

   EXPECT_NE(log.m_taska[3].m_p, log.m_taska[0].m_p) << "a post to an idle queue starts a new worker";

   ASSERT_TRUE(wait_until([&]() { return queue_is_idle(pqueue.m_p); }));

}


TEST(ParallelizationQueue, ThrowingProcedureDoesNotStopTheOnesAfterIt)
{

   auto pqueue = ::pointer < ::parallelization::queue >::adopt(new ::parallelization::queue());

   queue_run_log log;

   pqueue->post(make_procedure([]() { throw ::exception(::error_failed, "failing procedure"); }));

   pqueue->post(make_procedure([]() { throw "plain text"; }));

   pqueue->post(make_procedure([&log]() { log.record(1); }));

   ASSERT_TRUE(wait_until([&]() { return log.count() == 1; }));

   ASSERT_TRUE(wait_until([&]() { return queue_is_idle(pqueue.m_p); }));

}


TEST(ParallelizationQueue, SyncFromTheWorkerRunsInline)
{

   auto pqueue = ::pointer < ::parallelization::queue >::adopt(new ::parallelization::queue());

   std::atomic < int > iState{ 0 };

   pqueue->post(make_procedure([&iState, pqueue]()
   {

      bool bInnerRan = false;

      bool bDone = pqueue->sync(make_procedure([&bInnerRan]() { bInnerRan = true; }), { 0, 0 });

      iState = bDone && bInnerRan ? 1 : 2;

   }));

   ASSERT_TRUE(wait_until([&]() { return iState != 0; }));

   EXPECT_EQ(iState, 1) << "the inner procedure ran before sync returned, without waiting for the worker";

   ASSERT_TRUE(wait_until([&]() { return queue_is_idle(pqueue.m_p); }));

}


TEST(ParallelizationQueue, SyncFromAnotherThreadWaitsAndReportsTheTimeOut)
{

   auto pqueue = ::pointer < ::parallelization::queue >::adopt(new ::parallelization::queue());

   std::atomic < bool > bRan{ false };

   EXPECT_TRUE(pqueue->sync(make_procedure([&bRan]() { bRan = true; }), { 10, 0 }));

   EXPECT_TRUE(bRan) << "sync returns after the procedure ran";

   auto phappeningGate = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   pqueue->post(make_procedure([phappeningGate]() { phappeningGate->_timed_wait({ 10, 0 }); }));

   std::atomic < bool > bLateRan{ false };

   EXPECT_FALSE(pqueue->sync(make_procedure([&bLateRan]() { bLateRan = true; }), { 0, 0 })) << "the worker is held: the wait times out";

   phappeningGate->set_happening();

   ASSERT_TRUE(wait_until([&]() { return bLateRan.load(); })) << "the procedure still runs after the time-out";

   ASSERT_TRUE(wait_until([&]() { return queue_is_idle(pqueue.m_p); }));

}
