#include "apex_system_fixture.h"

#include "apex/session/session.h"
#include "veru/datetime/sleep.h"
#include "veru/handler/request.h"
#include "veru/heap/critical_section.h"
#include "veru/payload/payload.h"
#include "veru/platform/session.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>


namespace
{


   // Counts the requests that reach it, from any thread.
   class counting_session :
      public ::apex::session
   {
   public:

      std::atomic < int > * m_piRequests = nullptr;

      void on_request(::request *) override { (*m_piRequests)++; }

   };


   struct hand_over_test :
      public ::testing::Test,
      public ::apex_test::apex_system_fixture
   {

      // The first request would fork the pending-request worker, a task that may still run
      // when the fixture's application goes; the hand-over needs none.
      hand_over_test()
      {
         m_papplication->m_bFirstRequest = true;
      }

      std::vector < std::string > texts(const ::string_array & stra)
      {
         std::vector < std::string > straText;
         for (auto & str : stra) straText.push_back(str.c_str());
         return straText;
      }

      ::string_array arguments(std::initializer_list < const char * > list)
      {
         ::string_array stra;
         for (auto psz : list) stra.add(psz);
         return stra;
      }

   };


} // namespace


TEST_F(hand_over_test, files_before_the_colon_and_options_from_it_on)
{
   EXPECT_TRUE(m_psystem->hand_over_command_line(arguments({ "x", ":", "k=v" }), "unused"));
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "x" }));
   EXPECT_EQ(texts(m_psystem->m_straHandOverOption), (std::vector < std::string >{ ":", "k=v" }));
   EXPECT_EQ(m_psystem->m_iHandOverInterval, 1000);
   EXPECT_GT(m_psystem->m_iHandOverSecond, 0);
   EXPECT_TRUE(m_papplication->m_bRequestSeen) << "the application got a request";

   // With a main session the request goes to its first application, and to nobody when it has
   // none.
   auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());
   m_psystem->m_psessionMain = psession;
   auto papplicationOfSession = ::pointer < ::apex::application >::adopt(new ::apex::application());
   papplicationOfSession->m_bFirstRequest = true;
   psession->m_applicationa.add(papplicationOfSession.m_p);
   m_papplication->m_bRequestSeen = false;
   EXPECT_TRUE(m_psystem->hand_over_command_line(arguments({ "y" }), {}));
   EXPECT_TRUE(papplicationOfSession->m_bRequestSeen);
   EXPECT_FALSE(m_papplication->m_bRequestSeen);
   psession->m_applicationa.clear();
   EXPECT_TRUE(m_psystem->hand_over_command_line(arguments({ "z" }), {})) << "true without a target too";
   EXPECT_FALSE(m_papplication->m_bRequestSeen) << "a session without applications gets no request";
   m_psystem->m_psessionMain.release();
}


TEST_F(hand_over_test, arguments_without_a_colon_go_to_the_files_until_there_are_options)
{
   m_psystem->hand_over_command_line(arguments({ "a", "b" }), {});
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "a", "b" }));
   EXPECT_TRUE(m_psystem->m_straHandOverOption.is_empty());
   m_psystem->hand_over_command_line(arguments({ ":", "c" }), {});
   m_psystem->hand_over_command_line(arguments({ "d" }), {});
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "a", "b" }));
   EXPECT_EQ(texts(m_psystem->m_straHandOverOption), (std::vector < std::string >{ ":", "c", "d" }));
}


TEST_F(hand_over_test, two_threads_at_once_keep_every_argument)
{
   constexpr int HAND_OVERS = 20'000;
   auto hand_over = [this]
   {
      for (int i = 0; i < HAND_OVERS; i++) m_psystem->hand_over_command_line(arguments({ "f" }), {});
   };
   std::thread threadFirst(hand_over);
   std::thread threadSecond(hand_over);
   threadFirst.join();
   threadSecond.join();
   EXPECT_EQ(m_psystem->m_straHandOverFile.get_count(), 2 * HAND_OVERS);
}


TEST_F(hand_over_test, waits_while_another_thread_holds_the_system_lock)
{
   std::atomic < bool > bDone{ false };
   std::atomic < bool > bWaited{ false };
   std::thread thread;
   std::thread threadWaiting;
   {
      ::heap::critical_section_guard guard(m_psystem->m_pcriticalsectionSystem);
      thread = std::thread([&]
      {
         m_psystem->hand_over_command_line(arguments({ "f" }), {});
         bDone = true;
      });
      threadWaiting = std::thread([&]
      {
         m_psystem->wait_system_lock();
         bWaited = true;
      });
      ::sleep({ 0, 300'000'000 });
      EXPECT_FALSE(bDone) << "the hand-over ran while the lock was held";
      EXPECT_FALSE(bWaited) << "the wait for the lock ended while it was held";
      EXPECT_TRUE(m_psystem->m_straHandOverFile.is_empty());
   }
   thread.join();
   threadWaiting.join();
   EXPECT_TRUE(bWaited);
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "f" }));
}


TEST_F(hand_over_test, a_session_dropping_its_application_while_another_thread_hands_over)
{
   // The session's task adds and drops its application while a later launch hands over: the
   // hand-over never reads the list as it changes, nor asks an application already let go.
   constexpr int ROUNDS = 2'000;
   auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());
   psession->m_bFinishOnLastApplication = false;
   m_psystem->m_psessionMain = psession;
   std::atomic < int > iRequests{ 0 };
   std::thread threadSession([&]
   {
      for (int i = 0; i < ROUNDS; i++)
      {
         auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
         papplication->m_bFirstRequest = true;
         psession->add_application(papplication);
         papplication.release();
         psession->erase_application(psession->m_applicationa.element_at(0));
      }
   });
   for (int i = 0; i < ROUNDS; i++)
   {
      EXPECT_TRUE(m_psystem->hand_over_command_line(arguments({ "f" }), {}));
      iRequests++;
   }
   threadSession.join();
   EXPECT_EQ(iRequests, ROUNDS);
   m_psystem->m_psessionMain.release();
}


TEST_F(hand_over_test, readers_of_the_main_session_on_another_thread_while_it_is_replaced)
{
   // Each reader asks for the main session while this thread replaces it: none may use one
   // that was let go, nor read the member while it changes.
   struct reader_t { const char * m_pszName; std::function < void() > m_function; };
   const reader_t readera[] =
   {
      { "hand over", [&] { m_psystem->hand_over_command_line(arguments({ "f" }), {}); } },
      { "file open request", [&] { m_psystem->post_file_open_request(::payload("D:\\walls\\red.hvnx")); } },
      { "application lookup", [&] { m_papplication->session_application_lookup(m_papplication); } },
   };
   for (auto & reader : readera)
   {
      std::atomic < int > iRequests{ 0 };
      std::atomic < int > iRead{ 0 };
      std::atomic < bool > bStop{ false };
      std::thread thread([&]
      {
         while (!bStop)
         {
            reader.m_function();
            iRead++;
         }
      });
      for (int i = 0; i < 200 || iRead < 200; i++)
      {
         auto psession = ::pointer < counting_session >::adopt(new counting_session());
         psession->m_piRequests = &iRequests;
         psession->m_iSessionIndex = 0;
         psession->m_bFinishOnLastApplication = false;
         m_psystem->set_session(0, psession);
      }
      bStop = true;
      thread.join();
      EXPECT_LE(iRequests, iRead) << reader.m_pszName;
      m_psystem->erase_session(0);
   }
   // An erased main session stays the system's until it ends.
   m_psystem->m_psessionMain.release();
}
