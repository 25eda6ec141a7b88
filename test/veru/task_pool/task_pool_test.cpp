#include "veru/task_pool/task_pool.h"
#include "veru/exception/exception.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "../task/task_test_support.h"

#include <gtest/gtest.h>

#include <atomic>


namespace
{


   constexpr ::enum_timer TIMER_ONE = (::enum_timer) 1;


   // Counts its timer calls and remembers the task they ran on.
   class counting_pool :
      public ::task_pool
   {
   public:


      std::atomic < int > m_iCalls{ 0 };
      std::atomic < ::task * > m_ptaskTimer{ nullptr };
      std::atomic < bool > m_bOtherTask{ false };
      bool m_bThrow = false;


      void on_timer(::enum_timer) override
      {

         auto ptask = ::current_task();

         ::task * ptaskExpected = nullptr;

         if (!m_ptaskTimer.compare_exchange_strong(ptaskExpected, ptask) && ptaskExpected != ptask)
         {

            m_bOtherTask = true;

         }

         m_iCalls++;

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "timer fails");

         }

      }


      // Polls, never a timed assertion.
      bool wait_calls(int iCalls)
      {

         for (int i = 0; i < 2000 && m_iCalls < iCalls; i++)
         {

            ::sleep({ 0, 5'000'000 });

         }

         return m_iCalls >= iCalls;

      }


      ::pointer < ::task > timer_task(::enum_timer etimer)
      {

         ::pointer < ::task > ptask;

         m_taskmap.lookup(::atom(4, (long long) etimer), ptask);

         return ptask;

      }


   };


   void stop_and_wait(::task * ptask)
   {

      ptask->request_finish();

      ASSERT_TRUE(::task_test::wait_thread_end(ptask)) << "timer task did not end";

   }


} // namespace


TEST(TaskPool, SameTimerTwiceKeepsOneTaskOnOneThread)
{

   auto ppool = ::pointer < counting_pool >::adopt(new counting_pool);

   ppool->set_timer(TIMER_ONE, { 0, 1'000'000 });

   ppool->set_timer(TIMER_ONE, { 0, 1'000'000 });

   ASSERT_TRUE(ppool->wait_calls(5));

   EXPECT_EQ(ppool->m_taskmap.get_count(), 1);

   EXPECT_FALSE(ppool->m_bOtherTask);

   EXPECT_EQ(ppool->m_ptaskTimer.load(), ppool->timer_task(TIMER_ONE).m_p);

   auto pcallable = ppool->timer_task(TIMER_ONE)->m_procedure.get_callable();

   ASSERT_NE(pcallable, nullptr);

   EXPECT_EQ(pcallable->timeout().m_iSecond, 15);

   EXPECT_EQ(pcallable->timeout().m_iNanosecond, 0);

   stop_and_wait(ppool->timer_task(TIMER_ONE));

}


TEST(TaskPool, TimerAfterItsTaskFinishedRestartsTheSameTask)
{

   auto ppool = ::pointer < counting_pool >::adopt(new counting_pool);

   ppool->set_timer(TIMER_ONE, { 0, 1'000'000 });

   ASSERT_TRUE(ppool->wait_calls(1));

   auto ptask = ppool->timer_task(TIMER_ONE);

   stop_and_wait(ptask);

   auto iCallsBefore = ppool->m_iCalls.load();

   ppool->set_timer(TIMER_ONE, { 0, 0 });

   // Period {0, 0}: calls follow each other without a wait.
   ASSERT_TRUE(ppool->wait_calls(iCallsBefore + 200));

   std::atomic < bool > bPostedRan{ false };

   ptask->post_procedure(::task_test::make_procedure([&bPostedRan] { bPostedRan = true; }));

   for (int i = 0; i < 2000 && !bPostedRan; i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_TRUE(bPostedRan) << "a zero period still runs what is posted to the timer task";

   EXPECT_EQ(ppool->timer_task(TIMER_ONE).m_p, ptask.m_p);

   EXPECT_EQ(ppool->m_taskmap.get_count(), 1);

   stop_and_wait(ptask);

}


TEST(TaskPool, ThrowingTimerKeepsRunning)
{

   auto ppool = ::pointer < counting_pool >::adopt(new counting_pool);

   ppool->m_bThrow = true;

   ppool->set_timer(TIMER_ONE, { 0, 0 });

   EXPECT_TRUE(ppool->wait_calls(10));

   stop_and_wait(ppool->timer_task(TIMER_ONE));

}


TEST(TaskPool, PoolEndsItsTimerTasksWhenItGoes)
{

   auto ppool = ::pointer < ::task_pool >::adopt(new ::task_pool);

   ppool->set_timer(TIMER_ONE, { 0, 1'000'000 });

   ::pointer < ::task > ptask;

   ASSERT_TRUE(ppool->m_taskmap.lookup(::atom(4, 1), ptask));

   ppool.release();

   EXPECT_TRUE(::task_test::wait_thread_end(ptask));

}


TEST(TaskPool, NamedTaskAnswersTheRunningTaskWithoutReplacingItsProcedure)
{

   auto ppool = ::pointer < ::task_pool >::adopt(new ::task_pool);

   std::atomic < bool > bStop{ false };

   std::atomic < int > iSecondRuns{ 0 };

   auto procedureFirst = ::task_test::make_procedure([&] { while (!bStop) ::sleep({ 0, 1'000'000 }); });

   auto procedureSecond = ::task_test::make_procedure([&] { iSecondRuns++; });

   auto ptask = ppool->named_task("named", procedureFirst);

   auto ptaskAgain = ppool->named_task("named", procedureSecond);

   EXPECT_EQ(ptask.m_p, ptaskAgain.m_p);

   EXPECT_TRUE(ptask->m_procedure == procedureFirst);

   bStop = true;

   EXPECT_TRUE(::task_test::wait_thread_end(ptask));

   EXPECT_EQ(iSecondRuns.load(), 0);

}
