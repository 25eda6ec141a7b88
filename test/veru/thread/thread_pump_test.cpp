#include "thread_test_support.h"

#include "veru/exception/exit_exception.h"
#include "veru/handler/request.h"
#include "veru/task/message_queue.h"
#include "veru/task/thread_record.h"
#include "veru/thread/os_thread_message.h"
#include "veru/thread/posted_object_table.h"

#include <gtest/gtest.h>


using ::thread_test::e_message_other;
using ::thread_test::e_message_record;
using ::thread_test::e_message_repost;
using ::thread_test::e_message_throw;
using ::thread_test::finish;
using ::thread_test::recording_logger;
using ::thread_test::recording_thread;
using ::thread_test::run_on;
using ::thread_test::start_recording_thread;
using ::thread_test::wait_records;


using pump_record_list = std::vector < std::pair < unsigned int, unsigned long long > >;


TEST(Thread, SecondCreateThreadClearsFinishingThenRaisesWithoutSecondThread)
{

   auto pthread = start_recording_thread();

   auto hThread = pthread->m_hThread;

   pthread->set_flag(::e_flag_finishing);

   long long iStatus = 0;

   try
   {

      pthread->create_thread(false, {});

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.m_estatus;

   }

   EXPECT_EQ((unsigned long long) iStatus, 0xFFFFFFFF800007D2ull);

   EXPECT_FALSE(pthread->has_flag(::e_flag_finishing)) << "cleared before the check";

   EXPECT_EQ(pthread->m_hThread, hThread) << "no second thread";

   finish(pthread);

}


TEST(Thread, MessageQueueIsNoneBeforeStartAndReleasedWhenFinishing)
{

   auto pthreadIdle = ::pointer < recording_thread >::adopt(new recording_thread);

   EXPECT_EQ(pthreadIdle->get_message_queue(), nullptr) << "not started";

   auto pthread = start_recording_thread();

   ASSERT_NE(pthread->get_message_queue(), nullptr) << "started";

   pthread->set_flag(::e_flag_finishing);

   EXPECT_EQ(pthread->get_message_queue(), nullptr) << "finishing";

   EXPECT_FALSE(pthread->m_pmessagequeue) << "finishing releases the queue";

   finish(pthread);

}


TEST(Thread, PaintAndSystemTimerAreTheOnlyPaintOrSystimer)
{

   ::thread thread;

   for (auto [uMessage, bExpected] : std::vector < std::pair < unsigned int, bool > >{ { 15, false }, { 280, false }, { 0, true }, { 16, true }, { 0x113, true } })
   {

      thread.m_message.m_emessage = uMessage;

      EXPECT_EQ(thread.is_not_paint_or_systimer(), bExpected) << "message " << uMessage;

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) uMessage));

      EXPECT_EQ(thread.is_not_paint_or_systimer(pmessage), bExpected) << "message object " << uMessage;

   }

   EXPECT_FALSE(thread.is_not_paint_or_systimer(nullptr));

}


TEST(ThreadPump, RoutesThreadMessagesInOrderSkippingKickIdleTimerAndSurvivingAThrowingHandler)
{

   auto pthread = start_recording_thread();

   pthread->post_message(e_message_record, 1, 0);
   pthread->post_message(e_message_throw, 2, 0);
   pthread->post_message(::e_message_kick_idle_id, 0, 0);
   pthread->post_message(::e_message_timer_id, 7, 0);
   pthread->post_message(e_message_record, 3, 0);

   ASSERT_TRUE(wait_records(pthread, 3));

   run_on(pthread.m_p, []() {});

   EXPECT_EQ(pthread->records(), (pump_record_list{ { e_message_record, 1 }, { e_message_throw, 2 }, { e_message_record, 3 } }));

   EXPECT_EQ(pthread->m_iBoxCount, 1) << "the handler's exception is caught and shown once";

   finish(pthread);

}


TEST(ThreadPump, PeekedQuitIsTracedNotDispatchedAndEndsThePump)
{

   auto plogger = ::pointer < recording_logger >::adopt(new recording_logger);

   auto pthread = start_recording_thread();

   pthread->m_ptarget = plogger.m_p;

   bool bContinue = true;

   long long iSerial = 0;

   run_on(pthread.m_p, [&]()
   {

      iSerial = ::current_thread_serial();

      ::os_thread_message::post(pthread->m_uThreadId, ::e_message_quit_id, 0, 0);

      ::os_thread_message::post(pthread->m_uThreadId, e_message_record, 9, 0);

      bContinue = pthread->pump_available_messages();

   });

   EXPECT_FALSE(bContinue);

   std::string strName = pthread->type_name();

   if (strName.rfind("class ", 0) == 0)
   {

      strName.erase(0, 6);

   }

   auto strExpected = "\n\n\nthread::defer_pump_message (1) quitting (wm_quit? {PeekMessage->message : 1!}) : " + strName + " (" + std::to_string(iSerial) + ")\n\n\n";

   EXPECT_EQ(plogger->count(strExpected), 1) << strExpected;

   ASSERT_TRUE(wait_records(pthread, 1));

   EXPECT_EQ(pthread->records(), (pump_record_list{ { e_message_record, 9 } })) << "the quit is not dispatched; the next pass pumps on";

   pthread->m_ptarget.release();

   finish(pthread);

}


TEST(ThreadPump, GetMessageAnswersTrueForTheQuitAndFalseAfterIt)
{

   auto pthread = start_recording_thread();

   std::vector < bool > ba;

   std::vector < unsigned int > ua;

   run_on(pthread.m_p, [&]()
   {

      pthread->post_message(e_message_record, 0, 0);

      pthread->post_quit_message(0);

      for (int i = 0; i < 3; i++)
      {

         ba.push_back(pthread->get_message());

         ua.push_back(pthread->m_message.m_emessage);

      }

      pthread->m_message = {};

   });

   EXPECT_EQ(ba, (std::vector < bool >{ true, true, false }));

   EXPECT_EQ(ua, (std::vector < unsigned int >{ e_message_record, ::e_message_quit_id, ::e_message_quit_id })) << "GetMessage's 0 is the quit";

   finish(pthread);

}


TEST(ThreadPump, NonQuitRecordFromTheFrameworkQueueIsReturnedAndDoesNotFinish)
{

   auto pthread = start_recording_thread();

   unsigned int uMessage = 0;

   unsigned long long wparamSecond = 0;

   bool bPeeked = false;

   run_on(pthread.m_p, [&]()
   {

      pthread->get_message_queue()->post_message(e_message_other, 1, 0);

      pthread->get_message_queue()->post_message(e_message_other, 2, 0);

      ::MESSAGE message;

      pthread->get_message(message);

      uMessage = message.m_emessage;

      // Each get takes its own record, oldest first.
      pthread->get_message(message);

      wparamSecond = message.m_wparam;

      pthread->get_message_queue()->post_message(e_message_other, 3, 0);

      bPeeked = pthread->peek_message(nullptr, nullptr, 0, 0, 0);

   });

   EXPECT_EQ(uMessage, e_message_other);

   EXPECT_EQ(wparamSecond, 2u);

   EXPECT_TRUE(bPeeked) << "the task's peek sees the queued record";

   EXPECT_THROW(pthread->task_iteration(), ::exception) << "a loop pass runs only on the thread";

   EXPECT_FALSE(pthread->has_flag(::e_flag_finishing));

   finish(pthread);

}


TEST(ThreadPump, BlockingGetTakesNoOperatingSystemMessageThroughTheFrameworkQueue)
{

   auto plogger = ::pointer < recording_logger >::adopt(new recording_logger);

   auto pthread = start_recording_thread();

   pthread->m_ptarget = plogger.m_p;

   unsigned int uMessage = 0;

   run_on(pthread.m_p, [&]()
   {

      ASSERT_NE(pthread->get_message_queue(), nullptr);

      pthread->post_quit_message(0);

      ::MESSAGE message;

      pthread->get_message(message);

      uMessage = message.m_emessage;

   });

   EXPECT_EQ(uMessage, ::e_message_quit_id);

   EXPECT_EQ(plogger->count("GetMessage returned 0"), 1) << "the quit came from the blocking get";

   EXPECT_FALSE(pthread->has_flag(::e_flag_finishing)) << "only a framework record finishes";

   pthread->m_ptarget.release();

   finish(pthread);

}


TEST(ThreadPump, SystemMessageRequestIsDeliveredAndAnswersFalse)
{

   auto pthread = start_recording_thread();

   auto prequest = ::pointer < ::request >::adopt(new ::request);

   bool bPumped = true;

   run_on(pthread.m_p, [&]()
   {

      pthread->m_message = {};

      pthread->m_message.m_emessage = ::e_message_system_id;

      pthread->m_message.m_wparam = ::e_system_message_request;

      pthread->m_message.m_lparam = ::posted_object_table::add(prequest);

      bPumped = pthread->pump_message();

   });

   EXPECT_FALSE(bPumped);

   EXPECT_EQ(pthread->m_prequest.m_p, prequest.m_p);

   EXPECT_EQ(pthread->m_prequestHandled.load(), prequest.m_p) << "the request hook has it";

   finish(pthread);

}


TEST(ThreadPump, SystemMessageWithAForgedTokenIsDropped)
{

   auto pthread = start_recording_thread();

   auto prequest = ::pointer < ::request >::adopt(new ::request);

   bool bPumped = false;

   run_on(pthread.m_p, [&]()
   {

      auto iToken = ::posted_object_table::add(prequest);

      ::posted_object_table::take(iToken);

      // A raw pointer, or a token no longer live, names nothing.
      for (long long lparam : { (long long) (::particle *) prequest.m_p, iToken })
      {

         pthread->m_message = {};

         pthread->m_message.m_emessage = ::e_message_system_id;

         pthread->m_message.m_wparam = ::e_system_message_request;

         pthread->m_message.m_lparam = lparam;

         bPumped = pthread->pump_message();

      }

   });

   EXPECT_TRUE(bPumped);

   EXPECT_FALSE(pthread->m_prequest);

   finish(pthread);

}


TEST(ThreadPump, SimilarMessageObjectsCollapseIntoTheFirst)
{

   auto pthread = start_recording_thread();

   pthread->m_emessageaSimilar.add((::enum_message) e_message_record);

   run_on(pthread.m_p, [&]()
   {

      unsigned long long u = 0;

      for (auto uMessage : { e_message_record, e_message_other, e_message_record, e_message_record })
      {

         auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) uMessage));

         pmessage->m_wparam = ++u;

         pthread->post_message_object(pmessage);

      }

      pthread->process_message_objects();

   });

   EXPECT_EQ(pthread->records(), (pump_record_list{ { e_message_record, 1 }, { e_message_other, 2 } }));

   finish(pthread);

}


TEST(Thread, IsAManagerWhoseSignalsGoAtTheThreadsEnd)
{

   auto pthread = start_recording_thread();

   auto psignal = pthread->get_signal_default(::atom("changed"));

   ASSERT_NE(psignal, nullptr);

   EXPECT_EQ(pthread->get_signal_default(::atom("changed")), psignal);

   finish(pthread);

   EXPECT_TRUE(!pthread->m_psignala || pthread->m_psignala->is_empty()) << "the thread's end empties its signal table";

}


namespace
{


   // Every message it is posted throws with a status made from its id; the hook's view of each
   // is kept.
   class reporting_thread :
      public recording_thread
   {
   public:


      struct report
      {
         unsigned int m_uMessage;
         long long m_iStatus;
         long long m_iResult;
      };


      std::vector < report > m_reporta;


      void on_thread_message(::message::message * pmessage) override
      {

         recording_thread::on_thread_message(pmessage);

         pmessage->m_lresult = 77;

         throw ::exception(::e_status(-1000 - (long long) pmessage->m_emessage), "handler failure");

      }


      void report_thread_exception(const ::exception & exception, ::message::message * pmessage) override
      {

         ::thread::report_thread_exception(exception, pmessage);

         std::lock_guard lock(m_mutex);

         m_reporta.push_back({ (unsigned int) pmessage->m_emessage, exception.m_estatus.as_i64(), pmessage->m_lresult });

      }


   };


} // namespace


TEST(ThreadPump, AHandlersExceptionReachesTheThreadsReportWithItsMessage)
{

   auto pthread = ::pointer < reporting_thread >::adopt(new reporting_thread);

   pthread->create_thread(false, {});

   run_on(pthread.m_p, []() {});

   // Posted: through the loop. The create and paint messages, which are not posted to a
   // thread, are handed to the thread's message handling on the thread itself.
   pthread->post_message(e_message_other, 0, 0);

   ASSERT_TRUE(wait_records(pthread, 1));

   run_on(pthread.m_p, [&pthread]()
   {
      for (auto emessage : { ::e_message_create, (::enum_message) 15 })
      {
         auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(emessage));
         pthread->process_thread_message(pmessage);
      }
   });

   std::vector < reporting_thread::report > reporta;

   {
      std::lock_guard lock(pthread->m_mutex);
      reporta = pthread->m_reporta;
   }

   finish(pthread);

   ASSERT_EQ(reporta.size(), 3u);

   const unsigned int uaMessage[] = { e_message_other, ::e_message_create, 15 };

   // The create message answers -1, the paint message 0; others keep what the handler left.
   const long long iaResult[] = { 77, -1, 0 };

   for (size_t i = 0; i < 3; i++)
   {

      EXPECT_EQ(reporta[i].m_uMessage, uaMessage[i]);
      EXPECT_EQ(reporta[i].m_iStatus, -1000 - (long long) uaMessage[i]) << "the exception as thrown";
      EXPECT_EQ(reporta[i].m_iResult, iaResult[i]) << uaMessage[i];

   }

   EXPECT_EQ(pthread->m_iBoxCount, 3) << "and each is still shown";

}


TEST(ThreadPump, DispatchAndRouteAnswerWhetherTheMessageGotThroughWithoutAnException)
{

   auto pthread = start_recording_thread();

   bool bRouted = false;

   bool bDispatched = false;

   bool bDispatchedThrowing = true;

   run_on(pthread.m_p, [&]()
   {

      pthread->m_message = {};

      pthread->m_message.m_emessage = e_message_record;

      bRouted = pthread->route_current_message();

      bDispatched = pthread->dispatch_message(pthread->create_message_from_os_message(nullptr, (::enum_message) e_message_record, 10, 0));

      bDispatchedThrowing = pthread->dispatch_message(pthread->create_message_from_os_message(nullptr, (::enum_message) e_message_throw, 11, 0));

   });

   EXPECT_TRUE(bRouted);

   EXPECT_TRUE(bDispatched);

   EXPECT_FALSE(bDispatchedThrowing) << "the handler raised";

   EXPECT_EQ(pthread->records(), (pump_record_list{ { e_message_record, 10 }, { e_message_throw, 11 } }));

   // An exit status is thrown on by the exception handler; any other is shown.
   auto handle = [&pthread](auto exceptionThrown)
   {

      try
      {

         throw exceptionThrown;

      }
      catch (const ::exception & exception)
      {

         pthread->handle_exception(exception);

      }

   };

   EXPECT_THROW(handle(::exit_exception(::error_failed)), ::exit_exception);

   int iBoxCount = pthread->m_iBoxCount;

   EXPECT_NO_THROW(handle(::exception(::error_failed, "shown")));

   EXPECT_EQ(pthread->m_iBoxCount, iBoxCount + 1);

   finish(pthread);

}


TEST(ThreadPump, AQueueFloodedWithoutEndStillLetsAPostedProcedureRun)
{

   auto pthread = start_recording_thread();

   // Every message brings the next one: the queue is never empty while the chain lasts.
   constexpr unsigned long long uChain = 200'000;

   pthread->post_message(e_message_repost, uChain, 0);

   ASSERT_TRUE(wait_records(pthread, 1));

   size_t cWhenTheProcedureRan = 0;

   run_on(pthread.m_p, [&]() { cWhenTheProcedureRan = pthread->record_count(); });

   EXPECT_LT(cWhenTheProcedureRan, (size_t) uChain) << "the procedure waited for the whole chain";

   pthread->m_bStopReposting = true;

   finish(pthread);

}
