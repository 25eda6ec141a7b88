#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/function/callable_procedure.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>
#include <string>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int HOST_LEFT = 40;
   constexpr int HOST_TOP = 30;
   constexpr int HOST_WIDTH = 400;
   constexpr int HOST_HEIGHT = 240;


   using ::draw2d_gdiplus_test::native_window_colour;


   // A panel that fills its rectangle with its colour and counts its drawings.
   class solid_panel :
      public ::draw2d_gdiplus_test::colour_widget
   {
   public:


      std::atomic < int > m_iDrawings{ 0 };


      using ::draw2d_gdiplus_test::colour_widget::colour_widget;


      void draw(::nano2d::context * pcontext) override
      {
         m_iDrawings++;
         pcontext->begin_path();
         pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);
         pcontext->fill_color(::nano2d::argb(m_uColor));
         pcontext->fill();
      }


   };


   // The thread's keyboard state as a real key leaves it. The window learns of a modifier let
   // go elsewhere from that state when the focus comes back, which under load may happen at
   // any point of a case: a key sent while the state shows it up would go up there.
   void hold_in_keyboard_state(WPARAM wparam, bool bDown)
   {
      BYTE uchaState[256]{};
      GetKeyboardState(uchaState);
      uchaState[wparam & 0xFF] = bDown ? 0x80 : 0;
      SetKeyboardState(uchaState);
   }


   void post_host_key(HWND hwnd, WPARAM wparam, bool bDown)
   {
      PostMessageW(hwnd, bDown ? WM_KEYDOWN : WM_KEYUP, wparam, bDown ? 1 : 0xC0000001);
   }


   // A screen in the windowing back-end's own window, opened as a program opens it.
   class host_window_screen
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::nanoui::Screen > m_pscreen;


      host_window_screen()
      {
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
         }
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         ::draw2d_gdiplus_test::provide_program_faces();
         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));
         m_phost->set_appearance(m_pscreen.get());
      }


      ~host_window_screen()
      {
         m_phost->destroy_host_window();
         m_pscreen->dispose();
         m_phost->m_pappearance.release();
      }


      HWND hwnd() const { return (HWND) m_phost->m_pwindow->native_handle(); }


      // Asks for a whole frame and takes the window's messages until it is shown.
      bool redraw_and_wait()
      {
         return ::draw2d_gdiplus_test::redraw_and_wait(m_phost, {});
      }


      // The native window is made and shown, and its first frame drawn.
      bool show_and_draw()
      {
         if (!m_phost->create_host_window({ HOST_LEFT, HOST_TOP, HOST_LEFT + HOST_WIDTH, HOST_TOP + HOST_HEIGHT }))
         {
            return false;
         }
         m_phost->m_pwindow->display(::e_display_normal);
         return redraw_and_wait();
      }


      // The requests made so far are drawn; true once their frame is shown.
      bool redraw_and_wait_for_requests()
      {
         return ::draw2d_gdiplus_test::redraw_and_wait(m_phost, { { 0, 0, 1, 1 } });
      }


      // The widget asks for a repaint of its own rectangle; true once that frame is shown.
      bool widget_redraw_and_wait(::nanoui::Widget * pwidget)
      {
         ::draw2d_gdiplus_test::frame_wait wait(m_phost);
         pwidget->set_need_redraw({}, wait.procedure());
         pwidget->post_redraw();
         return wait.wait();
      }


   };


} // namespace


TEST(HostWindow, AScreenIsShownOnItsRectangleDrawnByItsThreadAndTakesRealInput)
{
   host_window_screen host;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(host.m_pscreen.get(), "Host"));
   pwindow->m_point = { 10, 10 };
   pwindow->m_size = { 380, 220 };
   auto pbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(pwindow.get(), "5"));
   pbox->m_point = { 20, 50 };
   pbox->set_fixed_size({ 200, 30 });
   pbox->m_bEditable = true;
   host.m_pscreen->set_need_layout();
   ASSERT_TRUE(host.m_phost->create_host_window({ HOST_LEFT, HOST_TOP, HOST_LEFT + HOST_WIDTH, HOST_TOP + HOST_HEIGHT }));
   const HWND hwnd = host.hwnd();
   EXPECT_FALSE(IsWindowVisible(hwnd)) << "made hidden";
   host.m_phost->m_pwindow->display(::e_display_normal);
   ASSERT_TRUE(IsWindowVisible(hwnd));
   RECT rect{};
   GetWindowRect(hwnd, &rect);
   EXPECT_EQ((::rectangle_i32{ rect.left, rect.top, rect.right, rect.bottom }), (::rectangle_i32{ HOST_LEFT, HOST_TOP, HOST_LEFT + HOST_WIDTH, HOST_TOP + HOST_HEIGHT }));
   EXPECT_EQ(host.m_phost->m_sizeClient, (::size_type < int >{ HOST_WIDTH, HOST_HEIGHT }));
   EXPECT_EQ(host.m_pscreen->m_size, (::size_type < int >{ HOST_WIDTH, HOST_HEIGHT })) << "the screen takes the window's size";
   // The frame reaches the window: the screen's background around the toolkit window.
   ASSERT_TRUE(host.redraw_and_wait());
   EXPECT_EQ(pbox->m_size, (::size_type < int >{ 200, 30 })) << "laid out on the graphics thread";
   EXPECT_EQ(native_window_colour(hwnd, 395, 235), 0x514c4cu);
   EXPECT_NE(native_window_colour(hwnd, 200, 200), 0x514c4cu);
   EXPECT_NE(native_window_colour(hwnd, 200, 200), 0u);
   // A click focuses the box; the frame drawn while the button is down puts the caret where the
   // press was (left of the text). Characters (one beyond the first plane), keys and Control reach it.
   // Sent, not posted: the display's own mouse moves (the press captures the mouse) cannot come between.
   SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(60, 75));
   SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 75));
   ASSERT_TRUE(host.redraw_and_wait());
   SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(60, 75));
   ::draw2d_gdiplus_test::pump_window_messages();
   ASSERT_TRUE(pbox->focused());
   const WPARAM wparamaTyped[] = { 'k', 0xD83D, 0xDE00 };
   for (WPARAM w : wparamaTyped)
   {
      PostMessageW(hwnd, WM_CHAR, w, 1);
   }
   post_host_key(hwnd, VK_BACK, true);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "k5") << "the two units made one character, which Backspace took";
   hold_in_keyboard_state(VK_CONTROL, true);
   post_host_key(hwnd, VK_CONTROL, true);
   post_host_key(hwnd, 'A', true);
   post_host_key(hwnd, 'A', false);
   post_host_key(hwnd, VK_CONTROL, false);
   PostMessageW(hwnd, WM_CHAR, 'z', 1);
   ::draw2d_gdiplus_test::pump_window_messages();
   hold_in_keyboard_state(VK_CONTROL, false);
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "z") << "Control+A selected all, the character replaced it";
   // Hidden, the window stays.
   host.m_phost->m_pwindow->display(::e_display_hide);
   EXPECT_FALSE(IsWindowVisible(hwnd));
   EXPECT_FALSE(host.m_phost->m_pwindow->is_window_visible());
}


// Three panels side by side and a strip drawn over all of them. The middle panel asks for a
// repaint of its own rectangle: in the window it and the piece of the strip over it change,
// while every other pixel stays as the last frame left it, though all four have new colours.
TEST(HostWindow, ARepaintOfOneWidgetKeepsEveryOtherPixelAndClipsTheWidgetsOverIt)
{
   host_window_screen host;
   auto pleft = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 20, 20, 120, 160 }, 0xFFC81E0A));
   auto pmiddle = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 140, 20, 240, 160 }, 0xFF0AC81E));
   auto pright = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 260, 20, 360, 160 }, 0xFF0A1EC8));
   auto pstrip = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 0, 100, 400, 110 }, 0xFF808080));
   ASSERT_TRUE(host.show_and_draw());
   const HWND hwnd = host.hwnd();
   struct probe_t { const char * m_pszWhat; int x; int y; unsigned int uBefore; unsigned int uAfter; };
   const probe_t probea[] =
   {
      { "left panel", 70, 50, 0xC81E0A, 0xC81E0A },
      { "middle panel", 190, 50, 0x0AC81E, 0xF0F000 },
      { "right panel", 310, 50, 0x0A1EC8, 0x0A1EC8 },
      { "strip over the left panel", 70, 105, 0x808080, 0x808080 },
      { "strip over the middle panel", 190, 105, 0x808080, 0xFFFFFF },
      { "strip between the panels", 250, 105, 0x808080, 0x808080 },
      { "screen below the panels", 190, 200, 0x514C4C, 0x514C4C },
   };
   // A frame that the system asks for meanwhile (a placement notice, the paint of an exposure
   // come late under load) rightly draws the whole window with the new colours: the round is
   // made again. The frame's painted rectangles and the left panel's drawings tell such a frame.
   bool bMeasured = false;
   for (int iRound = 0; iRound < 5 && !bMeasured; iRound++)
   {
      pleft->m_uColor = 0xFFC81E0A;
      pmiddle->m_uColor = 0xFF0AC81E;
      pright->m_uColor = 0xFF0A1EC8;
      pstrip->m_uColor = 0xFF808080;
      host.m_pscreen->m_uBackgroundColor = 0xFF514C4C;
      ASSERT_TRUE(host.redraw_and_wait());
      for (const auto & probe : probea)
      {
         EXPECT_EQ(native_window_colour(hwnd, probe.x, probe.y), probe.uBefore) << probe.m_pszWhat << ", first frame";
      }
      // The colours change as the repaint's frame begins, which paints only what it was asked.
      std::atomic < bool > bAlone{ false };
      std::atomic < int > iDrawingsAfter{ -1 };
      ::draw2d_gdiplus_test::frame_wait wait(host.m_phost);
      pmiddle->set_need_redraw({}, ::procedure_of([&, procedureShown = wait.procedure()]()
      {
         bAlone = host.m_phost->m_rectanglesPainting == std::vector < ::rectangle_type < int > >{ { 140, 20, 240, 160 } };
         pleft->m_uColor = 0xFF00F0F0;
         pmiddle->m_uColor = 0xFFF0F000;
         pright->m_uColor = 0xFFF000F0;
         pstrip->m_uColor = 0xFFFFFFFF;
         host.m_pscreen->m_uBackgroundColor = 0xFF000080;
         host.m_phost->set_need_redraw({ { 0, 0, 1, 1 } }, ::procedure_of([&, procedureShown]()
         {
            iDrawingsAfter = pleft->m_iDrawings.load();
            procedureShown();
         }));
         host.m_phost->post_redraw();
      }));
      pmiddle->post_redraw();
      ASSERT_TRUE(wait.wait());
      std::vector < unsigned int > uaAfter;
      for (const auto & probe : probea)
      {
         uaAfter.push_back(native_window_colour(hwnd, probe.x, probe.y));
      }
      if (!bAlone || pleft->m_iDrawings.load() != iDrawingsAfter.load())
      {
         continue;
      }
      bMeasured = true;
      for (size_t i = 0; i < uaAfter.size(); i++)
      {
         EXPECT_EQ(uaAfter[i], probea[i].uAfter) << probea[i].m_pszWhat << ", after the middle panel's repaint";
      }
   }
   EXPECT_TRUE(bMeasured) << "every round had a frame that drew the whole window";
}


// A tool window dragged by its title bar with real mouse messages: the frame of the drag step
// shows it at its new place and the screen where it was.
TEST(HostWindow, ADraggedWindowIsDrawnWhereTheDragTookIt)
{
   ::draw2d_gdiplus_test::pointer_lock pointerlock;
   host_window_screen host;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(host.m_pscreen.get(), "Tools"));
   pwindow->m_point = { 20, 40 };
   pwindow->m_size = { 120, 100 };
   ASSERT_TRUE(host.show_and_draw());
   const HWND hwnd = host.hwnd();
   const unsigned int uBackground = 0x514C4C;
   ASSERT_NE(native_window_colour(hwnd, 80, 110), uBackground) << "the window's body";
   ASSERT_EQ(native_window_colour(hwnd, 280, 110), uBackground);
   // The display's pointer goes where the messages say: the press captures the mouse.
   SetCursorPos(HOST_LEFT + 80, HOST_TOP + 50);
   SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(80, 50));
   SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 50));
   SetCursorPos(HOST_LEFT + 280, HOST_TOP + 50);
   SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(280, 50));
   ASSERT_TRUE(host.redraw_and_wait_for_requests());
   EXPECT_EQ(pwindow->m_point, (::point_type < int >{ 220, 40 }));
   EXPECT_EQ(native_window_colour(hwnd, 80, 110), uBackground) << "where the window was";
   EXPECT_NE(native_window_colour(hwnd, 280, 110), uBackground) << "where the drag took it";
   SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(280, 50));
}


// A resized window gets a new buffer, which holds nothing of the last frame: the first repaint
// after it draws every widget, even when only one asked for it.
TEST(HostWindow, TheFirstRepaintAfterAResizeDrawsTheWholeWindow)
{
   host_window_screen host;
   auto pleft = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 20, 20, 120, 160 }, 0xFFC81E0A));
   auto pright = ::pointer < solid_panel >::adopt(new solid_panel(host.m_pscreen.get(), { 260, 20, 360, 160 }, 0xFF0A1EC8));
   ASSERT_TRUE(host.show_and_draw());
   const HWND hwnd = host.hwnd();
   SetWindowPos(hwnd, nullptr, HOST_LEFT, HOST_TOP, HOST_WIDTH + 40, HOST_HEIGHT + 20, SWP_NOZORDER | SWP_NOACTIVATE);
   ASSERT_EQ(host.m_phost->m_sizeClient, (::size_type < int >{ HOST_WIDTH + 40, HOST_HEIGHT + 20 }));
   ASSERT_TRUE(host.widget_redraw_and_wait(pright.get()));
   EXPECT_EQ(native_window_colour(hwnd, 310, 50), 0x0A1EC8u) << "the panel that asked";
   EXPECT_EQ(native_window_colour(hwnd, 70, 50), 0xC81E0Au) << "the other panel";
   EXPECT_EQ(native_window_colour(hwnd, 190, 50), 0x514C4Cu) << "the screen between them";
}


namespace
{


   // Keeps the keys it is handed while it has the focus.
   class key_recorder :
      public ::nanoui::Widget
   {
   public:


      struct key_t { long long m_iKey; int m_iAction; long long m_iModifiers; };
      std::vector < key_t > m_keya;


      using ::nanoui::Widget::Widget;


      bool keyboard_event(long long iKey, long long, int iAction, long long iModifiers, const ::string &) override
      {
         m_keya.push_back({ iKey, iAction, iModifiers });
         return true;
      }


   };


   constexpr LPARAM EXTENDED_KEY = 1 << 24;


   LPARAM key_lparam(unsigned int uScanCode, LPARAM lparamExtended, bool bDown)
   {
      return (LPARAM) (bDown ? 1 : 0xC0000001) | (LPARAM) (uScanCode << 16) | lparamExtended;
   }


} // namespace


// Every key the toolkit names comes through the window as its code, from a real key message;
// the modifier keys as their left or right key, told apart by scan code and extended bit.
TEST(HostWindow, KeyMessagesReachTheFocusedWidgetAsTheToolkitsKeyCodes)
{
   host_window_screen host;
   auto precorder = ::pointer < key_recorder >::adopt(new key_recorder(host.m_pscreen.get()));
   ASSERT_TRUE(host.show_and_draw());
   precorder->request_focus();
   const HWND hwnd = host.hwnd();
   struct case_t { const char * m_pszKey; UINT uDown; WPARAM wparam; unsigned int uScanCode; LPARAM lparamExtended; long long iKey; };
   const case_t casea[] =
   {
      { "Backspace", WM_KEYDOWN, VK_BACK, 0x0E, 0, ::user::e_key_back },
      { "Tab", WM_KEYDOWN, VK_TAB, 0x0F, 0, ::user::e_key_tab },
      { "Return", WM_KEYDOWN, VK_RETURN, 0x1C, 0, ::user::e_key_return },
      { "Escape", WM_KEYDOWN, VK_ESCAPE, 0x01, 0, ::user::e_key_escape },
      { "Space", WM_KEYDOWN, VK_SPACE, 0x39, 0, ::user::e_key_space },
      { "Page Up", WM_KEYDOWN, VK_PRIOR, 0x49, EXTENDED_KEY, ::user::e_key_prior },
      { "Page Down", WM_KEYDOWN, VK_NEXT, 0x51, EXTENDED_KEY, ::user::e_key_next },
      { "End", WM_KEYDOWN, VK_END, 0x4F, EXTENDED_KEY, ::user::e_key_end },
      { "Home", WM_KEYDOWN, VK_HOME, 0x47, EXTENDED_KEY, ::user::e_key_home },
      { "Left", WM_KEYDOWN, VK_LEFT, 0x4B, EXTENDED_KEY, ::user::e_key_left },
      { "Up", WM_KEYDOWN, VK_UP, 0x48, EXTENDED_KEY, ::user::e_key_up },
      { "Right", WM_KEYDOWN, VK_RIGHT, 0x4D, EXTENDED_KEY, ::user::e_key_right },
      { "Down", WM_KEYDOWN, VK_DOWN, 0x50, EXTENDED_KEY, ::user::e_key_down },
      { "Delete", WM_KEYDOWN, VK_DELETE, 0x53, EXTENDED_KEY, ::user::e_key_delete },
      { "0", WM_KEYDOWN, '0', 0x0B, 0, ::user::e_key_0 },
      { "9", WM_KEYDOWN, '9', 0x0A, 0, ::user::e_key_9 },
      { "A", WM_KEYDOWN, 'A', 0x1E, 0, ::user::e_key_a },
      { "Z", WM_KEYDOWN, 'Z', 0x2C, 0, ::user::e_key_z },
      { "F1", WM_KEYDOWN, VK_F1, 0x3B, 0, ::user::e_key_f1 },
      { "F24", WM_KEYDOWN, VK_F24, 0x76, 0, ::user::e_key_f24 },
      { "left Shift", WM_KEYDOWN, VK_SHIFT, 0x2A, 0, ::user::e_key_left_shift },
      { "right Shift", WM_KEYDOWN, VK_SHIFT, 0x36, 0, ::user::e_key_right_shift },
      { "left Control", WM_KEYDOWN, VK_CONTROL, 0x1D, 0, ::user::e_key_left_control },
      { "right Control", WM_KEYDOWN, VK_CONTROL, 0x1D, EXTENDED_KEY, ::user::e_key_right_control },
      { "left Alt", WM_SYSKEYDOWN, VK_MENU, 0x38, 0, ::user::e_key_left_alt },
      { "right Alt", WM_SYSKEYDOWN, VK_MENU, 0x38, EXTENDED_KEY, ::user::e_key_right_alt },
      { "left Windows key", WM_KEYDOWN, VK_LWIN, 0x5B, EXTENDED_KEY, ::user::e_key_left_command },
      { "right Windows key", WM_KEYDOWN, VK_RWIN, 0x5C, EXTENDED_KEY, ::user::e_key_right_command },
   };
   for (const auto & c : casea)
   {
      precorder->m_keya.clear();
      hold_in_keyboard_state(c.wparam, true);
      SendMessageW(hwnd, c.uDown, c.wparam, key_lparam(c.uScanCode, c.lparamExtended, true));
      hold_in_keyboard_state(c.wparam, false);
      SendMessageW(hwnd, c.uDown + 1, c.wparam, key_lparam(c.uScanCode, c.lparamExtended, false));
      ASSERT_EQ(precorder->m_keya.size(), 2u) << c.m_pszKey;
      EXPECT_EQ(precorder->m_keya[0].m_iKey, c.iKey) << c.m_pszKey << " down";
      EXPECT_EQ(precorder->m_keya[0].m_iAction, 256) << c.m_pszKey;
      EXPECT_EQ(precorder->m_keya[1].m_iKey, c.iKey) << c.m_pszKey << " up";
      EXPECT_EQ(precorder->m_keya[1].m_iAction, 257) << c.m_pszKey;
      EXPECT_EQ(precorder->m_keya[1].m_iModifiers, 0) << c.m_pszKey << ": nothing is held after its release";
   }
   // Held modifiers come with every key; releasing one Shift key leaves the other held.
   precorder->m_keya.clear();
   hold_in_keyboard_state(VK_SHIFT, true);
   hold_in_keyboard_state(VK_CONTROL, true);
   SendMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, key_lparam(0x2A, 0, true));
   SendMessageW(hwnd, WM_KEYDOWN, VK_SHIFT, key_lparam(0x36, 0, true));
   SendMessageW(hwnd, WM_KEYDOWN, VK_CONTROL, key_lparam(0x1D, EXTENDED_KEY, true));
   SendMessageW(hwnd, WM_KEYUP, VK_SHIFT, key_lparam(0x2A, 0, false));
   SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, key_lparam(0x0F, 0, true));
   hold_in_keyboard_state(VK_SHIFT, false);
   hold_in_keyboard_state(VK_CONTROL, false);
   ASSERT_EQ(precorder->m_keya.size(), 5u);
   EXPECT_EQ(precorder->m_keya[2].m_iModifiers, ::user::e_key_shift | ::user::e_key_right_control) << "both Shift keys and the right Control key";
   EXPECT_EQ(precorder->m_keya[4].m_iModifiers, ::user::e_key_right_shift | ::user::e_key_right_control) << "Tab with the right Shift and the right Control key";
}
