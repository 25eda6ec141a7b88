#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/check_box.h"
#include "veru/nanoui/color_wheel.h"
#include "veru/nanoui/screen.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <vector>


void windowing_win32_factory(::factory::factory * pfactory);


TEST(NanouiControlsWindow, ACheckBoxAndAColourWheelTakeRealPressesAndShowTheResult)
{
   ::draw2d_gdiplus_test::fixture fixture(320, 140);
   windowing_win32_factory(fixture.m_psystem->m_pfactoryProcess);
   fixture.m_psystem->create_file_services();
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
   ::draw2d_gdiplus_test::provide_program_faces();
   WNDCLASSW wndclass{};
   wndclass.lpfnWndProc = &::draw2d_gdiplus_test::win32_screen_host::window_procedure;
   wndclass.hInstance = GetModuleHandleW(nullptr);
   wndclass.lpszClassName = L"vestrel_nanoui_controls_test";
   ASSERT_NE(RegisterClassW(&wndclass), 0);
   auto phost = ::pointer < ::draw2d_gdiplus_test::win32_screen_host >::adopt(new ::draw2d_gdiplus_test::win32_screen_host());
   phost->m_hwnd = CreateWindowExW(0, wndclass.lpszClassName, L"controls test", WS_POPUP | WS_VISIBLE, 0, 0, 320, 140, nullptr, nullptr, wndclass.hInstance, nullptr);
   ASSERT_NE(phost->m_hwnd, nullptr);
   SetWindowLongPtrW(phost->m_hwnd, GWLP_USERDATA, (LONG_PTR) phost.get());
   phost->m_sizeClient = { 320, 140 };
   auto pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(phost.get(), { 0, 0 }));
   phost->set_appearance(pscreen.get());
   auto pcheckbox = ::pointer < ::nanoui::CheckBox >::adopt(new ::nanoui::CheckBox(pscreen.get(), "Snap"));
   pcheckbox->m_point = { 20, 20 };
   pcheckbox->m_size = { 100, 20 };
   std::vector < bool > baToggled;
   pcheckbox->m_callbackChange = ::function_of < void(bool) >([&baToggled](bool b) { baToggled.push_back(b); });
   auto pwheel = ::pointer < ::nanoui::ColorWheel >::adopt(new ::nanoui::ColorWheel(pscreen.get(), { 0.0, 0.5, 1.0 }));
   pwheel->m_point = { 200, 20 };
   pwheel->m_size = { 100, 100 };
   // The wheel learns where it is drawn from the first frame.
   phost->draw_frame(fixture.graphics());
   const HWND hwnd = phost->m_hwnd;
   // A press on the box released over the empty screen changes nothing; a full click toggles.
   PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
   PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
   PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 100));
   PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 100));
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_FALSE(pcheckbox->m_bChecked);
   PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
   PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
   PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_TRUE(pcheckbox->m_bChecked);
   EXPECT_EQ(baToggled, (std::vector < bool >{ true }));
   // Left of the wheel's centre on the ring: cyan.
   PostMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(207, 69));
   PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(207, 69));
   PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(207, 69));
   ::draw2d_gdiplus_test::pump_window_messages();
   EXPECT_NEAR(pwheel->m_hls.m_dHue, 0.5, 1e-7);
   phost->draw_frame(fixture.graphics());
   phost->present(fixture.m_pimage.get());
   const auto colorRing = phost->window_pixel(207, 69);
   EXPECT_LE(GetRValue(colorRing), 12);
   EXPECT_GE(GetGValue(colorRing), 243);
   EXPECT_GE(GetBValue(colorRing), 243);
   // The triangle follows the hue: its tip now points at the pick, filled with cyan.
   const auto colorTip = phost->window_pixel(249 - 22, 69);
   EXPECT_LT(GetRValue(colorTip), GetGValue(colorTip));
   EXPECT_NE(phost->window_pixel(249 + 22, 69), colorTip) << "the old tip is no longer drawn in the hue";
   if (const char * pszHold = std::getenv("VESTREL_HOLD_WINDOW_SECONDS"))
   {
      for (int i = std::atoi(pszHold) * 5; i > 0; i--)
      {
         ::draw2d_gdiplus_test::pump_window_messages();
      }
   }
   pscreen->dispose();
   phost->m_pappearance.release();
   DestroyWindow(hwnd);
   UnregisterClassW(wndclass.lpszClassName, wndclass.hInstance);
}
