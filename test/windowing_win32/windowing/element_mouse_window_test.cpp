#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/appearance/appearance.h"
#include "veru/handler/topic.h"
#include "veru/message/mouse.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   class typed_appearance :
      public ::appearance::appearance
   {
   public:


      std::vector < unsigned int > m_uaCharacter;


      bool on_character(unsigned int uCharacter) override { m_uaCharacter.push_back(uCharacter); return true; }


   };


   class pressed_appearance :
      public ::appearance::appearance
   {
   public:


      std::vector < std::string > m_straEvent;


      bool on_button_down(long long, const ::point_type < int > & point, long long, bool) override { m_straEvent.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y)); return true; }

      bool on_mouse_move(const ::point_type < int > & point, bool, long long) override { m_straEvent.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y)); return true; }


   };


   // Writes down the clicks its items make; the close command is refused so the window stays.
   class clicking_element :
      public ::user::interaction
   {
   public:


      std::vector < std::string > m_straClick;
      std::vector < std::string > m_straFocus;


      bool on_message_close() override { return true; }

      void on_set_keyboard_focus() override { m_straFocus.push_back("set"); }

      void on_kill_keyboard_focus() override { m_straFocus.push_back("kill"); }


      bool on_click(::item * pitem, ::message::mouse * pmouse) override
      {

         m_straClick.push_back("click " + std::to_string(pitem->m_iItem) + " at " + std::to_string(pmouse->m_pointClient.x) + "," + std::to_string(pmouse->m_pointClient.y));

         return true;

      }


   };


   // A context that keeps the elements handed to it by a focus-taking press, with whether
   // each was its window's focus element by then.
   class focus_handing_context :
      public ::platform::application
   {
   public:


      std::vector < std::string > m_straHanded;


      void on_element_press_focus(::user::interaction * pinteraction) override
      {

         auto pwindow = pinteraction->windowing_window();

         m_straHanded.push_back(::is_set(pwindow) && pwindow->m_puserinteractionKeyboardFocus.m_p == pinteraction ? "focused" : "not focused");

      }


   };


   // The Win32 windowing as the system's, for as long as the scope lives: the elements ask it
   // for the capture and the cursors.
   class win32_windowing_scope
   {
   public:


      ::platform::system * m_psystem;
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
      ::pointer < ::veru::windowing::windowing > m_pwindowingBefore;


      explicit win32_windowing_scope(::platform::system * psystem) :
         m_psystem(psystem),
         m_pwindowingBefore(psystem->m_pwindowing)
      {

         m_pwindowing->initialize_windowing();

         m_psystem->m_pwindowing = m_pwindowing;

      }


      ~win32_windowing_scope()
      {

         m_psystem->m_pwindowing = m_pwindowingBefore;

         m_pwindowing->finalize();

      }


   };


   // A real hidden native window whose element has click messages and two items, with mouse
   // input sent to it as the system sends it.
   struct ElementMouseWindow :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < clicking_element > m_pelement = ::pointer < clicking_element >::adopt(new clicking_element());
      HWND m_hwnd = nullptr;
      ::pointer < ::item > m_pitemA;
      ::pointer < ::item > m_pitemB;


      explicit ElementMouseWindow(bool bClickMessages = true, bool bKeyboardMessages = false)
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pelement->m_bClickMessages = bClickMessages;

         m_pelement->m_bKeyboardMessages = bKeyboardMessages;

         m_pelement->on_initialize(0, 0, 0);

      }


      ::pointer < ::item > place(long long iItem, const ::rectangle_i32 & rectangle, unsigned long long eitemflag = 0)
      {

         auto pitem = ::pointer < ::item >::adopt(new ::item(::e_element_item, iItem));

         pitem->m_eitemflag = eitemflag;

         pitem->m_rectangleStored = rectangle;

         m_pelement->tool()->add_item(pitem);

         auto puseritem = m_pelement->get_item_base(pitem)->m_puseritem;

         puseritem->m_rectangle = { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

         // Behind the children: the element's own press finds it.
         puseritem->m_iKind = 2;

         return pitem;

      }


      void SetUp() override
      {

         ASSERT_TRUE(m_pelement->create_host_window({ 140, 90, 440, 290 }));

         m_hwnd = (HWND) m_pelement->m_pwindow->native_handle();

         ASSERT_TRUE(IsWindow(m_hwnd));

         auto & design = m_pelement->m_layout.design();

         design.m_point = { 0, 0 };

         design.m_size = { 300, 200 };

         m_pitemA = place(1, { 10, 10, 50, 50 });

         m_pitemB = place(2, { 60, 10, 100, 50 }, ::e_item_flag_ignore_double_click);

      }


      ~ElementMouseWindow() override
      {

         if (auto pwindow = m_pelement->windowing_window())
         {

            pwindow->m_puserinteractionKeyboardFocus.release();

            pwindow->m_puserinteractionLButtonDown.release();

            pwindow->m_pitemLButtonDown.release();

            pwindow->m_interactionaMouseLeave.clear();

         }

         m_pelement->defer_release_mouse_capture();

         m_pelement->m_pappearance.release();

         m_pelement->destroy_host_window();

         m_pitemA.release();

         m_pitemB.release();

      }


      LRESULT send(UINT uMessage, WPARAM wparam, int x, int y)
      {

         return SendMessageW(m_hwnd, uMessage, wparam, MAKELPARAM(x, y));

      }


      // The capture of the window's own thread, as the system reports it.
      HWND window_thread_capture()
      {

         GUITHREADINFO guithreadinfo{};

         guithreadinfo.cbSize = sizeof(guithreadinfo);

         if (!GetGUIThreadInfo(GetWindowThreadProcessId(m_hwnd, nullptr), &guithreadinfo))
         {

            return nullptr;

         }

         return guithreadinfo.hwndCapture;

      }


   };


} // namespace


TEST_F(ElementMouseWindow, APressAndAReleaseOnOneItemOfARealWindowClickItOnce)
{

   send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);

   auto pwindow = m_pelement->windowing_window();

   ASSERT_NE(pwindow, nullptr);

   EXPECT_EQ(pwindow->m_puserinteractionLButtonDown.m_p, m_pelement.m_p);

   EXPECT_EQ(pwindow->m_pitemLButtonDown.m_p, m_pitemA.m_p);

   send(WM_MOUSEMOVE, MK_LBUTTON, 25, 35);

   send(WM_LBUTTONUP, 0, 25, 35);

   EXPECT_EQ(m_pelement->m_straClick, (std::vector < std::string >{ "click 1 at 25,35" }));

   EXPECT_FALSE(pwindow->m_puserinteractionLButtonDown);

   // Released on the other item: no click.
   send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);

   send(WM_LBUTTONUP, 0, 70, 30);

   EXPECT_EQ(m_pelement->m_straClick.size(), 1u);

   EXPECT_FALSE(pwindow->m_puserinteractionLButtonDown);

}


TEST_F(ElementMouseWindow, APressOnAnItemTakesTheSystemsCaptureAndTheReleaseLetsItGo)
{

   win32_windowing_scope windowing(m_fixture.m_psystem);

   ASSERT_EQ(window_thread_capture(), nullptr);

   send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);

   EXPECT_EQ(window_thread_capture(), m_hwnd);

   EXPECT_EQ(m_pelement->windowing_window()->m_puserinteractionMouseCapture.m_p, m_pelement.m_p);

   EXPECT_TRUE(m_pelement->has_mouse_capture());

   send(WM_LBUTTONUP, 0, 20, 30);

   EXPECT_EQ(window_thread_capture(), nullptr);

   EXPECT_FALSE(m_pelement->windowing_window()->m_puserinteractionMouseCapture);

   EXPECT_FALSE(m_pelement->has_mouse_capture());

}


TEST_F(ElementMouseWindow, TheCursorAMoveCarriesIsTheOneTheSystemShows)
{

   ASSERT_EQ(GetWindowThreadProcessId(m_hwnd, nullptr), GetCurrentThreadId()) << "the cursor is the thread's";

   win32_windowing_scope windowing(m_fixture.m_psystem);

   SetCursor(nullptr);

   m_pelement->m_iKeyboardMoveMode = 1;

   send(WM_MOUSEMOVE, 0, 20, 30);

   EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));

   m_pelement->m_iKeyboardMoveMode = 0;

   send(WM_MOUSEMOVE, 0, 25, 30);

   EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));

}


TEST_F(ElementMouseWindow, HoverFollowsTheMovesAndTheLeaveMessageClearsIt)
{

   send(WM_MOUSEMOVE, 0, 70, 30);

   EXPECT_EQ(m_pelement->m_pitemHover.m_p, m_pitemB.m_p);

   EXPECT_TRUE(m_pelement->windowing_window()->m_interactionaMouseLeave.contains(m_pelement.m_p));

   send(WM_MOUSEMOVE, 0, 20, 20);

   EXPECT_EQ(m_pelement->m_pitemHover.m_p, m_pitemA.m_p);

   // The system sends the leave only to a window that tracks it with a real pointer: it is sent here.
   SendMessageW(m_hwnd, WM_MOUSELEAVE, 0, 0);

   EXPECT_FALSE(m_pelement->m_pitemHover);

}


TEST_F(ElementMouseWindow, TheSystemsLeaveReachesEveryElementThatAskedForIt)
{

   auto pelementOther = ::pointer < clicking_element >::adopt(new clicking_element());

   // The leave handler is bound with the move handlers.
   pelementOther->m_bMouseMoveMessages = true;

   pelementOther->on_initialize(0, 0, 0);

   pelementOther->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_client, 0));

   m_pelement->track_mouse_leave_for(pelementOther);

   auto pwindow = m_pelement->windowing_window();

   ASSERT_TRUE(pwindow->m_interactionaMouseLeave.contains(pelementOther.m_p));

   SendMessageW(m_hwnd, WM_MOUSELEAVE, 0, 0);

   EXPECT_FALSE(pelementOther->m_pitemHover);

   EXPECT_FALSE(pwindow->m_interactionaMouseLeave.contains(pelementOther.m_p));

}


TEST_F(ElementMouseWindow, ADoubleClickOnAnItemThatIgnoresItIsSwallowedAndAnotherClicksThePressedItem)
{

   send(WM_LBUTTONDOWN, MK_LBUTTON, 70, 30);

   send(WM_LBUTTONUP, 0, 70, 30);

   m_pelement->m_straClick.clear();

   // The front pass of the double click does not see items behind the children: the pressed
   // item is compared with what it finds.
   m_pelement->get_item_base(m_pitemB)->m_puseritem->m_iKind = 3;

   send(WM_LBUTTONDOWN, MK_LBUTTON, 70, 30);

   send(WM_LBUTTONDBLCLK, MK_LBUTTON, 70, 30);

   EXPECT_TRUE(m_pelement->m_straClick.empty());

   m_pelement->get_item_base(m_pitemA)->m_puseritem->m_iKind = 3;

   send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 30);

   send(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 30);

   EXPECT_EQ(m_pelement->m_straClick, (std::vector < std::string >{ "click 1 at 20,30" }));

}


TEST_F(ElementMouseWindow, ArrowKeysSentToARealWindowMoveItsElementInMoveModeAndEscapeEndsIt)
{

   // The windowing's keyboard names the keys.
   win32_windowing_scope windowing(m_fixture.m_psystem);

   m_pelement->m_iKeyboardMoveMode = 1;

   const auto pointBefore = m_pelement->get_position(::user::e_layout_design);

   // Repeat count 1 and the scan code of the arrow, extended.
   SendMessageW(m_hwnd, WM_KEYDOWN, VK_RIGHT, 1 | (0x4D << 16) | (1 << 24));

   EXPECT_EQ(m_pelement->m_layout.sketch().m_point, (::point_i32{ pointBefore.x + 10, pointBefore.y }));

   SendMessageW(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 1 | (0x01 << 16));

   EXPECT_EQ(m_pelement->m_iKeyboardMoveMode, 0);

   // Out of the mode an arrow moves nothing.
   SendMessageW(m_hwnd, WM_KEYDOWN, VK_RIGHT, 1 | (0x4D << 16) | (1 << 24));

   EXPECT_EQ(m_pelement->m_layout.sketch().m_point, (::point_i32{ pointBefore.x + 10, pointBefore.y }));

}


// A press sent to a real window whose element is in its keyboard move mode gives the element the
// focus, then hands it to its context; out of the mode a press hands nothing over.
TEST_F(ElementMouseWindow, APressInMoveModeOnARealWindowFocusesTheElementAndHandsItToItsContext)
{

   auto pcontext = ::pointer < focus_handing_context >::adopt(new focus_handing_context());

   auto pcontextBefore = m_pelement->m_pcontext;

   m_pelement->m_pcontext = pcontext;

   send(WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);

   send(WM_LBUTTONUP, 0, 150, 150);

   EXPECT_TRUE(pcontext->m_straHanded.empty());

   m_pelement->m_iKeyboardMoveMode = 1;

   send(WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);

   send(WM_LBUTTONUP, 0, 150, 150);

   EXPECT_EQ(pcontext->m_straHanded, (std::vector < std::string >{ "focused" }));

   m_pelement->m_iKeyboardMoveMode = 0;

   m_pelement->m_pcontext = pcontextBefore;

}


TEST_F(ElementMouseWindow, TheSystemFocusMessagesOfARealWindowReachItsFocusElement)
{

   m_pelement->windowing_window()->m_puserinteractionKeyboardFocus = m_pelement;

   SendMessageW(m_hwnd, WM_SETFOCUS, 0, 0);

   SendMessageW(m_hwnd, WM_KILLFOCUS, (WPARAM) GetDesktopWindow(), 0);

   // The focus that goes to the window itself is not lost.
   SendMessageW(m_hwnd, WM_KILLFOCUS, (WPARAM) m_hwnd, 0);

   EXPECT_EQ(m_pelement->m_straFocus, (std::vector < std::string >{ "set", "kill" }));

}


namespace
{


   // The program's own windows: no click messages, an appearance that takes the input.
   struct ElementAppearanceWindow :
      public ElementMouseWindow
   {

      ElementAppearanceWindow() : ElementMouseWindow(false) {}

   };


} // namespace


TEST_F(ElementAppearanceWindow, TheAppearanceOfARealWindowStillGetsThePressesAndMovesOnTheClientArea)
{

   auto pappearance = ::pointer < pressed_appearance >::adopt(new pressed_appearance());

   m_pelement->m_pappearance = pappearance;

   // Beside the items: the client area, a drag item of a top-level element that shows its cursor.
   send(WM_MOUSEMOVE, 0, 200, 150);

   send(WM_LBUTTONDOWN, MK_LBUTTON, 210, 160);

   EXPECT_EQ(pappearance->m_straEvent, (std::vector < std::string >{ "move 200,150", "down 210,160" }));

}


namespace
{


   // An element whose own key and character handlers are bound, as an editing element's are.
   struct ElementKeyboardWindow :
      public ElementMouseWindow
   {

      ElementKeyboardWindow() : ElementMouseWindow(false, true) {}

   };


} // namespace


TEST_F(ElementKeyboardWindow, EachCharacterSentToARealWindowIsTypedOnceThroughTheElementsHandlers)
{

   win32_windowing_scope windowing(m_fixture.m_psystem);

   auto pappearance = ::pointer < typed_appearance >::adopt(new typed_appearance());

   m_pelement->m_pappearance = pappearance;

   SendMessageW(m_hwnd, WM_CHAR, 'A', 1 | (0x1E << 16));

   SendMessageW(m_hwnd, WM_CHAR, 0xE9, 1);

   // A character beyond the basic plane arrives as its two halves.
   SendMessageW(m_hwnd, WM_CHAR, 0xD83D, 1);

   SendMessageW(m_hwnd, WM_CHAR, 0xDE00, 1);

   EXPECT_EQ(pappearance->m_uaCharacter, (std::vector < unsigned int >{ 'A', 0xE9, 0x1F600 }));

}
