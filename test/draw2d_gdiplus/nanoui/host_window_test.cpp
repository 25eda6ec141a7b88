#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/user/interaction.h"
#include "veru/windowing/window.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int HOST_LEFT = 40;
   constexpr int HOST_TOP = 30;
   constexpr int HOST_WIDTH = 400;
   constexpr int HOST_HEIGHT = 240;


   // R, G, B of a pixel of a native window, as its device context holds it.
   unsigned int host_window_colour(HWND hwnd, int x, int y)
   {
      HDC hdc = GetDC(hwnd);
      auto color = GetPixel(hdc, x, y);
      ReleaseDC(hwnd, hdc);
      return ((unsigned int) GetRValue(color) << 16) | ((unsigned int) GetGValue(color) << 8) | GetBValue(color);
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


      // Asks for a frame and takes the window's messages until the graphics thread drew it.
      bool redraw_and_wait()
      {
         std::atomic < bool > bDrawn{ false };
         m_phost->set_need_redraw({}, ::procedure_of([&bDrawn]() { bDrawn = true; }));
         m_phost->post_redraw();
         for (int i = 0; i < 500 && !bDrawn; i++)
         {
            ::draw2d_gdiplus_test::pump_window_messages();
         }
         ::draw2d_gdiplus_test::pump_window_messages();
         return bDrawn;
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
   EXPECT_EQ(host_window_colour(hwnd, 395, 235), 0x514c4cu);
   EXPECT_NE(host_window_colour(hwnd, 200, 200), 0x514c4cu);
   EXPECT_NE(host_window_colour(hwnd, 200, 200), 0u);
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
   post_host_key(hwnd, VK_CONTROL, true);
   post_host_key(hwnd, 'A', true);
   post_host_key(hwnd, 'A', false);
   post_host_key(hwnd, VK_CONTROL, false);
   PostMessageW(hwnd, WM_CHAR, 'z', 1);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "z") << "Control+A selected all, the character replaced it";
   // Hidden, the window stays.
   host.m_phost->m_pwindow->display(::e_display_hide);
   EXPECT_FALSE(IsWindowVisible(hwnd));
   EXPECT_FALSE(host.m_phost->m_pwindow->is_window_visible());
}
