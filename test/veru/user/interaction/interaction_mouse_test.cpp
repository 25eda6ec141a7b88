#include "interaction_test_support.h"

#include "veru/appearance/appearance.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::release_tree;


namespace
{


   class mouse_appearance :
      public ::appearance::appearance
   {
   public:


      std::vector < std::string > m_straEvent;
      bool m_bTake = false;


      bool on_mouse_wheel(const ::point_type < int > & point, double dx, double dy) override
      {

         m_straEvent.push_back("wheel " + std::to_string(point.x) + "," + std::to_string(point.y) + " " + std::to_string(dx) + " " + std::to_string(dy));

         return m_bTake;

      }

      bool on_button_down(long long iButtonKind, const ::point_type < int > & point, long long, bool bFlag) override
      {

         m_straEvent.push_back("down " + std::to_string(iButtonKind) + " " + std::to_string(point.x) + "," + std::to_string(point.y) + (bFlag ? " flag" : ""));

         return m_bTake;

      }

      bool on_mouse_leave() override { m_straEvent.push_back("leave"); return m_bTake; }


   };


   enum enum_mouse_switch
   {

      e_mouse_none,
      e_mouse_clicks,

   };


   // The element's own mouse handlers, with one recording handler of its own for the parent
   // form and the plain form of a left press, and the window commands the close step asks for
   // recorded instead of run.
   class mouse_element :
      public ::factory_test::trace_recorder < ::user::interaction >
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;
      bool m_bStopParentForm = false;
      std::vector < std::string > m_straCommand;
      std::vector < int > m_iaCursor;


      std::string name() { return m_id.as_string().c_str(); }


      void install_message_routing(::channel * pchannel) override
      {

         ::user::interaction::install_message_routing(pchannel);

         pchannel->add_message_handler((::enum_message) 0x6201, ::message::dispatcher(this, &mouse_element::on_parent_press));

         pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &mouse_element::on_press));

      }


      void on_parent_press(::message::message * pmessage)
      {

         if (m_pstraLog)
         {

            m_pstraLog->push_back("parent form " + name());

         }

         pmessage->m_bHandled = m_bStopParentForm;

      }


      void on_press(::message::message *)
      {

         if (m_pstraLog)
         {

            m_pstraLog->push_back("press " + name());

         }

      }


      bool m_bTakesClose = false;


      bool on_message_close() override { m_straCommand.push_back("on_message_close"); return m_bTakesClose; }

      void hide_and_then_destroy() override { m_straCommand.push_back("hide_and_then_destroy"); }

      void display(::enum_display edisplay, ::user::activation_token *) override { m_straCommand.push_back("display " + std::to_string((int) edisplay)); }

      void destroy_window() override { m_straCommand.push_back("destroy_window"); }

      void set_cursor(::enum_cursor ecursor) override { m_iaCursor.push_back((int) ecursor); }

      int m_cWake = 0;

      void post_redraw(bool bAscendants) override { m_cWake++; ::user::interaction::post_redraw(bAscendants); }


   };


   ::pointer < mouse_element > new_mouse_element(const char * pszId, enum_mouse_switch eswitch = e_mouse_none)
   {

      auto pelement = ::pointer < mouse_element >::adopt(new mouse_element());

      pelement->m_id = ::atom(pszId);

      pelement->m_bClickMessages = eswitch == e_mouse_clicks;

      pelement->on_initialize(0, 0, 0);

      return pelement;

   }


   void show_at(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle)
   {

      auto & design = pinteraction->m_layout.design();

      design.m_point = { rectangle.left, rectangle.top };

      design.m_size = { rectangle.width(), rectangle.height() };

      design.m_edisplay = ::e_display_normal;

   }


   // A shown top element of 200 by 100 in a window of the given kind.
   template < typename WINDOW >
   ::pointer < WINDOW > window_of_new_element(::pointer < mouse_element > & pelement, const char * pszId)
   {

      pelement = new_mouse_element(pszId);

      show_at(pelement, { 0, 0, 200, 100 });

      auto pwindow = ::pointer < WINDOW >::adopt(new WINDOW());

      pwindow->m_pinteractionHost = pelement;

      pelement->m_pwindow = pwindow;

      return pwindow;

   }


   ::pointer < ::message::mouse > mouse_message(::user::interaction * pinteraction, ::enum_message emessage, int x, int y, unsigned long long wparam = 0)
   {

      long long lparam = ((long long) (unsigned short) y << 16) | (unsigned short) x;

      auto pmessage = pinteraction->message_from_os_message(emessage, wparam, lparam, 0);

      return ::pointer < ::message::mouse >(dynamic_cast < ::message::mouse * >(pmessage.m_p));

   }


   bool mouse_handled(::user::interaction * pinteraction, ::enum_message emessage, int x, int y, unsigned long long wparam = 0)
   {

      auto pmouse = mouse_message(pinteraction, emessage, x, y, wparam);

      pinteraction->message_handler(pmouse);

      return pmouse->m_bHandled;

   }


   struct mouse_tree
   {

      std::vector < std::string > m_straLog;
      ::pointer < mouse_element > m_ptop = new_mouse_element("top");
      ::pointer < mouse_element > m_pa = new_mouse_element("a");


      mouse_tree()
      {

         m_ptop->m_pstraLog = &m_straLog;

         m_pa->m_pstraLog = &m_straLog;

         show_at(m_ptop, { 0, 0, 200, 100 });

         m_pa->set_parent(m_ptop);

         show_at(m_pa, { 10, 10, 60, 60 });

      }


      ~mouse_tree()
      {

         release_tree(m_ptop);

      }


   };


} // namespace


TEST(InteractionMouse, TheParentFormGoesDownToTheElementUnderThePointerThenThePressRisesFromIt)
{

   mouse_tree tree;

   // The child leaves the press unhandled; the top's client area is a drag item of a top-level
   // element, whose hover step takes the press with its cursor.
   EXPECT_TRUE(mouse_handled(tree.m_ptop, ::e_message_left_button_down, 20, 20));

   EXPECT_EQ(tree.m_straLog, (std::vector < std::string >{ "parent form top", "parent form a", "press a", "press top" }));

   // Beside the child only the top sees it.
   tree.m_straLog.clear();

   EXPECT_TRUE(mouse_handled(tree.m_ptop, ::e_message_left_button_down, 150, 20));

   EXPECT_EQ(tree.m_straLog, (std::vector < std::string >{ "parent form top", "press top" }));

}


TEST(InteractionMouse, AnAncestorThatTakesTheParentFormKeepsThePressFromEveryChild)
{

   mouse_tree tree;

   tree.m_ptop->m_bStopParentForm = true;

   auto pmouse = mouse_message(tree.m_ptop, ::e_message_left_button_down, 20, 20);

   tree.m_ptop->message_handler(pmouse);

   EXPECT_TRUE(pmouse->m_bHandled);

   EXPECT_EQ(tree.m_straLog, (std::vector < std::string >{ "parent form top" }));

   // The id is its own again once the parent form is routed.
   EXPECT_EQ(pmouse->m_emessage, ::e_message_left_button_down);

}


TEST(InteractionMouse, DragToScrollFollowsThePointerHorizontallyWithinZeroAndTheMaximum)
{

   auto pelement = new_mouse_element("scrolled", e_mouse_clicks);

   auto pwindow = give_window(pelement);

   show_at(pelement, { 0, 0, 200, 100 });

   pelement->m_bEnableHorizontalBarDragScroll = true;

   pelement->m_bEnableVerticalBarDragScroll = true;

   pelement->m_sizeScrollMaximum = { 100, 100 };

   pelement->m_pointScroll = { 30, 7 };

   mouse_handled(pelement, ::e_message_left_button_down, 50, 50);

   EXPECT_TRUE(pelement->m_bBarDragScrollLeftButtonDown);

   EXPECT_TRUE(::interaction_test::holds_capture(pelement));

   struct case_t { int m_x; int m_y; int m_iScrollX; };

   const case_t cases[] =
   {
      { 60, 50, 20 },
      { 45, 80, 35 },
      { 200, 50, 0 },
      { -200, 10, 100 },
   };

   for (auto & c : cases)
   {

      EXPECT_TRUE(mouse_handled(pelement, ::e_message_mouse_move, c.m_x, c.m_y)) << c.m_x;

      EXPECT_EQ(pelement->m_pointScroll, (::point_i32{ c.m_iScrollX, 7 })) << c.m_x;

   }

   EXPECT_TRUE(pelement->m_bHorizontalBarDragScrolling);

   EXPECT_FALSE(pelement->m_bVerticalBarDragScrolling);

   mouse_handled(pelement, ::e_message_left_button_up, 0, 0);

   EXPECT_FALSE(pelement->m_bBarDragScrollLeftButtonDown);

   EXPECT_FALSE(::interaction_test::holds_capture(pelement));

   // Only the hover step takes the move now: the top-level element's client area shows its cursor.
   EXPECT_TRUE(mouse_handled(pelement, ::e_message_mouse_move, 10, 10));

   EXPECT_EQ(pelement->m_pointScroll, (::point_i32{ 100, 7 }));

   // At the far end of the largest content the step past it stays at the end, not back at 0.
   pelement->m_sizeScrollMaximum = { INT_MAX, 100 };

   pelement->m_pointScroll = { INT_MAX, 7 };

   mouse_handled(pelement, ::e_message_left_button_down, 0, 50);

   for (auto & c : { case_t{ -10, 50, INT_MAX }, case_t{ 10, 50, INT_MAX - 10 } })
   {

      mouse_handled(pelement, ::e_message_mouse_move, c.m_x, c.m_y);

      EXPECT_EQ(pelement->m_pointScroll, (::point_i32{ c.m_iScrollX, 7 })) << c.m_x;

   }

   mouse_handled(pelement, ::e_message_left_button_up, 0, 0);

   ::interaction_test::forget_mouse(pwindow);

}


TEST(InteractionMouse, VerticalDragToScrollNeedsRoomAndAPressWithoutRoomArmsNothing)
{

   auto pelement = new_mouse_element("vertical", e_mouse_clicks);

   auto pwindow = give_window(pelement);

   show_at(pelement, { 0, 0, 200, 100 });

   pelement->m_bEnableVerticalBarDragScroll = true;

   mouse_handled(pelement, ::e_message_left_button_down, 50, 50);

   EXPECT_FALSE(pelement->m_bBarDragScrollLeftButtonDown);

   pelement->m_sizeScrollMaximum = { 0, 40 };

   mouse_handled(pelement, ::e_message_left_button_down, 50, 50);

   EXPECT_TRUE(mouse_handled(pelement, ::e_message_mouse_move, 0, 30));

   EXPECT_EQ(pelement->m_pointScroll, (::point_i32{ 0, 20 }));

   mouse_handled(pelement, ::e_message_left_button_up, 0, 0);

   ::interaction_test::forget_mouse(pwindow);

}


TEST(InteractionMouse, TheCloseMessageHidesThenDestroysWithACloseItemAndDestroysAtOnceWithout)
{

   struct case_t { long long m_eelement; bool m_bTakesClose; std::vector < std::string > m_straExpected; };

   const case_t cases[] =
   {
      { 0, false, { "on_message_close", "display 0", "destroy_window" } },
      { 0x4000002d, false, { "on_message_close", "hide_and_then_destroy" } },
      { 0x4000002e, false, { "on_message_close", "hide_and_then_destroy" } },
      { 0x40000023, false, { "on_message_close", "hide_and_then_destroy" } },
      { 0x4000003b, false, { "on_message_close", "display 0", "destroy_window" } },
      // An element that answers the close itself keeps its window.
      { 0x4000002d, true, { "on_message_close" } },
      { 0, true, { "on_message_close" } },
   };

   for (auto & c : cases)
   {

      auto pelement = new_mouse_element("closing");

      pelement->m_bTakesClose = c.m_bTakesClose;

      if (c.m_eelement)
      {

         pelement->find_or_create_item((::enum_element) c.m_eelement);

      }

      EXPECT_EQ(pelement->route_through_channel(::e_message_close, 0, 0), 0);

      EXPECT_EQ(pelement->m_straCommand, c.m_straExpected) << std::hex << c.m_eelement;

      pelement->finalize();

   }

}


TEST(InteractionMouse, TheButtonStateOfADisabledHoveredElementIsSixAndFocusAddsItsBit)
{

   mouse_tree tree;

   EXPECT_EQ(tree.m_pa->transparent_button(), 0u);

   tree.m_pa->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client, 0));

   tree.m_pa->m_eflag &= ~::user::e_flag_enabled;

   EXPECT_EQ(tree.m_pa->transparent_button(), 6u);

   // A disabled parent disables the tree below it.
   tree.m_pa->m_eflag |= ::user::e_flag_enabled;

   tree.m_ptop->m_eflag &= ~::user::e_flag_enabled;

   EXPECT_EQ(tree.m_pa->transparent_button(), 6u);

   tree.m_ptop->m_eflag |= ::user::e_flag_enabled;

   tree.m_pa->m_pitemHover.release();

   auto pwindow = give_window(tree.m_ptop);

   tree.m_pa->set_keyboard_focus();

   EXPECT_EQ(tree.m_pa->transparent_button(), 0x20u);

   pwindow->m_puserinteractionLButtonDown = tree.m_pa;

   EXPECT_EQ(tree.m_pa->transparent_button(), 0x22u);

   pwindow->m_puserinteractionLButtonDown.release();

   pwindow->m_puserinteractionKeyboardFocus.release();

}


TEST(InteractionMouse, TheWheelAndTheRightPressGoToTheAppearanceInClientCoordinates)
{

   mouse_tree tree;

   auto pappearance = ::pointer < mouse_appearance >::adopt(new mouse_appearance());

   tree.m_pa->m_pappearance = pappearance;

   // Two notches down at host (30, 40): the child's client point is (20, 30).
   EXPECT_FALSE(mouse_handled(tree.m_ptop, ::e_message_mouse_wheel, 30, 40, (unsigned long long) (unsigned short) -240 << 16));

   EXPECT_FALSE(mouse_handled(tree.m_ptop, ::e_message_right_button_down, 30, 40));

   pappearance->m_bTake = true;

   EXPECT_TRUE(mouse_handled(tree.m_ptop, ::e_message_mouse_wheel, 30, 40, (unsigned long long) 120 << 16));

   EXPECT_EQ(pappearance->m_straEvent, (std::vector < std::string >{ "wheel 20,30 0.000000 -2.000000", "down " + std::to_string(::appearance::e_button_kind_right) + " 20,30 flag", "wheel 20,30 0.000000 1.000000" }));

   // A disabled element leaves the wheel to its parent.
   pappearance->m_straEvent.clear();

   tree.m_pa->m_eflag &= ~::user::e_flag_enabled;

   EXPECT_FALSE(mouse_handled(tree.m_ptop, ::e_message_mouse_wheel, 30, 40, (unsigned long long) 120 << 16));

   EXPECT_TRUE(pappearance->m_straEvent.empty());

   tree.m_pa->m_pappearance.release();

}


TEST(InteractionMouse, InKeyboardMoveModeEveryMoveShowsTheTransferCursorAndIsTaken)
{

   ::interaction_test::cursor_scope cursors;

   auto pelement = new_mouse_element("moving", e_mouse_clicks);

   show_at(pelement, { 0, 0, 200, 100 });

   // Outside the mode the hover step shows the client area's arrow.
   auto pmouse = mouse_message(pelement, ::e_message_mouse_move, 5, 5);

   pelement->message_handler(pmouse);

   EXPECT_TRUE(pmouse->m_bHandled);

   EXPECT_EQ(::interaction_test::cursor_kind(pmouse), (int) ::e_cursor_arrow);

   pelement->m_iKeyboardMoveMode = 2;

   pmouse = mouse_message(pelement, ::e_message_mouse_move, 5, 5);

   pelement->message_handler(pmouse);

   EXPECT_TRUE(pmouse->m_bHandled);

   EXPECT_EQ(::interaction_test::cursor_kind(pmouse), (int) ::e_cursor_transfer);

   // The cursor travels with the message: the element itself is not told.
   EXPECT_TRUE(pelement->m_iaCursor.empty());

}


TEST(InteractionMouse, LeavingClearsTheHoverItemAndTellsTheAppearance)
{

   auto pelement = new_mouse_element("left", e_mouse_clicks);

   auto pappearance = ::pointer < mouse_appearance >::adopt(new mouse_appearance());

   pelement->m_pappearance = pappearance;

   pelement->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client, 0));

   EXPECT_EQ(pelement->get_drawing_state(), 0) << "hovered, but an element has no link text";

   pelement->route_through_channel(::e_message_mouse_leave, 0, 0);

   EXPECT_FALSE(pelement->m_pitemHover);

   EXPECT_EQ(pappearance->m_straEvent, (std::vector < std::string >{ "leave" }));

   EXPECT_EQ(pelement->m_cWake, 1) << "the hover item's area is redrawn";

   pelement->route_through_channel(::e_message_mouse_leave, 0, 0);

   EXPECT_EQ(pelement->m_cWake, 1) << "nothing was hovered";

   pelement->m_pappearance.release();

}


namespace
{


   // A window whose back-end hands the input to the appearance itself.
   class input_window :
      public ::interaction_test::fake_window
   {
   public:


      bool hands_input_to_appearance() override { return true; }


   };


} // namespace


TEST(InteractionMouse, AWindowThatHandsInputToTheAppearanceItselfKeepsTheHandlersFromDoingItAgain)
{

   ::pointer < mouse_element > pelement;

   auto pwindow = window_of_new_element < input_window >(pelement, "hosted");

   auto pappearance = ::pointer < mouse_appearance >::adopt(new mouse_appearance());

   pappearance->m_bTake = true;

   pelement->m_pappearance = pappearance;

   EXPECT_FALSE(mouse_handled(pelement, ::e_message_mouse_wheel, 30, 40, (unsigned long long) 120 << 16));

   EXPECT_FALSE(mouse_handled(pelement, ::e_message_right_button_down, 30, 40));

   EXPECT_TRUE(pappearance->m_straEvent.empty());

   // Without such a window the handlers give it the input.
   pelement->m_pwindow.release();

   EXPECT_TRUE(mouse_handled(pelement, ::e_message_right_button_down, 30, 40));

   EXPECT_EQ(pappearance->m_straEvent.size(), 1u);

   pelement->m_pappearance.release();

   pwindow->m_pinteractionHost = nullptr;

   pelement->finalize();

}


namespace
{


   class top_band_window :
      public ::interaction_test::fake_window
   {
   public:


      std::vector < int > m_iaTopBandY;


      void on_top_band_right_click(::message::mouse * pmouse) override { m_iaTopBandY.push_back(pmouse->m_pointClient.y); }


   };


   class context_menu_element :
      public mouse_element
   {
   public:


      std::vector < std::string > m_straContextMenu;
      bool m_bTakeRightPress = false;


      void install_message_routing(::channel * pchannel) override
      {

         mouse_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_context_menu, ::message::dispatcher(this, &context_menu_element::on_context_menu));

         pchannel->add_message_handler(::e_message_right_button_down, ::message::dispatcher(this, &context_menu_element::on_right_press));

      }


      void on_context_menu(::message::message * pmessage)
      {

         m_straContextMenu.push_back(std::to_string((long long) pmessage->m_lparam));

      }


      // Newer than the element's own handler: asks it first, then may take the press.
      void on_right_press(::message::message * pmessage)
      {

         pmessage->m_bHandled = m_bTakeRightPress;

      }


   };


} // namespace


TEST(InteractionMouse, ARightReleaseInTheTopBandGoesToTheWindowOnlyUpToY48)
{

   ::pointer < mouse_element > pelement;

   auto pwindow = window_of_new_element < top_band_window >(pelement, "banded");

   for (int y : { 0, 48, 49, 90 })
   {

      mouse_handled(pelement, ::e_message_right_button_up, 10, y);

   }

   EXPECT_EQ(pwindow->m_iaTopBandY, (std::vector < int >{ 0, 48 }));

   // Without the frame bit no band.
   pelement->m_uFrameFlags &= ~1u;

   mouse_handled(pelement, ::e_message_right_button_up, 10, 5);

   EXPECT_EQ(pwindow->m_iaTopBandY.size(), 2u);

   pwindow->m_pinteractionHost = nullptr;

   pelement->finalize();

}


TEST(InteractionMouse, ARightPressNobodyTakesBecomesAContextMenuMessageAtItsPoint)
{

   auto pelement = ::pointer < context_menu_element >::adopt(new context_menu_element());

   pelement->m_id = ::atom("menu");

   pelement->on_initialize(0, 0, 0);

   show_at(pelement, { 0, 0, 200, 100 });

   mouse_handled(pelement, ::e_message_right_button_down, 5, 7);

   EXPECT_EQ(pelement->m_straContextMenu, (std::vector < std::string >{ std::to_string((7 << 16) | 5) }));

   pelement->m_bTakeRightPress = true;

   mouse_handled(pelement, ::e_message_right_button_down, 5, 7);

   EXPECT_EQ(pelement->m_straContextMenu.size(), 1u);

}
