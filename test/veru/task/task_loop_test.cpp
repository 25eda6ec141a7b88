#include "task_test_support.h"
#include "../message_box/recording_reificator.h"

#include "veru/task/thread_record.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>


using ::task_test::make_procedure;
using ::task_test::wait_thread_end;
using ::task_test::worker;


namespace
{


   class recording_worker :
      public worker
   {
   public:


      std::atomic < bool > m_bBoxShown{ false };
      std::string m_strBoxText;


      std::atomic < bool > m_bThrowInPass{ false };
      // The pass fails with an exit status instead.
      std::atomic < bool > m_bExitInPass{ false };


      explicit recording_worker(bool bKeepLooping) : worker(bKeepLooping) { m_eflagTask |= e_task_flag_has_message_loop; }


      bool pump_available_messages() override
      {

         if (m_bThrowInPass)
         {

            throw ::exception(::error_not_supported, "failing loop pass");

         }

         if (m_bExitInPass)
         {

            throw ::exception(::failure_status(0x3A), "exiting loop pass");

         }

         return true;

      }


      void show_exception_message_box(const ::exception & exception, const ::scoped_string & scopedstrText) override
      {

         m_strBoxText = ::string(scopedstrText).c_str();

         m_bBoxShown = true;

      }


   };


   // Its first loop pass fails; the box is the task's own.
   class throwing_pass_worker :
      public worker
   {
   public:


      throwing_pass_worker() : worker(true) { m_eflagTask |= e_task_flag_has_message_loop; }


      bool pump_available_messages() override
      {

         throw ::exception(::error_not_supported, "failing loop pass");

      }


   };


   // Posts until the looping task has run one procedure: it is inside its loop then.
   void wait_looping(::task * ptask)
   {

      std::atomic < bool > bRan{ false };

      ptask->post_procedure(make_procedure([&bRan]() { bRan = true; }));

      while (!bRan)
      {

         ::sleep({ 0, 1'000'000 });

      }

   }


} // namespace


TEST(TaskLoop, PostedProceduresRunInOrderAndEmptyOnesQueueNothing)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   wait_looping(ptask.m_p);

   ptask->post_procedure({});

   EXPECT_FALSE(ptask->has_queued_work()) << "an empty procedure is not queued";

   EXPECT_FALSE(ptask->get_happening()->_timed_wait({ 0, 0 })) << "an empty procedure does not wake the task";

   std::mutex mutex;

   std::vector < int > ia;

   for (int i = 0; i < 3; i++)
   {

      ptask->post_procedure(make_procedure([&mutex, &ia, i]() { std::lock_guard lock(mutex); ia.push_back(i); }));

   }

   wait_looping(ptask.m_p);

   EXPECT_EQ(ia, (std::vector < int >{ 0, 1, 2 }));

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p)) << "request_finish ends the loop";

}


TEST(TaskLoop, RequestFinishEndsTheLoopWithoutWaitingOutTheLoopWait)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   // Only a prompt finish can end the thread within the poll of wait_thread_end.
   ptask->m_timeLoopWait = { 3600, 0 };

   ptask->create_thread(false, {});

   wait_looping(ptask.m_p);

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p)) << "loop wait of an hour";

}


TEST(TaskLoop, SendCarriesTheRaisedStatusBackAndTaskKeepsRunning)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   long long iStatus = 0;

   try
   {

      ptask->_send(make_procedure([]() { throw ::exception(::error_not_supported, "raised on the task"); }), nullptr, 0);

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) ::error_not_supported);

   std::atomic < long long > iSerial{ 0 };

   ptask->_send(make_procedure([&iSerial]() { iSerial = ::current_thread_serial(); }), nullptr, 0);

   EXPECT_EQ(iSerial.load(), ptask->m_iThreadSerial) << "still running after the failed send";

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

}


TEST(TaskLoop, SendThatTimesOutRaisesAndTheLateProcedureStillRunsSafely)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   std::atomic < bool > bRelease{ false };

   std::atomic < bool > bLate{ false };

   ptask->post_procedure(make_procedure([&bRelease]()
   {

      while (!bRelease)
      {

         ::sleep({ 0, 1'000'000 });

      }

   }));

   long long iStatus = 0;

   try
   {

      ptask->_send(make_procedure([&bLate]() { bLate = true; }, { 0, 50'000'000 }), nullptr, 0);

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) ::error_wait_timeout) << "a time-out is reported, not passed off as success";

   // The sender's frame is gone; the wrapper's completion state must still be alive.
   bRelease = true;

   for (int i = 0; i < 1000 && !bLate; i++)
   {

      ::sleep({ 0, 10'000'000 });

   }

   EXPECT_TRUE(bLate);

   // A late body that raises writes its exception after the sender gave up on it, unsynchronised.
   iStatus = 0;

   try
   {

      ptask->_send(make_procedure([]() { ::sleep({ 0, 100'000'000 }); throw ::exception(::error_not_supported); }, { 0, 10'000'000 }), nullptr, 0);

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) ::error_wait_timeout) << "the time-out, not the late exception";

   ptask->_send(make_procedure([]() {}), nullptr, 0);

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

}


TEST(TaskLoop, SynchronousProcedureRunsOnCallerOrTimesOut)
{

   worker task;

   std::thread::id idRun;

   task.synchronous_procedure(false, make_procedure([&idRun]() { idRun = std::this_thread::get_id(); }), {});

   EXPECT_EQ(idRun, std::this_thread::get_id());

   long long iStatus = 0;

   try
   {

      task.synchronous_procedure(true, make_procedure([]() {}), { 0, 50'000'000 });

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) ::error_wait_timeout) << "a task that never loops";

}


TEST(TaskLoop, SynchronousProcedureCarriesTheExceptionBack)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   long long iStatus = 0;

   try
   {

      ptask->synchronous_procedure(true, make_procedure([]() { throw ::exception(::error_not_supported); }), { 5, 0 });

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, (long long) ::error_not_supported);

   ptask->request_finish();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

}


TEST(TaskLoop, FinishingTaskWaitsForItsChildTask)
{

   auto ptaskParent = ::pointer < recording_worker >::adopt(new recording_worker(true));

   // Both end promptly: the parent notices its child's end without waiting out its loop wait.
   ptaskParent->m_timeLoopWait = { 3600, 0 };

   ptaskParent->create_thread(false, {});

   ::pointer < recording_worker > ptaskChild;

   ptaskParent->_send(make_procedure([&ptaskChild]()
   {

      ptaskChild = ::pointer < recording_worker >::adopt(new recording_worker(true));

      ptaskChild->m_timeLoopWait = { 3600, 0 };

      ptaskChild->create_thread(false, {});

   }), nullptr, 0);

   ASSERT_TRUE(ptaskChild);

   EXPECT_EQ(ptaskChild->m_pobjectParent.m_p, (::object *) ptaskParent.m_p);

   ptaskParent->request_finish();

   ASSERT_TRUE(wait_thread_end(ptaskParent.m_p));

   EXPECT_TRUE(wait_thread_end(ptaskChild.m_p)) << "the child ended before the parent";

}


TEST(TaskLoop, IterateForZeroIsTrueAndFalseWhenFinishing)
{

   auto ptask = ::pointer < worker >::adopt(new worker);

   std::atomic < bool > bZero{ false };

   std::atomic < bool > bFinishing{ true };

   ptask->m_procedure = make_procedure([&, ptaskRaw = ptask.m_p]()
   {

      bZero = ptaskRaw->iterate_for({ 0, 0 });

      ptaskRaw->set_flag(::e_flag_finishing);

      bFinishing = ptaskRaw->iterate_for({ 1, 0 });

   });

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_TRUE(bZero);

   EXPECT_FALSE(bFinishing);

}


TEST(TaskLoop, ExceptionInLoopPassShowsBoxAndEndsThread)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   wait_looping(ptask.m_p);

   ptask->m_bThrowInPass = true;

   ptask->kick_idle();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_TRUE(ptask->m_bBoxShown);

   EXPECT_EQ(ptask->m_strBoxText, "task::run");

   EXPECT_FALSE(ptask->has_flag(e_flag_running));

}


TEST(TaskLoop, AnExitStatusInALoopPassEndsTheThreadUnshown)
{

   auto ptask = ::pointer < recording_worker >::adopt(new recording_worker(true));

   ptask->create_thread(false, {});

   wait_looping(ptask.m_p);

   ptask->m_bExitInPass = true;

   ptask->kick_idle();

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_FALSE(ptask->m_bBoxShown) << "an exit is no failure to show";

   EXPECT_FALSE(ptask->has_flag(e_flag_running));

}


TEST(TaskLoop, ExceptionInLoopPassIsShownInMessageBoxOfContext)
{

   auto papplication = ::pointer < ::message_box_test::recording_application >::adopt(new ::message_box_test::recording_application());

   auto ptask = ::pointer < throwing_pass_worker >::adopt(new throwing_pass_worker);

   ptask->m_pcontext = papplication;

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   ASSERT_EQ(papplication->m_realizationa.size(), 1u);

   EXPECT_EQ(papplication->m_realizationa[0]->m_iRunCount, 1);

   auto pmessagebox = papplication->box(0);

   ASSERT_NE(pmessagebox, nullptr);

   EXPECT_NE(::std::string(pmessagebox->m_strMessage.c_str()).find("failing loop pass"), ::std::string::npos);

   EXPECT_NE(::std::string(pmessagebox->m_strDetails.c_str()).find("task::run"), ::std::string::npos);

   EXPECT_FALSE(ptask->has_flag(e_flag_running));

}


TEST(TaskLoop, TaskWithoutBodyRunsOnePassAndEnds)
{

   auto ptask = ::pointer < worker >::adopt(new worker);

   ptask->create_thread(false, {});

   ASSERT_TRUE(wait_thread_end(ptask.m_p));

   EXPECT_FALSE(ptask->has_flag(e_flag_running));

}


TEST(TaskLoop, TransferChildrenMovesTheGiversPendingProceduresToTheReceiversThread)
{

   auto preceiver = ::pointer < recording_worker >::adopt(new recording_worker(true));

   preceiver->create_thread(false, {});

   wait_looping(preceiver.m_p);

   auto pgiver = ::pointer < worker >::adopt(new worker);

   std::mutex mutex;

   std::vector < int > ia;

   std::vector < long long > iaSerial;

   for (int i = 0; i < 2; i++)
   {

      pgiver->post_procedure(make_procedure([&mutex, &ia, &iaSerial, i]()
      {

         std::lock_guard lock(mutex);

         ia.push_back(i);

         iaSerial.push_back(::current_thread_serial());

      }));

   }

   preceiver->transfer_children(pgiver.m_p);

   EXPECT_FALSE(pgiver->has_queued_work()) << "the giver keeps no copy to run a second time";

   wait_looping(preceiver.m_p);

   {

      std::lock_guard lock(mutex);

      EXPECT_EQ(ia, (std::vector < int >{ 0, 1 })) << "in the order they were posted";

      EXPECT_EQ(iaSerial, (std::vector < long long >{ preceiver->m_iThreadSerial, preceiver->m_iThreadSerial })) << "on the receiver's thread";

   }

   preceiver->request_finish();

   ASSERT_TRUE(wait_thread_end(preceiver.m_p));

}
