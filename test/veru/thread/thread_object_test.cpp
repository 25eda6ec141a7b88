#include "thread_test_support.h"

#include "veru/message/message.h"
#include "veru/parallel/counter.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "veru/platform/application.h"
#include "veru/task_pool/task_pool.h"
#include "veru/thread/posted_object_table.h"

#include <gtest/gtest.h>


using ::thread_test::e_message_record;
using ::thread_test::finish;
using ::thread_test::occupy;
using ::thread_test::recording_thread;
using ::thread_test::run_on;
using ::thread_test::start_recording_thread;
using ::thread_test::threaded_application;


namespace
{


   // Knows when the thread let go of it.
   class watched :
      virtual public ::particle
   {
   public:


      std::atomic < bool > * m_pbGone;


      explicit watched(std::atomic < bool > * pbGone) : m_pbGone(pbGone) {}
      ~watched() override { *m_pbGone = true; }


   };


} // namespace


TEST(ThreadObject, QueriesAnswerTheOperatingSystemThreadAndTheStatusWord)
{

   auto pthreadIdle = ::pointer < recording_thread >::adopt(new recording_thread);

   EXPECT_EQ(pthreadIdle->get_os_handle(), nullptr);

   EXPECT_EQ(pthreadIdle->get_quantum_data(), 4) << "the constructor's status word";

   EXPECT_FALSE(pthreadIdle->is_flag_set());

   auto pthread = start_recording_thread();

   EXPECT_EQ(pthread->get_os_handle(), pthread->m_hThread);

   EXPECT_EQ(pthread->get_os_data(), pthread->m_hThread);

   EXPECT_EQ(pthread->get_os_thread_id(), pthread->m_uThreadId);

   EXPECT_NE(pthread->get_os_thread_id(), 0u);

   EXPECT_EQ(pthread->get_quantum_data(), (long long) ::success) << "set when the thread started";

   finish(pthread);

}


TEST(ThreadObject, DefaultResultIsMinusOneForCreateAndZeroForPaint)
{

   auto pthread = ::pointer < ::thread >::adopt(new ::thread);

   const std::pair < unsigned int, long long > cases[] = { { 1, -1 }, { 15, 0 }, { 0x0401, 7 } };

   for (auto [uMessage, lresultExpected] : cases)
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) uMessage));

      pmessage->m_lresult = 7;

      pthread->default_message_result(pmessage.m_p);

      EXPECT_EQ(pmessage->m_lresult, lresultExpected) << uMessage;

   }

}


TEST(ThreadObject, TimeStampIsFreshUntilTheTimeOutPassed)
{

   auto pthread = ::pointer < ::thread >::adopt(new ::thread);

   EXPECT_EQ(pthread->m_timeTimeOut, (::veru::time{ 300, 0 }));

   EXPECT_FALSE(pthread->is_time_stamp_fresh()) << "never stamped";

   pthread->touch_time_stamp(0, 0, 0);

   EXPECT_TRUE(pthread->is_time_stamp_fresh());

   pthread->m_timeTimeOut = {};

   EXPECT_FALSE(pthread->is_time_stamp_fresh());

}


TEST(ThreadObject, TaskPoolIsMadeOnceAndDroppedWhenFinalized)
{

   auto pthread = ::pointer < ::thread >::adopt(new ::thread);

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   pthread->m_pcontext = papplication;

   auto ptaskpool = pthread->get_task_pool();

   ASSERT_NE(ptaskpool, nullptr);

   EXPECT_EQ(ptaskpool->m_pcontext, papplication.m_p) << "the pool takes the thread's context";

   EXPECT_EQ(pthread->get_task_pool(), ptaskpool);

   pthread->finalize();

   EXPECT_FALSE(pthread->m_ptaskpool);

   pthread->m_pcontext = nullptr;

}


TEST(ThreadObject, DestroyIfFinishingFinalizesOnlyAFinishingThread)
{

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   EXPECT_THROW(pthread->destroy_if_finishing(nullptr), ::exception);

   pthread->get_task_pool();

   pthread->destroy_if_finishing(pthread.m_p);

   EXPECT_TRUE(pthread->m_ptaskpool) << "not finishing";

   pthread->set_flag(::e_flag_finishing);

   pthread->destroy_if_finishing(pthread.m_p);

   EXPECT_FALSE(pthread->m_ptaskpool) << "finalized";

}


TEST(ThreadObject, ProcedureOfItsOwnRunsOnceInsteadOfTheLoopAndNamesTheThread)
{

   std::atomic < int > iRun{ 0 };

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   pthread->m_procedure = task_test::make_procedure([&iRun]() { iRun++; });

   pthread->create_thread(false, {});

   ASSERT_TRUE(task_test::wait_thread_end(pthread.m_p)) << "no loop keeps it, no finish asked";

   EXPECT_EQ(iRun, 1);

   EXPECT_NE(std::string(pthread->m_strThreadName.c_str()).find("callable_body"), std::string::npos) << pthread->m_strThreadName.c_str();

}


TEST(ThreadObject, EndOfRunReleasesHeldObjectsAndFinishesTheCounterShare)
{

   std::atomic < bool > bGone{ false };

   std::atomic < int > iCompleted{ 0 };

   auto pcounter = ::pointer < ::parallelization::counter >::adopt(new ::parallelization::counter(1, task_test::make_procedure([&]() { iCompleted++; })));

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   pthread->m_pobjectaHeld = ::pointer < ::pointer_array < ::particle > >::adopt(new ::pointer_array < ::particle >);

   {

      auto pwatched = ::pointer < watched >::adopt(new watched(&bGone));

      pthread->m_pobjectaHeld->add(pwatched.m_p);

   }

   std::atomic < bool > bSyncGone{ false };

   pthread->m_psync = ::pointer < watched >::adopt(new watched(&bSyncGone));

   pthread->m_pcounter = pcounter.m_p;

   pthread->create_thread(false, {});

   run_on(pthread.m_p, []() {});

   EXPECT_FALSE(bGone);

   finish(pthread);

   EXPECT_TRUE(bGone);

   EXPECT_EQ(iCompleted, 1);

   EXPECT_EQ(pthread->m_pcounter, nullptr);

}


TEST(ThreadObject, InitializeTakesTheApplicationsFlagAndTheCurrentTasksInheritedFlag)
{

   auto papplication = ::pointer < threaded_application >::adopt(new threaded_application);

   papplication->m_pcontext = papplication.m_p;

   papplication->m_uchApplicationFlag = 0;

   auto pthreadInherited = ::pointer < ::thread >::adopt(new ::thread);

   pthreadInherited->m_eflagTask |= e_task_flag_inherited;

   auto pthread = ::pointer < ::thread >::adopt(new ::thread);

   pthread->m_eflagTask |= e_task_flag_inherited;

   ::set_current_task(nullptr);

   pthread->initialize(papplication.m_p);

   EXPECT_EQ(pthread->m_uchApplicationFlag, 0);

   EXPECT_FALSE(pthread->m_eflagTask & e_task_flag_inherited) << "no current task";

   auto pthreadSecond = ::pointer < ::thread >::adopt(new ::thread);

   ::set_current_task(pthreadInherited.m_p);

   pthreadSecond->initialize(papplication.m_p);

   ::set_current_task(nullptr);

   EXPECT_TRUE(pthreadSecond->m_eflagTask & e_task_flag_inherited);

}


TEST(ThreadObject, SendObjectNeedsARunningThreadAndGivesTheReferenceBackOnTimeOut)
{

   std::atomic < bool > bGone{ false };

   auto pthreadIdle = ::pointer < recording_thread >::adopt(new recording_thread);

   {

      auto pwatched = ::pointer < watched >::adopt(new watched(&bGone));

      EXPECT_THROW(pthreadIdle->send_object(e_message_record, 1, pwatched.m_p, { 1, 0 }), ::exception);

      auto pthread = start_recording_thread();

      ::manual_reset_happening happeningRelease;

      occupy(pthread, happeningRelease);

      EXPECT_FALSE(pthread->send_object(e_message_record, 1, pwatched.m_p, { 0, 100'000'000 }));

      happeningRelease.set_happening();

      finish(pthread);

   }

   EXPECT_TRUE(bGone) << "the reference sent with the object was given back";

}
