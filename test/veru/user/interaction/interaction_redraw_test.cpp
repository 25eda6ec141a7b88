#include "interaction_test_support.h"

#include "../../draw2d/recording_graphics.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/dispatcher.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/redraw.h"
#include "veru/user/control/style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::status_of;
using ::interaction_test::test_element;


namespace
{


   // A window that keeps the redraw rectangles it is handed and counts its wake-ups.
   class redraw_counting_window :
      public ::interaction_test::fake_window
   {
   public:


      std::vector < std::vector < ::rectangle_i32 > > m_rectangleaaRedraw;
      int m_iWake = 0;


      void add_redraw(const std::vector < ::rectangle_i32 > & rectanglea, const ::function < void() > &, bool) override { m_rectangleaaRedraw.push_back(rectanglea); }

      void post_redraw() override { m_iWake++; }


   };


   // A window that counts its wake-ups, asked from any thread.
   class waking_window :
      public ::interaction_test::fake_window
   {
   public:


      std::atomic < int > m_iWake{ 0 };


      void add_redraw(const std::vector < ::rectangle_i32 > &, const ::function < void() > &, bool) override {}

      void post_redraw() override { m_iWake++; }


   };


   // A graphics that keeps the rectangles its clip is cut to.
   class element_clip_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      std::vector < ::rectangle_type < double > > m_rectangleaClip;


      using ::draw2d_test::recording_graphics::intersect_clip;


      bool intersect_clip(const ::rectangle_type < double > & rectangle) override
      {

         m_rectangleaClip.push_back(rectangle);

         return true;

      }


   };


   // A window that counts the children it hears were drawn.
   class after_draw_counting_window :
      public ::interaction_test::fake_window
   {
   public:


      std::vector < ::user::interaction * > m_userinteractionaDrawn;


      void on_after_draw(::user::interaction * pinteraction) override { m_userinteractionaDrawn.push_back(pinteraction); }


   };


   // An element that records the show-window messages it hears and the items handed to its
   // frame drawing.
   class transition_element :
      public test_element
   {
   public:


      std::vector < unsigned long long > m_wparamaShowWindow;
      std::vector < long long > m_iaFrameItemKind;


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &transition_element::on_message_show_window_recorded));

      }


      void on_message_show_window_recorded(::message::message * pmessage) { m_wparamaShowWindow.push_back(pmessage->m_wparam); }


      void draw_frame_item(::draw2d::graphics *, ::item * pitem, int) override { m_iaFrameItemKind.push_back((long long) pitem->m_eelement); }


   };


   // A style with a margin of its own.
   class margin_style :
      public ::user::style_base
   {
   public:


      ::rectangle_i32 get_margin_rectangle(::user::interaction *) override { return { 1, 2, 3, 4 }; }


   };


   // An element that counts its own drawing, its foreground and the layout messages that reach it.
   class drawn_element :
      public test_element
   {
   public:


      std::vector < std::string > * m_pstraDrawn = nullptr;
      int m_iLayoutMessage = 0;


      void _001DrawThis(::draw2d::graphics *) override { m_pstraDrawn->push_back(id_text()); }

      ::user::interaction * m_puserinteractionCurrentAtForeground = nullptr;


      void on_draw_foreground(::draw2d::graphics * pgraphics) override
      {

         m_pstraDrawn->push_back(id_text() + " foreground");

         m_puserinteractionCurrentAtForeground = pgraphics->m_puserinteractionDraw;

      }

      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_layout, ::message::dispatcher(this, &drawn_element::on_message_counted));

      }

      void on_message_counted(::message::message *) { m_iLayoutMessage++; }


   };


   ::pointer < redraw_counting_window > give_redraw_counting_window(::user::interaction * pinteraction)
   {

      auto pwindow = ::pointer < redraw_counting_window >::adopt(new redraw_counting_window());

      pwindow->m_pinteractionHost = pinteraction;

      pinteraction->m_pwindow = pwindow;

      return pwindow;

   }


   void show(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle)
   {

      pinteraction->m_eflag |= ::user::e_flag_created;

      for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_layout, ::user::e_layout_design })
      {

         auto & state = pinteraction->m_layout.state(elayout);

         state.m_edisplay = ::e_display_normal;

         state.m_point = rectangle.top_left();

         state.m_size = rectangle.size();

      }

   }




   // A shown child of a shown top.
   struct top_and_child
   {
      ::pointer < ::interaction_test::test_element > m_ptop;
      ::pointer < redraw_counting_window > m_pwindow;
      ::pointer < ::interaction_test::test_element > m_pchild;
   };


   top_and_child shown_child_of_shown_top()
   {

      auto ptop = new_element("top");

      auto pwindow = give_redraw_counting_window(ptop);

      show(ptop, { 0, 0, 200, 100 });

      auto pchild = new_element("child");

      pchild->set_parent(ptop);

      show(pchild, { 10, 20, 60, 50 });

      return { ptop, pwindow, pchild };

   }


   // The top shown and then hidden again: the child's requests queue.
   top_and_child shown_child_of_hidden_top()
   {

      auto tree = shown_child_of_shown_top();

      tree.m_ptop->m_layout.sketch().m_edisplay = ::e_display_hide;

      return tree;

   }


} // namespace


TEST(InteractionRedraw, TheWholeShownTopLevelIsHandedToItsWindowWhichWakesOnce)
{

   auto ptop = new_element("top");

   auto pwindow = give_redraw_counting_window(ptop);

   show(ptop, { 0, 0, 200, 100 });

   ptop->set_need_redraw({}, nullptr, {}, false);

   ASSERT_EQ(1u, pwindow->m_rectangleaaRedraw.size());
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { 0, 0, 200, 100 } }), pwindow->m_rectangleaaRedraw[0]);
   EXPECT_EQ(1, pwindow->m_iWake);
   EXPECT_TRUE(ptop->m_bRedrawNeeded);

   release_tree(ptop);

}


TEST(InteractionRedraw, ASizeTheSystemReportsUnaskedIsTakenAndTheWholeElementRedrawn)
{

   auto ptop = new_element("top");

   auto pwindow = give_redraw_counting_window(ptop);

   show(ptop, { 0, 0, 200, 100 });

   ptop->_on_configure_notify_unlocked({ 0, 0, 300, 150 });

   EXPECT_EQ((::size_i32 { 300, 150 }), ptop->m_layout.sketch().m_size);
   // The new and the old rectangle are handed to the window, then the whole design again by
   // the redraw posted after it.
   EXPECT_EQ((std::vector < std::vector < ::rectangle_i32 > > { { { 0, 0, 300, 150 }, { 0, 0, 200, 100 } }, { { 0, 0, 200, 100 } } }), pwindow->m_rectangleaaRedraw);

   release_tree(ptop);

}


TEST(InteractionRedraw, KeyboardMoveWithTheFrameBitGrowsEachSideByTheMarginAndFour)
{

   auto ptop = new_element("top");

   auto pwindow = give_redraw_counting_window(ptop);

   show(ptop, { 0, 0, 200, 100 });

   ptop->m_pstyle = ::pointer < margin_style >::adopt(new margin_style());

   ptop->m_iKeyboardMoveMode = 1;

   ptop->m_uFrameFlags = 2;

   ptop->set_need_redraw({}, nullptr, {}, false);

   ptop->m_uFrameFlags = 1;

   ptop->set_need_redraw({}, nullptr, {}, false);

   ASSERT_EQ(2u, pwindow->m_rectangleaaRedraw.size());
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { -5, -6, 207, 108 } }), pwindow->m_rectangleaaRedraw[0]);
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { 0, 0, 200, 100 } }), pwindow->m_rectangleaaRedraw[1]);

   release_tree(ptop);

}


TEST(InteractionRedraw, AChildOfAHiddenParentQueuesUntilItsFirstShownDisplayRequest)
{

   auto [ptop, pwindow, pchild] = shown_child_of_hidden_top();

   pchild->set_need_redraw({ { 1, 2, 3, 4 } }, nullptr, {}, false);

   EXPECT_EQ(1u, pchild->m_rectangleaNeedRedraw.size());
   EXPECT_TRUE(pwindow->m_rectangleaaRedraw.empty());
   EXPECT_EQ(0, pwindow->m_iWake);

   ptop->m_layout.sketch().m_edisplay = ::e_display_normal;

   pchild->m_layout.sketch().m_edisplay = ::e_display_hide;

   pchild->m_eflag |= ::user::e_flag_creation_finished;

   pchild->display(::e_display_normal);

   EXPECT_TRUE(pchild->m_rectangleaNeedRedraw.empty());
   ASSERT_FALSE(pwindow->m_rectangleaaRedraw.empty());
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { 11, 22, 13, 24 } }), pwindow->m_rectangleaaRedraw[0]);

   release_tree(ptop);

}


TEST(InteractionRedraw, ATargetAndAProcedureTogetherAreRefused)
{

   auto ptop = new_element("top");

   auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   EXPECT_EQ(-2, status_of([&]() { ptop->set_need_redraw({}, predraw, ::procedure_of([]() {}), false); }));

   release_tree(ptop);

}


TEST(InteractionRedraw, EachLayoutRequestPostsItsOwnMessage)
{

   auto ptop = new_element < drawn_element >("top");

   auto pwindow = give_window(ptop);

   ptop->install_message_routing(ptop);

   ptop->post_layout();

   ptop->post_layout();

   EXPECT_EQ(2, ptop->m_iLayoutMessage);

   release_tree(ptop);

}


TEST(InteractionRedraw, AnIconicTopLevelDrawsNothingAndADestroyedChildIsSkipped)
{

   ::draw2d_test::fixture fixture;

   auto pgraphics = fixture.m_pgraphics;

   pgraphics->m_uPassFlags = ::draw2d::e_pass_flag_draw;

   std::vector < std::string > straDrawn;

   auto ptop = new_element < drawn_element >("top");

   ptop->m_pstraDrawn = &straDrawn;

   auto pwindow = give_window(ptop);

   show(ptop, { 0, 0, 200, 100 });

   for (auto pszId : { "a", "b", "c" })
   {

      auto pchild = new_element < drawn_element >(pszId);

      pchild->m_pstraDrawn = &straDrawn;

      pchild->set_parent(ptop);

      show(pchild, { 0, 0, 10, 10 });

   }

   ptop->m_layout.design().m_edisplay = ::e_display_iconic;

   ptop->_000CallOnDraw(pgraphics);

   EXPECT_TRUE(straDrawn.empty());
   EXPECT_EQ(1, ptop->traced("_000CallOnDraw exit on is_iconic"));

   ptop->m_layout.design().m_edisplay = ::e_display_normal;

   auto childa = ptop->child_interactions();

   childa[1]->m_eflag &= ~::user::e_flag_created;

   ptop->_000CallOnDraw(pgraphics);

   EXPECT_EQ((std::vector < std::string > { "top", "a", "a foreground", "c", "c foreground", "top foreground" }), straDrawn);
   EXPECT_EQ(1, ptop->traced("trying to draw window being destroyed"));

   straDrawn.clear();

   ptop->m_bBackgroundSwitch = false;

   // The entry keeps the graphics' current element: only drawing an element's own content
   // makes it current.
   pgraphics->m_puserinteractionDraw = childa[1];

   ptop->_000CallOnDraw(pgraphics);

   EXPECT_EQ((std::vector < std::string > { "a", "a foreground", "c", "c foreground", "top foreground" }), straDrawn);
   EXPECT_EQ(ptop->m_puserinteractionCurrentAtForeground, childa[1].m_p);
   EXPECT_EQ(pgraphics->m_puserinteractionDraw, childa[1].m_p);

   pgraphics->m_puserinteractionDraw = nullptr;

   // A child standing as a top level with a window of its own is that window's to draw.
   straDrawn.clear();

   childa[2]->m_eflag |= ::user::e_flag_parent_link_only;

   auto pwindowOwn = give_window(childa[2]);

   ptop->_000CallOnDraw(pgraphics);

   EXPECT_EQ((std::vector < std::string > { "a", "a foreground", "top foreground" }), straDrawn);

   childa[2]->m_pwindow.release();

   childa[2]->m_eflag &= ~::user::e_flag_parent_link_only;

   release_tree(ptop);

}


TEST(InteractionRedraw, AnOpaqueBackgroundFillIsCountedOnTheHost)
{

   ::draw2d_test::fixture fixture;

   auto ptop = new_element("top");

   auto pwindow = give_window(ptop);

   show(ptop, { 0, 0, 200, 100 });

   auto pchild = new_element("child");

   pchild->set_parent(ptop);

   show(pchild, { 0, 0, 10, 10 });

   pchild->draw_background(fixture.m_pgraphics);

   pchild->draw_background(fixture.m_pgraphics);

   auto & propertyset = ptop->properties();

   auto pcounter = propertyset.find_property(::atom("draw_control_background_counter"));
   auto pcounterNonClient = propertyset.find_property(::atom("nc_draw_0_fill_counter"));

   ASSERT_NE(nullptr, pcounter);
   ASSERT_NE(nullptr, pcounterNonClient);
   EXPECT_EQ(2, pcounter->as_int64());
   EXPECT_EQ(0, pcounterNonClient->as_int64());
   EXPECT_EQ(nullptr, pchild->properties().find_property(::atom("draw_control_background_counter")));
   EXPECT_EQ(2, (int) std::count_if(fixture.m_pgraphics->m_calla.begin(), fixture.m_pgraphics->m_calla.end(), [](auto & c) { return c.m_strName == "fill_rectangle"; }));

   release_tree(ptop);

}


TEST(InteractionRedraw, AReplayIntoAStillHiddenParentQueuesEachRequestOnceAgain)
{

   auto [ptop, pwindow, pchild] = shown_child_of_hidden_top();

   pchild->set_need_redraw({ { 1, 2, 3, 4 } }, nullptr, {}, false);

   pchild->set_need_redraw({ { 5, 6, 7, 8 } }, nullptr, {}, false);

   pchild->m_layout.sketch().m_edisplay = ::e_display_hide;

   pchild->m_eflag |= ::user::e_flag_creation_finished;

   // The parent stays hidden: every replayed request queues again, once, behind the display's
   // own whole redraw, and the replay ends.
   pchild->display(::e_display_normal);

   ASSERT_EQ(3u, pchild->m_rectangleaNeedRedraw.size());
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { 1, 2, 3, 4 } }), pchild->m_rectangleaNeedRedraw[0].m_rectanglea);
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { 5, 6, 7, 8 } }), pchild->m_rectangleaNeedRedraw[1].m_rectanglea);
   EXPECT_TRUE(pwindow->m_rectangleaaRedraw.empty());

   release_tree(ptop);

}



TEST(InteractionRedraw, ARectangleMovedPastTheIntegerEndsStopsThereInsteadOfWrapping)
{

   auto [ptop, pwindow, pchild] = shown_child_of_shown_top();

   pchild->m_layout.lading().m_point = { -10, -20 };

   pchild->set_need_redraw({ { INT_MAX - 15, INT_MAX - 25, INT_MAX - 5, INT_MAX } }, nullptr, {}, false);

   ::user::redraw target;

   pchild->set_need_redraw({ { INT_MIN, INT_MIN + 5, INT_MIN + 15, INT_MIN + 30 } }, &target, {}, false);

   ASSERT_EQ(1u, pwindow->m_rectangleaaRedraw.size());
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX } }), pwindow->m_rectangleaaRedraw[0]);
   EXPECT_EQ((std::vector < ::rectangle_i32 > { { INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 10 } }), target.m_rectanglea);

   release_tree(ptop);

}


TEST(InteractionRedraw, AChildDrawsAtItsOriginClippedToWhatShowsOfItAndItsWindowHearsOfIt)
{

   ::draw2d_test::fixture fixture;

   auto pgraphics = ::pointer < element_clip_graphics >::adopt(new element_clip_graphics());

   pgraphics->initialize(fixture.m_psystem.get());

   auto ptop = new_element("top");

   auto pwindow = ::pointer < after_draw_counting_window >::adopt(new after_draw_counting_window());

   pwindow->m_pinteractionHost = ptop;

   ptop->m_pwindow = pwindow;

   show(ptop, { 0, 0, 200, 100 });

   auto pchild = new_element("child");

   pchild->set_parent(ptop);

   // Standing over the top's right edge: only its left half shows.
   show(pchild, { 150, 20, 250, 70 });

   pchild->set_origin(pgraphics);

   EXPECT_EQ(pgraphics->get_origin(), (::point_type < double > { 150.0, 20.0 }));

   pchild->clip_to_visible(pgraphics);

   EXPECT_EQ(pgraphics->m_rectangleaClip, (std::vector < ::rectangle_type < double > > { { 0.0, 0.0, 50.0, 50.0 } }));

   EXPECT_TRUE(pchild->m_bClipCacheValid);

   ptop->invalidate_clip();

   EXPECT_FALSE(pchild->m_bClipCacheValid) << "the parent's invalidation reaches its children";

   pchild->_001DrawThis(pgraphics);

   EXPECT_EQ(pwindow->m_userinteractionaDrawn, (std::vector < ::user::interaction * > { pchild.m_p }));

   // Only an element with a native window of its own cuts its drawing to the frame's redraw list.
   auto predraw = ::pointer < ::user::redraw >::adopt(new ::user::redraw());

   pgraphics->m_predraw = predraw;

   pgraphics->m_bRedrawRegion = true;

   pchild->clip_to_redraw_region_if_windowed(pgraphics);

   EXPECT_EQ(predraw->m_pgraphics, nullptr) << "a child is drawn inside its host's window";

   ptop->clip_to_redraw_region_if_windowed(pgraphics);

   EXPECT_EQ(predraw->m_pgraphics, pgraphics.m_p);

   pgraphics->m_predraw.release();

   release_tree(ptop);

}


TEST(InteractionRedraw, AShowTransitionSendsTheNewVisibilityOnlyWhenItChanged)
{

   auto pparent = new_element("parent");

   auto pchild = new_element < transition_element >("child");

   pchild->set_parent(pparent);

   pchild->install_message_routing(pchild);

   struct case_t { ::enum_display m_edisplayPrevious; ::enum_display m_edisplayDesign; std::vector < unsigned long long > m_wparama; };

   const case_t cases[] =
   {
      { ::e_display_hide, ::e_display_normal, { 1 } },
      { ::e_display_normal, ::e_display_hide, { 0 } },
      { ::e_display_normal, ::e_display_zoomed, {} },
      { ::e_display_hide, ::e_display_none, {} },
   };

   for (auto & c : cases)
   {

      pchild->m_wparamaShowWindow.clear();

      pchild->m_layout.state(::user::e_layout_previous_design).m_edisplay = c.m_edisplayPrevious;

      pchild->m_layout.design().m_edisplay = c.m_edisplayDesign;

      pchild->show_transition();

      EXPECT_EQ(pchild->m_wparamaShowWindow, c.m_wparama) << (int) c.m_edisplayPrevious << " to " << (int) c.m_edisplayDesign;
      EXPECT_EQ(pchild->m_layout.state(::user::e_layout_previous_design).m_edisplay, c.m_edisplayDesign) << "the design state becomes the previous one";

   }

   release_tree(pparent);

}


TEST(InteractionRedraw, OnlyTheFrameButtonKindsGoToTheFrameDrawing)
{

   ::draw2d_test::fixture fixture;

   auto pelement = new_element < transition_element >("element");

   const long long iaKind[] = { 0x4000002D, 0x4000002E, 0x40000037, 0x40000038, 0x4000003B, 0x4000003C, 0x4000003D, 0x4000003E, 0x40000015, 0x4000003F, 0x4000002F };

   for (auto iKind : iaKind)
   {

      auto pitem = ::pointer < ::item >::adopt(new ::item((::enum_element) iKind, 0));

      pelement->draw_item(fixture.m_pgraphics, pitem, 0);

   }

   EXPECT_EQ(pelement->m_iaFrameItemKind, (std::vector < long long > (std::begin(iaKind), std::begin(iaKind) + 8)));

   release_tree(pelement);

}


// Elements ask for redraws from any thread while the element's window is let go of: a request
// reaches the window whole or finds none.
TEST(InteractionRedraw, RedrawsAskedWhileTheWindowIsLetGoOfReachItWholeOrFindNone)
{

   auto ptop = new_element("top");

   auto pwindow = ::pointer < waking_window >::adopt(new waking_window());

   show(ptop, { 0, 0, 200, 100 });

   std::atomic < bool > bAsk{ true };

   std::atomic < bool > bStray{ false };

   std::thread thread([&ptop, &bAsk, &bStray, &pwindow]()
   {

      while (bAsk)
      {

         ptop->set_need_redraw({}, nullptr, {}, false);

         ptop->post_redraw();

         // The window asked for directly is the one held at that moment, or none.
         auto pwindowAsked = ptop->windowing_window();

         if (::is_set(pwindowAsked) && pwindowAsked != pwindow.m_p)
         {

            bStray = true;

         }

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      ptop->exchange_native_window(pwindow);

      ptop->exchange_native_window(nullptr);

   }

   bAsk = false;

   thread.join();

   ptop->exchange_native_window(pwindow);

   const int iWake = pwindow->m_iWake;

   ptop->set_need_redraw({}, nullptr, {}, false);

   EXPECT_EQ(iWake + 1, pwindow->m_iWake) << "the window held again is woken";

   EXPECT_FALSE(bStray);

   ptop->exchange_native_window(nullptr);

   release_tree(ptop);

}


// A redraw posted on one thread reads the display states that another thread's display
// requests change meanwhile: each read is of a whole state, and a shown element's last ask
// still wakes its window.
TEST(InteractionRedraw, RedrawsPostedWhileAnotherThreadChangesTheDisplayWakeTheWindowOfTheShownElement)
{

   auto ptop = new_element("top");

   auto pchild = new_element("child");

   auto pwindow = ::pointer < waking_window >::adopt(new waking_window());

   ptop->exchange_native_window(pwindow);

   pwindow->m_pinteractionHost = ptop;

   show(ptop, { 0, 0, 200, 100 });

   pchild->set_parent(ptop);

   show(pchild, { 10, 10, 50, 50 });

   std::atomic < bool > bPost{ true };

   std::thread thread([&pchild, &ptop, &bPost]()
   {

      while (bPost)
      {

         pchild->post_redraw();

         ptop->post_redraw();

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      auto pinteraction = i % 2 ? ptop.m_p : pchild.m_p;

      pinteraction->display(::e_display_hide);

      pinteraction->display(::e_display_normal);

   }

   bPost = false;

   thread.join();

   const int iWake = pwindow->m_iWake;

   pchild->post_redraw();

   EXPECT_EQ(iWake + 1, pwindow->m_iWake) << "the shown child's ask wakes the window";

   pwindow->m_pinteractionHost = nullptr;

   ptop->exchange_native_window(nullptr);

   release_tree(ptop);

}
