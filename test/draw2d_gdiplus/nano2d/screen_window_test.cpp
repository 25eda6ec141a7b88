#include "../gdiplus_test_support.h"
#include "win32_screen_host.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nanoui/screen.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>

#include <windows.h>



namespace
{


   // A panel that fills its rectangle with its colour and counts the presses it takes.
   class colour_panel :
      public ::draw2d_gdiplus_test::colour_widget
   {
   public:


      int m_iPresses = 0;


      using ::draw2d_gdiplus_test::colour_widget::colour_widget;


      void draw(::nano2d::context * pcontext) override
      {
         pcontext->begin_path();
         pcontext->rounded_rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy, 4.f);
         pcontext->fill_color(::nano2d::argb(focused() ? 0xFF20C020 : m_uColor));
         pcontext->fill();
         ::nanoui::Widget::draw(pcontext);
      }


      bool mouse_button_event(const ::point_type < int > &, int iButton, bool bDown, bool, long long) override
      {
         if (bDown && iButton == ::nanoui::e_mouse_button_left)
         {
            m_iPresses++;
         }
         return true;
      }


   };


} // namespace


TEST(NanouiScreenWindow, RealMessagesReachTheWidgetsAndTheFrameShowsInTheWindow)
{
   ::draw2d_gdiplus_test::fixture fixture(320, 200);
   ::draw2d_gdiplus_test::screen_window window(L"vestrel_nanoui_screen_test", 320, 200);
   ASSERT_NE(window.hwnd(), nullptr);
   auto phost = window.m_phost;
   auto pscreen = window.m_pscreen;
   auto pleft = ::pointer < colour_panel >::adopt(new colour_panel(pscreen.get(), { 20, 20, 140, 180 }, 0xFFC81E0A));
   auto pright = ::pointer < colour_panel >::adopt(new colour_panel(pscreen.get(), { 180, 20, 300, 180 }, 0xFF0A1EC8));
   ::draw2d_gdiplus_test::pump_window_messages();
   phost->draw_frame(fixture.graphics());
   phost->present(fixture.m_pimage.get());
   EXPECT_EQ(phost->window_pixel(5, 5), RGB(0x51, 0x4c, 0x4c)) << "the screen's background";
   EXPECT_EQ(phost->window_pixel(80, 100), RGB(0xC8, 0x1E, 0x0A));
   EXPECT_EQ(phost->window_pixel(240, 100), RGB(0x0A, 0x1E, 0xC8));
   PostMessageW(phost->m_hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(240, 100));
   PostMessageW(phost->m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(240, 100));
   PostMessageW(phost->m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(240, 100));
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(pright->m_iPresses, 1);
   EXPECT_EQ(pleft->m_iPresses, 0);
   EXPECT_TRUE(pright->focused());
   phost->draw_frame(fixture.graphics());
   phost->present(fixture.m_pimage.get());
   EXPECT_EQ(phost->window_pixel(240, 100), RGB(0x20, 0xC0, 0x20)) << "the focused panel draws green";
   window.hold_when_asked();
}
