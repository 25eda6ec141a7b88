#include "panel_window.h"
#include "veru/message/action_context.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/list_box.h"
#include "veru/user/control/style.h"
#include "veru/write_text/font.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>


namespace
{


   constexpr int COMBO_PANEL_LEFT = 60;
   constexpr int COMBO_PANEL_TOP = 50;
   constexpr unsigned int COMBO_PANEL_COLOUR = 0xA0E0A0;
   const ::rectangle_i32 COMBO_RECTANGLE{ 20, 20, 220, 44 };


   // Its list writes in its font.
   class font_combo :
      public ::user::combo_box
   {
   public:


      ::pointer < ::write_text::font > m_pfont;


      // Milliseconds each font request waits, as a loaded machine makes the drop-down slow.
      std::atomic < int > m_iFontWait = 0;


      ::pointer < ::write_text::font > get_style_font(::user::style_base *, ::enum_element, int) override
      {
         std::this_thread::sleep_for(std::chrono::milliseconds(m_iFontWait.load()));
         return m_pfont;
      }


   };


   // The items the combo box told its listeners of, with the user flag.
   class chosen_items :
      public ::particle
   {
   public:


      std::vector < long long > m_iaItem;
      std::vector < bool > m_baUser;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         if (ptopic->m_atom.m_iId != 0x40000010)
         {

            return;

         }

         auto pitem = dynamic_cast < ::item * >(ptopic->get_extended_topic()->m_pparticleA.m_p);

         m_iaItem.push_back(pitem ? pitem->m_iItem : -1);

         m_baUser.push_back((ptopic->m_actioncontext.m_uFlags & 0x100000) != 0);

      }


   };


   class combo_window :
      public ::draw2d_gdiplus_test::panel_window
   {
   public:


      ::pointer < font_combo > m_pcombo = ::pointer < font_combo >::adopt(new font_combo());


      combo_window() :
         panel_window(COMBO_PANEL_COLOUR)
      {
         // The system's style, which the panel's children take.
         auto pstyle = ::pointer < ::user::style >::adopt(new ::user::style());
         pstyle->initialize(m_fixture.m_psystem.get());
         m_ppanel->m_pstyle = pstyle;
      }


      // The window's drawing stops before the combo box goes.
      ~combo_window()
      {
         m_ppanel->destroy_host_window();
         m_pcombo->finalize();
      }


      // The panel and, in it, a combo box of three rows.
      void show(bool bEditable)
      {
         ASSERT_TRUE(panel_window::show({ COMBO_PANEL_LEFT, COMBO_PANEL_TOP, COMBO_PANEL_LEFT + 400, COMBO_PANEL_TOP + 300 })) << "the first frame";
         auto pfont = m_fixture.make < ::write_text::font >();
         pfont->set_family_name("DejaVu Sans");
         pfont->set_size(16.0, ::write_text::e_unit_pixel);
         m_pcombo->m_pfont = pfont;
         m_pcombo->m_bEditable = bEditable;
         m_pcombo->on_initialize(0, 0, 0);
         m_pcombo->create_as_child(m_ppanel);
         m_pcombo->place(COMBO_RECTANGLE, ::user::e_layout_sketch);
         m_pcombo->display(::e_display_normal);
         for (auto psz : { "alpha", "beta", "gamma" })
         {
            m_pcombo->add_item(psz, ::atom(psz));
         }
         ASSERT_TRUE(redraw_and_wait());
         ASSERT_TRUE(redraw_and_wait());
      }


      bool list_open() { return m_pcombo->m_plistbox && ::user::interaction::is_shown_display(m_pcombo->m_plistbox->m_layout.sketch().m_edisplay); }


      // For a list that closed: whose window holds the foreground now.
      static const char * foreground_holder()
      {
         DWORD dwProcess = 0;
         ::GetWindowThreadProcessId(::GetForegroundWindow(), &dwProcess);
         return dwProcess == ::GetCurrentProcessId() ? "; the foreground is this process's" : "; the foreground is another process's";
      }


      // The list's rectangle in the panel.
      ::rectangle_i32 list_rectangle()
      {
         auto & state = m_pcombo->m_plistbox->m_layout.sketch();
         return { state.m_point.x, state.m_point.y, state.m_point.x + state.m_size.cx, state.m_point.y + state.m_size.cy };
      }


      // A row's rectangle in the panel, inside the list's frame.
      ::rectangle_i32 row(int iRow)
      {
         auto r = list_rectangle();
         const int h = m_pcombo->m_plistbox->get_item_height();
         const int iTop = r.top + h * (iRow + m_pcombo->m_plistbox->edit_row_count());
         return { r.left + 2, iTop + 1, r.right - 2, iTop + h - 1 };
      }


   };


} // namespace


// A real click on the button drops the list down below the combo box; its rows show their
// texts, the row under the pointer its hover band, and a click on a row reaches the combo
// box's listeners as the user's choice and closes the list.
TEST(ComboBoxWindow, AClickOpensTheListWhoseRowsShowAndAChosenRowReachesTheListeners)
{
   combo_window window;
   ASSERT_NO_FATAL_FAILURE(window.show(false));
   auto plistener = ::pointer < chosen_items >::adopt(new chosen_items());
   window.m_pcombo->add_listener(plistener);
   window.click(100, 32);
   ASSERT_TRUE(window.list_open()) << "a click anywhere on a list-only combo box";
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   const auto r = window.list_rectangle();
   EXPECT_EQ(r.left, COMBO_RECTANGLE.left) << "below the combo box, in the panel";
   EXPECT_EQ(r.top, COMBO_RECTANGLE.bottom - 1);
   EXPECT_EQ(window.m_pcombo->m_plistbox->edit_row_count(), 0);
   const unsigned int uBackground = window.colour(r.left + 3, window.row(0).top + 1);
   EXPECT_EQ(window.colour(r.left + 1, (r.top + r.bottom) / 2), 0u) << "the black frame";
   for (int iRow = 0; iRow < 3; iRow++)
   {
      EXPECT_GT(window.other_than(uBackground, window.row(iRow)), 20) << "the text of row " << iRow;
   }
   const auto rowHover = window.row(1);
   window.move(rowHover.left + 120, (rowHover.top + rowHover.bottom) / 2);
   ASSERT_TRUE(window.redraw_and_wait());
   ASSERT_TRUE(window.redraw_and_wait());
   const unsigned int uHover = window.colour(rowHover.right - 3, rowHover.top + 1);
   EXPECT_NE(uHover, uBackground) << "the hover band";
   EXPECT_EQ(window.colour(window.row(0).right - 3, window.row(0).top + 1), uBackground) << "no band on another row";
   window.click(rowHover.left + 120, (rowHover.top + rowHover.bottom) / 2);
   EXPECT_EQ(plistener->m_iaItem, (std::vector < long long > { 1 })) << "the chosen row, once";
   EXPECT_EQ(plistener->m_baUser, (std::vector < bool > { true })) << "chosen by the user";
   EXPECT_FALSE(window.list_open()) << "choosing closes the list";
   EXPECT_EQ(window.m_pcombo->get_current_item_text(), "beta");
   EXPECT_EQ(window.m_pcombo->get_text(), "beta") << "the field shows the chosen text";
}


// A click on the button of an open list closes it and the same click does not open it again;
// a click 300 ms after the hide opens it again. Hiding the combo box closes its list.
TEST(ComboBoxWindow, AClickClosesTheOpenListForGoodAndHidingTheComboBoxClosesIt)
{
   combo_window window;
   ASSERT_NO_FATAL_FAILURE(window.show(true));
   window.click(100, 32);
   EXPECT_FALSE(window.list_open()) << "the text part of an editable combo box does not open it";
   EXPECT_TRUE(window.m_pcombo->has_keyboard_focus()) << "the press reached the edit";
   window.click(214, 32);
   ASSERT_TRUE(window.list_open());
   ASSERT_TRUE(window.redraw_and_wait());
   window.m_pcombo->m_timeLastDropDown = ::veru::time::now() - ::veru::time(1, 0);
   window.m_pcombo->m_plistbox->m_timeShown = window.m_pcombo->m_timeLastDropDown;
   window.click(214, 32);
   EXPECT_FALSE(window.list_open()) << "closed by the click";
   window.click(214, 32);
   EXPECT_FALSE(window.list_open()) << "within 300 ms of the hide";
   ASSERT_TRUE(window.redraw_and_wait());
   window.m_pcombo->m_plistbox->m_timeHidden = ::veru::time::now() - ::veru::time(0, 300'000'000);
   window.click(214, 32);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_TRUE(window.list_open()) << "300 ms after the hide";
   window.m_pcombo->display(::e_display_hide);
   for (int i = 0; i < 4 && window.list_open(); i++)
   {
      ASSERT_TRUE(window.redraw_and_wait());
   }
   EXPECT_FALSE(window.list_open()) << "the hidden combo box closed its list";
   EXPECT_TRUE(window.m_pcombo->m_plistbox->m_eflag & ::user::e_flag_created) << "the list stays";
}


// The drop-down hands the keyboard focus to its list: that focus loss of a focused combo box
// leaves the list open however long the list took to measure (here more than a loaded
// machine's 100 ms), on a list-only and on an editable combo box.
TEST(ComboBoxWindow, AListThatTookLongToDropDownStaysOpenWithItsFrameDrawn)
{
   struct case_t { bool bEditable; int x; };
   for (const auto & c : { case_t{ false, 100 }, case_t{ true, 214 } })
   {
      combo_window window;
      ASSERT_NO_FATAL_FAILURE(window.show(c.bEditable));
      window.m_pcombo->set_keyboard_focus();
      ASSERT_TRUE(window.m_pcombo->has_keyboard_focus());
      window.m_pcombo->m_iFontWait = 150;
      window.click(c.x, 32);
      window.m_pcombo->m_iFontWait = 0;
      ASSERT_TRUE(window.list_open()) << c.bEditable;
      ASSERT_TRUE(window.redraw_and_wait());
      ASSERT_TRUE(window.redraw_and_wait());
      EXPECT_TRUE(window.list_open()) << "still open after its frames, editable " << c.bEditable << combo_window::foreground_holder();
      const auto r = window.list_rectangle();
      EXPECT_EQ(window.colour(r.left + 1, (r.top + r.bottom) / 2), 0u) << "the black frame, editable " << c.bEditable;
   }
}
