#include "interaction_test_support.h"

#include "veru/user/control/button_state_source.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_tool.h"

#include <gtest/gtest.h>

#include <string>


using ::interaction_test::give_window;
using ::interaction_test::holds_capture;
using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   std::string release_trace(::user::interaction * pinteraction)
   {

      return std::string("3 interaction::defer_release_mouse_capture type : ") + pinteraction->type_name() + ", atom : " + pinteraction->m_id.as_string().c_str();

   }


} // namespace


TEST(InteractionMouseCapture, AnElementWithoutAWindowThrowsAPlainExceptionAndReleasesNothing)
{

   auto pelement = new_element("loose");

   bool bThrown = false;

   try
   {

      pelement->set_mouse_capture();

   }
   catch (const ::exception & exception)
   {

      bThrown = true;

      EXPECT_TRUE(exception.m_strMessage.is_empty());

   }

   EXPECT_TRUE(bThrown);

   EXPECT_FALSE(pelement->has_mouse_capture());

   EXPECT_FALSE(pelement->defer_release_mouse_capture());

   EXPECT_EQ(pelement->count_of(release_trace(pelement)), 1);

}


TEST(InteractionMouseCapture, TheWindowAndTheWindowingRecordTheHolderUntilItReleases)
{

   ::interaction_test::screen_scope screen;

   auto pelement = new_element("holder");

   auto pelementOther = new_element("other");

   auto pwindow = give_window(pelement);

   pelementOther->m_pwindow = pwindow;

   EXPECT_FALSE(pelement->has_mouse_capture());

   pelement->set_mouse_capture();

   EXPECT_EQ(pwindow->m_puserinteractionMouseCapture.m_p, pelement.m_p);

   EXPECT_EQ(screen.m_pwindowing->get_mouse_capture(nullptr), pwindow.m_p);

   EXPECT_TRUE(pelement->has_mouse_capture());

   // The same window holds the capture, for another element.
   EXPECT_FALSE(pelementOther->has_mouse_capture());

   EXPECT_TRUE(pelement->defer_release_mouse_capture());

   EXPECT_EQ(pelement->count_of(release_trace(pelement)), 1);

   EXPECT_FALSE(pwindow->m_puserinteractionMouseCapture);

   EXPECT_EQ(screen.m_pwindowing->get_mouse_capture(nullptr), nullptr);

   EXPECT_FALSE(pelement->has_mouse_capture());

   pelementOther->m_pwindow.release();

}


TEST(InteractionMouseCapture, TheLeaveListIsAskedThroughTheHostsWindowAndAnswersNoWithoutOne)
{

   auto phost = new_element("host");

   auto pchild = new_element("child");

   pchild->set_parent(phost);

   EXPECT_FALSE(pchild->is_tracking_mouse_leave(pchild)) << "a host without a window";

   auto pwindow = give_window(phost);

   EXPECT_FALSE(pchild->is_tracking_mouse_leave(pchild));

   pchild->track_mouse_leave();

   EXPECT_TRUE(pchild->is_tracking_mouse_leave(pchild));

   EXPECT_FALSE(phost->is_tracking_mouse_leave(pchild)) << "the host asks for itself: no";

   pwindow->m_interactionaMouseLeave.clear();

   ::interaction_test::release_tree(phost);

}


TEST(InteractionMouseCapture, WithoutAWindowingServiceNoElementHoldsTheCapture)
{

   auto pelement = new_element("unserved");

   auto pwindow = give_window(pelement);

   pelement->set_mouse_capture();

   EXPECT_TRUE(holds_capture(pelement));

   EXPECT_FALSE(pelement->has_mouse_capture());

   EXPECT_TRUE(pelement->defer_release_mouse_capture());

   EXPECT_FALSE(holds_capture(pelement));

}


namespace
{


   // A top-level element of 300 by 200 with its resize grip in the bottom-right corner.
   ::pointer < ::factory_test::trace_recorder < ::user::interaction > > new_gripped_element(bool bClickMessages = false)
   {

      auto pelement = ::pointer < ::factory_test::trace_recorder < ::user::interaction > >::adopt(new ::factory_test::trace_recorder < ::user::interaction >());

      // The move handler is bound at initialisation.
      pelement->m_bMouseMoveMessages = true;

      pelement->m_bClickMessages = bClickMessages;

      pelement->on_initialize(0, 0, 0);

      auto & design = pelement->m_layout.design();

      design.m_size = { 300, 200 };

      design.m_edisplay = ::e_display_normal;

      auto pitemResize = pelement->find_or_create_item(::e_element_resize);

      pelement->add_drag(pitemResize, 1);

      pelement->update_resize_item_rectangle();

      // A plain item, behind the children, that no drag knows.
      auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_item, 1));

      pelement->tool()->add_item(pitem);

      auto puseritem = pelement->get_item_base(pitem)->m_puseritem;

      puseritem->m_rectangle = { 100.0, 50.0, 150.0, 100.0 };

      puseritem->m_iKind = 2;

      return pelement;

   }


   ::pointer < ::message::mouse > moved_to(::user::interaction * pinteraction, int x, int y)
   {

      long long lparam = ((long long) y << 16) | x;

      auto pmessage = pinteraction->message_from_os_message(::e_message_mouse_move, 0, lparam, 0);

      ::pointer < ::message::mouse > pmouse(dynamic_cast < ::message::mouse * >(pmessage.m_p));

      pinteraction->message_handler(pmouse);

      return pmouse;

   }


} // namespace


TEST(InteractionMouseCursor, TheCursorOfAKindComesFromTheWindowingAndIsNullWithoutOne)
{

   auto pelement = new_element("asking");

   EXPECT_FALSE(pelement->get_cursor_of_kind(::e_cursor_transfer));

   {

      // A windowing that cannot make cursor objects has no such cursor.
      ::interaction_test::screen_scope screen;

      EXPECT_FALSE(pelement->get_cursor_of_kind(::e_cursor_transfer));

   }

   ::interaction_test::cursor_scope cursors;

   auto pcursor = pelement->get_cursor_of_kind(::e_cursor_transfer);

   ASSERT_TRUE(pcursor);

   EXPECT_EQ(pcursor->m_ecursor, ::e_cursor_transfer);

   EXPECT_EQ(pelement->get_cursor_of_kind(::e_cursor_transfer).m_p, pcursor.m_p);

}


TEST(InteractionMouseCursor, AMoveCarriesTheGripsCursorTheElementsOwnOrTheArrow)
{

   ::interaction_test::cursor_scope cursors;

   auto pelement = new_gripped_element();

   struct case_t { int m_x; int m_y; bool m_bClientItem; bool m_bOwnCursor; int m_iCursor; };

   // The client area of a top-level element is a drag item that shows the arrow; another item
   // shows it when the message has no cursor yet; without any item under the pointer the
   // message keeps the element's own cursor.
   const case_t cases[] =
   {
      { 295, 195, true, false, (int) ::e_cursor_size_bottom_right },
      { 295, 195, true, true, (int) ::e_cursor_size_bottom_right },
      { 20, 20, true, false, (int) ::e_cursor_arrow },
      { 20, 20, true, true, (int) ::e_cursor_arrow },
      { 120, 70, true, false, (int) ::e_cursor_arrow },
      { 120, 70, true, true, (int) ::e_cursor_hand },
      { 20, 20, false, false, -1 },
      { 20, 20, false, true, (int) ::e_cursor_hand },
   };

   for (auto & c : cases)
   {

      pelement->m_bClientItem = c.m_bClientItem;

      pelement->set_element_cursor(c.m_bOwnCursor ? pelement->get_cursor_of_kind(::e_cursor_hand).m_p : nullptr);

      auto pmouse = moved_to(pelement, c.m_x, c.m_y);

      EXPECT_EQ(::interaction_test::cursor_kind(pmouse), c.m_iCursor) << c.m_x << (c.m_bClientItem ? " client" : "") << (c.m_bOwnCursor ? " own" : "");

   }

   // Every mouse message starts with the element's own cursor, not only a move.
   long long lparamRelease = (20 << 16) | 20;

   auto pmessageRelease = pelement->message_from_os_message(::e_message_right_button_up, 0, lparamRelease, 0);

   pelement->message_handler(pmessageRelease);

   EXPECT_EQ(::interaction_test::cursor_kind(dynamic_cast < ::message::mouse * >(pmessageRelease.m_p)), (int) ::e_cursor_hand);

   pelement->m_pcursor.release();

   pelement->m_pitemHover.release();

}


namespace
{


   // A parent that says its descendants are hover targets.
   class hover_target_parent :
      public test_element
   {
   public:


      bool is_descendant_hover_target() override { return true; }


   };


   // A windowing whose query asks the elements not to keep their release time.
   class querying_windowing :
      public ::windowing::windowing
   {
   public:


      bool windowing_query() override { return true; }


   };


   void show_pointed(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle)
   {

      auto & design = pinteraction->m_layout.design();

      design.m_point = { rectangle.left, rectangle.top };

      design.m_size = { rectangle.width(), rectangle.height() };

      design.m_edisplay = ::e_display_normal;

   }


} // namespace


TEST(InteractionMousePointer, TheWindowKeepsTheLastPointerInHostClientAndScreenCoordinates)
{

   auto pelementLoose = new_element("loose");

   EXPECT_EQ(pelementLoose->get_pointer_position(), (::point_i32{ 0, 0 }));

   EXPECT_EQ(pelementLoose->get_absolute_pointer_position(), (::point_i32{ 0, 0 }));

   auto ptop = new_gripped_element();

   auto pwindow = give_window(ptop);

   pwindow->m_pointClientOrigin = { 100, 200 };

   auto pchild = new_element("child");

   pchild->set_parent(ptop);

   show_pointed(pchild, { 10, 5, 60, 45 });

   EXPECT_EQ(ptop->get_absolute_pointer_position(), (::point_i32{ 100, 200 }));

   moved_to(ptop, 30, 40);

   struct case_t { ::user::interaction * m_pinteraction; ::point_i32 m_pointHost; ::point_i32 m_pointClient; ::point_i32 m_pointScreen; };

   const case_t cases[] =
   {
      { ptop, { 30, 40 }, { 30, 40 }, { 130, 240 } },
      { pchild, { 30, 40 }, { 20, 35 }, { 130, 240 } },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(c.m_pinteraction->get_pointer_position(), c.m_pointHost) << c.m_pinteraction->m_id.as_string().c_str();

      EXPECT_EQ(c.m_pinteraction->get_client_pointer_position(), c.m_pointClient) << c.m_pinteraction->m_id.as_string().c_str();

      EXPECT_EQ(c.m_pinteraction->get_absolute_pointer_position(), c.m_pointScreen) << c.m_pinteraction->m_id.as_string().c_str();

   }

   ::interaction_test::forget_mouse(pwindow);

   ptop->m_pitemHover.release();

   ::interaction_test::release_tree(ptop);

}


TEST(InteractionMousePointer, TheHoverAtThePointerFindsWhatLiesWhereThePointerLastWas)
{

   auto pelement = new_gripped_element();

   auto pwindow = give_window(pelement);

   pwindow->m_pointMouseLast = { 295, 195 };

   auto pitem = pelement->update_hover_at_pointer(3);

   ASSERT_TRUE(pitem);

   EXPECT_EQ(pitem->m_eelement, ::e_element_resize);

   EXPECT_EQ(pelement->m_pitemHover.m_p, pitem.m_p);

   pwindow->m_pointMouseLast = { 120, 70 };

   EXPECT_EQ(pelement->update_hover_at_pointer(3)->m_eelement, ::e_element_item);

   ::interaction_test::forget_mouse(pwindow);

   pelement->m_pitemHover.release();

}


TEST(InteractionMousePointer, ADescendantIsAHoverTargetOnlyWhereAnAncestorSaysSo)
{

   auto pparent = new_element < hover_target_parent >("parent");

   auto pchild = new_element("child");

   auto pgrandchild = new_element("grandchild");

   EXPECT_FALSE(pchild->is_descendant_hover_target());

   pgrandchild->set_parent(pchild);

   EXPECT_FALSE(pgrandchild->is_descendant_hover_target());

   pchild->set_parent(pparent);

   EXPECT_TRUE(pchild->is_descendant_hover_target());

   EXPECT_TRUE(pgrandchild->is_descendant_hover_target());

   ::interaction_test::release_tree(pparent);

}


TEST(InteractionMousePointer, ALeftReleaseIsTimedUnlessTheWindowingAsksOtherwise)
{

   auto pelement = new_gripped_element(true);

   auto pwindow = give_window(pelement);

   auto release = [&]()
   {

      long long lparam = (20 << 16) | 20;

      pelement->message_handler(pelement->message_from_os_message(::e_message_left_button_up, 0, lparam, 0));

   };

   const auto timeBefore = ::veru::time::now();

   release();

   EXPECT_GE(pwindow->m_timeLastLeftButtonUp, timeBefore);

   {

      ::interaction_test::screen_scope screen;

      auto pwindowing = ::pointer < querying_windowing >::adopt(new querying_windowing());

      screen.m_psystem->m_pwindowing = pwindowing;

      pwindow->m_timeLastLeftButtonUp = {};

      release();

      EXPECT_EQ(pwindow->m_timeLastLeftButtonUp, ::veru::time{});

      pwindowing->finalize();

   }

   ::interaction_test::forget_mouse(pwindow);

   pelement->m_pitemHover.release();

}


namespace
{


   // A button state that another thing holds.
   class held_button_state :
      public ::user::button_state_source
   {
   public:


      bool m_bPressed = false;
      bool m_bHover = false;


      bool is_button_pressed() override { return m_bPressed; }

      bool is_button_hover() override { return m_bHover; }


   };


} // namespace


TEST(InteractionMouseButtonState, AStateSourceGivesThePressAndHoverBitsBesideTheElementsOwn)
{

   auto pelement = new_element("button");

   auto pwindow = give_window(pelement);

   auto pstate = ::pointer < held_button_state >::adopt(new held_button_state());

   pelement->m_callbackTransparentButton = pstate;

   struct case_t { bool m_bEnabled; bool m_bFocused; bool m_bHover; bool m_bPressed; unsigned int m_uState; };

   const case_t cases[] =
   {
      { true, false, false, false, 0 },
      { true, false, true, false, ::user::e_button_state_hover },
      { true, false, false, true, ::user::e_button_state_pressed },
      { true, false, true, true, ::user::e_button_state_hover | ::user::e_button_state_pressed },
      { false, false, true, false, ::user::e_button_state_disabled | ::user::e_button_state_hover },
      { true, true, false, false, ::user::e_button_state_focused },
   };

   for (auto & c : cases)
   {

      pelement->m_eflag = c.m_bEnabled ? (pelement->m_eflag | ::user::e_flag_enabled) : (pelement->m_eflag & ~::user::e_flag_enabled);

      pwindow->m_puserinteractionKeyboardFocus = c.m_bFocused ? pelement.m_p : nullptr;

      pstate->m_bHover = c.m_bHover;

      pstate->m_bPressed = c.m_bPressed;

      EXPECT_EQ(pelement->transparent_button(), c.m_uState) << c.m_bEnabled << c.m_bFocused << c.m_bHover << c.m_bPressed;

   }

   // The element's own hover does not count while the source speaks for the button.
   pwindow->m_puserinteractionKeyboardFocus.release();

   pelement->m_eflag |= ::user::e_flag_enabled;

   pstate->m_bHover = false;

   pelement->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client, 0));

   EXPECT_EQ(pelement->transparent_button(), 0u);

   pelement->m_callbackTransparentButton.release();

   EXPECT_EQ(pelement->transparent_button(), (unsigned int) ::user::e_button_state_hover);

   pelement->m_pitemHover.release();

}


TEST(InteractionMousePointer, TheDrawingHitTestTakesAPointOfTheParentsCoordinates)
{

   auto ptop = new_gripped_element();

   auto pchild = new_gripped_element();

   pchild->set_parent(ptop);

   show_pointed(pchild, { 40, 30, 340, 230 });

   struct case_t { ::point_i32 m_point; long long m_eelement; };

   // The child's plain item lies at (100, 50)-(150, 100) of its client area, its grip in the
   // bottom-right corner; the front pass sees only the grip.
   const case_t cases[] =
   {
      { { 335, 225 }, (long long) ::e_element_resize },
      { { 295, 195 }, (long long) ::e_element_none },
      { { 165, 105 }, (long long) ::e_element_none },
   };

   for (auto & c : cases)
   {

      auto pitem = pchild->drawable_hit_test(c.m_point, 1);

      EXPECT_EQ(pitem ? (long long) pitem->m_eelement : -1, c.m_eelement) << c.m_point.x << ", " << c.m_point.y;

   }

   // The back pass finds the plain item.
   EXPECT_EQ(pchild->drawable_hit_test({ 165, 105 }, 2)->m_eelement, ::e_element_item);

   ::interaction_test::release_tree(ptop);

}
