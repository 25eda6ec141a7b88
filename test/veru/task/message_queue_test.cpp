#include "../trace/debugger_capture.h"

#include "veru/task/message_queue.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>


TEST(MessageQueue, PostsComeBackInOrderWithoutWindowPointOrTime)
{

   auto pqueue = ::pointer < ::message_queue >::adopt(new ::message_queue);

   for (unsigned int u = 1; u <= 3; u++)
   {

      pqueue->post_message(0x400 + u, u, (long long) u * 10);

   }

   for (unsigned int u = 1; u <= 3; u++)
   {

      ::MESSAGE message;

      ASSERT_EQ(pqueue->get_message(message, { 0, 0 }), ::success) << "get " << u;

      EXPECT_EQ(message.m_emessage, 0x400 + u);

      EXPECT_EQ(message.m_wparam, u);

      EXPECT_EQ(message.m_lparam, (long long) u * 10);

      EXPECT_EQ(message.m_hwnd, nullptr);

      EXPECT_EQ(message.m_iPointX, -2147483647 - 1);

      EXPECT_EQ(message.m_iPointY, -2147483647 - 1);

      EXPECT_EQ(message.m_iTime, 0);

   }

}


TEST(MessageQueue, EmptyGetTimesOutAndPostFromAnotherThreadWakesIt)
{

   auto pqueue = ::pointer < ::message_queue >::adopt(new ::message_queue);

   ::MESSAGE message;

   EXPECT_EQ(pqueue->get_message(message, { 0, 200'000'000 }), ::error_wait_timeout);

   std::thread thread([&]() { pqueue->post_message(0x401, 7, 0); });

   EXPECT_EQ(pqueue->get_message(message, { 10, 0 }), ::success);

   thread.join();

   EXPECT_EQ(message.m_wparam, 7u);

}


TEST(MessageQueue, QuitClosesTheQueue)
{

   struct case_t { bool m_bMessageFirst; };

   for (auto c : { case_t{ true }, case_t{ false } })
   {

      auto pqueue = ::pointer < ::message_queue >::adopt(new ::message_queue);

      ::MESSAGE message;

      if (c.m_bMessageFirst)
      {

         pqueue->post_message(0x401, 1, 0);

      }

      pqueue->post_message(e_message_quit_id, 0, 0);

      if (!c.m_bMessageFirst)
      {

         pqueue->post_message(0x401, 1, 0);

      }

      if (c.m_bMessageFirst)
      {

         ASSERT_EQ(pqueue->get_message(message, { 0, 0 }), ::success);

         EXPECT_EQ(message.m_emessage, 0x401u);

      }

      EXPECT_EQ(pqueue->get_message(message, { 0, 0 }), ::success_quit) << "message first: " << c.m_bMessageFirst;

      pqueue->post_message(0x402, 0, 0);

      EXPECT_EQ(pqueue->get_message(message, { 0, 10'000'000 }), ::error_wait_timeout) << "message first: " << c.m_bMessageFirst;

   }

}


TEST(MessageQueue, TheHundredAndFirstMessageIsTraced)
{

   auto pqueue = ::pointer < ::message_queue >::adopt(new ::message_queue);

   for (int i = 0; i < 99; i++)
   {

      pqueue->post_message(0x401, 0, 0);

   }

   const char * pszTrace = "Why m_messagea.size() > 100, let's figure out...";

   {

      debugger_capture capture;

      pqueue->post_message(0x401, 0, 0);

      EXPECT_EQ(capture.finish().find(pszTrace), std::string::npos) << "the 100th";

   }

   debugger_capture capture;

   pqueue->post_message(0x401, 0, 0);

   EXPECT_NE(capture.finish().find(pszTrace), std::string::npos) << "the 101st";

}


TEST(MessageQueue, PeekKeepsOrRemovesAndKickIdleQueuesItsId)
{

   auto pqueue = ::pointer < ::message_queue >::adopt(new ::message_queue);

   ::MESSAGE message;

   EXPECT_FALSE(pqueue->peek_message(message, false));

   EXPECT_FALSE(pqueue->m_phappening->_timed_wait({ 0, 0 })) << "left reset";

   pqueue->kick_idle();

   pqueue->post_message(0x401, 0, 0);

   for (int i = 0; i < 2; i++)
   {

      ASSERT_TRUE(pqueue->peek_message(message, false));

      EXPECT_EQ(message.m_emessage, 0x36Au) << "peek " << i;

   }

   EXPECT_EQ(message.m_wparam, 0u);

   EXPECT_EQ(message.m_lparam, 0);

   ASSERT_TRUE(pqueue->peek_message(message, true));

   ASSERT_TRUE(pqueue->peek_message(message, true));

   EXPECT_EQ(message.m_emessage, 0x401u);

   EXPECT_FALSE(pqueue->peek_message(message, true));

}


TEST(MessageQueue, RegistryGivesOneQueuePerKey)
{

   auto pregistry = ::process_task_message_queue();

   EXPECT_EQ(pregistry->get_message_queue(1'000'001), pregistry->get_message_queue(1'000'001));

   EXPECT_NE(pregistry->get_message_queue(1'000'001), pregistry->get_message_queue(1'000'002));

   EXPECT_EQ(pregistry->get_message_queue(1'000'002)->m_iThreadKey, 1'000'002);

   EXPECT_THROW(pregistry->get_message_queue(0), ::exception);

}
