#include "plain_edit_test_support.h"

#include "veru/message/mouse.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


using ::plain_edit_test::new_edit;
using ::plain_edit_test::timed_edit;


namespace
{


   using mouse_selection = std::pair < long long, long long >;


   // Mouse messages through the control's routing, with the keys the case holds.
   class mouse_edit :
      public timed_edit
   {
   public:


      ::pointer < ::plain_edit_test::held_keys > m_pkeys = ::pointer < ::plain_edit_test::held_keys >::adopt(new ::plain_edit_test::held_keys());
      int m_iTextSelectCursors = 0;
      int m_iNeedRedraws = 0;
      std::vector < long long > m_iaTimerSecond;
      bool m_bEditEnabled = true;


      ::user::key_state * get_key_state() override { return m_pkeys; }

      bool is_edit_enabled() override { return m_bEditEnabled; }


      void set_cursor(::enum_cursor ecursor) override
      {

         if (ecursor == ::e_cursor_text_select)
         {

            m_iTextSelectCursors++;

         }

      }


      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag) override
      {

         m_iNeedRedraws++;

         timed_edit::set_need_redraw(rectanglea, ptarget, procedure, bFlag);

      }


      // The whole seconds of each period: the recorded line keeps its milliseconds only.
      bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & function, bool bPeriodic) override
      {

         m_iaTimerSecond.push_back(timePeriod.m_iSecond);

         return timed_edit::set_timer(uTimer, timePeriod, function, bPeriodic);

      }


      ::pointer < ::message::mouse > mouse(::enum_message emessage, int x, int y)
      {

         auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

         pmouse->m_emessage = emessage;

         pmouse->m_pointClient = { x, y };

         message_handler(pmouse);

         run_frame();

         return pmouse;

      }


      ::pointer < ::message::mouse > click(int x, int y, bool bShift = false)
      {

         m_pkeys->m_uHeld = bShift ? (unsigned long long) ::user::e_key_shift : 0;

         auto pmouse = mouse(::e_message_left_button_down, x, y);

         mouse(::e_message_left_button_up, x, y);

         m_pkeys->m_uHeld = 0;

         return pmouse;

      }


      void drag_to(int x, int y)
      {

         m_pkeys->m_uHeld = (unsigned long long) ::user::e_key_left_button;

         mouse(::e_message_mouse_move, x, y);

         m_pkeys->m_uHeld = 0;

      }


   };


   // Twenty lines of three bytes each.
   std::string twenty_lines()
   {

      std::string strText;

      for (int i = 0; i < 20; i++)
      {

         strText += "l" + std::to_string(i % 10) + "\n";

      }

      return strText;

   }


   // Scrolled by six lines and laid out again there.
   void scroll_to_line_six(mouse_edit * pedit)
   {

      pedit->set_scroll_offset(0.0, 18.0 * 6, ::user::e_layout_design);

      pedit->set_text(pedit->get_text(), {});

      pedit->run_frame();

   }


   // A control with the window that gives it the focus.
   struct mouse_fixture
   {

      ::pointer < mouse_edit > m_pedit;
      ::pointer < ::interaction_test::fake_window > m_pwindow;


      mouse_fixture(const char * pszText, bool bMultiLine)
      {

         m_pedit = new_edit < mouse_edit >(pszText, bMultiLine);

         m_pwindow = ::interaction_test::give_window(m_pedit);

         m_pedit->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

      }


      ~mouse_fixture()
      {

         m_pwindow->m_puserinteractionKeyboardFocus.release();

         m_pedit->m_pwindow.release();

         m_pwindow->m_pinteractionHost = nullptr;

         ::plain_edit_test::release_edit(m_pedit);

      }


   };


} // namespace


// Every byte is 10 pixels wide and every line 18 high: a character's first three quarters
// put the caret before it, its last quarter after it.
TEST(PlainEditMouse, AClickPutsTheCaretBeforeOrAfterTheCharacterUnderIt)
{

   mouse_fixture fixture("abc\r\nd\tef\n\xE2\x82\xAC" "x", true);

   auto pedit = fixture.m_pedit;

   ASSERT_EQ(pedit->starts(), (std::vector < long long > { 0, 5, 10 }));

   struct case_t { int x; int y; long long iCaret; const char * pszWhy; };

   const case_t cases[] =
   {
      { 0, 5, 0, "the left edge" },
      { 7, 5, 0, "three quarters of a" },
      { 8, 5, 1, "the last quarter of a" },
      { 10, 5, 1, "the boundary of a and b is a's end" },
      { 27, 5, 2, "three quarters of c" },
      { 29, 5, 3, "the last quarter of c" },
      { 150, 5, 3, "right of the line: before CR LF" },
      { -20, 5, 0, "left of the client" },
      { 15, 20, 6, "the tab's line: past three quarters of d" },
      { 22, 40, 10, "three quarters of the euro sign's 30 pixels" },
      { 23, 40, 13, "its last quarter: after its three bytes" },
      { 150, 40, 14, "the last line has no terminator" },
      { 150, 95, 14, "below the lines in the client: the last line" },
      { 5, 150, 10, "below the client: the last line" },
      { 5, -10, 0, "above the client: the first line" },
   };

   for (const auto & c : cases)
   {

      pedit->click(c.x, c.y);

      EXPECT_EQ(pedit->selection(), mouse_selection(c.iCaret, c.iCaret)) << c.pszWhy;
      EXPECT_TRUE(pedit->has_keyboard_focus()) << "the click gives the focus: " << c.pszWhy;

   }

   pedit->stamp_ago(5000);

   const auto timeBefore = pedit->m_timeStamp;

   pedit->mouse(::e_message_left_button_up, 5, 5);

   EXPECT_GT(pedit->m_timeStamp, timeBefore) << "the release restarts the blink phase";

}


TEST(PlainEditMouse, AboveAndBelowTheViewTheNeighbouringLinesAreTaken)
{

   mouse_fixture fixture(twenty_lines().c_str(), true);

   auto pedit = fixture.m_pedit;

   scroll_to_line_six(pedit);

   ASSERT_EQ(pedit->m_iLineStart, 6) << "the laid-out window after the scroll";

   ASSERT_GT(pedit->m_iLineEnd, pedit->m_iLineStart);

   pedit->click(5, -3);

   EXPECT_EQ(pedit->selection(), mouse_selection(15, 15)) << "the line before the first visible one, line 5";

   pedit->click(5, 101);

   const long long iAfter = pedit->m_iLineEnd * 3;

   EXPECT_EQ(pedit->selection(), mouse_selection(iAfter, iAfter)) << "the first line after the visible ones";

}


TEST(PlainEditMouse, ShiftWithAClickKeepsTheBeginAndMovesTheEnd)
{

   mouse_fixture fixture("abcdef", true);

   auto pedit = fixture.m_pedit;

   pedit->select(2, 2);

   auto pmouse = pedit->click(45, 5, true);

   EXPECT_EQ(pedit->selection(), mouse_selection(2, 4));
   EXPECT_TRUE(pmouse->m_bHandled);
   EXPECT_EQ(pmouse->m_lresult, 1);
   EXPECT_EQ(pedit->count_of("3 LeftButtonDown(2,4)-queue_graphics_call"), 1);

   pedit->click(15, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(1, 1)) << "without Shift both ends move";

}


TEST(PlainEditMouse, APressStartsTheDragDelayAndCapturesAndTheReleaseStopsTheDragScroll)
{

   mouse_fixture fixture("abc", true);

   auto pedit = fixture.m_pedit;

   pedit->stamp_ago(700);

   ASSERT_FALSE(pedit->is_caret_on());

   auto pdown = pedit->mouse(::e_message_left_button_down, 5, 5);

   EXPECT_EQ(fixture.m_pwindow->m_puserinteractionMouseCapture.m_p, pedit.m_p) << "the window records the capture";
   EXPECT_TRUE(pedit->has_keyboard_focus()) << "the press gives the focus";
   EXPECT_TRUE(pedit->is_caret_on()) << "the press renews the activity stamp";
   EXPECT_EQ(pdown->m_lresult, 1);

   pedit->m_bNewFocusSelectAll = true;

   auto pup = pedit->mouse(::e_message_left_button_up, 5, 5);

   EXPECT_FALSE(fixture.m_pwindow->m_puserinteractionMouseCapture);
   EXPECT_FALSE(pedit->m_bNewFocusSelectAll);
   EXPECT_TRUE(pup->m_bHandled);
   EXPECT_EQ(pup->m_lresult, 1);
   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "set 10039 50 repeating", "set 10003 300 repeating", "kill 10004" }));

}


TEST(PlainEditMouse, AClickSoonAfterASingleLineFocusKeepsTheSelectAllAndADragSelectsFromIt)
{

   mouse_fixture fixture("abcdef", false);

   auto pedit = fixture.m_pedit;

   pedit->m_pkeys->m_uHeld = (unsigned long long) ::user::e_key_left_button;

   pedit->mouse(::e_message_left_button_down, 25, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(0, 6)) << "the focus's select-all stays";
   EXPECT_EQ(pedit->m_iPendingSelBeg, 2);
   EXPECT_EQ(pedit->m_iPendingSelEnd, 2);

   pedit->mouse(::e_message_mouse_move, 45, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(0, 6)) << "no drag while the select-all is young";

   pedit->m_timeNewFocus = ::veru::time::now() - ::veru::time(0, 400'000'000);

   pedit->drag_to(45, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(2, 4)) << "the parked press, then the drag";
   EXPECT_EQ(pedit->m_iPendingSelBeg, -1);
   EXPECT_EQ(pedit->m_iPendingSelEnd, -1);
   EXPECT_EQ(pedit->m_iPendingColumn, -1);
   ASSERT_TRUE(pedit->m_pitemHover);
   EXPECT_EQ((long long) pedit->m_pitemHover->m_eelement, 0x40000015LL);

   pedit->drag_to(55, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(2, 5));

   pedit->mouse(::e_message_mouse_leave, 0, 0);

   ASSERT_TRUE(pedit->m_pitemHover);
   EXPECT_EQ(pedit->m_pitemHover->m_eelement, ::e_element_none);
   EXPECT_EQ(pedit->m_pitemHover->m_iItem, -1);

}


TEST(PlainEditMouse, ALaterClickInASingleLineControlPlacesTheCaret)
{

   mouse_fixture fixture("abcdef", false);

   auto pedit = fixture.m_pedit;

   pedit->click(25, 5);

   ASSERT_EQ(pedit->selection(), mouse_selection(0, 6)) << "the click that gave the focus";

   pedit->click(25, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(2, 2)) << "the release ended the young select-all";

}


TEST(PlainEditMouse, MovesShowTheTextCursorAndExtendOnlyWithTheButtonHeld)
{

   mouse_fixture fixture("abcdef", true);

   auto pedit = fixture.m_pedit;

   pedit->click(15, 5);

   auto pmove = pedit->mouse(::e_message_mouse_move, 45, 5);

   EXPECT_TRUE(pmove->m_bHandled);
   EXPECT_EQ(pedit->m_iTextSelectCursors, 1);
   EXPECT_EQ(pedit->selection(), mouse_selection(1, 1)) << "no button held";

   pedit->drag_to(45, 5);

   EXPECT_EQ(pedit->selection(), mouse_selection(1, 4));
   EXPECT_EQ(pedit->m_pointLastExtend, ::point_i32(45, 5));
   ASSERT_TRUE(pedit->m_pitemHover);
   EXPECT_EQ((long long) pedit->m_pitemHover->m_eelement, 0x40000015) << "the drag's item is under the mouse";

   pedit->mouse(::e_message_mouse_leave, 45, 5);

   ASSERT_TRUE(pedit->m_pitemHover);
   EXPECT_EQ(pedit->m_pitemHover->m_eelement, ::e_element_none) << "leaving empties the item under the mouse";

   // Far left of the control a drag is traced; just inside that margin it is not.
   pedit->drag_to(-30, 5);

   EXPECT_EQ(pedit->count_of("3 test06"), 0);

   pedit->drag_to(-31, 5);

   EXPECT_EQ(pedit->count_of("3 test06"), 1);

   pedit->drag_to(45, 5);

   auto iQueued = pedit->queued_calls();

   pedit->m_pkeys->m_uHeld = (unsigned long long) ::user::e_key_left_button;

   pedit->message_handler(::pointer < ::message::mouse >([]
   {
      auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());
      pmouse->m_emessage = ::e_message_mouse_move;
      pmouse->m_pointClient = { 45, 5 };
      return pmouse;
   }()));

   EXPECT_EQ(pedit->queued_calls(), iQueued) << "the same point again queues nothing";

   pedit->m_pkeys->m_uHeld = 0;

   pedit->m_bEditEnabled = false;

   const int iCursors = pedit->m_iTextSelectCursors;

   pedit->mouse(::e_message_mouse_move, 25, 5);

   EXPECT_EQ(pedit->m_iTextSelectCursors, iCursors) << "no text cursor while editing is off";

}


TEST(PlainEditMouse, TheRightButtonTakesTheFocusAndIsHeldUntilReleased)
{

   mouse_fixture fixture("abc", true);

   auto pedit = fixture.m_pedit;

   auto pdown = pedit->mouse(::e_message_right_button_down, 5, 5);

   EXPECT_TRUE(pedit->m_bRButtonDown);
   EXPECT_TRUE(pedit->has_keyboard_focus());
   EXPECT_EQ(pdown->m_lresult, 1);

   const int iNeedRedraws = pedit->m_iNeedRedraws;

   auto pup = pedit->mouse(::e_message_right_button_up, 5, 5);

   EXPECT_FALSE(pedit->m_bRButtonDown);
   EXPECT_GT(pedit->m_iNeedRedraws, iNeedRedraws) << "the release draws the control again";
   EXPECT_TRUE(pedit->::user::plain_edit::is_edit_enabled()) << "a plain edit control takes the mouse";

   const int iNeedRedrawsFocused = pedit->m_iNeedRedraws;

   pedit->mouse(::e_message_right_button_down, 5, 5);

   EXPECT_GT(pedit->m_iNeedRedraws, iNeedRedrawsFocused) << "a press with the focus held draws the control again";

   pedit->mouse(::e_message_right_button_up, 5, 5);
   EXPECT_TRUE(pup->m_bHandled);

   auto pdouble = pedit->mouse(::e_message_left_button_double_click, 5, 5);

   EXPECT_TRUE(pdouble->m_bHandled);

}


TEST(PlainEditMouse, TheDragDelayStartsTheDragScrollOnlyWhileTheButtonIsHeld)
{

   mouse_fixture fixture("abc", true);

   auto pedit = fixture.m_pedit;

   pedit->tick(::user::e_timer_drag_delay);

   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "kill 10003" })) << "the button is up";

   pedit->m_straTimer.clear();

   pedit->m_pkeys->m_uHeld = (unsigned long long) ::user::e_key_left_button;

   pedit->tick(::user::e_timer_drag_delay);

   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "kill 10003", "set 10004 300 repeating" }));
   EXPECT_EQ(pedit->m_iaTimerSecond, (std::vector < long long > { 0 })) << "300 ms, no whole second";

   pedit->m_straTimer.clear();

   pedit->m_pkeys->m_uHeld = 0;

   pedit->tick(::user::e_timer_drag_scroll);

   EXPECT_EQ(pedit->m_straTimer, (std::vector < std::string > { "kill 10004" })) << "released outside: the next tick stops";

}


// Each tick past an edge scrolls one step towards it and extends the selection to the
// pointer.
TEST(PlainEditMouse, TheDragScrollStepsTowardsTheEdgeThePointerPassed)
{

   mouse_fixture fixture(twenty_lines().c_str(), true);

   auto pedit = fixture.m_pedit;

   scroll_to_line_six(pedit);

   ASSERT_EQ(pedit->m_iLineStart, 6);

   pedit->click(5, 40);

   const auto selectionPressed = pedit->selection();

   ASSERT_EQ(selectionPressed, mouse_selection(24, 24)) << "line 8, the third visible one";

   pedit->m_pkeys->m_uHeld = (unsigned long long) ::user::e_key_left_button;

   pedit->mouse(::e_message_mouse_move, 5, -10);

   const double dBefore = pedit->scroll_y();

   pedit->tick(::user::e_timer_drag_scroll);

   pedit->run_frame();

   EXPECT_LT(pedit->scroll_y(), dBefore) << "one step up";

   EXPECT_EQ(pedit->selection().first, 24);

   EXPECT_LT(pedit->selection().second, 24) << "the selection follows above the view";

   const double dAfterUp = pedit->scroll_y();

   pedit->mouse(::e_message_mouse_move, 5, 120);

   pedit->tick(::user::e_timer_drag_scroll);

   pedit->run_frame();

   EXPECT_GT(pedit->scroll_y(), dAfterUp) << "one step down";

   EXPECT_GT(pedit->selection().second, 24);

   pedit->m_pkeys->m_uHeld = 0;

}


TEST(PlainEditMouse, AControlIsFocusableOnlyWhenItAndEveryParentAreShown)
{

   auto pedit = new_edit < mouse_edit >("abc", true);

   pedit->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

   EXPECT_TRUE(pedit->keyboard_focus_is_focusable()) << "shown without a parent";

   auto pparent = ::interaction_test::new_element < ::interaction_test::test_element >("form");

   pparent->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

   pedit->set_parent(pparent);

   EXPECT_TRUE(pedit->keyboard_focus_is_focusable());

   pparent->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_hide;

   EXPECT_FALSE(pedit->keyboard_focus_is_focusable()) << "a hidden parent";

   pparent->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_normal;

   pedit->m_layout.state(::user::e_layout_design).m_edisplay = ::e_display_hide;

   EXPECT_FALSE(pedit->keyboard_focus_is_focusable()) << "hidden itself";

   ::interaction_test::release_tree(pparent);

}
