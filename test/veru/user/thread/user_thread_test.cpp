#include "../interaction/interaction_test_support.h"
#include "../../windowing/recording_windowing.h"

#include "veru/task/thread_record.h"
#include "veru/user/thread/thread.h"
#include "veru/user/interaction/user_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   // Records what reaches it and on which thread; its destruction only counts.
   class thread_element :
      public test_element
   {
   public:


      std::atomic < long long > m_iStartThread{ 0 };
      std::atomic < int > m_iDestroyWindow{ 0 };
      std::vector < std::string > m_straRouted;
      // Counted after each record: the test reads the records once the count says they are there.
      std::atomic < int > m_iRouted{ 0 };
      std::atomic < long long > m_iRoutedThread{ 0 };


      bool on_user_thread_start() override
      {

         m_iStartThread = ::current_thread_serial();

         return false;

      }


      void message_handler(::message::message * pmessage) override
      {

         m_straRouted.push_back("handler " + std::to_string((unsigned int) pmessage->m_emessage));

         m_iRoutedThread = ::current_thread_serial();

         m_iRouted++;

      }


      long long call_message_handler(::enum_message emessage, unsigned long long wparam, long long lparam) override
      {

         m_straRouted.push_back("by id " + std::to_string((unsigned int) emessage) + " " + std::to_string(wparam) + " " + std::to_string(lparam));

         m_iRouted++;

         return 0;

      }


      void destroy_window() override { m_iDestroyWindow++; }


   };


   // The thread's own routing of message objects, recorded.
   class recording_user_thread :
      public ::user::thread
   {
   public:


      std::vector < unsigned int > m_uaOwn;
      std::atomic < int > m_iOwn{ 0 };


      void on_thread_message(::message::message * pmessage) override { m_uaOwn.push_back((unsigned int) pmessage->m_emessage); m_iOwn++; }


   };


   // Waits at the start of its finishing step until the test lets it go on. Told and let go by
   // relaxed words: the test's own waits order nothing, so only the code's own locks can.
   class term_waiting_thread :
      public ::user::thread
   {
   public:


      std::atomic < bool > m_bInTerm{ false };
      std::atomic < bool > m_bGoOn{ false };


      void term_thread() override
      {

         m_bInTerm.store(true, std::memory_order_relaxed);

         while (!m_bGoOn.load(std::memory_order_relaxed))
         {

            std::this_thread::yield();

         }

         ::user::thread::term_thread();

      }


   };


   // A window whose thread takes no sends: a creation sent to it returns at once.
   class unsent_window :
      public ::interaction_test::fake_window
   {
   public:


      void send_procedure(const ::function < void() > &) override {}


   };


   ::pointer < ::message::message > message_for(::windowing::window * pwindow, unsigned int uMessage, unsigned long long wparam = 0, long long lparam = 0)
   {

      auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());

      pmessage->m_pwindow = pwindow;

      pmessage->m_emessage = (::enum_message) uMessage;

      pmessage->m_wparam = wparam;

      pmessage->m_lparam = lparam;

      return pmessage;

   }


   ::pointer < recording_user_thread > new_user_thread(::user::interaction * pinteraction, ::windowing::window * pwindow)
   {

      auto puserthread = ::pointer < recording_user_thread >::adopt(new recording_user_thread());

      puserthread->initialize(pinteraction);

      puserthread->initialize_user_thread(pwindow);

      return puserthread;

   }


   void start_thread(::task * ptask)
   {

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      ptask->create_thread_synchronously(attributes);

   }


   ::pointer < recording_user_thread > start_user_thread(::user::interaction * pinteraction, ::windowing::window * pwindow)
   {

      auto puserthread = new_user_thread(pinteraction, pwindow);

      start_thread(puserthread);

      return puserthread;

   }


   // Runs after everything posted before it.
   void settle(::task * ptask)
   {

      std::atomic < bool > bRan{ false };

      ptask->post_procedure(::task_test::make_procedure([&bRan]() { bRan = true; }));

      for (int i = 0; i < 1000 && !bRan; i++)
      {

         ::sleep({ 0, 5'000'000 });

      }

      ASSERT_TRUE(bRan);

   }


} // namespace


TEST(UserThread, IsNamedAfterItsElementAndHandsTheWindowsMessageObjectsToIt)
{

   auto pelement = new_element < thread_element >("layout editor");

   auto pwindow = give_window(pelement);

   auto puserthread = start_user_thread(pelement, pwindow);

   EXPECT_STREQ(puserthread->m_strTaskName.c_str(), "layout editor");
   EXPECT_STREQ(puserthread->m_strThreadName.c_str(), "layout editor");

   settle(puserthread);

   EXPECT_NE(pelement->m_iStartThread, 0);
   EXPECT_EQ(pelement->m_iStartThread, puserthread->m_iThreadSerial) << "the element is asked on its thread as it starts";

   puserthread->post_message_object(message_for(pwindow, 0x8812, 3, 4));

   puserthread->post_message_object(message_for(pwindow, ::e_message_timer));

   // Without a window, or with a window that has no element, the thread routes it itself.
   puserthread->post_message_object(message_for(nullptr, ::e_message_timer));

   auto pwindowAlone = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   puserthread->post_message_object(message_for(pwindowAlone, ::e_message_size));

   // The message objects have a queue of their own: a procedure posted after them may run first.
   for (int i = 0; i < 1000 && (pelement->m_iRouted < 2 || puserthread->m_iOwn < 2); i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   settle(puserthread);

   EXPECT_EQ(pelement->m_straRouted, (std::vector < std::string >{ "by id 34834 3 4", "handler 275" }));
   EXPECT_EQ(pelement->m_iRoutedThread, puserthread->m_iThreadSerial);
   EXPECT_EQ(puserthread->m_uaOwn, (std::vector < unsigned int >{ 275, 5 }));

   puserthread->request_finish();

   ASSERT_TRUE(::task_test::wait_thread_end(puserthread));

   EXPECT_FALSE(puserthread->m_pwindow);

   pelement->m_pwindow.release();

   ::interaction_test::release_tree(pelement);

}


TEST(UserThread, AFinishingThreadDestroysTheWindowOfACreatedElementOnly)
{

   for (bool bCreated : { true, false })
   {

      auto pelement = new_element < thread_element >("top");

      auto pwindow = give_window(pelement);

      if (bCreated)
      {

         pelement->m_eflag |= ::user::e_flag_created;

      }
      else
      {

         pelement->m_eflag &= ~::user::e_flag_created;

      }

      ::testing::internal::CaptureStdout();

      auto puserthread = start_user_thread(pelement, pwindow);

      settle(puserthread);

      puserthread->request_finish();

      ASSERT_TRUE(::task_test::wait_thread_end(puserthread));

      auto strOut = ::testing::internal::GetCapturedStdout();

      EXPECT_EQ(pelement->m_iDestroyWindow, bCreated ? 1 : 0) << bCreated;
      EXPECT_NE(strOut.find("A user::thread finished"), std::string::npos) << strOut;

      pelement->m_pwindow.release();

      ::interaction_test::release_tree(pelement);

   }

}


// An element created on the thread of its owner hands its window to that thread while the
// thread, finishing, lets its window go: both under the thread's lock.
TEST(UserThread, AnOwnedElementHandsItsWindowToItsOwnersThreadUnderTheThreadsLockWhileTheThreadFinishes)
{

   auto powner = new_element < thread_element >("owner");

   auto pwindowOwner = give_window(powner);

   auto puserthread = ::pointer < term_waiting_thread >::adopt(new term_waiting_thread());

   puserthread->initialize(powner);

   puserthread->initialize_user_thread(pwindowOwner);

   start_thread(puserthread);

   pwindowOwner->m_puserthread = puserthread;

   auto pelement = new_element("owned");

   pelement->set_owner(powner);

   pelement->m_eflag |= ::user::e_flag_owner_thread;

   // No graphics thread: the window's drawing has no part here.
   pelement->m_eflag &= ~::user::e_flag_pending_os_window;

   auto pwindow = ::pointer < unsent_window >::adopt(new unsent_window());

   pelement->m_pwindow = pwindow;

   puserthread->request_finish();

   while (!puserthread->m_bInTerm.load(std::memory_order_relaxed))
   {

      std::this_thread::yield();

   }

   pelement->create_window();

   puserthread->m_bGoOn.store(true, std::memory_order_relaxed);

   ASSERT_TRUE(::task_test::wait_thread_end(puserthread));

   EXPECT_EQ(pwindow->m_puserthread.m_p, (::task *) puserthread.m_p);

   EXPECT_FALSE(puserthread->m_pwindow) << "the finishing thread let go of the window handed to it";

   puserthread->m_pwindow.release();

   pwindow->m_puserthread.release();

   pwindowOwner->m_puserthread.release();

   pelement->set_owner(nullptr);

   pelement->m_pwindow.release();

   powner->m_pwindow.release();

   ::interaction_test::release_tree(pelement);

   ::interaction_test::release_tree(powner);

}


TEST(UserThread, AThreadThatNeverRanFinalizesTheWindowItHolds)
{

   auto pelement = new_element < thread_element >("top");

   auto pwindow = give_window(pelement);

   auto puserthread = ::pointer < ::user::thread >::adopt(new ::user::thread());

   puserthread->initialize_user_thread(pwindow);

   puserthread->finalize();

   EXPECT_FALSE(puserthread->m_pwindow);
   EXPECT_TRUE(pwindow->has_flag(e_flag_finalized));

   // Without a window, or with one that has no element, the thread has no name to take.
   auto pwindowAlone = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   for (::windowing::window * pwindowOther : { (::windowing::window *) nullptr, (::windowing::window *) pwindowAlone.m_p })
   {

      auto puserthreadOther = ::pointer < ::user::thread >::adopt(new ::user::thread());

      puserthreadOther->initialize_user_thread(pwindowOther);

      EXPECT_TRUE(puserthreadOther->m_strTaskName.is_empty());

      puserthreadOther->finalize();

   }

   pelement->m_pwindow.release();

   ::interaction_test::release_tree(pelement);

}


TEST(UserThread, AFinishingSystemRefusesTheThreadAndItsBodyDoesNotRunWhileAnAcceptedOneAsksForTheWindowing)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_EQ(dynamic_cast < ::platform::system * >(::process_platform), psystem.m_p);

   psystem->set_flag(e_flag_finishing);

   auto pelement = new_element < thread_element >("top");

   auto pwindow = give_window(pelement);

   auto puserthread = new_user_thread(pelement, pwindow);

   try
   {

      start_thread(puserthread);

   }
   catch (const ::exception &)
   {

   }

   EXPECT_EQ(pelement->m_iStartThread, 0);

   // The refused thread gives back its reference after the refusal reaches here; its last
   // reference, and the window it holds, must go before the system does.
   for (int i = 0; i < 1000 && __atomic_load_n(&puserthread->m_countReference, __ATOMIC_ACQUIRE) != 1; i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_EQ(__atomic_load_n(&puserthread->m_countReference, __ATOMIC_ACQUIRE), 1);

   puserthread.release();

   psystem->clear_flag(e_flag_finishing);

   // An accepted thread asks the system for its windowing as it starts: its windows look
   // their handles up through it.
   psystem->m_pfactoryProcess->add_factory_item < ::windowing_test::recording_windowing, ::veru::windowing::windowing >();

   ASSERT_FALSE(psystem->m_pwindowing);

   auto puserthreadAccepted = start_user_thread(pelement, pwindow);

   EXPECT_NE(pelement->m_iStartThread, 0);

   EXPECT_TRUE(psystem->m_pwindowing);

   puserthreadAccepted->request_finish();

   ASSERT_TRUE(::task_test::wait_thread_end(puserthreadAccepted));

   puserthreadAccepted.release();

   pelement->m_pwindow.release();

   ::interaction_test::release_tree(pelement);

}


TEST(UserThread, TheLeftButtonMessagesAreTracedAsTheyArePumped)
{

   auto puserthread = ::pointer < ::factory_test::trace_recorder < ::user::thread > >::adopt(new ::factory_test::trace_recorder < ::user::thread >());

   for (auto emessage : { ::e_message_left_button_down, ::e_message_mouse_move, ::e_message_left_button_up })
   {

      puserthread->m_message.m_hwnd = nullptr;

      puserthread->m_message.m_emessage = emessage;

      puserthread->pump_message();

   }

   std::vector < std::string > straTrace;

   for (auto & str : puserthread->m_straTrace)
   {

      straTrace.push_back(str.substr(str.find(' ') + 1));

   }

   EXPECT_EQ(straTrace, (std::vector < std::string >{ "e_message_left_button_down", "e_message_left_button_up" }));

}
