#include "thread_test_support.h"

#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


using ::thread_test::e_message_record;
using ::thread_test::e_message_throw;
using ::thread_test::finish;
using ::thread_test::occupy;
using ::thread_test::recording_logger;
using ::thread_test::recording_thread;
using ::thread_test::run_on;
using ::thread_test::start_recording_thread;
using ::thread_test::wait_records;


using record_list = std::vector < std::pair < unsigned int, unsigned long long > >;


namespace sample
{


   class application :
      public recording_thread
   {
   };


} // namespace sample


namespace
{


   class procedure_particle :
      virtual public ::particle
   {
   public:


      ::thread * m_pthread = nullptr;
      std::atomic < bool > * m_pbOnThread = nullptr;
      std::atomic < bool > * m_pbRan = nullptr;
      bool m_bThrow = false;


      void call(long long, long long, long long) override
      {

         // Read before the poster sees the run and sets it for the next post.
         bool bThrow = m_bThrow;

         *m_pbOnThread = m_pthread->is_current_task();

         *m_pbRan = true;

         if (bThrow)
         {

            throw ::exception(::error_failed, "procedure failure");

         }

      }


   };


} // namespace


TEST(ThreadPosting, PostBeforeStartArrivesAfterStart)
{

   auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

   pthread->post_message(e_message_record, 5, 0);

   pthread->create_thread(false, {});

   ASSERT_TRUE(wait_records(pthread, 1));

   EXPECT_EQ(pthread->records(), (record_list{ { e_message_record, 5 } }));

   finish(pthread);

}


TEST(ThreadPosting, PendingRecordsArriveAtTheNextLoopPassInOrder)
{

   auto pthread = start_recording_thread();

   run_on(pthread.m_p, [&]()
   {

      for (unsigned long long u : { 1, 2, 3 })
      {

         ::MESSAGE message;

         message.m_emessage = e_message_record;

         message.m_wparam = u;

         pthread->m_messageaPending.add(message);

      }

   });

   ASSERT_TRUE(wait_records(pthread, 3));

   EXPECT_EQ(pthread->records(), (record_list{ { e_message_record, 1 }, { e_message_record, 2 }, { e_message_record, 3 } }));

   EXPECT_TRUE(pthread->m_messageaPending.is_empty());

   finish(pthread);

}


TEST(ThreadPosting, SendMessageReturnsAfterDispatchEvenWhenTheHandlerThrows)
{

   auto pthread = start_recording_thread();

   EXPECT_TRUE(pthread->send_message(e_message_record, 1, 0, { 15, 0 }));

   EXPECT_EQ(pthread->records(), (record_list{ { e_message_record, 1 } })) << "dispatched before the return";

   EXPECT_TRUE(pthread->send_message(e_message_throw, 2, 0, { 15, 0 })) << "the sender is released after a caught exception";

   finish(pthread);

}


TEST(ThreadPosting, SendMessageToItselfDispatchesAtOnce)
{

   auto pthread = start_recording_thread();

   bool bSent = false;

   size_t iCount = 0;

   run_on(pthread.m_p, [&]()
   {

      bSent = pthread->send_message(e_message_record, 4, 0, { 3600, 0 });

      iCount = pthread->record_count();

   });

   EXPECT_TRUE(bSent);

   EXPECT_EQ(iCount, 1u);

   finish(pthread);

}


TEST(ThreadPosting, SendMessageToAThreadThatNeverPumpsReportsTheTimeOut)
{

   auto pthread = start_recording_thread();

   ::manual_reset_happening happeningRelease;

   occupy(pthread, happeningRelease);

   EXPECT_FALSE(pthread->send_message(e_message_record, 1, 0, { 0, 200'000'000 }));

   happeningRelease.set_happening();

   run_on(pthread.m_p, []() {});

   EXPECT_TRUE(pthread->records().empty()) << "a withdrawn send is not dispatched late";

   finish(pthread);

}


TEST(ThreadPosting, PostQuitDoesNothingBeforeStartAndSetsTheWakeHappeningWhenRunning)
{

   auto pthreadIdle = ::pointer < recording_thread >::adopt(new recording_thread);

   pthreadIdle->post_quit();

   EXPECT_TRUE(pthreadIdle->m_messageaPending.is_empty());

   EXPECT_FALSE(pthreadIdle->has_queued_work());

   auto pthread = start_recording_thread();

   auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening);

   pthread->m_phappeningWake = phappening.m_p;

   pthread->post_quit();

   EXPECT_TRUE(phappening->_timed_wait({ 0, 0 }));

   finish(pthread);

}


// The thread is held in a procedure while another thread ends it: each caller has read the
// queue before the end lets it go, and goes on while it does. Some rounds order a caller's
// read before the end through the queue's lock; several leave none unchecked.
TEST(ThreadPosting, KickQuitAndPostFromOtherThreadsWhileTheThreadIsEndedAreSafe)
{

   for (int iRound = 0; iRound < 8; iRound++)
   {

      auto pthread = ::pointer < recording_thread >::adopt(new recording_thread);

      // Without a message loop of its own every post goes through the framework queue.
      if (iRound % 2)
      {

         pthread->m_eflagTask &= ~e_task_flag_has_message_loop;

      }

      pthread->create_thread(false, {});

      run_on(pthread.m_p, []() {});

      ::manual_reset_happening happeningRelease;

      occupy(pthread, happeningRelease);

      ASSERT_NE(pthread->get_message_queue(), nullptr);

      pthread->set_flag(::e_flag_finishing);

      std::atomic < bool > bStop{ false };

      std::atomic < int > iKicks{ 0 };

      std::atomic < int > iQuits{ 0 };

      std::thread threadKick([&]() { while (!bStop) { pthread->kick_idle(); iKicks++; } });

      std::thread threadPost([&]() { while (!bStop) { try { pthread->post_message(e_message_record, 0, 0); } catch (const ::exception &) {} } });

      // Each quit is traced: a few are enough.
      std::thread threadQuit([&]() { while (!bStop) { pthread->post_quit(); iQuits++; ::sleep({ 0, 2'000'000 }); } });

      auto wait_calls = [&](int iKicksAtLeast, int iQuitsAtLeast)
      {

         while (iKicks < iKicksAtLeast || iQuits < iQuitsAtLeast)
         {

            ::sleep({ 0, 1'000'000 });

         }

      };

      wait_calls(100, 2);

      pthread->destroy_if_finishing(pthread);

      wait_calls(iKicks + 100, iQuits + 2);

      bStop = true;

      threadKick.join();

      threadPost.join();

      threadQuit.join();

      EXPECT_FALSE(pthread->m_pmessagequeue) << "round " << iRound;

      happeningRelease.set_happening();

      task_test::wait_thread_end(pthread);

   }

}


TEST(ThreadPosting, QuitPostedToAnApplicationIsTraced)
{

   auto plogger = ::pointer < recording_logger >::adopt(new recording_logger);

   auto pthread = ::pointer < sample::application >::adopt(new sample::application);

   pthread->create_thread(false, {});

   run_on(pthread.m_p, []() {});

   pthread->m_ptarget = plogger.m_p;

   pthread->post_message(::e_message_quit_id, 0, 0);

   EXPECT_GE(plogger->count("application_shouldn't_run?"), 1) << pthread->type_name();

   run_on(pthread.m_p, []() {});

   pthread->m_ptarget.release();

   finish(pthread);

   auto pthreadPlain = start_recording_thread();

   int iApplicationTraces = plogger->count("application_shouldn't_run?");

   pthreadPlain->m_ptarget = plogger.m_p;

   pthreadPlain->post_message(::e_message_quit_id, 0, 0);

   run_on(pthreadPlain.m_p, []() {});

   EXPECT_EQ(plogger->count("session_shouldn't_run?"), 0) << "neither a session nor a system";

   EXPECT_EQ(plogger->count("application_shouldn't_run?"), iApplicationTraces) << "nor an application";

   pthreadPlain->m_ptarget.release();

   finish(pthreadPlain);

}


TEST(ThreadPosting, PostingANullMessageObjectRaises)
{

   ::thread thread;

   EXPECT_THROW(thread.post_message_object(nullptr), ::exception);

}


TEST(ThreadPosting, PriorityIsReadBackAfterItIsSet)
{

   auto pthread = start_recording_thread();

   EXPECT_EQ(pthread->m_iPriority, 50) << "normal unless set";

   bool bSet = pthread->SetThreadPriority(50);

   EXPECT_TRUE(bSet);

   EXPECT_EQ(pthread->m_iPriority, 50);

   finish(pthread);

}


TEST(ThreadPosting, PostedProcedureObjectRunsOnTheThread)
{

   auto pthread = start_recording_thread();

   std::atomic < bool > bOnThread{ false };

   std::atomic < bool > bRan{ false };

   auto pprocedure = ::pointer < procedure_particle >::adopt(new procedure_particle);

   pprocedure->m_pthread = pthread;

   pprocedure->m_pbOnThread = &bOnThread;

   pprocedure->m_pbRan = &bRan;

   pthread->post_object(::e_message_system_id, ::e_system_message_procedure, pprocedure);

   while (!bRan)
   {

      ::sleep({ 0, 1'000'000 });

   }

   EXPECT_TRUE(bOnThread);

   // A procedure that raises is caught at the pump and shown, and the thread goes on.
   bRan = false;

   pprocedure->m_bThrow = true;

   pthread->post_object(::e_message_system_id, ::e_system_message_procedure, pprocedure);

   while (!bRan)
   {

      ::sleep({ 0, 1'000'000 });

   }

   run_on(pthread.m_p, []() {});

   EXPECT_EQ(pthread->m_iBoxCount, 1);

   finish(pthread);

}



TEST(ThreadPosting, PostToAThreadThatHasEndedIsDroppedInsteadOfKeptForever)
{

   auto pthread = start_recording_thread();

   finish(pthread.m_p);

   ASSERT_FALSE(pthread->has_running_thread());

   pthread->post_message(e_message_record, 1, 0);

   ::critical_section_lock lock(&pthread->m_pcriticalsectionHandler);

   EXPECT_TRUE(pthread->m_procedurea.is_empty()) << "a post that no thread will run holds the thread";

}


namespace
{


   class counted_particle :
      virtual public ::particle
   {
   public:


      std::atomic < bool > * m_pbDestroyed = nullptr;


      ~counted_particle() override
      {

         *m_pbDestroyed = true;

      }


   };


} // namespace


TEST(ThreadPosting, ObjectPostedToAThreadThatEndsIsGivenBack)
{

   // Posted while the thread is busy and then told to end, or posted after its end.
   for (bool bAfterTheEnd : { false, true })
   {

      auto pthread = start_recording_thread();

      std::atomic < bool > bDestroyed{ false };

      ::manual_reset_happening happeningRelease;

      if (bAfterTheEnd)
      {

         finish(pthread.m_p);

      }
      else
      {

         occupy(pthread.m_p, happeningRelease);

      }

      {

         auto pparticle = ::pointer < counted_particle >::adopt(new counted_particle);

         pparticle->m_pbDestroyed = &bDestroyed;

         pthread->post_object(::e_message_system_id, ::e_system_message_procedure, pparticle);

      }

      pthread->request_finish();

      happeningRelease.set_happening();

      task_test::wait_thread_end(pthread.m_p);

      EXPECT_TRUE(bDestroyed) << (bAfterTheEnd ? "posted after the end" : "posted while it ends");

   }

}
