#include "../user/interaction/interaction_test_support.h"

#include "veru/graphics/output_purpose.h"
#include "veru/message/dispatcher.h"
#include "veru/message/enum_message.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction_scaler.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/interaction/system.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   using graphics_thread_t = ::factory_test::trace_recorder < ::user::graphics_thread >;


   class creation_window :
      public ::factory_test::trace_recorder < ::windowing::window >
   {
   public:


      int m_iRedrawPosted = 0;


      void post_redraw() override
      {

         m_iRedrawPosted++;

         ::windowing::window::post_redraw();

      }


   };


   // An element whose own create handler, installed before the window's, notes what the
   // graphics thread held when it ran.
   class creation_element :
      public ::interaction_test::test_element
   {
   public:


      ::pointer < graphics_thread_t > m_pthread;
      bool m_bCreateHandled = false;
      bool m_bThreadHadInteraction = false;
      ::veru::time m_timePeriodSeen;


      void on_message_create_seen(::message::message *)
      {

         m_bCreateHandled = true;

         if (m_pthread)
         {

            m_bThreadHadInteraction = (bool) m_pthread->m_puserinteraction;

            m_timePeriodSeen = m_pthread->frame_period();

         }

      }


   };


   struct WindowCreation :
      public ::testing::Test
   {

      ::pointer < creation_element > m_pelement = ::interaction_test::new_element < creation_element >("top");
      ::pointer < creation_window > m_pwindow = ::pointer < creation_window >::adopt(new creation_window());


      WindowCreation()
      {

         m_pelement->add_message_handler(::e_message_create, ::message::dispatcher(m_pelement.m_p, &creation_element::on_message_create_seen));

         m_pwindow->m_pinteractionHost = m_pelement;

         m_pelement->m_pwindow = m_pwindow;

         m_pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

         m_pwindow->install_message_routing(m_pelement);

      }


      ~WindowCreation() override
      {

         m_pwindow->stop_graphics_thread();

         m_pwindow->m_outputpurposea.clear();

         m_pelement->erase_receiver_handlers(m_pwindow);

         m_pelement->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         m_pelement->m_pthread.release();

         ::interaction_test::release_tree(m_pelement);

      }


   };


} // namespace


TEST_F(WindowCreation, TheCreateMessageStartsTheElementsGraphicsThreadWithBothRatesAfterTheElementsOwnHandler)
{

   auto pthread = ::pointer < graphics_thread_t >::adopt(new graphics_thread_t());

   m_pelement->m_pthread = pthread;

   m_pwindow->m_pusergraphicsthread = pthread;

   m_pwindow->m_dFps = 30.0;

   m_pwindow->m_dFpsSecondary = 20.0;

   m_pelement->send_message(::e_message_create);

   EXPECT_TRUE(m_pelement->m_bCreateHandled);

   EXPECT_FALSE(m_pelement->m_bThreadHadInteraction) << "the element's handler ran before the thread took the element";

   EXPECT_EQ(m_pelement->m_timePeriodSeen, (::veru::time{ 0, 33'333'333 })) << "the rates were handed over first";

   EXPECT_EQ(pthread->frame_period_secondary(), (::veru::time{ 0, 50'000'000 }));

   EXPECT_EQ(pthread->m_puserinteraction.m_p, m_pelement.m_p);

   ASSERT_TRUE(m_pelement->m_pinteractionscaler) << "the element gets its scaler";

   EXPECT_FALSE(m_pwindow->m_pgraphicsthread) << "no simple thread beside the element's";

   for (int i = 0; i < 500 && !pthread->m_hThread; i++)
   {

      ::sleep({ 0, 10'000'000 });

   }

   EXPECT_TRUE(pthread->m_hThread) << "started";

   EXPECT_FALSE(pthread->m_bGraphicsThreadEnabled) << "it draws only once creation is over";

   m_pwindow->stop_graphics_thread();

   EXPECT_TRUE(::task_test::wait_thread_end(pthread));

   EXPECT_FALSE(m_pwindow->m_pusergraphicsthread);

}


TEST_F(WindowCreation, AfterCreateEnablesTheThreadTakesTheGatheredPurposesAndAsksForTheWholeFrame)
{

   auto pthread = ::pointer < graphics_thread_t >::adopt(new graphics_thread_t());

   m_pwindow->m_pusergraphicsthread = pthread;

   auto pusersystem = m_pelement->get_user_system();

   pusersystem->add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(m_pelement, 0x8000)));

   pusersystem->add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(m_pelement, 0x1)));

   m_pelement->send_message(::e_message_create_callback);

   EXPECT_TRUE(pthread->m_bGraphicsThreadEnabled);

   EXPECT_TRUE(m_pelement->m_eflag & ::user::e_flag_creation_finished);

   EXPECT_TRUE(m_pwindow->has_output_purpose_flag(0x8000));

   EXPECT_TRUE(m_pwindow->has_output_purpose_flag(0x1));

   EXPECT_FALSE(m_pelement->m_pusersystem);

   EXPECT_EQ(m_pwindow->count_of("3 adding graphical output_purpose from user::system"), 2);

   EXPECT_EQ(m_pwindow->count_of("3 on_message_after_create"), 1);

   EXPECT_GE(m_pwindow->m_iRedrawPosted, 1);

   // Sent again at the element's end of creation: nothing is added twice.
   m_pelement->send_message(::e_message_create_callback);

   EXPECT_EQ(m_pwindow->m_outputpurposea.get_count(), 2);

}


TEST_F(WindowCreation, AWindowWithoutTheElementsGraphicsThreadDrawsOnItsSimpleOne)
{

   m_pwindow->m_dFps = 30.0;

   m_pwindow->m_dFpsSecondary = 20.0;

   m_pelement->send_message(::e_message_create);

   EXPECT_TRUE(m_pelement->m_bCreateHandled);

   ASSERT_TRUE(m_pwindow->m_pgraphicsthread);

   EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriod, (::veru::time{ 0, 33'333'333 })) << "both rates handed over";
   EXPECT_EQ(m_pwindow->m_pgraphicsthread->m_timeFramePeriodSecondary, (::veru::time{ 0, 50'000'000 }));

   m_pelement->send_message(::e_message_create);

   EXPECT_TRUE(m_pwindow->m_pgraphicsthread) << "one thread";

}


TEST_F(WindowCreation, AShownTopLevelWithoutPurposesIsDrawnForTheScreenAndOneWithAPurposeKeepsIt)
{

   m_pelement->m_layout.sketch().m_edisplay = ::e_display_hide;

   m_pelement->display(::e_display_normal);

   EXPECT_TRUE(m_pwindow->has_output_purpose_flag(0x8000));

   EXPECT_EQ(m_pwindow->m_outputpurposea.get_count(), 1);

   m_pelement->display(::e_display_zoomed);

   EXPECT_EQ(m_pwindow->m_outputpurposea.get_count(), 1);

   m_pwindow->m_outputpurposea.clear();

   m_pwindow->add_output_purpose(::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(m_pelement, 0x80)));

   m_pelement->display(::e_display_normal);

   EXPECT_FALSE(m_pwindow->has_output_purpose_flag(0x8000));

}


TEST_F(WindowCreation, TheGraphicsThreadStartsThroughTheUserThreadUnlessTheElementAsksForItsStartHere)
{

   auto ptaskUser = ::pointer < ::task >::adopt(new ::task());

   m_pwindow->m_puserthread = ptaskUser;

   for (bool bStartHere : { false, true })
   {

      auto pthread = ::pointer < graphics_thread_t >::adopt(new graphics_thread_t());

      m_pwindow->m_pusergraphicsthread = pthread;

      m_pelement->m_eflag = bStartHere ? (m_pelement->m_eflag | ::user::e_flag_graphics_thread_start_here) : (m_pelement->m_eflag & ~::user::e_flag_graphics_thread_start_here);

      // On the window's own thread: a send would wait for the user thread.
      m_pelement->route_through_channel(::e_message_create, 0, 0);

      EXPECT_EQ((bool) pthread->m_hThread, bStartHere) << "started at once only when asked to";

      // What the user thread runs: the start handed to it.
      ptaskUser->run_posted_procedures();

      for (int i = 0; i < 500 && !pthread->m_hThread; i++)
      {

         ::sleep({ 0, 10'000'000 });

      }

      EXPECT_TRUE(pthread->m_hThread) << bStartHere;

      m_pwindow->stop_graphics_thread();

      EXPECT_TRUE(::task_test::wait_thread_end(pthread));

   }

   m_pwindow->m_puserthread.release();

}


namespace
{


   class full_redraw_registry :
      public ::windowing::window_registry
   {
   public:


      bool is_full_redraw_mode() override { return true; }


   };


   // A second top-level element with its own window.
   struct second_top_level
   {

      ::pointer < creation_element > m_pelement = ::interaction_test::new_element < creation_element >("second");
      ::pointer < creation_window > m_pwindow = ::pointer < creation_window >::adopt(new creation_window());


      second_top_level()
      {

         m_pwindow->m_pinteractionHost = m_pelement;

         m_pelement->m_pwindow = m_pwindow;

         m_pwindow->install_message_routing(m_pelement);

      }


      ~second_top_level()
      {

         m_pwindow->stop_graphics_thread();

         m_pelement->erase_receiver_handlers(m_pwindow);

         m_pelement->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         ::interaction_test::release_tree(m_pelement);

      }


   };


} // namespace


TEST_F(WindowCreation, EveryCreatedWindowIsInTheSystemsRegistryUntilItGoes)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pregistry = ::windowing::system_window_registry();

   ASSERT_EQ(pregistry, psystem->m_pwindowregistry.m_p) << "the registry of the process's system";

   m_pelement->send_message(::e_message_create);

   EXPECT_TRUE(pregistry->is_registered(m_pwindow));

   {

      second_top_level second;

      second.m_pelement->send_message(::e_message_create);

      EXPECT_TRUE(pregistry->is_registered(second.m_pwindow));

      // A second create message lists nothing twice.
      second.m_pelement->send_message(::e_message_create);

      EXPECT_EQ(pregistry->window_count(), 2);

      second.m_pelement->send_message(::e_message_destroy);

      EXPECT_FALSE(pregistry->is_registered(second.m_pwindow));

      EXPECT_TRUE(pregistry->is_registered(m_pwindow)) << "another window's end leaves it";

   }

   m_pelement->send_message(::e_message_destroy);

   EXPECT_EQ(pregistry->window_count(), 0);

   // A window that goes without its destroy message leaves the registry too.
   {

      auto pwindow = ::pointer < creation_window >::adopt(new creation_window());

      pregistry->register_window(pwindow);

      EXPECT_EQ(pregistry->window_count(), 1);

   }

   EXPECT_EQ(pregistry->window_count(), 0);

}


TEST_F(WindowCreation, TheFirstTopLevelElementCreatedIsItsContextsMainElementUntilItsWindowGoesAndASecondDoesNotReplaceIt)
{

   auto pcontext = ::pointer < ::platform::application >::adopt(new ::platform::application());

   second_top_level childlike;

   childlike.m_pwindow->m_pcontext = pcontext;

   childlike.m_pelement->m_eflag &= ~::user::e_flag_pending_os_window;

   childlike.m_pelement->send_message(::e_message_create);

   EXPECT_FALSE(pcontext->m_puserinteractionMain) << "an element without a top-level window of its own";

   m_pwindow->m_pcontext = pcontext;

   m_pelement->send_message(::e_message_create);

   EXPECT_EQ(pcontext->m_puserinteractionMain.m_p, m_pelement.m_p);

   second_top_level second;

   second.m_pwindow->m_pcontext = pcontext;

   second.m_pelement->send_message(::e_message_create);

   EXPECT_EQ(pcontext->m_puserinteractionMain.m_p, m_pelement.m_p) << "the first stays the main element";

   second.m_pelement->send_message(::e_message_destroy);

   EXPECT_EQ(pcontext->m_puserinteractionMain.m_p, m_pelement.m_p) << "another window's end leaves it";

   m_pelement->send_message(::e_message_destroy);

   EXPECT_FALSE(pcontext->m_puserinteractionMain) << "the main element's window went";

   m_pwindow->m_pcontext = nullptr;

}


TEST(WindowRegistry, NewRedrawRecordsStayInactiveWhileTheSystemsRegistryIsInFullRedrawMode)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_EQ(::windowing::system_window_registry(), psystem->m_pwindowregistry.m_p);

   auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   predraw->initialize_redraw(psystem);

   EXPECT_TRUE(predraw->m_bActive);

   // The record takes the context of what it is given.
   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   psystem->m_pcontext = papplication;

   auto predrawOfContext = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   predrawOfContext->initialize_redraw(psystem);

   EXPECT_EQ(predrawOfContext->m_pcontext, papplication.m_p);

   psystem->m_pcontext = nullptr;

   psystem->m_pwindowregistry = ::pointer < ::windowing::window_registry >::adopt(new full_redraw_registry());

   auto predrawFull = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   predrawFull->initialize_redraw(psystem);

   EXPECT_FALSE(predrawFull->m_bActive);

}


// A redraw asked from another thread reads the window's graphics thread while the element's
// creation hands its own to the window: both under the window's lock.
TEST(WindowCreationThreads, TheCreatedElementsGraphicsThreadReachesItsWindowWholeWhileAnotherThreadReadsIt)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < graphics_thread_t, ::user::graphics_thread >();

   auto powner = ::interaction_test::new_element("owner");

   auto pwindowOwner = ::interaction_test::give_window(powner);

   ::interaction_test::user_thread_scope userthread(pwindowOwner);

   auto pelement = ::interaction_test::new_element("top");

   pelement->set_owner(powner);

   pelement->m_eflag |= ::user::e_flag_owner_thread | ::user::e_flag_pending_os_window;

   auto pwindow = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   pelement->m_pwindow = pwindow;

   std::atomic < bool > bEnd{ false };

   std::atomic < bool > bSeen{ false };

   std::thread thread([&]()
   {

      while (!bEnd)
      {

         if (pwindow->user_graphics_thread())
         {

            bSeen = true;

         }

      }

   });

   pelement->create_window();

   while (!bSeen)
   {

      std::this_thread::yield();

   }

   bEnd = true;

   thread.join();

   EXPECT_TRUE(pwindow->user_graphics_thread());

   pwindow->stop_graphics_thread();

   pelement->set_owner(nullptr);

   pwindow->m_puserthread.release();

   ::interaction_test::release_tree(pelement);

   ::interaction_test::release_tree(powner);

}
