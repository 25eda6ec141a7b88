#include "system_windowing_fixture.h"

#include "../../veru/trace/debugger_capture.h"

#include "veru/function/callable_function.h"
#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/write_text/font_topic.h"
#include "windowing_win32/windowing/system_interaction.h"

#include <windows.h>

#include <cstdint>
#include <string>


namespace
{


   using SystemInteraction = ::windowing_win32_test::system_windowing;


   // Counts the font-list signal of the system's manager.
   int * count_font_list_signal(::managed_system * psystem, int & iFired)
   {

      psystem->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed))->add_function_subscriber(
         ::function_of < void(::topic *, ::handler_context *) >([&iFired](::topic *, ::handler_context *) { iFired++; }));

      return &iFired;

   }


   // A white top-level window of its own, shown without activation.
   class white_window
   {
   public:


      HWND m_hwnd = nullptr;


      white_window()
      {

         WNDCLASSW wndclass{};

         wndclass.lpfnWndProc = ::DefWindowProcW;
         wndclass.hInstance = ::GetModuleHandleW(nullptr);
         wndclass.hbrBackground = (HBRUSH) ::GetStockObject(WHITE_BRUSH);
         wndclass.lpszClassName = L"vestrel_caret_test_window";

         ::RegisterClassW(&wndclass);

         m_hwnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wndclass.lpszClassName, L"", WS_POPUP, 40, 40, 32, 32, nullptr, nullptr, wndclass.hInstance, nullptr);

         ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

         ::UpdateWindow(m_hwnd);

      }


      ~white_window()
      {

         ::DestroyWindow(m_hwnd);

      }


      // How many pixels of the 8 x 8 square at the point the shown caret turns from white, once
      // it has turned any (it is drawn by a timer of its thread, as the thread's messages run).
      int caret_pixels(int x, int y)
      {

         auto hdc = ::GetDC(m_hwnd);

         int iChanged = 0;

         for (int i = 0; i < 500 && iChanged == 0; i++)
         {

            MSG msg;

            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               ::DispatchMessageW(&msg);

            }

            // No message runs while the square is read: the caret stays as it is.
            for (int j = 0; j < 64; j++)
            {

               iChanged += ::GetPixel(hdc, x + j % 8, y + j / 8) != RGB(255, 255, 255);

            }

            ::Sleep(10);

         }

         ::ReleaseDC(m_hwnd, hdc);

         return iChanged;

      }


   };


} // namespace


TEST_F(SystemInteraction, IsAHiddenZeroSizeToolWindowAtTopLevel)
{

   auto hwnd = system_hwnd();

   ASSERT_TRUE(::IsWindow(hwnd));

   EXPECT_EQ(system_interaction(), m_pwindowing->system_interaction()) << "made once";

   EXPECT_TRUE(system_interaction()->is_system_interaction());

   EXPECT_FALSE(::IsWindowVisible(hwnd));

   EXPECT_EQ(::GetAncestor(hwnd, GA_PARENT), ::GetDesktopWindow()) << "top level: broadcasts reach it";

   EXPECT_TRUE(::windowing_win32_test::is_listed_by_enum_windows(hwnd));

   const auto uStyle = (unsigned int) ::GetWindowLongW(hwnd, GWL_STYLE);

   EXPECT_EQ(uStyle & (WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);

   EXPECT_TRUE(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

   RECT rect{};

   ::GetWindowRect(hwnd, &rect);

   EXPECT_EQ(rect.right - rect.left, 0);

   EXPECT_EQ(rect.bottom - rect.top, 0);

   EXPECT_FALSE(system_interaction()->m_eflag & ::user::e_flag_pending_os_window);

   EXPECT_FALSE(system_interaction()->m_bFrameWindow);

   // The windowing's end takes the window down with it.
   m_pwindowing->finalize();

   EXPECT_FALSE(::IsWindow(hwnd));

}


TEST_F(SystemInteraction, OnlyTheExactThemeTextRefreshesTheBackgroundColour)
{

   struct theme_case { const wchar_t * pwsz; int iRefresh; };

   const theme_case casea[] =
   {
      { L"ImmersiveColorSet", 1 },
      { L"immersivecolorset", 0 },
      { L"ImmersiveColorSetX", 0 },
      { L"ImmersiveColorSe", 0 },
      { L"", 0 },
   };

   auto hwnd = system_hwnd();

   for (auto & c : casea)
   {

      m_pwindowing->m_iRefresh = 0;

      ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, (LPARAM) c.pwsz);

      EXPECT_EQ(m_pwindowing->m_iRefresh, c.iRefresh) << std::wstring(c.pwsz).size();

   }

   // Below 0x10000 is no text, and so is every negative value (no address a text lies at).
   for (auto lparam : { (LPARAM) 0xFFFF, (LPARAM) -1, (LPARAM) INT64_MIN })
   {

      m_pwindowing->m_iRefresh = 0;

      ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, lparam);

      EXPECT_EQ(m_pwindowing->m_iRefresh, 0) << (long long) lparam;

      EXPECT_TRUE(::windowing_win32::setting_change_text(WM_SETTINGCHANGE, 0, (long long) lparam).is_empty()) << (long long) lparam;

   }

}


TEST_F(SystemInteraction, AWorkAreaOrDisplayChangeWritesItsTextAndReadsNoThemeText)
{

   auto hwnd = system_hwnd();

   struct change_case { unsigned int uMessage; WPARAM wparam; };

   const change_case casea[] = { { WM_SETTINGCHANGE, SPI_SETWORKAREA }, { 0x880A, 0 }, { 0x880A, 5 } };

   for (auto & c : casea)
   {

      debugger_capture capture;

      ::SendMessageW(hwnd, c.uMessage, c.wparam, (LPARAM) L"ImmersiveColorSet");

      auto strText = capture.finish();

      EXPECT_NE(strText.find("WM_SETTINGCHANGE SPI_SETWORKAREA"), std::string::npos) << std::hex << c.uMessage;

   }

   EXPECT_EQ(m_pwindowing->m_iRefresh, 0);

   debugger_capture capture;

   ::SendMessageW(hwnd, WM_SETTINGCHANGE, 0, (LPARAM) L"Policy");

   EXPECT_EQ(capture.finish().find("SPI_SETWORKAREA"), std::string::npos);

}


TEST_F(SystemInteraction, AFontChangeSignalsTheFontListOncePerMessage)
{

   int iFired = 0;

   count_font_list_signal(m_psystem, iFired);

   auto hwnd = system_hwnd();

   ::SendMessageW(hwnd, WM_FONTCHANGE, 0, 0);

   EXPECT_EQ(iFired, 1);

   ::SendMessageW(hwnd, WM_FONTCHANGE, 7, 0x12345);

   EXPECT_EQ(iFired, 2);

   EXPECT_EQ(m_pwindowing->m_iRefresh, 0);

}


TEST_F(SystemInteraction, ItsHandlersLeaveTheHandledFlagAndResultAsTheyFoundThem)
{

   auto psysteminteraction = system_interaction();

   struct routed_case { unsigned int uMessage; WPARAM wparam; const wchar_t * pwsz; };

   const routed_case casea[] =
   {
      { WM_SETTINGCHANGE, 0, L"ImmersiveColorSet" },
      { WM_SETTINGCHANGE, SPI_SETWORKAREA, nullptr },
      { WM_FONTCHANGE, 0, nullptr },
      { 0x880A, 0, nullptr },
   };

   for (auto & c : casea)
   {

      long long lparam = (long long) (INT_PTR) c.pwsz;

      auto pmessage = psysteminteraction->message_from_os_message((::enum_message) c.uMessage, c.wparam, lparam, 0);

      pmessage->m_lresult = 77;

      psysteminteraction->on_message_setting_change(pmessage);

      EXPECT_FALSE(pmessage->m_bHandled) << std::hex << c.uMessage;

      EXPECT_EQ(pmessage->m_lresult, 77) << std::hex << c.uMessage;

   }

}


TEST_F(SystemInteraction, TheDestroyMessageWritesItsText)
{

   auto hwnd = system_hwnd();

   debugger_capture capture;

   ::DestroyWindow(hwnd);

   EXPECT_NE(capture.finish().find("system_interaction::on_message_destroy"), std::string::npos);

}


TEST_F(SystemInteraction, CaretsTakeTheBitmapsSizeASolidSizeOrAGrayOne)
{

   auto hwnd = system_hwnd();

   auto caret_rectangle = [hwnd]()
   {

      GUITHREADINFO info{};

      info.cbSize = sizeof(info);

      ::GetGUIThreadInfo(::GetCurrentThreadId(), &info);

      EXPECT_EQ(info.hwndCaret, hwnd);

      return info.rcCaret;

   };

   auto hbitmap = ::CreateBitmap(7, 13, 1, 1, nullptr);

   ASSERT_NE(m_pwindowing->create_caret(hwnd, hbitmap), 0);

   auto rect = caret_rectangle();

   EXPECT_EQ(rect.right - rect.left, 7) << "width 0: the bitmap's";

   EXPECT_EQ(rect.bottom - rect.top, 13) << "height 0: the bitmap's";

   ::DestroyCaret();

   ASSERT_NE(m_pwindowing->create_solid_caret(hwnd, 3, 20), 0);

   rect = caret_rectangle();

   EXPECT_EQ(rect.right - rect.left, 3);

   EXPECT_EQ(rect.bottom - rect.top, 20);

   ::DestroyCaret();

   ASSERT_NE(m_pwindowing->create_gray_caret(hwnd, 5, 9), 0);

   rect = caret_rectangle();

   EXPECT_EQ(rect.right - rect.left, 5);

   EXPECT_EQ(rect.bottom - rect.top, 9);

   ::DestroyCaret();

   ::DeleteObject(hbitmap);

   // The grey caret is the bitmap value 1: a half-tone, where the solid caret inverts every pixel.
   white_window window;

   struct caret_case { bool bGray; int iMinimum; int iMaximum; };

   const caret_case casea[] = { { false, 64, 64 }, { true, 1, 63 } };

   for (auto & c : casea)
   {

      ASSERT_NE(c.bGray ? m_pwindowing->create_gray_caret(window.m_hwnd, 8, 8) : m_pwindowing->create_solid_caret(window.m_hwnd, 8, 8), 0);

      ::SetCaretPos(4, 4);

      ::ShowCaret(window.m_hwnd);

      const int iPixels = window.caret_pixels(4, 4);

      EXPECT_GE(iPixels, c.iMinimum) << "grey " << c.bGray;

      EXPECT_LE(iPixels, c.iMaximum) << "grey " << c.bGray;

      ::DestroyCaret();

      ::InvalidateRect(window.m_hwnd, nullptr, TRUE);

      ::UpdateWindow(window.m_hwnd);

   }

}
