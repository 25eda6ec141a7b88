#include "object_test_types.h"
#include "../trace/trace_test_support.h"

#include "veru/task/current_task.h"
#include "veru/task/task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>


namespace
{


   // A synchronization object that never locks; each attempt lasts its whole slice by the
   // clock the waits read (short sleeps may return early, so the clock decides).
   class never_locks :
      virtual public ::particle
   {
   public:


      int m_iLockFor = 0;
      ::veru::time m_timeTotal;
      ::veru::time m_timeLongestSlice;


      bool lock_for(const ::veru::time & time) override
      {

         m_iLockFor++;

         m_timeTotal = { m_timeTotal.m_iSecond + time.m_iSecond, m_timeTotal.m_iNanosecond + time.m_iNanosecond };

         m_timeTotal = m_timeTotal - ::veru::time{};

         if (time > m_timeLongestSlice)
         {

            m_timeLongestSlice = time;

         }

         auto timeStart = ::veru::time::now();

         while (true)
         {

            auto timeLeft = time - (::veru::time::now() - timeStart);

            if (timeLeft <= ::veru::time{})
            {

               return false;

            }

            std::this_thread::sleep_for(std::chrono::nanoseconds(timeLeft.m_iSecond * 1'000'000'000LL + timeLeft.m_iNanosecond));

         }

      }


   };


   class lockable :
      virtual public ::particle
   {
   public:


      int m_iLocked = 0;
      int m_iUnlock = 0;


      bool lock_for(const ::veru::time &) override { m_iLocked++; return true; }
      void unlock() override { m_iLocked--; m_iUnlock++; }


   };


   class test_task :
      virtual public ::task
   {
   public:


      bool m_bKeepRunning = true;
      int m_iPendingWork = 0;


      void handle_pending_work() override { m_iPendingWork++; }
      bool should_keep_running() override { return m_bKeepRunning; }


   };


   // Makes the task current for one scope of the test thread.
   class current_task_scope
   {
   public:


      explicit current_task_scope(::task * ptask) { ::set_current_task(ptask); }
      ~current_task_scope() { ::set_current_task(nullptr); }


   };


} // namespace


TEST(Wait, TimedWait_ShortTimeOnUnlockableObjectTimesOutAfterOneAttempt)
{

   never_locks neverlocks;

   auto estatus = neverlocks.timed_wait({ 0, 100'000'000 });

   EXPECT_EQ(estatus.as_i64(), -2147483579LL);

   EXPECT_EQ(neverlocks.m_iLockFor, 1);

}


TEST(Wait, TimedWait_OnTaskThreadSlicesNeverOverrunTheTimeOut)
{

   test_task task;

   current_task_scope scope(&task);

   never_locks neverlocks;

   const ::veru::time time{ 0, 350'000'000 };

   auto estatus = neverlocks.timed_wait(time);

   EXPECT_EQ(estatus, ::error_wait_timeout);

   EXPECT_LE(neverlocks.m_timeTotal, time) << "slices are capped by what is left of the time-out";

   EXPECT_LE(neverlocks.m_timeLongestSlice, (::veru::time{ 0, 100'000'000 }));

   // Four slices by the clock, fewer when a slice overran on a busy machine; one slice cannot
   // cover the time-out.
   EXPECT_GE(neverlocks.m_iLockFor, 2);

   EXPECT_GE(task.m_iPendingWork, neverlocks.m_iLockFor) << "pending work runs between slices";

}


TEST(Wait, TimedWait_TaskToldToStopEndsWithFailure)
{

   test_task task;

   task.m_bKeepRunning = false;

   current_task_scope scope(&task);

   never_locks neverlocks;

   EXPECT_EQ(neverlocks.timed_wait({ 5, 0 }), ::error_failed);

   EXPECT_EQ(neverlocks.m_iLockFor, 1);

}


TEST(Wait, TimedWait_InfiniteBehavesAsWaitForever)
{

   test_task task;

   current_task_scope scope(&task);

   lockable lockable;

   EXPECT_EQ(lockable.timed_wait(::veru::time::infinite()), ::success);

   EXPECT_EQ(lockable.m_iLocked, 1);

   EXPECT_EQ(task.m_iPendingWork, 1);

   task.m_bKeepRunning = false;

   never_locks neverlocks;

   EXPECT_EQ(neverlocks.timed_wait(::veru::time::infinite()), ::error_failed);

}


TEST(Wait, WaitForever_WithoutTaskLocksDirectly)
{

   lockable lockable;

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   testing::internal::CaptureStdout();

   auto estatus = lockable.wait_forever();

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a debug trace line, not the program's own output";

   ASSERT_EQ(tracer.count_containing("particle::wait ptask is NULL, going to do NOT transacted wait"), 1);

   EXPECT_EQ(tracer.m_linea.back().m_iLevel, 2);

   EXPECT_EQ(estatus, ::success);

   EXPECT_EQ(lockable.m_iLocked, 1);

}


TEST(Wait, IsLocked_LockableObjectAnswersFalseAndStaysUnlocked)
{

   lockable lockable;

   EXPECT_FALSE(lockable.is_locked());

   EXPECT_EQ(lockable.m_iLocked, 0);

   EXPECT_EQ(lockable.m_iUnlock, 1);

   never_locks neverlocks;

   EXPECT_TRUE(neverlocks.is_locked());

}
