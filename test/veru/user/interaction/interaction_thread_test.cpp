#include "interaction_test_support.h"

#include "veru/exception/exception.h"
#include "veru/task/task.h"
#include "veru/task/thread_record.h"
#include "veru/timer/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::test_element;
using ::interaction_test::user_thread_scope;


namespace
{


   // An element whose handler of one message records the thread it ran on.
   class thread_recording_element :
      public test_element
   {
   public:


      std::atomic < long long > m_iHandlerThread{ 0 };


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_timer, ::message::dispatcher(this, &thread_recording_element::on_message_record_thread));

      }


      void on_message_record_thread(::message::message * pmessage)
      {

         m_iHandlerThread = ::current_thread_serial();

         pmessage->m_lresult = 7;

         pmessage->m_bHandled = true;

      }


   };


} // namespace


TEST(InteractionThread, OnTheUserThreadAPostWaitsAndASendRunsAtOnce)
{

   auto pelement = new_element("top");

   auto pwindow = give_window(pelement);

   user_thread_scope userthread(pwindow);

   std::vector < std::string > straOrder;

   userthread.run([&]()
   {

      EXPECT_TRUE(pelement->is_user_thread());

      EXPECT_TRUE(pelement->is_on_user_thread());

      pelement->post_to_user_thread(::task_test::make_procedure([&]() { straOrder.push_back("posted"); }));

      pelement->send_to_user_thread(::task_test::make_procedure([&]() { straOrder.push_back("sent"); }));

      straOrder.push_back("returned");

   });

   // The posted procedure runs once the loop is back.
   userthread.run([]() {});

   EXPECT_EQ(straOrder, (std::vector < std::string >{ "sent", "returned", "posted" }));

   EXPECT_FALSE(pelement->is_user_thread()) << "the test's own thread";

}


TEST(InteractionThread, AChildRunsOnItsHostsUserThread)
{

   auto phost = new_element("host");

   auto pwindow = give_window(phost);

   auto pchild = new_element("child");

   pchild->set_parent(phost);

   user_thread_scope userthread(pwindow);

   EXPECT_EQ(pchild->get_user_thread(), userthread.m_ptask.m_p);

   long long iSerialRan = 0;

   pchild->send_to_user_thread(::task_test::make_procedure([&]() { iSerialRan = ::current_thread_serial(); }));

   EXPECT_EQ(iSerialRan, userthread.m_ptask->m_iThreadSerial);

   long long iSerialWindowSend = 0;

   pwindow->call_by_kind(::windowing::e_window_route_send, ::task_test::make_procedure([&]() { iSerialWindowSend = ::current_thread_serial(); }));

   EXPECT_EQ(iSerialWindowSend, userthread.m_ptask->m_iThreadSerial) << "the window's send route runs on its user thread";

   ::interaction_test::release_tree(phost);

}


TEST(InteractionThread, WithoutAHostWindowWorkRunsOnTheCallingThreadAndNoThreadIsTheUserThread)
{

   auto pelement = new_element();

   EXPECT_FALSE(pelement->is_user_thread());

   EXPECT_EQ(pelement->get_user_thread(), nullptr);

   std::vector < std::string > straRan;

   pelement->post_to_user_thread(::task_test::make_procedure([&]() { straRan.push_back("post"); }));

   pelement->schedule_on_user_thread(::task_test::make_procedure([&]() { straRan.push_back("schedule"); }));

   pelement->host_send(::task_test::make_procedure([&]() { straRan.push_back("host_send"); }));

   EXPECT_EQ(straRan, (std::vector < std::string >{ "post", "schedule", "host_send" }));

}


TEST(InteractionThread, AHostSendThatOutlastsItsTimeOutThrowsAndItsLateRunIsHarmless)
{

   auto pelement = new_element("top");

   auto pwindow = give_window(pelement);

   user_thread_scope userthread(pwindow);

   std::atomic < bool > bRan{ false };

   // The procedure cannot end before the caller has given up: it waits for the test's gate.
   std::atomic < bool > bGate{ false };

   long long iStatus = 0;

   try
   {

      pelement->host_send(::task_test::make_procedure([&bRan, &bGate]()
      {

         while (!bGate)
         {

            ::sleep({ 0, 1'000'000 });

         }

         bRan = true;

      }, { 0, 50'000'000 }));

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, -2);

   EXPECT_FALSE(bRan) << "the caller did not wait it out";

   bGate = true;

   // The wrapper still runs and sets an event that outlived the caller's frame.
   userthread.run([]() {});

   EXPECT_TRUE(bRan);

}


TEST(InteractionThread, ASentMessageIsHandledOnTheUserThreadAndAnswersItsResult)
{

   auto pelement = new_element < thread_recording_element >("top");

   auto pwindow = give_window(pelement);

   user_thread_scope userthread(pwindow);

   EXPECT_EQ(pelement->send_message(::e_message_timer, 3, 0), 7);

   EXPECT_EQ(pelement->m_iHandlerThread.load(), userthread.m_ptask->m_iThreadSerial);

   // A posted message object is handled there too, after the call returned.
   long long lparam = 0;

   auto pmessage = pelement->message_from_os_message(::e_message_timer, 4, lparam, 0);

   pelement->m_iHandlerThread = 0;

   pelement->post_message(pmessage);

   userthread.run([]() {});

   EXPECT_EQ(pelement->m_iHandlerThread.load(), userthread.m_ptask->m_iThreadSerial);

   EXPECT_EQ(pmessage->m_lresult, 7);

}


TEST(InteractionThread, HideAndThenDestroyHidesOnTheUserThreadAndMarksTheKindOfDestruction)
{

   auto pelement = new_element("top");

   long long iStatus = 0;

   try
   {

      pelement->hide_and_then_destroy();

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, -2) << "needs the window";

   EXPECT_EQ(pelement->get_native_window_dpi(), 0.0f);

   auto pwindow = give_window(pelement);

   EXPECT_EQ(pelement->get_native_window_dpi(), 96.0f);

   pelement->hide_and_then_destroy();

   EXPECT_EQ(pelement->m_uchInteractionFlags & 2, 2) << "destroy after hide";

   EXPECT_TRUE(pelement->m_bRedrawAll);

   pelement->m_eflag |= ::user::e_flag_parent_link_only;

   pelement->hide_and_then_destroy();

   EXPECT_EQ(pwindow->m_uchStateFlags & 7, 7) << "a frame's native window takes the request";

}


TEST(InteractionThread, TimerTenThousandFortyTwoRunsTheWindowsStepOnce)
{

   class configure_window :
      public ::interaction_test::fake_window
   {
   public:


      int m_iSteps = 0;


      bool on_configure_timer() override { m_iSteps++; return true; }


   };

   auto pelement = new_element("top");

   auto pwindow = ::pointer < configure_window >::adopt(new configure_window());

   pwindow->m_pinteractionHost = pelement;

   pelement->m_pwindow = pwindow;

   auto ptimer = ::pointer < ::timer >::adopt(new ::timer());

   ptimer->m_uTimer = 10041;

   pelement->on_timer(ptimer);

   EXPECT_EQ(pwindow->m_iSteps, 0) << "other timers are ignored";

   ptimer->m_uTimer = 10042;

   pelement->on_timer(ptimer);

   EXPECT_EQ(pwindow->m_iSteps, 1);

   // Once destruction has begun no timer is started.
   pelement->::memory_quantum::set_flag(::e_flag_finalize_if_flagged);

   EXPECT_FALSE(pelement->set_timer(7, { 1, 0 }, {}, false));

   pelement->::memory_quantum::clear_flag(::e_flag_finalize_if_flagged);

}


// Posts, window commands and the deferred placement timer come from any thread while the
// element's window is let go of: each finds the window whole, with its user thread, or none.
TEST(InteractionThread, PostsCommandsAndTimersWhileTheWindowIsLetGoOfFindItWholeOrNone)
{

   auto ptop = new_element("top");

   auto pwindow = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   auto ptask = ::pointer < ::task >::adopt(new ::task());

   pwindow->m_puserthread = ptask;

   std::atomic < bool > bAsk{ true };

   std::atomic < int > iOtherThread{ 0 };

   auto ptimer = ::pointer < ::timer >::adopt(new ::timer());

   ptimer->m_uTimer = 10042;

   std::thread thread([&ptop, &ptask, &ptimer, &bAsk, &iOtherThread]()
   {

      while (bAsk)
      {

         ptop->on_timer(ptimer);

         auto ptaskFound = ptop->get_user_thread();

         if (::is_set(ptaskFound) && ptaskFound != ptask.m_p)
         {

            iOtherThread++;

         }

         ptop->get_host_window_of_thread();

         ptop->set_active_window();

         ptop->set_foreground_window(0);

         long long iValue = 0;

         ptop->get_host_window_value(iValue);

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      ptop->exchange_native_window(pwindow);

      ptop->exchange_native_window(nullptr);

   }

   bAsk = false;

   thread.join();

   EXPECT_EQ(iOtherThread, 0);

   ptop->exchange_native_window(pwindow);

   EXPECT_EQ(ptop->get_user_thread(), ptask.m_p) << "the window held again names its thread";

   ptop->exchange_native_window(nullptr);

   ::interaction_test::release_tree(ptop);

}
