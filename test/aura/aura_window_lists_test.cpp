#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/application/frame_notification.h"
#include "aura/session/session.h"
#include "veru/exception/exception.h"
#include "veru/handler/topic.h"
#include "veru/message/message.h"
#include "veru/thread/thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/user/frame/user_frame_interaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>


namespace
{


   struct posted_message
   {

      unsigned int m_uMessage;
      unsigned long long m_wparam;
      long long m_lparam;
      bool m_bListsLocked;

   };


   // Its posts are kept, with whether another thread could have taken the lists' lock then;
   // its clock moves only when it waits.
   class window_lists_application :
      public ::aura::application
   {
   public:


      std::vector < posted_message > m_messagea;
      ::veru::time m_timeNow{ 1000, 0 };
      std::vector < ::veru::time > m_timeaWait;


      void post_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         bool bLocked = false;

         std::thread([&]()
         {

            bLocked = !m_mutexUserInteraction.try_lock();

            if (!bLocked)
            {

               m_mutexUserInteraction.unlock();

            }

         }).join();

         m_messagea.push_back({ uMessage, wparam, lparam, bLocked });

      }

      ::veru::time exit_clock_now() override { return m_timeNow; }

      void exit_wait(const ::veru::time & time) override
      {

         m_timeaWait.push_back(time);

         m_timeNow = m_timeNow - ::veru::time(-time.m_iSecond, -time.m_iNanosecond);

      }


   };


   // A window that never goes away: its destroy requests are only counted.
   template < typename BASE >
   class lasting_window :
      public BASE
   {
   public:


      int m_iDestroyRequests = 0;
      int m_iFinalizes = 0;
      int m_iRedrawPosts = 0;
      std::vector < bool > m_baRedrawAscendants;
      std::vector < int > m_iaNeedRedrawRectangles;
      std::vector < ::topic * > m_ptopicaHeard;
      std::vector < ::enum_message > m_emessageaSent;


      void destroy_window() override { m_iDestroyRequests++; }

      long long finalize() override { m_iFinalizes++; return BASE::finalize(); }

      void post_redraw(bool bAscendants) override { m_iRedrawPosts++; m_baRedrawAscendants.push_back(bAscendants); BASE::post_redraw(bAscendants); }

      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {

         m_iaNeedRedrawRectangles.push_back((int) rectanglea.size());

         BASE::set_need_redraw(rectanglea, ptarget, procedure, bFlag);

      }

      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override
      {

         m_ptopicaHeard.push_back(ptopic);

         BASE::handle_topic(ptopic, phandlercontext);

      }

      long long send_message(::enum_message emessage, unsigned long long, long long, const ::point_i32 &) override
      {

         m_emessageaSent.push_back(emessage);

         return 0;

      }


   };


   using plain_window = lasting_window < ::user::interaction >;
   using frame_window = lasting_window < ::user::frame_interaction >;


   class WindowLists :
      public ::apex_test::apex_system_fixture,
      public ::testing::Test
   {
   public:


      ::pointer < window_lists_application > m_pwindowapplication = ::pointer < window_lists_application >::adopt(new window_lists_application());


      WindowLists()
      {

         m_psystem->set_application(m_pwindowapplication);

         m_pwindowapplication->initialize(m_pwindowapplication);

      }


      ~WindowLists() override
      {

         m_pwindowapplication->m_puserinteractiona.release();

         m_pwindowapplication->m_puserinteractionaFrame.release();

         m_pwindowapplication->m_puserinteractionMain.release();

         m_psystem->m_papplication.release();

         m_pwindowapplication->m_pcontext = nullptr;

      }


      template < typename WINDOW >
      ::pointer < WINDOW > new_window()
      {

         auto pwindow = ::pointer < WINDOW >::adopt(new WINDOW());

         pwindow->m_pcontext = m_pwindowapplication;

         pwindow->on_initialize(0, 0, 0);

         return pwindow;

      }


      // A plain window listed first, then a frame.
      std::pair < ::pointer < plain_window >, ::pointer < frame_window > > listed_window_and_frame()
      {

         auto pwindow = new_window < plain_window >();

         auto pframe = new_window < frame_window >();

         m_pwindowapplication->add_user_interaction(pwindow);

         m_pwindowapplication->add_user_interaction(pframe);

         return { pwindow, pframe };

      }


      ::pointer_array < ::user::interaction > & listed() { return m_pwindowapplication->m_puserinteractiona->m_interactiona; }

      ::pointer_array < ::user::interaction > & frames() { return m_pwindowapplication->m_puserinteractionaFrame->m_interactiona; }


   };


} // namespace


TEST_F(WindowLists, AWindowIsListedOnceAndTheFirstOneListedIsTheMainInteraction)
{

   auto [pwindow, pframe] = listed_window_and_frame();

   m_pwindowapplication->add_user_interaction(pwindow);

   EXPECT_EQ(traces_containing("::base::application::add_user_interaction ::user::interaction = 0x"), 2) << "one line per window, the second add changes nothing";

   EXPECT_EQ(listed().get_count(), 2);

   ASSERT_EQ(frames().get_count(), 1) << "only the frame is a frame";

   EXPECT_EQ(frames()[0].m_p, pframe.m_p);

   EXPECT_EQ(m_pwindowapplication->main_interaction().get(), pwindow.m_p) << "the first one listed, with no session host element to compare against";

   ::pointer_array < ::user::interaction > interactiona;

   interactiona.add(pframe.m_p);

   m_pwindowapplication->collect_user_interactions(interactiona);

   ASSERT_EQ(interactiona.get_count(), 2) << "what the array holds is not added again";

   EXPECT_EQ(interactiona[1].m_p, pwindow.m_p);

   ::pointer < ::user::interaction > puserinteraction;

   EXPECT_TRUE(m_pwindowapplication->next_frame(puserinteraction));

   EXPECT_EQ(puserinteraction.m_p, pframe.m_p);

   EXPECT_FALSE(m_pwindowapplication->next_frame(puserinteraction)) << "past the last frame";

}


TEST_F(WindowLists, TheSessionsHostElementAndTheWindowsItHostsAreNotListed)
{

   auto psession = ::pointer < ::aura::session >::adopt(new ::aura::session());

   m_psystem->set_session(0, psession);

   auto phost = new_window < plain_window >();

   psession->m_puserinteractionHost = phost;

   m_pwindowapplication->add_user_interaction(phost);

   EXPECT_EQ(listed().get_count(), 0) << "the host itself";

   auto pwindow = new_window < plain_window >();

   m_pwindowapplication->add_user_interaction(pwindow);

   EXPECT_EQ(listed().get_count(), 1) << "a window of its own is listed";

   psession->m_puserinteractionHost.release();

   m_psystem->erase_session(0);

}


TEST_F(WindowLists, TheLastFrameGonePostsTheCloseOnceWithTheListsUnlocked)
{

   auto [pwindow, pframe] = listed_window_and_frame();

   m_pwindowapplication->erase_user_interaction(pwindow);

   EXPECT_TRUE(m_pwindowapplication->m_messagea.empty()) << "a window that is no frame never closes the application";

   EXPECT_EQ(m_pwindowapplication->main_interaction().get(), nullptr) << "the main interaction went";

   m_pwindowapplication->erase_user_interaction(pframe);

   m_pwindowapplication->erase_user_interaction(pframe);

   ASSERT_EQ(m_pwindowapplication->m_messagea.size(), 1u) << "once, for the last frame";

   const auto & message = m_pwindowapplication->m_messagea[0];

   EXPECT_EQ(message.m_uMessage, 16u);

   EXPECT_EQ(message.m_wparam, 0u);

   EXPECT_EQ(message.m_lparam, 0);

   EXPECT_FALSE(message.m_bListsLocked) << "posted after the lists were unlocked";

   EXPECT_EQ(traces_containing("::base::application::erase_frame ::user::interaction = 0x"), 1);

   EXPECT_EQ(traces_containing("::base::application::erase_user_interaction ::user::interaction = 0x"), 2);

}


TEST_F(WindowLists, AMainInteractionInNeitherListIsClearedWithoutATrace)
{

   auto pwindow = new_window < plain_window >();

   m_pwindowapplication->m_puserinteractionMain = pwindow;

   m_pwindowapplication->erase_user_interaction(pwindow);

   EXPECT_EQ(m_pwindowapplication->main_interaction().get(), nullptr);

   EXPECT_EQ(traces_containing("::base::application::erase"), 0);

   EXPECT_TRUE(m_pwindowapplication->m_messagea.empty());

}


TEST_F(WindowLists, WindowsThatNeverGoAreAskedEvery300MillisecondsForALittleOverTwentySecondsPerPhase)
{

   auto [pwindow, pframe] = listed_window_and_frame();

   m_pwindowapplication->destroy_windows_on_exit();

   // 0.3 s apart, a phase stops after the pass at 20.1 s: 68 passes, 67 waits between them.
   EXPECT_EQ(pframe->m_iDestroyRequests, 68 * 2) << "the frame phase, then the phase of every window";

   EXPECT_EQ(pwindow->m_iDestroyRequests, 68 * 2) << "every window, then the main interaction";

   ASSERT_EQ(m_pwindowapplication->m_timeaWait.size(), 67u * 3);

   for (auto & time : m_pwindowapplication->m_timeaWait)
   {

      EXPECT_EQ(time, ::veru::time(0, 300'000'000));

   }

   EXPECT_FALSE(m_pwindowapplication->m_puserinteractiona);

   EXPECT_FALSE(m_pwindowapplication->m_puserinteractionaFrame);

   EXPECT_EQ(m_pwindowapplication->main_interaction().get(), nullptr);

   m_pwindowapplication->add_user_interaction(pwindow);

   EXPECT_EQ(m_pwindowapplication->main_interaction().get(), nullptr) << "a window made after the end is nobody's";

}


TEST_F(WindowLists, AFrameTakingAParentLeavesBothListsWithoutClosingTheApplication)
{

   auto pparent = new_window < plain_window >();

   auto pframe = new_window < frame_window >();

   auto pother = new_window < frame_window >();

   m_pwindowapplication->add_user_interaction(pother);

   m_pwindowapplication->add_user_interaction(pframe);

   EXPECT_EQ(pframe->set_parent(pparent), nullptr);

   ASSERT_EQ(listed().get_count(), 1) << "the frame left the window list";

   EXPECT_EQ(listed()[0].m_p, pother.m_p);

   ASSERT_EQ(frames().get_count(), 1) << "and the frames";

   EXPECT_EQ(frames()[0].m_p, pother.m_p);

   EXPECT_TRUE(m_pwindowapplication->m_messagea.empty()) << "re-parenting closes nothing";

   pframe->finalize();

   pparent->finalize();

}


TEST_F(WindowLists, CreatedFramesAndTheirDescendantsHearTheMessageAndClosingFinalisesEveryFrame)
{

   m_pwindowapplication->close_frames();

   ASSERT_EQ(m_pwindowapplication->m_messagea.size(), 1u) << "without frames the close is posted";

   EXPECT_EQ(m_pwindowapplication->m_messagea[0].m_uMessage, 16u);

   auto [pwindow, pframe] = listed_window_and_frame();

   auto pframeNotCreated = new_window < frame_window >();

   m_pwindowapplication->add_user_interaction(pframeNotCreated);

   auto pchild = new_window < plain_window >();

   pchild->set_parent(pframe);

   pframe->m_eflag |= ::user::e_flag_created;

   const auto emessage = (::enum_message) 867;

   m_pwindowapplication->send_message_to_frames(emessage, 1, 0);

   EXPECT_EQ(pframe->m_emessageaSent, std::vector < ::enum_message >{ emessage });

   EXPECT_EQ(pchild->m_emessageaSent, std::vector < ::enum_message >{ emessage }) << "the frame's child after the frame";

   EXPECT_TRUE(pframeNotCreated->m_emessageaSent.empty()) << "a frame not created hears nothing";

   EXPECT_TRUE(pwindow->m_emessageaSent.empty()) << "no frame";

   m_pwindowapplication->close_frames();

   EXPECT_EQ(pframe->m_iFinalizes, 1);

   EXPECT_EQ(pframeNotCreated->m_iFinalizes, 1);

   EXPECT_EQ(pwindow->m_iFinalizes, 0);

   EXPECT_EQ(m_pwindowapplication->m_messagea.size(), 1u) << "frames to close: no close posted";

}


namespace
{


   // Notes what it hears: its own notification first, then the walk over its children; one of
   // them fails.
   class hearing_frame :
      public frame_window,
      public ::user::frame_notification
   {
   public:


      std::vector < std::string > * m_pstraHeard = nullptr;
      bool m_bFails = false;


      void on_frame_notify(::message::message * pmessage) override
      {

         m_pstraHeard->push_back("frame " + std::to_string(pmessage->m_wparam));

         if (m_bFails)
         {

            throw ::exception(::error_failed, "frame");

         }

      }

      void for_each_child_notify(::message::message * pmessage) override
      {

         m_pstraHeard->push_back("children " + std::to_string(pmessage->m_wparam));

         frame_window::for_each_child_notify(pmessage);

      }


   };


   class hearing_child :
      public plain_window
   {
   public:


      std::vector < std::string > * m_pstraHeard = nullptr;


      void for_each_child_notify(::message::message * pmessage) override
      {

         m_pstraHeard->push_back("child " + std::to_string(pmessage->m_wparam));

      }


   };


} // namespace


TEST_F(WindowLists, CreatedFramesHearTheNotificationThemselvesAndThenWalkTheirChildrenAndAFailingOneStopsNothing)
{

   std::vector < std::string > straHeard;

   auto pframeFailing = new_window < hearing_frame >();

   auto pframe = new_window < hearing_frame >();

   auto pframeNotCreated = new_window < hearing_frame >();

   for (auto & p : { pframeFailing, pframe, pframeNotCreated })
   {

      p->m_pstraHeard = &straHeard;

      m_pwindowapplication->add_user_interaction(p);

   }

   pframeFailing->m_bFails = true;

   pframeFailing->m_eflag |= ::user::e_flag_created;

   pframe->m_eflag |= ::user::e_flag_created;

   // A frame without the notification of its own still walks its children.
   auto pframeUnhearing = new_window < frame_window >();

   pframeUnhearing->m_eflag |= ::user::e_flag_created;

   m_pwindowapplication->add_user_interaction(pframeUnhearing);

   auto pchild = new_window < hearing_child >();

   pchild->m_pstraHeard = &straHeard;

   pchild->set_parent(pframe);

   auto pchildOfUnhearing = new_window < hearing_child >();

   pchildOfUnhearing->m_pstraHeard = &straHeard;

   pchildOfUnhearing->set_parent(pframeUnhearing);

   ::message::message message((::enum_message) 1234);

   message.m_wparam = 7;

   m_pwindowapplication->notify_frames(&message);

   EXPECT_EQ(straHeard, (std::vector < std::string >{ "frame 7", "frame 7", "children 7", "child 7", "child 7" })) << "the failing frame stops at its own notification, the next frame goes on, one without a notification of its own walks its children";

   m_pwindowapplication->close_frames();

}


TEST_F(WindowLists, OnlyCreatedFramesShownInTheSketchStateCountAsVisible)
{

   auto [pwindow, pframe] = listed_window_and_frame();

   auto pframeHidden = new_window < frame_window >();

   auto pframeNotCreated = new_window < frame_window >();

   for (auto & p : { pframe, pframeHidden, pframeNotCreated })
   {

      m_pwindowapplication->add_user_interaction(p);

      p->m_layout.sketch().m_edisplay = ::e_display_normal;

   }

   pwindow->m_eflag |= ::user::e_flag_created;

   pwindow->m_layout.sketch().m_edisplay = ::e_display_normal;

   pframe->m_eflag |= ::user::e_flag_created;

   pframeHidden->m_eflag |= ::user::e_flag_created;

   pframeHidden->m_layout.sketch().m_edisplay = ::e_display_none;

   EXPECT_EQ(m_pwindowapplication->visible_frame_count(), 1) << "a plain window, a hidden frame and a frame not created do not count";

   pframeNotCreated->m_eflag |= ::user::e_flag_created;

   EXPECT_EQ(m_pwindowapplication->visible_frame_count(), 2);

}


namespace
{


   // Leaves the application's lists the first time it hears a broadcast, as a frame that
   // closes on an end-of-session message does.
   class leaving_frame :
      public hearing_frame
   {
   public:


      ::aura::application * m_papplicationToLeave = nullptr;


      void leave()
      {

         if (auto papplication = std::exchange(m_papplicationToLeave, nullptr))
         {

            papplication->erase_user_interaction(this);

         }

      }

      long long send_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point) override
      {

         auto lresult = hearing_frame::send_message(emessage, wparam, lparam, point);

         leave();

         return lresult;

      }

      void on_frame_notify(::message::message * pmessage) override
      {

         hearing_frame::on_frame_notify(pmessage);

         leave();

      }


   };


} // namespace


TEST_F(WindowLists, AFrameLeavingTheListWhileItHearsABroadcastHidesItFromNoOtherFrame)
{

   std::vector < std::string > straHeard;

   std::vector < ::pointer < leaving_frame > > framea;

   for (int i = 0; i < 3; i++)
   {

      auto pframe = new_window < leaving_frame >();

      pframe->m_pstraHeard = &straHeard;

      pframe->m_eflag |= ::user::e_flag_created;

      m_pwindowapplication->add_user_interaction(pframe);

      framea.push_back(pframe);

   }

   framea[0]->m_papplicationToLeave = m_pwindowapplication;

   const auto emessage = (::enum_message) 0x16;

   m_pwindowapplication->send_message_to_frames(emessage, 1, 0);

   for (size_t i = 0; i < framea.size(); i++)
   {

      EXPECT_EQ(framea[i]->m_emessageaSent, std::vector < ::enum_message >{ emessage }) << "frame " << i << " of the sent walk";

   }

   EXPECT_EQ(frames().get_count(), 2) << "the first frame left";

   m_pwindowapplication->add_user_interaction(framea[0]);

   framea[0]->m_papplicationToLeave = m_pwindowapplication;

   ::message::message message((::enum_message) 1234);

   message.m_wparam = 3;

   m_pwindowapplication->notify_frames(&message);

   EXPECT_EQ(std::count(straHeard.begin(), straHeard.end(), "frame 3"), 3) << "each frame of the notify walk hears it once";

   m_pwindowapplication->close_frames();

}


TEST_F(WindowLists, TheMainInteractionIsHandedOutCountedSoItOutlivesItsErasure)
{

   auto pwindow = new_window < plain_window >();

   m_pwindowapplication->add_user_interaction(pwindow);

   auto puserinteraction = m_pwindowapplication->main_interaction();

   m_pwindowapplication->erase_user_interaction(pwindow);

   pwindow.release();

   ASSERT_TRUE(puserinteraction);

   EXPECT_EQ(puserinteraction->m_countReference, 1) << "the caller's reference is the last one";

}


namespace
{


   // Notes the windows it is told an application listed.
   class listening_session :
      public ::aura::session
   {
   public:


      std::vector < ::user::interaction * > m_puserinteractionaListed;


      void on_user_interaction_listed(::user::interaction * puserinteraction) override { m_puserinteractionaListed.push_back(puserinteraction); }


   };


   // Marks itself a system element: no application lists it.
   class system_element_window :
      public plain_window
   {
   public:


      bool is_system_element() override { return true; }


   };


   // The windowing's own hidden window: no application lists it either, or the application's end
   // would ask it to go again and again while only the windowing ends it.
   class system_interaction_window :
      public plain_window
   {
   public:


      bool is_system_interaction() override { return true; }


   };


} // namespace


TEST_F(WindowLists, ASystemElementOrTheWindowingsSystemInteractionIsNotListedAndDoesNotBecomeTheMainInteraction)
{

   const ::pointer < ::user::interaction > windowa[] = { new_window < system_element_window >(), new_window < system_interaction_window >() };

   for (auto & pwindow : windowa)
   {

      m_pwindowapplication->add_user_interaction(pwindow);

      EXPECT_EQ(listed().get_count(), 0) << pwindow->type_name();

      EXPECT_EQ(m_pwindowapplication->main_interaction().get(), nullptr) << pwindow->type_name();

   }

}


TEST_F(WindowLists, TheSessionHearsOfWindowsWithoutTheOwnersThreadAndTheHostHoldsAndRedrawsEachListedOne)
{

   auto psession = ::pointer < listening_session >::adopt(new listening_session());

   m_psystem->set_session(0, psession);

   auto phost = new_window < plain_window >();

   psession->m_puserinteractionHost = phost;

   auto pwindow = new_window < plain_window >();

   auto pwindowOwnersThread = new_window < plain_window >();

   pwindowOwnersThread->m_eflag |= ::user::e_flag_owner_thread;

   m_pwindowapplication->add_user_interaction(pwindow);

   m_pwindowapplication->add_user_interaction(pwindowOwnersThread);

   m_pwindowapplication->add_user_interaction(pwindow);

   EXPECT_EQ(psession->m_puserinteractionaListed, std::vector < ::user::interaction * >{ pwindow.m_p }) << "once, and not for the window on its owner's thread";

   ASSERT_TRUE(phost->m_pinteractionaChild);

   EXPECT_EQ(phost->m_pinteractionaChild->get_count(), 2) << "each listed window once";

   EXPECT_GE(phost->m_pinteractionaChild->find_first(pwindow.m_p), 0);

   EXPECT_EQ(pwindow->m_iRedrawPosts, 1);

   EXPECT_EQ(pwindowOwnersThread->m_iRedrawPosts, 1);

   phost->m_pinteractionaChild.release();

   psession->m_puserinteractionHost.release();

   m_psystem->erase_session(0);

}


TEST_F(WindowLists, WindowsListingThemselvesFromTheirOwnThreadLeaveEveryWalkWhole)
{

   std::vector < ::pointer < frame_window > > framea;

   for (int i = 0; i < 8; i++)
   {

      auto pframe = new_window < frame_window >();

      pframe->m_eflag |= ::user::e_flag_created;

      framea.push_back(pframe);

   }

   m_pwindowapplication->add_user_interaction(framea[0]);

   std::thread threadWindows([&]()
   {

      for (int iPass = 0; iPass < 2000; iPass++)
      {

         auto & pframe = framea[1 + iPass % 7];

         m_pwindowapplication->add_user_interaction(pframe);

         m_pwindowapplication->erase_user_interaction(pframe);

      }

   });

   for (int iPass = 0; iPass < 2000; iPass++)
   {

      m_pwindowapplication->send_message_to_frames((::enum_message) 0x16, 0, 0);

      ::pointer_array < ::user::interaction > interactiona;

      m_pwindowapplication->collect_user_interactions(interactiona);

      EXPECT_GE(interactiona.get_count(), 1);

      ::pointer < ::user::interaction > puserinteraction;

      int iFrames = 0;

      while (m_pwindowapplication->next_frame(puserinteraction) && iFrames < 100)
      {

         iFrames++;

      }

      EXPECT_LT(iFrames, 100);

      EXPECT_EQ(m_pwindowapplication->main_interaction().get(), framea[0].m_p);

   }

   threadWindows.join();

   EXPECT_EQ(listed().get_count(), 1);

   EXPECT_EQ(framea[0]->m_emessageaSent.size(), 2000u);

}


TEST_F(WindowLists, AnAppearanceChangeRedrawsEveryFrameWholeAndAnApplicationTopicGoesToTheMainInteraction)
{

   auto [pwindow, pframe] = listed_window_and_frame();

   pframe->m_iaNeedRedrawRectangles.clear();

   pframe->m_baRedrawAscendants.clear();

   pwindow->m_iaNeedRedrawRectangles.clear();

   auto ptopicAppearance = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 1048727)));

   m_pwindowapplication->handle_topic(ptopicAppearance, nullptr);

   EXPECT_EQ(pframe->m_iaNeedRedrawRectangles, std::vector < int >{ 0 }) << "the whole client area";

   EXPECT_EQ(pframe->m_baRedrawAscendants, std::vector < bool >{ true });

   EXPECT_TRUE(pwindow->m_iaNeedRedrawRectangles.empty()) << "only the frames";

   auto ptopicApplication = ::pointer < ::topic >::adopt(new ::topic(::atom(1, 1048663)));

   m_pwindowapplication->handle_topic(ptopicApplication, nullptr);

   EXPECT_EQ(pwindow->m_ptopicaHeard, std::vector < ::topic * >{ ptopicApplication.m_p }) << "the first listed window is the main interaction";

   EXPECT_TRUE(pframe->m_ptopicaHeard.empty());

}
