#include "../interaction/interaction_test_support.h"
#include "../../thread/thread_test_support.h"

#include "veru/thread/os_thread_message.h"
#include "veru/user/thread/graphics_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>


namespace
{


   constexpr unsigned int e_message_redraw_id = 0x8816;


   // Records the messages other than redraws that its loop dispatches.
   class recording_graphics_thread :
      public ::factory_test::trace_recorder < ::user::graphics_thread >
   {
   public:


      std::mutex m_mutexRecord;
      std::vector < unsigned long long > m_uaOther;


      recording_graphics_thread()
      {

         m_timeLoopWait = { 0, 5'000'000 };

         install_message_routing(this);

      }


      void on_thread_message(::message::message * pmessage) override
      {

         if (pmessage->m_emessage == ::thread_test::e_message_other)
         {

            std::lock_guard lock(m_mutexRecord);

            m_uaOther.push_back(pmessage->m_wparam);

         }

      }


      std::vector < unsigned long long > others()
      {

         std::lock_guard lock(m_mutexRecord);

         return m_uaOther;

      }


   };


   class flag_procedure :
      virtual public ::particle
   {
   public:


      std::atomic < bool > * m_pbRan = nullptr;


      void call(long long, long long, long long) override { *m_pbRan = true; }


   };


   // A started graphics thread held inside a procedure until the test has queued its messages;
   // then the procedure waits for a redraw.
   struct GraphicsThreadWait :
      public ::testing::Test
   {

      ::pointer < ::user::interaction > m_pelement = ::interaction_test::new_element < ::user::interaction >("top");
      ::pointer < recording_graphics_thread > m_pthread = ::pointer < recording_graphics_thread >::adopt(new recording_graphics_thread());
      ::manual_reset_happening m_happeningQueued;
      std::atomic < bool > m_bInside { false };
      std::atomic < int > m_iAnswer { -1 };
      std::atomic < int > m_iCountAfterWait { -1 };
      // The first message still queued when the wait answered.
      std::atomic < unsigned int > m_uNextQueued { 0 };


      void SetUp() override
      {

         m_pthread->m_puserinteraction = m_pelement;

         m_pthread->create_thread(false, {});

         ::thread_test::run_on(m_pthread.m_p, []() {});

         m_pthread->post_procedure(::task_test::make_procedure([this]()
         {

            m_bInside = true;

            m_happeningQueued._timed_wait({ 60, 0 });

            const bool bAnswer = m_pthread->wait_for_redraw_message();

            m_iCountAfterWait = m_pthread->m_iRedrawCount;

            ::MESSAGE message;

            m_uNextQueued = ::os_thread_message::peek(message, false) ? message.m_emessage : 0;

            m_iAnswer = bAnswer ? 1 : 0;

         }));

         while (!m_bInside)
         {

            ::sleep({ 0, 1'000'000 });

         }

      }


      void TearDown() override
      {

         m_happeningQueued.set_happening();

         ::thread_test::finish(m_pthread);

         m_pthread->m_puserinteraction.release();

      }


      bool wait_answer()
      {

         for (int i = 0; i < 1000 && m_iAnswer < 0; i++)
         {

            ::sleep({ 0, 5'000'000 });

         }

         return m_iAnswer >= 0;

      }


   };


} // namespace


TEST_F(GraphicsThreadWait, QueuedRedrawsAreCountedAndTakenWhileEveryOtherMessageStaysQueued)
{

   std::atomic < bool > bProcedureRan { false };

   auto pprocedure = ::pointer < flag_procedure >::adopt(new flag_procedure());

   pprocedure->m_pbRan = &bProcedureRan;

   m_pthread->post_message(e_message_redraw_id, 0, 0);
   m_pthread->post_message(e_message_redraw_id, 0, 0);
   m_pthread->post_message(::thread_test::e_message_other, 1, 0);
   m_pthread->post_object(::e_message_system_id, ::e_system_message_procedure, pprocedure);
   m_pthread->post_message(e_message_redraw_id, 0, 0);
   m_pthread->post_message(::thread_test::e_message_other, 2, 0);

   m_happeningQueued.set_happening();

   ASSERT_TRUE(wait_answer());

   EXPECT_EQ(m_iAnswer, 1);

   EXPECT_EQ(m_iCountAfterWait, 3) << "the three redraws, the later ones without dispatching";

   EXPECT_EQ(m_uNextQueued, ::thread_test::e_message_other);

   for (int i = 0; i < 1000 && (m_pthread->others().size() < 2 || !bProcedureRan); i++)
   {

      ::sleep({ 0, 5'000'000 });

   }

   EXPECT_EQ(m_pthread->others(), (std::vector < unsigned long long >{ 1, 2 })) << "left queued, in order";

   // Everything was dispatched: discarding meets an empty queue.
   std::atomic < bool > bEmptied { false };

   ::thread_test::run_on(m_pthread.m_p, [this, &bEmptied]() { bEmptied = m_pthread->discard_pending_messages(); });

   EXPECT_TRUE(bEmptied);

   EXPECT_TRUE(bProcedureRan) << "a posted procedure is not dropped";

}


TEST_F(GraphicsThreadWait, TheQuitEndsTheWaitWithItsTrace)
{

   m_pthread->post_message(::thread_test::e_message_other, 7, 0);

   m_pthread->post_message(::e_message_quit_id, 0, 0);

   m_happeningQueued.set_happening();

   ASSERT_TRUE(wait_answer());

   EXPECT_EQ(m_iAnswer, 0);

   EXPECT_EQ(m_pthread->count_of("3 Graphics Thread has quit!! top"), 1);

   EXPECT_EQ(m_pthread->others(), (std::vector < unsigned long long >{ 7 })) << "a message met on the way is dispatched";

}


TEST_F(GraphicsThreadWait, AQuitBehindARedrawStaysQueuedForTheLoop)
{

   m_pthread->post_message(e_message_redraw_id, 0, 0);

   m_pthread->post_message(::e_message_quit_id, 0, 0);

   m_happeningQueued.set_happening();

   ASSERT_TRUE(wait_answer());

   EXPECT_EQ(m_iAnswer, 1);

   EXPECT_EQ(m_iCountAfterWait, 1);

   EXPECT_EQ(m_uNextQueued, (unsigned int) ::e_message_quit_id) << "left for the loop";

   EXPECT_EQ(m_pthread->count_of("3 Graphics Thread has quit!! top"), 0);

}


TEST(GraphicsThread, TheRedrawHandlerOnlyCountsAndTheScreenUpdatesOfTheLastSecondAreTheRate)
{

   auto pthread = ::pointer < recording_graphics_thread >::adopt(new recording_graphics_thread());

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message());

   pmessage->m_emessage = (::enum_message) e_message_redraw_id;

   pthread->route_message(pmessage);

   pthread->route_message(pmessage);

   EXPECT_EQ(pthread->m_iRedrawCount, 2);

   pthread->set_frame_rate(30.0);

   EXPECT_EQ(pthread->frame_period(), ::veru::time(0, 33'333'333));

   pthread->m_timeaFrame.push_back(::veru::time::now() - ::veru::time(5, 0));

   pthread->on_begin_update_screen();

   pthread->on_end_update_screen();

   EXPECT_GE(pthread->m_timeUpdateScreenEnd, pthread->m_timeUpdateScreenStart);

   EXPECT_DOUBLE_EQ(pthread->update_frame_rate(), 1.0) << "the old update dropped, the new one counted";

}
