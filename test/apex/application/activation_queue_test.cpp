#include "../interprocess/interprocess_fixture.h"

#include "apex/networking/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>


namespace
{


   using ::apex_test::text_of;


   // A networking side that answers every page with one status.
   class status_networking :
      public ::networking::application
   {
   public:

      long long m_iStatus = 0;
      int m_iPages = 0;

      ::e_status on_html_page(::particle *, ::string &, const ::scoped_string &, ::property_set &) override
      {
         m_iPages++;
         return ::e_status(m_iStatus);
      }

   };


   // The calls that reach the application's general handler, in order; a call "again" queues
   // one more message while the delivery runs.
   class activation_application :
      public ::apex::application
   {
   public:

      std::vector < std::string > m_straMember;
      // Run inside each call, on the delivering thread.
      std::function < void() > m_functionDuringCall;

      void on_interprocess_call(::payload &, const ::string &, const ::string & strMember, ::property_set &) override
      {
         m_straMember.push_back(strMember.c_str());
         if (m_functionDuringCall)
         {
            m_functionDuringCall();
         }
         if (strMember == "again")
         {
            add_activation_message("tools.viewer:/application/added_while_delivering?");
         }
      }

   };


   struct activation_queue_test :
      public ::testing::Test,
      public ::interprocess_test::interprocess_fixture
   {

      ::pointer < activation_application > m_papp = ::pointer < activation_application >::adopt(new activation_application());

      activation_queue_test()
      {
         m_papp->m_strAppId = "tools/viewer";
         m_pmodulenode->m_iProcessIdentifier = 5120;
      }

      ~activation_queue_test()
      {
         m_papp->finalize();
      }

      // The application's own channel, receiving for the application itself.
      void create_channel()
      {
         m_papp->m_bInterprocessWanted = true;
         m_papp->create_interprocess_channel();
      }

      std::string note(const char * pszName)
      {
         return text_of(m_papp->property_text(pszName, ""));
      }

   };


   // The two ends that let the channel go.
   struct application_end_t { const char * m_pszName; void (* m_pfunctionEnd)(::apex::application *); };
   const application_end_t g_endaApplication[] =
   {
      { "finalize", [](::apex::application * papp) { papp->finalize(); } },
      { "term_instance", [](::apex::application * papp) { papp->term_instance(); } },
   };


   // An application with its own channel and the delivery turned on.
   ::pointer < activation_application > delivering_application()
   {
      auto papp = ::pointer < activation_application >::adopt(new activation_application());
      papp->m_strAppId = "tools/viewer";
      papp->m_bInterprocessWanted = true;
      papp->create_interprocess_channel();
      EXPECT_TRUE(papp->interprocess_communication());
      papp->m_bActivationDelivery = true;
      return papp;
   }


} // namespace


TEST_F(activation_queue_test, a_uri_nobody_takes_is_noted_and_queued_until_there_is_a_channel)
{
   EXPECT_FALSE(m_papp->handle_uri("u"));
   EXPECT_EQ(note("activation.note1"), "m_pinterprocesscommunication was null for uri=\"u\"");
   ASSERT_EQ(m_papp->m_straActivationMessage.size(), 1);
   EXPECT_EQ(text_of(m_papp->m_straActivationMessage[0]), "u");
}


TEST_F(activation_queue_test, a_uri_the_networking_side_takes_touches_nothing)
{
   struct case_t { long long m_iStatus; bool m_bTaken; };
   const case_t casea[] = { { 0, true }, { 3, true }, { 4, false }, { -1, false } };
   for (auto & c : casea)
   {
      SCOPED_TRACE(c.m_iStatus);
      auto pnetworking = ::pointer < status_networking >::adopt(new status_networking());
      pnetworking->m_iStatus = c.m_iStatus;
      m_papp->m_pnetworkingapplication = pnetworking;
      m_papp->m_straActivationMessage.clear();
      m_papp->properties().clear();
      EXPECT_EQ(m_papp->handle_uri("u"), c.m_bTaken);
      EXPECT_EQ(pnetworking->m_iPages, 1);
      EXPECT_EQ(m_papp->m_straActivationMessage.size(), c.m_bTaken ? 0 : 1);
      EXPECT_EQ(m_papp->properties().find_property("activation.note1") != nullptr, !c.m_bTaken);
   }
   m_papp->m_pnetworkingapplication.release();
}


TEST_F(activation_queue_test, a_uri_goes_to_the_channel_once_there_is_one)
{
   create_channel();
   EXPECT_FALSE(m_papp->handle_uri("tools.viewer:/application/open_it?"));
   EXPECT_EQ(m_papp->m_straMember, std::vector < std::string >{ "open_it" });
   EXPECT_TRUE(m_papp->m_straActivationMessage.is_empty());
}


TEST_F(activation_queue_test, a_delivery_hands_the_queue_over_oldest_first)
{
   create_channel();
   for (auto psz : { "a", "b", "c" })
   {
      m_papp->add_activation_message(::string("tools.viewer:/application/") + psz + "?");
   }
   EXPECT_TRUE(m_papp->has_activation_messages());
   m_papp->deliver_activation_messages();
   EXPECT_TRUE(m_papp->m_straMember.empty()) << "not without the delivery flag";
   m_papp->m_bActivationDelivery = true;
   m_papp->deliver_activation_messages();
   EXPECT_EQ(m_papp->m_straMember, (std::vector < std::string >{ "a", "b", "c" }));
   EXPECT_EQ(note("activation.note2"), "m_straActivationMessage.pick_first()=\"tools.viewer:/application/c?\"");
   EXPECT_FALSE(m_papp->has_activation_messages());
   m_papp->properties().set_property("activation.note2", ::string("kept"));
   m_papp->deliver_activation_messages();
   EXPECT_EQ(note("activation.note2"), "kept") << "an empty queue leaves the note alone";
}


TEST_F(activation_queue_test, a_message_added_while_delivering_is_delivered_by_the_same_run)
{
   create_channel();
   m_papp->m_bActivationDelivery = true;
   m_papp->add_activation_message("tools.viewer:/application/again?");
   m_papp->deliver_activation_messages();
   EXPECT_EQ(m_papp->m_straMember, (std::vector < std::string >{ "again", "added_while_delivering" }));
   EXPECT_FALSE(m_papp->has_activation_messages());
}


TEST_F(activation_queue_test, messages_added_on_another_thread_while_deliveries_run_are_each_delivered_once_in_order)
{
   create_channel();
   m_papp->m_bActivationDelivery = true;
   constexpr int MESSAGES = 2'000;
   std::atomic < bool > bAdded{ false };
   std::thread threadAdding([&]
   {
      for (int i = 0; i < MESSAGES; i++)
      {
         m_papp->add_activation_message(::string(("tools.viewer:/application/m" + std::to_string(i) + "?").c_str()));
      }
      bAdded = true;
   });
   while (true)
   {
      // Read first: once all are added, an empty queue means every one went out.
      bool bAllAdded = bAdded;
      if (!m_papp->has_activation_messages() && bAllAdded)
      {
         break;
      }
      m_papp->deliver_activation_messages();
   }
   threadAdding.join();
   ASSERT_EQ((int) m_papp->m_straMember.size(), MESSAGES);
   for (int i = 0; i < MESSAGES; i++)
   {
      ASSERT_EQ(m_papp->m_straMember[i], "m" + std::to_string(i));
   }
}


TEST_F(activation_queue_test, the_start_delivers_what_came_before_the_channel)
{
   m_papp->m_iInterprocessCount = 1;
   EXPECT_FALSE(m_papp->handle_uri("tools.viewer:/application/early?"));
   m_papp->start_instance();
   EXPECT_TRUE(m_papp->m_bActivationDelivery);
   EXPECT_EQ(m_papp->m_straMember, std::vector < std::string >{ "early" });
   EXPECT_FALSE(m_papp->has_activation_messages());
}


// The application's end lets the channel go while a delivery on another thread takes it: each
// message added is delivered through the channel or left queued once it is gone, and the
// thread-sanitised lane sees the release and the delivery's read under one lock.
TEST_F(activation_queue_test, the_end_lets_the_channel_go_under_the_lock_a_delivery_on_another_thread_reads_it_under)
{
   for (const auto & c : g_endaApplication)
   {
      SCOPED_TRACE(c.m_pszName);
      auto papp = delivering_application();
      // Relaxed on purpose: the two threads meet only through the application's own lock.
      std::atomic < int > iAdded{ 0 };
      std::atomic < bool > bEnded{ false };
      std::thread threadDelivering([&]
      {
         while (!bEnded.load(std::memory_order_relaxed))
         {
            papp->add_activation_message(::string(("tools.viewer:/application/m" + std::to_string(iAdded.load(std::memory_order_relaxed)) + "?").c_str()));
            iAdded.fetch_add(1, std::memory_order_relaxed);
            papp->deliver_activation_messages();
         }
      });
      while (iAdded.load(std::memory_order_relaxed) < 2)
      {
         std::this_thread::yield();
      }
      c.m_pfunctionEnd(papp);
      bEnded.store(true, std::memory_order_relaxed);
      threadDelivering.join();
      EXPECT_FALSE(papp->m_pinterprocesscommunication);
      const int iDelivered = (int) papp->m_straMember.size();
      EXPECT_GE(iDelivered, 1);
      EXPECT_EQ(iDelivered + (int) papp->m_straActivationMessage.size(), iAdded.load());
      for (int i = 0; i < iDelivered; i++)
      {
         ASSERT_EQ(papp->m_straMember[i], "m" + std::to_string(i));
      }
      papp->finalize();
   }
}


// The end let the channel go while a message was on its way: the end waits for that delivery,
// which writes the application's properties, and the next message stays queued.
TEST_F(activation_queue_test, the_end_waits_for_a_delivery_under_way_on_another_thread_and_the_next_message_stays_queued)
{
   for (const auto & c : g_endaApplication)
   {
      SCOPED_TRACE(c.m_pszName);
      auto papp = delivering_application();
      papp->add_activation_message("tools.viewer:/application/first?");
      papp->add_activation_message("tools.viewer:/application/second?");
      // Relaxed: the threads meet only through the application's own lock.
      std::atomic < bool > bInCall{ false };
      std::atomic < bool > bCallEnded{ false };
      papp->m_functionDuringCall = [&]
      {
         bInCall.store(true, std::memory_order_relaxed);
         // Still under way once the end has let the channel go, and a while after: an end
         // that did not wait returns before the call does.
         while (papp->interprocess_communication())
         {
            std::this_thread::yield();
         }
         std::this_thread::sleep_for(std::chrono::milliseconds(200));
         bCallEnded.store(true, std::memory_order_relaxed);
      };
      std::thread threadDelivering([&] { papp->deliver_activation_messages(); });
      while (!bInCall.load(std::memory_order_relaxed))
      {
         std::this_thread::yield();
      }
      c.m_pfunctionEnd(papp);
      EXPECT_TRUE(bCallEnded.load(std::memory_order_relaxed)) << "the end returned while the delivery was still under way";
      threadDelivering.join();
      EXPECT_EQ(papp->m_straMember, std::vector < std::string >{ "first" });
      ASSERT_EQ(papp->m_straActivationMessage.size(), 1);
      EXPECT_EQ(text_of(papp->m_straActivationMessage[0]), "tools.viewer:/application/second?");
      papp->finalize();
   }
}
