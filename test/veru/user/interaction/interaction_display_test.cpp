#include "interaction_test_support.h"

#include "veru/message/window_message.h"
#include "veru/user/interaction/enum_display.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::interaction_test::give_window;
   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;
   using ::interaction_test::screen_scope;


   // Records the recorders the display request reaches and the redraws it asks for.
   class display_element :
      public ::interaction_test::test_element
   {
   public:


      std::vector < std::string > m_straRecorder;
      int m_iWholeRedraw = 0;
      int m_iActivationNormal = -1;
      bool m_bRedrawOnDisplayChange = true;
      ::enum_display m_edisplayStored = ::e_display_none;
      ::enum_display m_edisplayPrevious = ::e_display_none;


      void display_normal(::enum_display edisplay, const ::user::activation & activation) override
      {

         m_straRecorder.push_back("normal");

         m_iActivationNormal = activation.m_iKind;

         ::user::interaction::display_normal(edisplay, activation);

      }


      void display_docking(::enum_display edisplay, const ::user::activation & activation) override
      {

         m_straRecorder.push_back("docking");

         ::user::interaction::display_docking(edisplay, activation);

      }


      void display_iconic(::enum_display edisplay, const ::user::activation & activation) override
      {

         m_straRecorder.push_back("iconic");

         ::user::interaction::display_iconic(edisplay, activation);

      }


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {

         m_iWholeRedraw += rectanglea.empty() && bFlag;

         ::user::interaction::set_need_redraw(rectanglea, ptarget, procedure, bFlag);

      }


      bool m_bMinimizeToHide = false;


      bool minimize_to_hide() override { return m_bMinimizeToHide; }
      bool redraw_on_display_change() override { return m_bRedrawOnDisplayChange; }
      ::enum_display get_stored_display() override { return m_edisplayStored; }
      ::enum_display get_previous_display() override { return m_edisplayPrevious; }


   };


   ::pointer < display_element > new_display_element(::enum_display edisplaySketch)
   {

      auto pelement = new_element < display_element >("shown");

      pelement->m_layout.sketch().m_edisplay = edisplaySketch;

      return pelement;

   }


   ::enum_display request_display(display_element * pelement, ::enum_display edisplay, int iActivation = 0)
   {

      pelement->display(edisplay, ::user::activation(iActivation));

      return edisplay;

   }


   // A window whose hidden fraction and visibility the test sets.
   class covered_window :
      public ::interaction_test::fake_window
   {
   public:


      double m_dHiddenFraction = 0.0;
      int m_iWake = 0;


      double get_hidden_fraction() override { return m_dHiddenFraction; }

      void post_redraw() override { m_iWake++; }


   };


   // The task the made windows hand their commands to.
   std::atomic < ::task * > g_ptaskWindowThread{ nullptr };


   // A window made by the process's factory, served by the test's user thread.
   class threaded_window :
      public ::interaction_test::fake_window
   {
   public:


      void initialize(::particle * pparticle) override
      {

         ::interaction_test::fake_window::initialize(pparticle);

         m_puserthread = g_ptaskWindowThread.load();

      }


   };


} // namespace


TEST(InteractionDisplay, RequestsReachTheirRecorderAndLandInSketch)
{

   struct case_t { ::enum_display edisplaySketch; ::enum_display edisplay; const char * pszRecorder; ::enum_display edisplayRecorded; };

   const case_t cases[] =
   {
      { ::e_display_normal, ::e_display_none, "", ::e_display_hide },
      { ::e_display_normal, ::e_display_hide, "", ::e_display_hide },
      { ::e_display_hide, ::e_display_compact, "normal", ::e_display_compact },
      { ::e_display_normal, ::e_display_iconic, "iconic", ::e_display_iconic },
      // Left and right together have no name and are still a docking request.
      { ::e_display_normal, (::enum_display) 0x50000, "docking", (::enum_display) 0x50000 },
      { ::e_display_normal, ::e_display_top_left, "docking", ::e_display_top_left },
      // Values without request behaviour record nothing.
      { ::e_display_normal, ::e_display_minimal, "", ::e_display_normal },
      { ::e_display_normal, ::e_display_current, "", ::e_display_normal },
      { ::e_display_normal, ::e_display_undefined, "", ::e_display_normal },
      // Docking bits count only in a value above 0; bits above them make no request.
      { ::e_display_normal, (::enum_display) 0x800F0000, "", ::e_display_normal },
      { ::e_display_normal, (::enum_display) 0xFFFFFFFF, "", ::e_display_normal },
      { ::e_display_normal, (::enum_display) 0x100000, "", ::e_display_normal },
      { ::e_display_normal, (::enum_display) 0x7FFF0000, "docking", (::enum_display) 0x7FFF0000 },
      // A stored state asked of a plain element shows it normally, through the normal recorder.
      { ::e_display_hide, ::e_display_stored_state, "normal", ::e_display_normal },
   };

   for (const auto & c : cases)
   {

      auto pelement = new_display_element(c.edisplaySketch);

      request_display(pelement, c.edisplay);

      EXPECT_EQ(pelement->m_straRecorder, (c.pszRecorder[0] ? std::vector < std::string > { c.pszRecorder } : std::vector < std::string > {})) << std::hex << (unsigned int) c.edisplay;

      EXPECT_EQ((unsigned int) pelement->m_layout.sketch().m_edisplay, (unsigned int) c.edisplayRecorded) << std::hex << (unsigned int) c.edisplay;

      EXPECT_EQ(pelement->traced("Top Level Window. Display Request -> normal"), c.edisplay == ::e_display_stored_state ? 1 : 0) << std::hex << (unsigned int) c.edisplay;

      EXPECT_EQ(pelement->traced("interaction_layout::display e_display_iconic"), c.edisplay == ::e_display_iconic ? 1 : 0) << std::hex << (unsigned int) c.edisplay;

      release_tree(pelement);

   }

   // A notification-area icon is recorded with a trace naming the design display.
   {

      auto pelement = new_display_element(::e_display_normal);

      pelement->m_layout.design().m_edisplay = ::e_display_zoomed;

      request_display(pelement, ::e_display_notify_icon);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_notify_icon);
      EXPECT_EQ(pelement->traced("interaction_layout::display e_display_notify_icon edisplayDesign : 7"), 1);

      release_tree(pelement);

   }

   // Where no monitor answers, full screen is still recorded.
   {

      screen_scope screenNone(std::vector < ::rectangle_i32 > {});

      auto pelement = new_display_element(::e_display_normal);

      request_display(pelement, ::e_display_full_screen);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_full_screen);

      release_tree(pelement);

   }

   // Full screen places the element over its best monitor with the z-order kind of a restore.
   screen_scope screen;

   auto pelement = new_display_element(::e_display_normal);

   pelement->m_layout.sketch().m_zorder.m_iKind = 1;

   request_display(pelement, ::e_display_full_screen);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_full_screen);
   EXPECT_EQ(pelement->m_layout.sketch().m_zorder.m_iKind, 4);
   EXPECT_EQ(pelement->m_layout.sketch().rectangle(), (::rectangle_i32 { 0, 0, 1920, 1080 }));
   EXPECT_EQ(pelement->traced("interaction_layout::display e_display_full_screen"), 1);

   release_tree(pelement);

}


// Only a value above 0 with a docking bit docks; the recorder refuses any other, changing nothing.
TEST(InteractionDisplay, TheDockingRecorderTakesDockingValuesOnlyAndRefusesTheRest)
{

   struct case_t { unsigned int uDisplay; bool bDocking; };

   const case_t cases[] =
   {
      { 0x10000, true }, { 0x50000, true }, { 0xF0000, true }, { 0x7FFF0000, true },
      { 0, false }, { 1, false }, { 7, false }, { 0x100000, false }, { 0x800F0000, false }, { 0x80000001, false },
   };

   for (const auto & c : cases)
   {

      auto pelement = new_display_element(::e_display_normal);

      long long iStatus = 0;

      try
      {

         pelement->display_docking((::enum_display) c.uDisplay, ::user::activation(3));

      }
      catch (const ::exception & exception)
      {

         iStatus = exception.m_estatus.as_i64();

      }

      EXPECT_EQ(iStatus, c.bDocking ? 0 : -2) << std::hex << c.uDisplay;

      EXPECT_EQ((unsigned int) pelement->m_layout.sketch().m_edisplay, c.bDocking ? c.uDisplay : (unsigned int) ::e_display_normal) << std::hex << c.uDisplay;

      EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, c.bDocking ? 3 : 0) << std::hex << c.uDisplay;

      release_tree(pelement);

   }

}


TEST(InteractionDisplay, AnUnchangedRequestCallsNoRecorderButStillAsksForAWholeRedraw)
{

   auto pelement = new_display_element(::e_display_iconic);

   pelement->m_bRedrawOnDisplayChange = false;

   request_display(pelement, ::e_display_iconic);

   EXPECT_TRUE(pelement->m_straRecorder.empty());

   EXPECT_EQ(pelement->m_iWholeRedraw, 1) << "the switch is not asked for an unchanged request";

   request_display(pelement, ::e_display_normal);

   EXPECT_EQ(pelement->m_iWholeRedraw, 1) << "a change with the switch off asks for none";

   pelement->m_bRedrawOnDisplayChange = true;

   request_display(pelement, ::e_display_zoomed);

   EXPECT_EQ(pelement->m_iWholeRedraw, 2);

   release_tree(pelement);

}


TEST(InteractionDisplay, TheDefaultDisplayResolvesToAShownState)
{

   struct case_t { ::enum_display edisplaySketch; ::enum_display edisplayStored; ::enum_display edisplayPrevious; ::enum_display edisplayExpected; };

   const case_t cases[] =
   {
      { ::e_display_zoomed, ::e_display_none, ::e_display_none, ::e_display_zoomed },
      { ::e_display_iconic, ::e_display_none, ::e_display_none, ::e_display_normal },
      { ::e_display_iconic, ::e_display_broad, ::e_display_zoomed, ::e_display_broad },
      { ::e_display_hide, ::e_display_iconic, ::e_display_zoomed, ::e_display_zoomed },
      { ::e_display_hide, ::e_display_undefined, ::e_display_zoomed, ::e_display_undefined },
      { ::e_display_undefined, ::e_display_zoomed, ::e_display_zoomed, ::e_display_normal },
   };

   for (const auto & c : cases)
   {

      auto pelement = new_display_element(c.edisplaySketch);

      pelement->m_edisplayStored = c.edisplayStored;

      pelement->m_edisplayPrevious = c.edisplayPrevious;

      const auto edisplay = request_display(pelement, ::e_display_default);

      EXPECT_EQ((unsigned int) edisplay, (unsigned int) c.edisplayExpected) << "the caller's value, sketch " << std::hex << (unsigned int) c.edisplaySketch;

      EXPECT_EQ((unsigned int) pelement->m_layout.sketch().m_edisplay, (unsigned int) c.edisplayExpected) << std::hex << (unsigned int) c.edisplaySketch;

      release_tree(pelement);

   }

}


TEST(InteractionDisplay, ALargerActivationKindOverridesASmallerOne)
{

   auto pelement = new_display_element(::e_display_normal);

   pelement->hide();

   EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 0) << "the element's own request carries no activation";

   request_display(pelement, ::e_display_iconic, 8);

   request_display(pelement, ::e_display_normal, 1);

   EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 8);

   request_display(pelement, ::e_display_normal, 0x10002);

   EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 0x10002);

   release_tree(pelement);

}


TEST(InteractionDisplay, DisplayPreviousFallsBackToNormalWhenAskedForScreenVisibleOnly)
{

   struct case_t { ::enum_display edisplayPrevious; bool bScreenVisibleOnly; ::enum_display edisplayExpected; int iFallbackLines; };

   const case_t cases[] =
   {
      { ::e_display_iconic, true, ::e_display_normal, 1 },
      { ::e_display_none, true, ::e_display_normal, 1 },
      { ::e_display_none, false, ::e_display_hide, 0 },
      { ::e_display_zoomed, true, ::e_display_zoomed, 0 },
      { ::e_display_undefined, true, ::e_display_broad, 0 },
   };

   for (const auto & c : cases)
   {

      auto pelement = new_display_element(::e_display_broad);

      pelement->m_edisplayPrevious = c.edisplayPrevious;

      pelement->display_previous(nullptr, c.bScreenVisibleOnly);

      EXPECT_EQ((unsigned int) pelement->m_layout.sketch().m_edisplay, (unsigned int) c.edisplayExpected) << std::hex << (unsigned int) c.edisplayPrevious;

      EXPECT_EQ(pelement->traced("display_previous not screen visible, using e_display_normal"), c.iFallbackLines) << std::hex << (unsigned int) c.edisplayPrevious;

      release_tree(pelement);

   }

}


TEST(InteractionDisplay, FrameToggleRestoreMinimisesOnlyAnAlmostUncoveredFrameUpFront)
{

   struct case_t { double dHiddenFraction; bool bUpFront; ::enum_display edisplayDesign; ::enum_display edisplayExpected; bool bWindowVisible = false; bool bMinimizeToHide = false; };

   const case_t cases[] =
   {
      { 0.025, true, ::e_display_normal, ::e_display_iconic },
      { 0.0, true, ::e_display_zoomed, ::e_display_iconic },
      { 0.026, true, ::e_display_normal, ::e_display_normal },
      { 0.0, false, ::e_display_normal, ::e_display_normal },
      { 0.0, true, ::e_display_iconic, ::e_display_normal },
      // A window on screen is restored with the activation of a visible restore.
      { 0.5, true, ::e_display_normal, ::e_display_normal, true },
      // An element that minimises to hiding hides.
      { 0.0, true, ::e_display_normal, ::e_display_hide, false, true },
   };

   for (const auto & c : cases)
   {

      auto pelement = new_display_element(::e_display_hide);

      pelement->m_bMinimizeToHide = c.bMinimizeToHide;

      auto pwindow = ::pointer < covered_window >::adopt(new covered_window());

      pwindow->m_pinteractionHost = pelement;

      pelement->m_pwindow = pwindow;

      pwindow->m_dHiddenFraction = c.dHiddenFraction;

      pwindow->m_edisplay = c.bWindowVisible ? ::e_display_normal : ::e_display_hide;

      pelement->m_eflag |= ::user::e_flag_created;

      pelement->m_layout.design().m_edisplay = c.edisplayDesign;

      pelement->m_layout.sketch().m_zorder.m_iKind = 1;

      pelement->m_layout.sketch().m_zorder.m_iZ = 9;

      if (c.bUpFront)
      {

         pelement->add_output_purpose_for(pelement, 1);

      }

      pelement->frame_toggle_restore(nullptr, false);

      EXPECT_EQ((unsigned int) pelement->m_layout.sketch().m_edisplay, (unsigned int) c.edisplayExpected) << c.dHiddenFraction << " up front " << c.bUpFront;

      EXPECT_TRUE(pelement->has_output_purposes()) << "a restore registers the frame's purpose";

      EXPECT_GE(pelement->m_iWholeRedraw, 1);

      if (c.edisplayExpected == ::e_display_normal)
      {

         EXPECT_EQ(pelement->has_output_purpose_flag_0x8000(), !c.bUpFront) << "the restore's purpose only where none was";

         EXPECT_EQ(pelement->traced("interaction::frame_restore Not Screen Visible!"), c.bWindowVisible ? 0 : 1);

         EXPECT_EQ(pelement->traced("interaction::frame_restore Screen Visible!!"), c.bWindowVisible ? 1 : 0);

         EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, c.bWindowVisible ? 0x10002 : 0x10000);

         EXPECT_EQ(pelement->m_layout.sketch().m_zorder.m_iKind, 4) << "a restore brings the frame up";

         EXPECT_EQ(pelement->m_layout.sketch().m_zorder.m_iZ, 0);

      }

      pelement->m_pwindow.release();

      release_tree(pelement);

   }

}


TEST(InteractionDisplay, WindowCommandsRunOnTheWindowThreadAndRestoreGoesThroughTheRecorder)
{

   auto pelement = new_display_element(::e_display_iconic);

   pelement->window_restore();

   EXPECT_TRUE(pelement->m_straRecorder.empty()) << "without a native window no thread carries the command";

   auto pwindow = ::pointer < covered_window >::adopt(new covered_window());

   pwindow->m_pinteractionHost = pelement;

   pelement->m_pwindow = pwindow;

   // Each command asks for a layout (minimising leaves the pending mark to the pass) and wakes
   // the window once itself, besides what its display request wakes it for.
   auto run_command = [&](void (::user::interaction::*pcommand)(), bool bLayoutPending, int iWakes)
   {

      pelement->m_bReposition = false;

      pelement->m_bLayoutPending = false;

      const int iWake = pwindow->m_iWake;

      (pelement.m_p->*pcommand)();

      EXPECT_TRUE(pelement->m_bReposition);

      EXPECT_EQ(pelement->m_bLayoutPending, bLayoutPending);

      EXPECT_EQ(pwindow->m_iWake, iWake + iWakes);

   };

   run_command(&::user::interaction::window_restore, true, 2);

   EXPECT_EQ(pelement->m_straRecorder, (std::vector < std::string > { "normal" }));

   EXPECT_EQ(pelement->m_iActivationNormal, 0);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_normal);

   EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 0);

   EXPECT_EQ(pelement->m_iWholeRedraw, 1) << "the procedure's own redraw; display's step 3 is not run";

   EXPECT_EQ(pelement->traced("::user::interaction::window_restore type:" + std::string(pelement->type_name())), 1);

   run_command(&::user::interaction::window_maximize, true, 3);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   run_command(&::user::interaction::window_minimize, false, 1);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_iconic);

   EXPECT_EQ(pelement->m_layout.sketch().m_activation.m_iKind, 0) << "no command raises the activation";

   pelement->display_and_redraw();

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   pelement->m_pwindow.release();

   release_tree(pelement);

}


TEST(InteractionDisplay, TheMaximizeButtonZoomsAnElementUnlessItIsLikeMaximized)
{

   struct case_t { std::vector < ::rectangle_i32 > rectangleaMonitor; ::enum_display edisplayDesign; ::rectangle_i32 rectangleDesign; ::enum_display edisplayExpected; ::rectangle_i32 rectangleSketchExpected; const char * pszTrace; };

   const char * pszRestore = "window is like maximized - going to display e_display_normal";

   const char * pszZoom = "window isn't like maximized - going to display e_display_zoomed";

   const case_t cases[] =
   {
      // Filling its workspace exactly: back to normal, placed at its design size.
      { { { 100, 50, 1380, 770 } }, ::e_display_normal, { 100, 50, 1380, 770 }, ::e_display_normal, { 0, 0, 1280, 720 }, pszRestore },
      { { { 100, 50, 1380, 770 } }, ::e_display_zoomed, { 10, 10, 310, 210 }, ::e_display_normal, { 0, 0, 300, 200 }, pszRestore },
      { { { 100, 50, 1380, 770 } }, ::e_display_normal, { 100, 50, 1380, 771 }, ::e_display_zoomed, { 5, 6, 7, 8 }, pszZoom },
      // No workspace to compare with: not like maximized, even for an empty design rectangle.
      { {}, ::e_display_normal, {}, ::e_display_zoomed, { 5, 6, 7, 8 }, pszZoom },
   };

   for (const auto & c : cases)
   {

      screen_scope screen(c.rectangleaMonitor);

      auto pelement = new_display_element(c.edisplayDesign);

      auto & stateDesign = pelement->m_layout.design();

      stateDesign.m_edisplay = c.edisplayDesign;

      stateDesign.m_point = c.rectangleDesign.top_left();

      stateDesign.m_size = c.rectangleDesign.size();

      pelement->m_layout.sketch().m_point = { 5, 6 };

      pelement->m_layout.sketch().m_size = { 2, 2 };

      pelement->m_bLayoutPending = false;

      pelement->on_maximize_button();

      const auto strCase = std::to_string(c.rectangleDesign.right) + " " + std::to_string((int) c.edisplayDesign);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, c.edisplayExpected) << strCase;

      EXPECT_EQ(pelement->m_layout.sketch().rectangle(), c.rectangleSketchExpected) << strCase;

      EXPECT_EQ(pelement->traced("clicked maximize"), 1) << strCase;

      EXPECT_EQ(pelement->traced(c.pszTrace), 1) << strCase;

      EXPECT_TRUE(pelement->m_bLayoutPending) << strCase;

      EXPECT_GE(pelement->m_iWholeRedraw, 1) << strCase;

      release_tree(pelement);

   }

}


// Another thread sends window commands while the user thread replaces the element's native
// window again and again: every command reaches a window that lives and runs on the user thread.
TEST(InteractionDisplay, WindowCommandsFromAnotherThreadWhileTheWindowIsReplacedAllRun)
{

   screen_scope screen;

   screen.m_psystem->m_pfactoryProcess->add_factory_item < threaded_window, ::veru::windowing::window >();

   auto pelement = new_display_element(::e_display_normal);

   ::interaction_test::user_thread_scope userthread(give_window(pelement));

   g_ptaskWindowThread = userthread.m_ptask.m_p;

   std::atomic < bool > bReplaced{ false };

   std::atomic < long long > iCommands{ 0 };

   std::thread threadCommands([&]()
   {

      while (!bReplaced)
      {

         pelement->window_restore();

         iCommands++;

      }

   });

   userthread.run([&]()
   {

      // Under way only once commands come: a thread slow to start would otherwise find the
      // replacing over.
      while (iCommands.load() == 0)
      {

         std::this_thread::yield();

      }

      for (int i = 0; i < 2000; i++)
      {

         pelement->create_native_window_object();

      }

   });

   bReplaced = true;

   threadCommands.join();

   // The queue runs in order: what the commands posted has run once this has.
   userthread.run([]() {});

   EXPECT_GT(iCommands.load(), 0);

   EXPECT_NE(dynamic_cast < threaded_window * >(pelement->m_pwindow.m_p), nullptr) << "the element is bound to the window made for it";

   EXPECT_EQ(pelement->traced("::user::interaction::window_restore type:" + std::string(pelement->type_name())), iCommands.load());

   g_ptaskWindowThread = nullptr;

   pelement->destroy_host_window();

   release_tree(pelement);

}


TEST(InteractionDisplay, ZoomedDisplayPlacesTheZoomRectangleWhenTheWindowLeavesItToTheElement)
{

   class zooming_window :
      public ::interaction_test::fake_window
   {
   public:

      bool element_places_zoom() override { return true; }

   };

   screen_scope screen({ { 0, 0, 1920, 1080 } });

   // A window that places its zoom itself leaves the element where it is.
   {

      auto pelement = new_display_element(::e_display_normal);

      auto pwindow = give_window(pelement);

      pelement->m_layout.sketch().m_point = { 100, 100 };

      pelement->m_layout.sketch().m_size = { 400, 300 };

      request_display(pelement, ::e_display_zoomed);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_zoomed);

      EXPECT_EQ(pelement->m_layout.sketch().rectangle(), (::rectangle_i32 { 100, 100, 500, 400 }));

      pelement->m_pwindow.release();

      release_tree(pelement);

   }

   auto pelement = new_display_element(::e_display_normal);

   auto pwindow = ::pointer < zooming_window >::adopt(new zooming_window());

   pwindow->m_pinteractionHost = pelement;

   pelement->m_pwindow = pwindow;

   pelement->m_layout.sketch().m_point = { 100, 100 };

   pelement->m_layout.sketch().m_size = { 400, 300 };

   request_display(pelement, ::e_display_zoomed);

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   EXPECT_EQ(pelement->m_layout.sketch().rectangle(), (::rectangle_i32 { 0, 0, 1920, 1078 }));

   EXPECT_EQ(pelement->traced("interaction_layout::display_zoomed"), 1);

   pelement->m_pwindow.release();

   release_tree(pelement);

}


TEST(InteractionDisplay, ShowWindowShowsAndHidesOwnedElementsFromASnapshot)
{

   auto powner = new_display_element(::e_display_normal);

   auto powned = new_display_element(::e_display_normal);

   auto pfollowing = new_display_element(::e_display_normal);

   auto pstaying = new_display_element(::e_display_normal);

   pstaying->properties().set_property(::atom("dont_hide_on_owner_hiding"), true);

   powner->m_puserinteractionaOwned = ::pointer < ::pointer_array < ::user::interaction > >::adopt(new ::pointer_array < ::user::interaction >());

   powner->m_puserinteractionaOwned->add(powned.m_p);

   powner->m_puserinteractionaFollowing.add(pfollowing.m_p);

   powner->m_puserinteractionaFollowing.add(pstaying.m_p);

   powned->m_layout.design().m_edisplay = ::e_display_zoomed;

   // "show" while the layout state is iconic takes the hiding path.
   powner->m_layout.layout().m_edisplay = ::e_display_iconic;

   ::message::show_window showwindow;

   showwindow.m_bShow = true;

   powner->on_message_show_window(&showwindow);

   EXPECT_EQ(powned->m_layout.sketch().m_edisplay, ::e_display_hide);

   EXPECT_EQ(powned->m_edisplayOwnerShow, ::e_display_zoomed) << "the design display is kept for the next show";

   EXPECT_EQ(pfollowing->m_layout.sketch().m_edisplay, ::e_display_hide);

   EXPECT_NE(pfollowing->properties().find_property(::atom("dont_hide_on_owner_hiding")), nullptr) << "read, and so added";

   EXPECT_EQ(pstaying->m_layout.sketch().m_edisplay, ::e_display_normal);

   powner->m_layout.layout().m_edisplay = ::e_display_normal;

   powner->on_message_show_window(&showwindow);

   EXPECT_EQ(powned->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   EXPECT_EQ(powned->m_layout.sketch().m_activation.m_iKind, 1);

   EXPECT_EQ(pfollowing->m_layout.sketch().m_edisplay, ::e_display_normal);

   powner->m_puserinteractionaOwned.release();

   powner->m_puserinteractionaFollowing.clear();

   for (auto p : { powner.m_p, powned.m_p, pfollowing.m_p, pstaying.m_p })
   {

      release_tree(p);

   }

}


// After hide_and_then_destroy the next hiding show-window message posts the destroy to the user
// thread, to run after the message; a showing message, or a hide without the mark, destroys nothing.
TEST(InteractionDisplay, AHideAfterHideAndThenDestroyPostsTheDestroy)
{

   class destroy_counting_element :
      public display_element
   {
   public:

      int m_iDestroy = 0;

      void destroy_window() override { m_iDestroy++; }

   };

   // The element's other flag bits alone are no mark.
   struct case_t { bool bHideAndThenDestroy; unsigned char uchFlags; bool bShow; int iDestroy; };

   const case_t cases[] = { { true, 0, false, 1 }, { true, 0, true, 0 }, { false, 0, false, 0 }, { false, 5, false, 0 } };

   for (auto & c : cases)
   {

      auto pelement = new_element < destroy_counting_element >("shown");

      pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

      pelement->m_layout.layout().m_edisplay = ::e_display_normal;

      pelement->m_uchInteractionFlags = c.uchFlags;

      ::interaction_test::user_thread_scope userthread(give_window(pelement));

      if (c.bHideAndThenDestroy)
      {

         pelement->hide_and_then_destroy();

      }

      ::message::show_window showwindow;

      showwindow.m_bShow = c.bShow;

      userthread.run([&]()
      {

         pelement->on_message_show_window(&showwindow);

         EXPECT_EQ(pelement->m_iDestroy, 0) << "posted, not called";

      });

      userthread.run([]() {});

      EXPECT_EQ(pelement->m_iDestroy, c.iDestroy) << c.bHideAndThenDestroy << (int) c.uchFlags << c.bShow;

      pelement->destroy_host_window();

      release_tree(pelement);

   }

   // Marked, but without a native window there is no thread to post to: nothing is destroyed.
   auto pelement = new_element < destroy_counting_element >("windowless");

   pelement->m_uchInteractionFlags = 2;

   ::message::show_window showwindow;

   pelement->on_message_show_window(&showwindow);

   EXPECT_EQ(pelement->m_iDestroy, 0);

   release_tree(pelement);

}


TEST(InteractionDisplay, ShowWindowSurvivesAnOwnedElementThatChangesTheOwnersList)
{

   // Hiding the first owned element drops every owned element from the owner's list, as an
   // element destroyed while its owner hides would.
   class leaving_element :
      public display_element
   {
   public:

      ::user::interaction * m_powner = nullptr;

      void display(::enum_display & edisplay, const ::user::activation & activation) override
      {

         if (m_powner && m_powner->m_puserinteractionaOwned)
         {

            m_powner->m_puserinteractionaOwned->clear();

         }

         display_element::display(edisplay, activation);

      }

   };

   auto powner = new_display_element(::e_display_normal);

   powner->m_puserinteractionaOwned = ::pointer < ::pointer_array < ::user::interaction > >::adopt(new ::pointer_array < ::user::interaction >());

   std::vector < ::pointer < leaving_element > > elementa;

   for (int i = 0; i < 3; i++)
   {

      elementa.push_back(new_element < leaving_element >("owned"));

      elementa.back()->m_layout.sketch().m_edisplay = ::e_display_normal;

      elementa.back()->m_powner = powner;

      powner->m_puserinteractionaOwned->add(elementa.back().m_p);

   }

   ::message::show_window showwindow;

   powner->on_message_show_window(&showwindow);

   for (auto & pelement : elementa)
   {

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_hide) << "every owned element of the snapshot is hidden";

      release_tree(pelement);

   }

   powner->m_puserinteractionaOwned.release();

   release_tree(powner);

}


TEST(InteractionDisplay, EachDisplayAndRedrawRequestsItsDisplayThenWakesTheWindowAgain)
{

   struct case_t { const char * m_pszName; std::function < void(::user::interaction *) > m_function; ::enum_display m_edisplay; int m_iWake; };

   const case_t cases[] =
   {
      { "zoom", [](::user::interaction * p) { p->display_and_redraw(); }, ::e_display_zoomed, 3 },
      { "restore", [](::user::interaction * p) { p->restore_and_redraw(); }, ::e_display_normal, 3 },
      { "iconify", [](::user::interaction * p) { p->iconify_and_redraw(::user::activation(0)); }, ::e_display_iconic, 1 },
   };

   for (auto & c : cases)
   {

      auto pelement = new_display_element(::e_display_hide);

      auto pwindow = ::pointer < covered_window >::adopt(new covered_window());

      pwindow->m_pinteractionHost = pelement;

      pelement->m_pwindow = pwindow;

      c.m_function(pelement);

      EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, c.m_edisplay) << c.m_pszName;
      // Shown: the display's redraw request, the whole element's, then the wake itself; an
      // iconic element's requests wait, and only the wake reaches the window.
      EXPECT_EQ(pwindow->m_iWake, c.m_iWake) << c.m_pszName;

      pelement->m_pwindow.release();

      release_tree(pelement);

   }

}



// The user thread asks for displays, restores and toggles while another thread lets the
// element's window go again and again: each request reaches a window it holds, or none.
TEST(InteractionDisplay, DisplayRequestsWhileAnotherThreadLetsTheWindowGoReachALiveWindow)
{

   class zooming_window :
      public ::interaction_test::fake_window
   {
   public:

      bool element_places_zoom() override { return true; }
      double get_hidden_fraction() override { return 0.5; }

   };

   screen_scope screen({ { 0, 0, 1920, 1080 } });

   auto pelement = new_display_element(::e_display_normal);

   pelement->m_eflag |= ::user::e_flag_created;

   ::interaction_test::user_thread_scope userthread(give_window(pelement));

   std::atomic < bool > bEnd{ false };

   std::atomic < long long > iReplaced{ 0 };

   std::thread threadWindows([&]()
   {

      while (!bEnd)
      {

         auto pwindow = ::pointer < zooming_window >::adopt(new zooming_window());

         pwindow->m_pinteractionHost = pelement;

         pelement->exchange_native_window(pwindow);

         iReplaced++;

      }

   });

   userthread.run([&]()
   {

      // Under way only once windows go: a thread slow to start would otherwise find it over.
      while (iReplaced.load() == 0)
      {

         std::this_thread::yield();

      }

      for (int i = 0; i < 5000; i++)
      {

         request_display(pelement, (i & 1) ? ::e_display_normal : ::e_display_zoomed);

         pelement->frame_restore(nullptr);

         pelement->frame_toggle_restore(nullptr, false);

      }

   });

   bEnd = true;

   threadWindows.join();

   EXPECT_EQ(pelement->m_layout.sketch().m_edisplay, ::e_display_normal) << "a window half hidden is restored";

   pelement->m_pwindow.release();

   release_tree(pelement);

}


// Another thread asks a hidden element for redraws while its own thread flushes the waiting
// ones: the list is taken and filled under the element's lock, so each request is kept or
// dropped whole.
TEST(InteractionDisplay, RedrawsAskedWhileTheWaitingOnesAreFlushedAreKeptOrDroppedWhole)
{

   auto pelement = new_display_element(::e_display_hide);

   std::atomic < bool > bEnd{ false };

   std::atomic < long long > iAsked{ 0 };

   std::thread threadRedraws([&]()
   {

      while (!bEnd)
      {

         pelement->set_need_redraw({ { 0, 0, 10, 10 } }, nullptr, {}, false);

         iAsked++;

      }

   });

   while (iAsked.load() == 0)
   {

      std::this_thread::yield();

   }

   for (int i = 0; i < 2000; i++)
   {

      EXPECT_TRUE(pelement->_flush_pending_redraw());

   }

   bEnd = true;

   threadRedraws.join();

   pelement->_flush_pending_redraw();

   EXPECT_TRUE(pelement->m_rectangleaNeedRedraw.empty()) << "a hidden element's waiting redraws are dropped";

   // Before its creation finished the element keeps what waits.
   pelement->set_need_redraw({ { 0, 0, 10, 10 } }, nullptr, {}, false);

   pelement->m_eflag &= ~::user::e_flag_creation_finished;

   EXPECT_FALSE(pelement->flush_pending_redraw());

   EXPECT_EQ(pelement->m_rectangleaNeedRedraw.size(), 1u);

   pelement->m_eflag |= ::user::e_flag_creation_finished;

   EXPECT_TRUE(pelement->flush_pending_redraw());

   EXPECT_TRUE(pelement->m_rectangleaNeedRedraw.empty());

   release_tree(pelement);

}
