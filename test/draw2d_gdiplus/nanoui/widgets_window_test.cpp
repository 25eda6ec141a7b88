#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/veru/veru.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>


void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // Puts Unicode text on the system clipboard the way another program would.
   void put_clipboard_text(const std::wstring & wstr)
   {
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      HGLOBAL hglobal = GlobalAlloc(GMEM_MOVEABLE, (wstr.size() + 1) * sizeof(wchar_t));
      memcpy(GlobalLock(hglobal), wstr.c_str(), (wstr.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(hglobal);
      SetClipboardData(CF_UNICODETEXT, hglobal);
      CloseClipboard();
   }


   std::wstring clipboard_text()
   {
      std::wstring wstr;
      if (!OpenClipboard(nullptr)) return wstr;
      if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
      {
         wstr = (const wchar_t *) GlobalLock(h);
         GlobalUnlock(h);
      }
      CloseClipboard();
      return wstr;
   }


   void post_key(HWND hwnd, WPARAM wparam, bool bDown)
   {
      PostMessageW(hwnd, bDown ? WM_KEYDOWN : WM_KEYUP, wparam, bDown ? 1 : 0xC0000001);
   }


   void post_control_key(HWND hwnd, WPARAM wparam)
   {
      post_key(hwnd, VK_CONTROL, true);
      post_key(hwnd, wparam, true);
      post_key(hwnd, wparam, false);
      post_key(hwnd, VK_CONTROL, false);
   }


   void post_click(HWND hwnd, int x, int y)
   {
      PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
   }


} // namespace


TEST(NanouiWidgetsWindow, TypingPastingAndClickingThroughRealMessages)
{
   ::draw2d_gdiplus_test::fixture fixture(400, 240);
   windowing_win32_factory(fixture.m_psystem->m_pfactoryProcess);
   // The screen's fonts come through the text department.
   fixture.m_psystem->create_file_services();
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
   ::draw2d_gdiplus_test::provide_program_faces();
   if (::process_platform && ::process_platform->m_pfactoryProcess != fixture.m_psystem->m_pfactoryProcess)
   {
      windowing_win32_factory(::process_platform->m_pfactoryProcess);
   }
   ::draw2d_gdiplus_test::screen_window window(L"vestrel_nanoui_widgets_test", 400, 240);
   ASSERT_NE(window.hwnd(), nullptr);
   auto phost = window.m_phost;
   auto pscreen = window.m_pscreen;
   auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(pscreen.get(), "Settings"));
   pwindow->m_point = { 10, 10 };
   pwindow->m_size = { 380, 220 };
   auto pbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(pwindow.get(), "5"));
   pbox->m_point = { 20, 50 };
   pbox->set_fixed_size({ 200, 30 });
   pbox->m_bEditable = true;
   std::string strCommitted;
   pbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([&](const ::scoped_string & scopedstr)
   {
      strCommitted = ::string(scopedstr).c_str();
      return true;
   });
   auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pwindow.get(), "Apply"));
   pbutton->m_point = { 20, 100 };
   pbutton->set_fixed_size({ 100, 30 });
   int iClicks = 0;
   pbutton->m_callback = ::procedure_of([&]() { iClicks++; });
   // The first frame lays the tree out: the fixed sizes become the sizes.
   pscreen->set_need_layout();
   phost->draw_frame(fixture.graphics());
   ASSERT_EQ(pbox->m_size, (::size_type < int >{ 200, 30 }));
   const HWND hwnd = phost->m_hwnd;
   post_click(hwnd, 60, 75);
   ::draw2d_gdiplus_test::pump_window_messages();
   ASSERT_TRUE(pbox->focused());
   for (WPARAM w : { (WPARAM) '1', (WPARAM) 0xE9, (WPARAM) 0xD83D, (WPARAM) 0xDE00, (WPARAM) 0x16 })
   {
      PostMessageW(hwnd, WM_CHAR, w, 1);
   }
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "1\xC3\xA9\xF0\x9F\x98\x80");
   post_key(hwnd, VK_LEFT, true);
   post_key(hwnd, VK_BACK, true);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "1\xF0\x9F\x98\x80") << "Left passed the whole emoji, Backspace took the whole e-acute";
   put_clipboard_text(L"7\r\nsecond line");
   post_control_key(hwnd, 'V');
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(std::string(pbox->m_strEdit.c_str()), "17\xF0\x9F\x98\x80") << "one line pasted at the caret";
   post_control_key(hwnd, 'A');
   post_control_key(hwnd, 'C');
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(clipboard_text(), std::wstring(L"17\xD83D\xDE00"));
   post_key(hwnd, VK_RETURN, true);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_FALSE(pbox->focused());
   EXPECT_EQ(strCommitted, "17\xF0\x9F\x98\x80");
   EXPECT_EQ(std::string(pbox->m_strValue.c_str()), strCommitted);
   // The button before it has the focus, the pointer away from it. Its top edge lies on row
   // 111, the light edge under it, the ring on the row under that.
   const int xRing = 40;
   const int yRing = 113;
   auto button_pixels = [&]()
   {
      phost->draw_frame(fixture.graphics());
      phost->present(fixture.m_pimage.get());
      return std::make_pair(phost->window_pixel(xRing, yRing), phost->window_pixel(xRing, yRing + 8));
   };
   const auto pixelsUnfocused = button_pixels();
   post_click(hwnd, 60, 125);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(iClicks, 1);
   ASSERT_TRUE(pbutton->focused()) << "the click gave the button the focus";
   PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
   ::draw2d_gdiplus_test::pump_window_messages();
   const auto pixelsFocused = button_pixels();
   // The caption's colour, white at 160, over the gradient.
   const int iUnder = GetGValue(pixelsUnfocused.first);
   EXPECT_NEAR(GetGValue(pixelsFocused.first), iUnder + (255 - iUnder) * 160 / 255, 2) << "a light ring inside the button's edge";
   EXPECT_EQ(pixelsFocused.second, pixelsUnfocused.second) << "the gradient inside the ring as it was";
   // Space and Return click the focused button once a press, however long the key repeats.
   post_key(hwnd, VK_SPACE, true);
   PostMessageW(hwnd, WM_KEYDOWN, VK_SPACE, 0x40000001);
   post_key(hwnd, VK_SPACE, false);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(iClicks, 2);
   post_key(hwnd, VK_RETURN, true);
   post_key(hwnd, VK_RETURN, false);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(iClicks, 3);
   post_click(hwnd, 60, 75);
   PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(button_pixels(), pixelsUnfocused) << "the ring goes with the focus";
   post_key(hwnd, VK_SPACE, true);
   post_key(hwnd, VK_SPACE, false);
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_EQ(iClicks, 3) << "Space in the text box is no click";
   phost->draw_frame(fixture.graphics());
   phost->present(fixture.m_pimage.get());
   const auto colorHeader = phost->window_pixel(200, 20);
   const auto colorBody = phost->window_pixel(300, 150);
   EXPECT_NE(colorHeader, colorBody) << "the title bar stands out of the window body";
   EXPECT_EQ(GetRValue(colorBody), GetGValue(colorBody));
   EXPECT_NE(phost->window_pixel(5, 5), colorBody) << "the screen shows around the window";
   window.hold_when_asked();
}
