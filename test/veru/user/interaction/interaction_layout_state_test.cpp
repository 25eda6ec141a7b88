#include "interaction_test_support.h"
#include "../../draw2d/recording_graphics.h"

#include "veru/handler/topic.h"
#include "veru/user/interaction/appearance_hooks.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/windowing/placement_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::screen_scope;
using ::interaction_test::test_element;


namespace
{


   // Keeps the topics an element publishes.
   class appearance_listener :
      public ::particle
   {
   public:


      std::vector < long long > m_iaTopic;
      // Integer topics are of kind 0.
      std::vector < int > m_iaKind;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_iaTopic.push_back(ptopic->m_atom.m_iId);

         m_iaKind.push_back(ptopic->m_atom.m_etype);

      }


   };


   // An element that cannot be smaller than nothing.
   class sized_element :
      public test_element
   {
   public:


      ::size_i32 get_minimum_size() override { return { 0, 0 }; }


   };


   // Counts its own top-down layouts and the display changes it lays out.
   class top_down_element :
      public test_element
   {
   public:


      int m_iTopDown = 0;
      int m_iLayoutDisplay = 0;


      void on_perform_top_down_layout(::draw2d::graphics *) override { m_iTopDown++; }

      void layout_display() override { m_iLayoutDisplay++; }


   };



} // namespace


TEST(InteractionLayoutState, TheCurrentSizeIsRefusedAndANegativeSizeIsRaisedToTheMinimum)
{

   auto pelement = new_element < sized_element >("sized");

   pelement->m_layout.sketch().m_size = { 200, 100 };

   EXPECT_FALSE(pelement->set_size({ 200, 100 }, ::user::e_layout_sketch, nullptr));
   EXPECT_EQ(1, pelement->traced("!interaction::!set_size({200, 100})"));

   EXPECT_TRUE(pelement->set_size({ -5, -7 }, ::user::e_layout_sketch, nullptr));
   EXPECT_EQ((::size_i32 { 0, 0 }), pelement->m_layout.sketch().m_size);

   EXPECT_FALSE(pelement->set_size({ -1, -1 }, ::user::e_layout_sketch, nullptr));

   release_tree(pelement);

}


TEST(InteractionLayoutState, PlaceCenteredUsesTheMainMonitorsThirds)
{

   screen_scope screen;

   auto pelement = new_element("top");

   pelement->place_centered(400, 300);

   auto & stateSketch = pelement->m_layout.sketch();

   EXPECT_EQ((::point_i32 { 760, 260 }), stateSketch.m_point);
   EXPECT_EQ((::size_i32 { 400, 300 }), stateSketch.m_size);
   EXPECT_EQ(4, stateSketch.m_zorder.m_iKind);
   EXPECT_EQ(0, stateSketch.m_zorder.m_iZ);
   EXPECT_EQ(0, stateSketch.m_activation.m_iKind) << "no activation asked";
   EXPECT_EQ(::e_display_normal, stateSketch.m_edisplay);

   release_tree(pelement);

}


TEST(InteractionLayoutState, ApplyingTheZOrderNumbersTheChildrenInSteps)
{

   auto pparent = new_element("parent");

   std::vector < ::pointer < test_element > > childa;

   const int iaKind[] = { 6, 2, 7 };

   for (int i = 0; i < 3; i++)
   {

      childa.push_back(new_element(std::to_string(i).c_str()));

      childa.back()->set_parent(pparent);

      childa.back()->m_layout.sketch().m_zorder = { iaKind[i], 0 };

   }

   pparent->apply_zorder();

   std::vector < std::string > straOrder;

   std::vector < long long > iaZ;

   for (auto & pchild : pparent->child_interactions())
   {

      straOrder.push_back(pchild->m_id.as_string().c_str());

      iaZ.push_back(pchild->m_layout.sketch().m_zorder.m_iZ);

      const auto iKind = pchild->m_layout.sketch().m_zorder.m_iKind;

      EXPECT_TRUE(iKind == 2 || iKind == 6) << iKind;

   }

   EXPECT_EQ((std::vector < std::string > { "1", "0", "2" }), straOrder);
   EXPECT_EQ((std::vector < long long > { 1024, 2048, 3072 }), iaZ);

   release_tree(pparent);

}


TEST(InteractionLayoutState, ThePassesWritesIntoLayoutReachSketchAndLadingAndAFramesSketchRequestsAreLogged)
{

   ::draw2d_test::fixture fixture;

   auto pelement = new_element("top");

   auto pwindow = give_window(pelement);

   EXPECT_TRUE(pelement->set_position({ 5, 6 }, ::user::e_layout_layout, fixture.m_pgraphics));

   EXPECT_TRUE(pelement->set_size({ 70, 80 }, ::user::e_layout_layout, fixture.m_pgraphics));

   EXPECT_TRUE(pelement->set_width(90, ::user::e_layout_layout, fixture.m_pgraphics));

   EXPECT_FALSE(pelement->set_width(90, ::user::e_layout_layout, fixture.m_pgraphics)) << "the width it has";

   for (auto elayout : { ::user::e_layout_layout, ::user::e_layout_sketch, ::user::e_layout_lading })
   {

      EXPECT_EQ((::point_i32 { 5, 6 }), pelement->m_layout.state(elayout).m_point) << (int) elayout;
      EXPECT_EQ((::size_i32 { 90, 80 }), pelement->m_layout.state(elayout).m_size) << (int) elayout;

   }

   // A frame's own requests are logged, so that the window's echo of them moves nothing.
   pelement->m_eflag |= ::user::e_flag_parent_link_only;

   pelement->set_size({ 300, 200 }, ::user::e_layout_sketch, nullptr);

   EXPECT_TRUE(pwindow->placement_log()->has_recent_size({ 300, 200 }));

   pelement->set_position({ 40, 50 }, ::user::e_layout_sketch, nullptr);

   EXPECT_TRUE(pwindow->placement_log()->has_recent_point({ 40, 50 }));

   release_tree(pelement);

}


TEST(InteractionLayoutState, EachEdgeAndPlacementRequestLandsInSketchAndTheGeometryItHasIsRefused)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   for (auto pelement : { pparent.m_p, pchild.m_p })
   {

      auto & sketch = pelement->m_layout.sketch();

      sketch.m_point = { 10, 20 };

      sketch.m_size = { 100, 50 };

      EXPECT_TRUE(pelement->set_height(60, ::user::e_layout_sketch, nullptr));
      EXPECT_FALSE(pelement->set_height(60, ::user::e_layout_sketch, nullptr));
      EXPECT_TRUE(pelement->set_left(0, ::user::e_layout_sketch, nullptr));
      EXPECT_EQ((::rectangle_i32 { 0, 20, 110, 80 }), sketch.rectangle());
      EXPECT_FALSE(pelement->set_left(0, ::user::e_layout_sketch, nullptr));
      EXPECT_TRUE(pelement->set_right(200, ::user::e_layout_sketch, nullptr));
      EXPECT_EQ((::rectangle_i32 { 90, 20, 200, 80 }), sketch.rectangle());
      EXPECT_FALSE(pelement->set_right(200, ::user::e_layout_sketch, nullptr));
      EXPECT_TRUE(pelement->set_top(5, ::user::e_layout_sketch, nullptr));
      EXPECT_EQ((::rectangle_i32 { 90, 5, 200, 65 }), sketch.rectangle());
      EXPECT_FALSE(pelement->set_top(5, ::user::e_layout_sketch, nullptr));

      pelement->place(1, 2, 30, 40, ::user::e_layout_sketch, nullptr);
      EXPECT_EQ((::rectangle_i32 { 1, 2, 31, 42 }), sketch.rectangle());

      // A size reaching past the int range stops at its end.
      pelement->place(INT_MAX - 10, 10, 100, INT_MAX, ::user::e_layout_sketch, nullptr);
      EXPECT_EQ((::rectangle_i32 { INT_MAX - 10, 10, INT_MAX, INT_MAX }), sketch.rectangle());

      pelement->place(10, INT_MIN, INT_MAX, INT_MAX, ::user::e_layout_sketch, nullptr);
      EXPECT_EQ((::rectangle_i32 { 10, INT_MIN, INT_MAX, -1 }), sketch.rectangle());

      pelement->place_in_sketch({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });
      EXPECT_EQ((::rectangle_i32 { INT_MIN, INT_MIN, -1, -1 }), sketch.rectangle()) << "the widest rectangle keeps the widest size";

      pelement->place_in_sketch({ 3, 4, 50, 60 });
      EXPECT_EQ((::rectangle_i32 { 3, 4, 50, 60 }), sketch.rectangle());

      sketch.m_edisplay = ::e_display_none;

      pelement->place_and_display_normal({ 7, 8, 70, 80 }, ::user::e_layout_sketch, nullptr);
      EXPECT_EQ((::rectangle_i32 { 7, 8, 70, 80 }), sketch.rectangle());
      EXPECT_EQ(::e_display_normal, sketch.m_edisplay);

   }

   EXPECT_EQ(1, pparent->traced("::user::interaction::set_right")) << "told of a top-level element only";
   EXPECT_EQ(0, pchild->traced("::user::interaction::set_right"));

   release_tree(pparent);

}


TEST(InteractionLayoutState, AChildThatFillsOrTakesItsParentGetsItsSizeAndPlaceInTheTopDownPass)
{

   ::draw2d_test::fixture fixture;

   struct case_t { bool m_bFill; ::rectangle_i32 m_rectangleExpected; };

   const case_t cases[] =
   {
      { true, { 0, 0, 300, 200 } },
      { false, { 10, 20, 310, 220 } },
   };

   for (auto & c : cases)
   {

      auto pparent = new_element("parent");

      auto pchild = new_element("child");

      pchild->set_parent(pparent);

      for (auto elayout : { ::user::e_layout_layout, ::user::e_layout_lading })
      {

         pparent->m_layout.state(elayout).m_point = { 10, 20 };

         pparent->m_layout.state(elayout).m_size = { 300, 200 };

         pchild->m_layout.state(elayout).m_point = { 5, 5 };

         pchild->m_layout.state(elayout).m_size = { 20, 20 };

      }

      (c.m_bFill ? pchild->m_optionalFillParent : pchild->m_optionalTakeParentRectangle).set(true);

      pchild->on_perform_top_down_layout(fixture.m_pgraphics);

      for (auto elayout : { ::user::e_layout_layout, ::user::e_layout_sketch, ::user::e_layout_lading })
      {

         EXPECT_EQ(c.m_rectangleExpected, pchild->m_layout.state(elayout).rectangle()) << c.m_bFill << " " << (int) elayout;

      }

      release_tree(pparent);

   }

}


TEST(InteractionLayoutState, TheLayoutQueriesAnswerTheElementsOwnMarksAndThePlainElementAsksNoMore)
{

   auto pelement = new_element("top");

   for (bool b : { true, false })
   {

      pelement->m_optionalNeedLayout.set(b);

      pelement->m_bAfterChildren = b;

      EXPECT_EQ(b, pelement->is_layout_needed());
      EXPECT_EQ(b, pelement->is_after_children_needed());

   }

   EXPECT_FALSE(pelement->on_after_children_layout(nullptr));
   EXPECT_FALSE(pelement->style_fills_children());
   EXPECT_FALSE(pelement->keeps_companion());

   // The z-order is dirty once a child asks to be moved in it, and stays so.
   auto pchild = new_element("child");

   pchild->set_parent(pelement);

   pchild->m_layout.sketch().m_zorder.m_iKind = 2;

   pelement->m_bZorderDirty = false;

   EXPECT_FALSE(pelement->is_zorder_dirty());

   pchild->m_layout.sketch().m_zorder.m_iKind = 4;

   EXPECT_TRUE(pelement->is_zorder_dirty());

   pchild->m_layout.sketch().m_zorder.m_iKind = 2;

   EXPECT_TRUE(pelement->is_zorder_dirty());

   release_tree(pelement);

}


TEST(InteractionLayoutState, AConfigureReportEchoingTheWindowsOwnRequestMovesNothing)
{

   auto pelement = new_element("top");

   auto pwindow = give_window(pelement);

   for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_previous_design })
   {

      pelement->m_layout.state(elayout).m_point = { 50, 60 };

      pelement->m_layout.state(elayout).m_size = { 300, 200 };

   }

   pwindow->placement_log()->add({ 10, 20, 310, 220 });

   pelement->_on_configure_notify_unlocked({ 10, 20, 310, 220 });

   EXPECT_EQ((::point_i32 { 50, 60 }), pelement->m_layout.design().m_point);

   // A corner nobody asked for is the user's move: every state but the previous design takes it.
   pelement->_on_configure_notify_unlocked({ 70, 80, 370, 280 });

   EXPECT_EQ((::point_i32 { 70, 80 }), pelement->m_layout.design().m_point);
   EXPECT_EQ((::point_i32 { 70, 80 }), pelement->m_layout.sketch().m_point);
   EXPECT_EQ((::point_i32 { 50, 60 }), pelement->m_layout.state(::user::e_layout_previous_design).m_point);

   // While a size request waits the reported size is not taken.
   pelement->m_layout.sketch().m_size = { 640, 480 };

   pelement->_on_configure_notify_unlocked({ 70, 80, 470, 380 });

   EXPECT_EQ((::size_i32 { 640, 480 }), pelement->m_layout.sketch().m_size);
   EXPECT_EQ((::size_i32 { 300, 200 }), pelement->m_layout.design().m_size);
   EXPECT_EQ((::size_i32 { 300, 200 }), pelement->m_layout.state(::user::e_layout_previous_design).m_size);

   // A report spanning the whole int range is taken as the widest size there is, not wrapped.
   pelement->m_layout.sketch().m_size = pelement->m_layout.design().m_size;

   pelement->_on_configure_notify_unlocked({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });

   EXPECT_EQ((::size_i32 { INT_MAX, INT_MAX }), pelement->m_layout.sketch().m_size);

   release_tree(pelement);

}


TEST(InteractionLayoutState, TogglingAppearanceBitZeroPublishesSetAndClear)
{

   auto pelement = new_element("top");

   auto plistener = ::pointer < appearance_listener >::adopt(new appearance_listener());

   pelement->add_listener(plistener);

   pelement->toggle_appearance(1, ::user::e_layout_sketch);

   pelement->toggle_appearance(1, ::user::e_layout_sketch);

   pelement->toggle_appearance(3, ::user::e_layout_sketch);

   EXPECT_EQ((std::vector < long long > { 0x4000002D, 0x4000002E }), plistener->m_iaTopic);
   EXPECT_EQ(3u, pelement->m_layout.sketch().m_uAppearance);

   pelement->m_particleaListener.clear();

   release_tree(pelement);

}


namespace
{


   // Its class name names the home page, which the display step traces.
   class page_home_element :
      public ::interaction_test::test_element
   {
   };


} // namespace


TEST(InteractionLayoutState, AChildAskedToZoomBecomesNormal)
{

   auto pparent = new_element("parent");

   auto pchild = new_element("child");

   pchild->set_parent(pparent);

   pchild->m_layout.lading().m_edisplay = ::e_display_zoomed;

   pchild->layout_display();

   EXPECT_EQ(::e_display_normal, pchild->m_layout.sketch().m_edisplay);
   EXPECT_EQ(1, pchild->traced("zooming child window?"));
   EXPECT_EQ(0, pchild->traced("page_home"));

   auto phome = new_element < page_home_element >("home");

   phome->set_parent(pparent);

   phome->layout_display();

   EXPECT_EQ(2, phome->traced("page_home")) << "on entry, and again for a display of none";

   // A child asked for full screen only comes to the top of its siblings.
   phome->m_layout.lading().m_edisplay = ::e_display_full_screen;

   phome->layout_display();

   EXPECT_EQ(3, phome->m_layout.sketch().m_zorder.m_iKind);
   EXPECT_EQ(1, phome->m_layout.sketch().m_zorder.m_iZ);
   EXPECT_EQ(1, phome->traced("full screen child window?"));

   // So does a child asked to become an icon.
   phome->m_layout.sketch().m_zorder = { 2, 0 };

   phome->m_layout.lading().m_edisplay = ::e_display_iconic;

   phome->layout_display();

   EXPECT_EQ(3, phome->m_layout.sketch().m_zorder.m_iKind);
   EXPECT_EQ(1, phome->m_layout.sketch().m_zorder.m_iZ);
   EXPECT_EQ(1, phome->traced("iconify child window?"));

   release_tree(pparent);

}


TEST(InteractionLayoutState, EquivalentDisplays)
{

   const struct { unsigned int m_uA; unsigned int m_uB; bool m_bEquivalent; } casea[] =
   {
      { 0, 0x80000001, true },
      { 0x80000000, 0, true },
      { 500, 1, true },
      { 0x100000, 1, true },
      { 1029, 1024, true },
      { 2, 1, false },
      { 0x30000, 0x10000, false },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(c.m_bEquivalent, ::is_equivalent_display((::enum_display) c.m_uA, (::enum_display) c.m_uB)) << std::hex << c.m_uA << " " << c.m_uB;

   }

}


// A state's transient requests go: the z-order falls back to its lasting kind, the activation to none.
TEST(InteractionLayoutState, ResettingTheTransientRequestsKeepsOnlyTheLastingZOrder)
{

   struct case_t { int iZOrder; int iZOrderAfter; };

   const case_t cases[] = { { 7, 6 }, { 6, 6 }, { 3, 2 }, { 0, 2 } };

   for (const auto & c : cases)
   {

      ::user::layout_state state;

      state.m_zorder.m_iKind = c.iZOrder;

      state.m_activation.m_iKind = 5;

      state.reset_transient();

      EXPECT_EQ(state.m_zorder.m_iKind, c.iZOrderAfter) << c.iZOrder;

      EXPECT_EQ(state.m_activation.m_iKind, 0) << c.iZOrder;

   }

   // The element's own forms work on the state they name.
   auto pelement = new_element("top");

   auto & stateSketch = pelement->m_layout.sketch();

   stateSketch.m_zorder.m_iKind = 3;

   pelement->reset_transient(::user::e_layout_sketch);

   EXPECT_EQ(stateSketch.m_zorder.m_iKind, 2);

   pelement->mark_changed(::user::e_layout_sketch);

   EXPECT_TRUE(stateSketch.is_changed());

   EXPECT_FALSE(pelement->m_layout.design().is_changed());

   release_tree(pelement);

}


TEST(InteractionLayoutState, TheTopLayoutCallLaysAWaitingElementOutTopDownOnce)
{

   ::draw2d_test::fixture fixture;

   auto pelement = new_element < top_down_element >("top");

   pelement->m_eflag |= ::user::e_flag_creation_finished;

   pelement->m_optionalNeedLayout.set(true);

   pelement->_000TopCallOnLayout(fixture.m_pgraphics);

   EXPECT_EQ(pelement->m_iTopDown, 1);
   EXPECT_FALSE(pelement->m_optionalNeedLayout.is_true());

   pelement->_000TopCallOnLayout(fixture.m_pgraphics);

   EXPECT_EQ(pelement->m_iTopDown, 1) << "nothing waits any more";

   release_tree(pelement);

}


// A display already in place is laid out again only when the activation asks for it (bits 3
// and 5 of its kind).
TEST(InteractionLayoutState, AnUnchangedDisplayIsLaidOutAgainOnlyForTheActivationsThatAskIt)
{

   struct case_t { int iKind; bool bApplied; };

   const case_t cases[] = { { 0, false }, { 1 << 3, true }, { 1 << 4, false }, { 1 << 5, true }, { 1 << 6, false } };

   for (const auto & c : cases)
   {

      auto pelement = new_element < top_down_element >("top");

      pelement->m_layout.layout().m_edisplay = ::e_display_normal;

      pelement->m_layout.lading().m_edisplay = ::e_display_normal;

      pelement->m_layout.lading().m_activation.m_iKind = c.iKind;

      EXPECT_EQ(pelement->apply_display_change(), c.bApplied) << c.iKind;

      EXPECT_EQ(pelement->m_iLayoutDisplay, c.bApplied ? 1 : 0) << c.iKind;

      release_tree(pelement);

   }

}


namespace
{


   // Refuses to enter any appearance it is asked about.
   class refusing_element :
      public test_element
   {
   public:


      bool _001CanEnterIconic() override { return false; }
      bool _001CanEnterNormal() override { return false; }
      bool _001CanEnterZoomed() override { return false; }
      bool _001CanEnterFullScreen() override { return false; }


   };


   // Records the appearance hooks it hears; answers the appearance the test says it leaves.
   class hearing_element :
      public test_element,
      public ::user::appearance_hooks
   {
   public:


      std::vector < std::string > m_straHook;
      ::enum_display m_edisplayPreviousAppearance = ::e_display_none;


      ::enum_display get_previous_appearance() override { return m_edisplayPreviousAppearance; }

      void _001OnAfterEnterIconic() override { m_straHook.push_back("enter iconic"); }
      void _001OnAfterEnterNormal() override { m_straHook.push_back("enter normal"); }
      void _001OnAfterEnterZoomed() override { m_straHook.push_back("enter zoomed"); }
      void _001OnAfterEnterFullScreen() override { m_straHook.push_back("enter full screen"); }
      void _001OnAfterExitIconic() override { m_straHook.push_back("exit iconic"); }
      void _001OnAfterExitNormal() override { m_straHook.push_back("exit normal"); }
      void _001OnAfterExitZoomed() override { m_straHook.push_back("exit zoomed"); }
      void _001OnAfterExitFullScreen() override { m_straHook.push_back("exit full screen"); }


   };


} // namespace


// Entering a state calls its hook and publishes its topic, by the laid-out display; a lading
// display of none or "current" keeps the appearance, and states without a hook hear nothing.
// Whether the element may enter is the answer of the state's own query, where it has a hook.
TEST(InteractionLayoutState, EnteringAnAppearanceCallsItsHookAndPublishesItsTopic)
{

   struct case_t { ::enum_display edisplayLading; ::enum_display edisplayLayout; const char * pszHook; long long iTopic; };

   const case_t cases[] =
   {
      { ::e_display_normal, ::e_display_iconic, "enter iconic", 0x4000002F },
      { ::e_display_iconic, ::e_display_normal, "enter normal", 0x40000030 },
      { ::e_display_iconic, ::e_display_compact, "enter normal", 0x40000030 },
      { ::e_display_iconic, ::e_display_broad, "enter normal", 0x40000030 },
      { ::e_display_normal, ::e_display_zoomed, "enter zoomed", 0x40000031 },
      { ::e_display_normal, ::e_display_full_screen, "enter full screen", 0x40000032 },
      { ::e_display_none, ::e_display_zoomed, nullptr, 0 },
      { ::e_display_current, ::e_display_zoomed, nullptr, 0 },
      { ::e_display_normal, ::e_display_hide, nullptr, 0 },
      { ::e_display_normal, ::e_display_notify_icon, nullptr, 0 },
   };

   for (auto & c : cases)
   {

      auto pelement = new_element < hearing_element >("top");

      auto plistener = ::pointer < appearance_listener >::adopt(new appearance_listener());

      pelement->add_listener(plistener);

      pelement->m_layout.lading().m_edisplay = c.edisplayLading;

      pelement->m_layout.layout().m_edisplay = c.edisplayLayout;

      pelement->on_after_enter_appearance();

      EXPECT_EQ(pelement->m_straHook, c.pszHook ? std::vector < std::string > { c.pszHook } : std::vector < std::string > {}) << (int) c.edisplayLading << " " << (int) c.edisplayLayout;

      EXPECT_EQ(plistener->m_iaTopic, c.iTopic ? std::vector < long long > { c.iTopic } : std::vector < long long > {}) << (int) c.edisplayLading << " " << (int) c.edisplayLayout;

      EXPECT_EQ(plistener->m_iaKind, c.iTopic ? std::vector < int > { 0 } : std::vector < int > {});

      EXPECT_TRUE(pelement->_001CanEnterAppearance()) << (int) c.edisplayLading << " " << (int) c.edisplayLayout;

      auto prefusing = new_element < refusing_element >("refusing");

      prefusing->m_layout.lading().m_edisplay = c.edisplayLading;

      prefusing->m_layout.layout().m_edisplay = c.edisplayLayout;

      EXPECT_EQ(prefusing->_001CanEnterAppearance(), c.pszHook == nullptr) << (int) c.edisplayLading << " " << (int) c.edisplayLayout;

      release_tree(prefusing);

      pelement->m_particleaListener.clear();

      release_tree(pelement);

   }

   // An element without the hooks still publishes the topic.
   auto pelement = new_element("plain");

   auto plistener = ::pointer < appearance_listener >::adopt(new appearance_listener());

   pelement->add_listener(plistener);

   pelement->m_layout.lading().m_edisplay = ::e_display_normal;

   pelement->m_layout.layout().m_edisplay = ::e_display_zoomed;

   pelement->on_after_enter_appearance();

   EXPECT_EQ(plistener->m_iaTopic, (std::vector < long long > { 0x40000031 }));

   pelement->m_particleaListener.clear();

   release_tree(pelement);

}


// Leaving the appearance the element answers calls its hook and publishes its topic; leaving
// normal keeps the whole previous design in last normal, leaving zoomed or full screen only its
// display. A lading display of none or "current", or equal to the appearance, leaves nothing.
TEST(InteractionLayoutState, LeavingAnAppearanceCallsItsHookPublishesItsTopicAndKeepsTheLastNormal)
{

   enum enum_kept { e_kept_nothing, e_kept_state, e_kept_display };

   struct case_t { ::enum_display edisplayPrevious; ::enum_display edisplayLading; const char * pszHook; long long iTopic; enum_kept ekept; int iZoomedTraces; };

   const case_t cases[] =
   {
      { ::e_display_iconic, ::e_display_normal, "exit iconic", 0x40000033, e_kept_nothing, 0 },
      { ::e_display_normal, ::e_display_zoomed, "exit normal", 0x40000034, e_kept_state, 0 },
      { ::e_display_compact, ::e_display_zoomed, "exit normal", 0x40000034, e_kept_state, 0 },
      { ::e_display_zoomed, ::e_display_normal, "exit zoomed", 0x40000035, e_kept_display, 1 },
      { ::e_display_full_screen, ::e_display_normal, "exit full screen", 0x40000036, e_kept_display, 0 },
      { ::e_display_zoomed, ::e_display_zoomed, nullptr, 0, e_kept_nothing, 0 },
      { ::e_display_normal, ::e_display_none, nullptr, 0, e_kept_nothing, 0 },
      { ::e_display_normal, ::e_display_current, nullptr, 0, e_kept_nothing, 0 },
      { ::e_display_none, ::e_display_normal, nullptr, 0, e_kept_nothing, 0 },
   };

   for (auto & c : cases)
   {

      auto pelement = new_element < hearing_element >("top");

      auto plistener = ::pointer < appearance_listener >::adopt(new appearance_listener());

      pelement->add_listener(plistener);

      pelement->m_edisplayPreviousAppearance = c.edisplayPrevious;

      pelement->m_layout.lading().m_edisplay = c.edisplayLading;

      auto & statePrevious = pelement->m_layout.state(::user::e_layout_previous_design);

      statePrevious.m_point = { 30, 40 };

      statePrevious.m_size = { 300, 200 };

      statePrevious.m_edisplay = ::e_display_broad;

      auto & stateLastNormal = pelement->m_layout.state(::user::e_layout_last_normal);

      stateLastNormal.m_point = { 1, 2 };

      stateLastNormal.m_size = { 3, 4 };

      stateLastNormal.m_edisplay = ::e_display_iconic;

      pelement->_001OnAfterExitAppearance();

      const auto strCase = std::to_string((int) c.edisplayPrevious) + " " + std::to_string((int) c.edisplayLading);

      EXPECT_EQ(pelement->m_straHook, c.pszHook ? std::vector < std::string > { c.pszHook } : std::vector < std::string > {}) << strCase;

      EXPECT_EQ(plistener->m_iaTopic, c.iTopic ? std::vector < long long > { c.iTopic } : std::vector < long long > {}) << strCase;

      EXPECT_EQ(stateLastNormal.m_edisplay, c.ekept == e_kept_nothing ? ::e_display_iconic : ::e_display_broad) << strCase;

      EXPECT_EQ(stateLastNormal.m_point, (c.ekept == e_kept_state ? ::point_i32 { 30, 40 } : ::point_i32 { 1, 2 })) << strCase;

      EXPECT_EQ(stateLastNormal.m_size, (c.ekept == e_kept_state ? ::size_i32 { 300, 200 } : ::size_i32 { 3, 4 })) << strCase;

      EXPECT_EQ(pelement->traced("_001OnAfterExitAppearance previously : e_display_zoomed"), c.edisplayPrevious == ::e_display_zoomed ? 1 : 0) << strCase;

      EXPECT_EQ(pelement->traced("_001OnAfterExitAppearance (exiting Zoomed)"), c.iZoomedTraces) << strCase;

      pelement->m_particleaListener.clear();

      release_tree(pelement);

   }

}
