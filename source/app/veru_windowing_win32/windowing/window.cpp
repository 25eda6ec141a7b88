#include "veru_windowing_win32/windowing/window.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/function/callable_procedure.h"
#include "veru/micro/elemental.h"
#include "veru/nano/graphics/device.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/frame/frame_interaction.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/windowing.h"
#include "veru_windowing_win32/windowing/font_list_change.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>
#include <windowsx.h>


namespace win32
{


   namespace veru
   {


      namespace windowing
      {


         namespace
         {


            constexpr int CURSOR_SIZE_ALL = 18;
            constexpr long long CANCEL_RESULT = 2;


            bool is_top_most(::veru::user::interaction * pinteraction)
            {

               auto pframe = dynamic_cast < ::veru::user::frame_interaction * >(pinteraction);

               return ::is_set(pframe) && pframe->has_frame_flag(::e_frame_top_most);

            }


            ::wstring window_wide(const ::string & str)
            {

               return ::wstring(str.c_str(), str.length());

            }


         } // namespace


         window::window() = default;


         window::~window() = default;


         ::micro::elemental * window::elemental()
         {

            return dynamic_cast < ::micro::elemental * >(m_puserinteraction.m_p);

         }


         void window::create_window()
         {

            create_child(nullptr);

         }


         void window::create_child(::user::element * pelementParent)
         {


            ::string strTitle;

            if (m_puserinteraction)
            {

               m_puserinteraction->get_window_text(strTitle);

            }

            m_ptaskCreating = ::current_task();

            ::rectangle_i32 rectangle;

            if (m_puserinteraction)
            {

               m_puserinteraction->get_rectangle(rectangle);

            }

            auto wstrTitle = window_wide(strTitle);

            DWORD dwExStyle = is_top_most(m_puserinteraction) ? WS_EX_TOPMOST : 0;

            auto hwnd = ::CreateWindowExW(dwExStyle, ::windows::framework_window_class(), wstrTitle.c_str(), WS_POPUP | WS_SYSMENU, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), nullptr, nullptr, ::windows::framework_window_module(), static_cast < ::windows::window * >(this));

            if (!hwnd)
            {

               throw ::exception(::error_failed, "Failed to create nano message box window.");

            }

            if (auto pwindowing = ::veru::windowing::system_windowing_if_any())
            {

               pwindowing->add_window(this);

            }

         }


         void window::destroy_window()
         {

            ::pointer < window > pwindow(this);

            // The system destroys a window only on its own thread; elsewhere the window would
            // stay while its object is finalized.
            if (send_to_native_window_thread(::procedure_of([pwindow]() { pwindow->destroy_window(); })))
            {

               return;

            }

            if (::DestroyWindow(m_hwnd))
            {

               trace_information_format("window::destroy_window Window destroyed!!");

            }
            else
            {

               trace_information_format("window::destroy_window Failed to destroy window");

            }

            finalize();

         }


         void window::set_position(const ::point_i32 & point)
         {

            HWND hwndInsertAfter = nullptr;

            if (m_puserinteraction && m_puserinteraction->m_pinteractionOwner)
            {

               auto pwindowOwner = dynamic_cast < window * >(m_puserinteraction->m_pinteractionOwner->veru_windowing_window());

               if (::is_set(pwindowOwner))
               {

                  hwndInsertAfter = pwindowOwner->m_hwnd;

               }

            }

            UINT uFlags = hwndInsertAfter ? SWP_NOSIZE : SWP_NOZORDER | SWP_NOSIZE;

            if (is_top_most(m_puserinteraction))
            {

               hwndInsertAfter = HWND_TOPMOST;

               uFlags = SWP_NOSIZE;

            }

            ::SetWindowPos(m_hwnd, hwndInsertAfter, point.x, point.y, 0, 0, uFlags);

         }


         void window::redraw()
         {

            ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

         }


         void window::get_window_rectangle(::rectangle_i32 & rectangle)
         {

            RECT rect{};

            if (!::GetWindowRect(m_hwnd, &rect))
            {

               rectangle = {};

               return;

            }

            rectangle = { rect.left, rect.top, rect.right, rect.bottom };

         }


         void window::set_cursor(::enum_cursor ecursor)
         {

            if ((int) ecursor != CURSOR_SIZE_ALL)
            {

               return;

            }

            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

         }


         void window::set_mouse_capture()
         {

            ::SetCapture(m_hwnd);

            auto hwndCapture = ::GetCapture();

            if (hwndCapture && hwndCapture != m_hwnd)
            {

               throw ::exception();

            }

         }


         bool window::has_mouse_capture()
         {

            GUITHREADINFO guithreadinfo{};

            guithreadinfo.cbSize = sizeof(guithreadinfo);

            HWND hwndCapture = nullptr;

            if (::GetGUIThreadInfo((DWORD) windowing_thread_id(), &guithreadinfo))
            {

               hwndCapture = guithreadinfo.hwndCapture;

            }

            if (!hwndCapture)
            {

               hwndCapture = ::GetCapture();

            }

            return hwndCapture == m_hwnd;

         }


         void window::release_mouse_capture()
         {

            ::ReleaseCapture();

         }


         void * window::native_handle()
         {

            return m_hwnd;

         }


         bool window::native_window_exists()
         {

            return ::IsWindow(m_hwnd) != FALSE;

         }


         void window::show_window()
         {

            if (!::IsWindow(m_hwnd))
            {

               create_window();

            }

            auto hwndForeground = ::GetForegroundWindow();

            DWORD dwPid = 0;

            auto dwThread = ::GetWindowThreadProcessId(hwndForeground, &dwPid);

            trace_warning_format("dwThread = %lu", (unsigned long) dwThread);
            trace_warning_format("hwndForeground = %p", (void *) hwndForeground);
            trace_warning_format("m_hwnd         = %p", (void *) m_hwnd);
            trace_warning_format("dwPid          = %lu", (unsigned long) dwPid);
            trace_warning_format("dwCurrentPid   = %lu", (unsigned long) ::GetCurrentProcessId());

            if (dwThread != 0 && hwndForeground != m_hwnd && dwPid == ::GetCurrentProcessId())
            {

               ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

               trace_warning_format("ShowWindow  SW_SHOWNOACTIVATE at thread %lu", (unsigned long) ::GetCurrentThreadId());

               // Only the foreground window's thread may hand the foreground on.
               ::pointer < window > pwindow(this);

               ::post_procedure_to_window(hwndForeground, ::procedure_of([pwindow]() { pwindow->activate_in_foreground_thread(); }));

               return;

            }

            ::SetForegroundWindow(m_hwnd);

            ::ShowWindow(m_hwnd, SW_SHOW);

            ::UpdateWindow(m_hwnd);

            ::BringWindowToTop(m_hwnd);

         }


         void window::activate_in_foreground_thread()
         {

            trace_warning_format("Before SetForegroundWindow  At thread %lu", (unsigned long) ::GetCurrentThreadId());

            ::SetForegroundWindow(m_hwnd);

            trace_warning_format("SetForegroundWindow  At thread %lu", (unsigned long) ::GetCurrentThreadId());

            ::pointer < window > pwindow(this);

            ::post_procedure_to_window(m_hwnd, ::procedure_of([pwindow]() { pwindow->activate_in_own_thread(); }));

         }


         void window::activate_in_own_thread()
         {

            trace_warning_format("SetActiveWindow  At thread %lu", (unsigned long) ::GetCurrentThreadId());

            ::SetActiveWindow(m_hwnd);

            ::SetFocus(m_hwnd);

            ::UpdateWindow(m_hwnd);

            ::BringWindowToTop(m_hwnd);

            trace_debug_format("Show window");

         }


         void window::hide_window()
         {

            if (::IsWindow(m_hwnd))
            {

               ::ShowWindow(m_hwnd, SW_HIDE);

            }

         }


         void window::show_system_menu(::user::mouse * pmouse)
         {

            track_system_menu(pmouse);

         }


         bool window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
         {

            if (::windows::window::window_procedure(lresult, uMessage, wparam, lparam))
            {

               return true;

            }

            lresult = nano_window_procedure(uMessage, wparam, lparam);

            return true;

         }


         long long window::nano_window_procedure(unsigned int uMessage, unsigned long long wparam, long long lparam)
         {

            // A click may end the dialog and let go of this window and its elemental.
            ::pointer < window > pwindowHold(this);

            ::pointer < ::micro::elemental > pelemental(elemental());

            switch (uMessage)
            {
            case WM_CREATE:
               if (pelemental)
               {
                  pelemental->on_create();
               }
               return 0;
            case WM_DESTROY:
               if (auto pwindowing = ::veru::windowing::system_windowing_if_any())
               {
                  pwindowing->erase_window(this);
               }
               return 0;
            case WM_ACTIVATE:
               if ((long long) wparam > 0)
               {
                  ::SetFocus(m_hwnd);
               }
               return 0;
            case WM_PAINT:
               paint_off_screen();
               return 0;
            case WM_CLOSE:
               if (pelemental)
               {
                  pelemental->on_click(::payload(::atom(10, CANCEL_RESULT)), nullptr);
               }
               return 0;
            case WM_ERASEBKGND:
               return 1;
            case WM_SETTINGCHANGE:
               if (wparam == SPI_SETWORKAREA)
               {
                  redraw();
               }
               return 0;
            case WM_FONTCHANGE:
               ::windows::signal_font_list_changed();
               redraw();
               return 0;
            case WM_MOUSEACTIVATE:
               return MA_ACTIVATE;
            case WM_NCDESTROY:
               return 0;
            case WM_NCACTIVATE:
            {
               auto lresult = ::DefWindowProcW(m_hwnd, WM_NCACTIVATE, (WPARAM) wparam, (LPARAM) lparam);
               m_bActive = wparam != 0;
               redraw();
               return lresult;
            }
            case WM_NCMOUSEMOVE:
               trace_debug_format("WM_NCMOUSEMOVE");
               return 0;
            case WM_CHAR:
            {
               // Enter and Space belong to the focused button; without one the owner takes the key.
               ::pointer < ::micro::elemental > pelementalKey(dynamic_cast < ::micro::elemental * >(m_puserinteractionKeyboardFocus.m_p));
               if (!pelementalKey)
               {
                  pelementalKey = pelemental;
               }
               if (pelementalKey)
               {
                  pelementalKey->on_char((int) wparam);
               }
               return 0;
            }
            case WM_MOUSEMOVE:
               on_mouse_move_message(lparam);
               return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
               on_mouse_button(uMessage, lparam);
               return 0;
            case WM_MOUSELEAVE:
               on_window_mouse_leave();
               m_bMouseTracked = false;
               return 0;
            default:
               return ::DefWindowProcW(m_hwnd, uMessage, (WPARAM) wparam, (LPARAM) lparam);
            }

         }


         ::pointer < ::user::mouse > window::mouse_message(long long lparam)
         {

            auto pmouse = ::create_mouse_message(this);

            pmouse->m_pointClient = { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };

            POINT point{ pmouse->m_pointClient.x, pmouse->m_pointClient.y };

            ::ClientToScreen(m_hwnd, &point);

            pmouse->m_pointScreen = { point.x, point.y };

            return pmouse;

         }


         void window::on_mouse_button(unsigned int uMessage, long long lparam)
         {

            ::pointer < ::micro::elemental > pelemental(elemental());

            if (!pelemental)
            {

               return;

            }

            auto pmouse = mouse_message(lparam);

            switch (uMessage)
            {
            case WM_LBUTTONDOWN:
               pelemental->on_left_button_down(pmouse);
               if (!pmouse->m_bHandled)
               {
                  pelemental->on_left_button_down_unhandled(pmouse);
               }
               return;
            case WM_LBUTTONUP:
               pelemental->on_left_button_up(pmouse);
               if (!pmouse->m_bHandled)
               {
                  pelemental->on_left_button_up_unhandled(pmouse);
               }
               return;
            case WM_RBUTTONDOWN:
               pelemental->on_right_button_down(pmouse);
               if (!pmouse->m_bHandled)
               {
                  pelemental->on_right_button_down_unhandled(pmouse);
               }
               return;
            default:
               pelemental->on_right_button_up(pmouse);
               if (!pmouse->m_bHandled)
               {
                  pelemental->on_right_button_up_unhandled(pmouse);
               }
               return;
            }

         }


         void window::on_mouse_move_message(long long lparam)
         {

            if (!m_bMouseTracked)
            {

               m_bMouseTracked = true;

               request_mouse_leave();

               on_window_mouse_enter();

            }

            ::pointer < ::micro::elemental > pelemental(elemental());

            if (!pelemental)
            {

               return;

            }

            auto pmouse = mouse_message(lparam);

            // The owner drags the window; a link under the mouse follows it.
            pelemental->on_mouse_move(pmouse);

            if (pmouse->m_bHandled)
            {

               return;

            }

            auto pinteractionChild = pelemental->child_at_mouse(pmouse, 1);

            if (auto pelementalChild = dynamic_cast < ::micro::elemental * >(pinteractionChild))
            {

               pelementalChild->on_mouse_move(pmouse);

            }

         }


         void window::paint_off_screen()
         {

            PAINTSTRUCT paintstruct{};

            auto hdc = ::BeginPaint(m_hwnd, &paintstruct);

            auto hdcMemory = ::CreateCompatibleDC(hdc);

            RECT rectClient{};

            ::GetClientRect(m_hwnd, &rectClient);

            auto hbitmap = ::CreateCompatibleBitmap(hdc, rectClient.right, rectClient.bottom);

            auto hbitmapPrevious = ::SelectObject(hdcMemory, hbitmap);

            try
            {

               draw(hdcMemory);

               ::BitBlt(hdc, 0, 0, rectClient.right, rectClient.bottom, hdcMemory, 0, 0, SRCCOPY);

            }
            catch (const ::exception & exception)
            {

               // Without the drawing objects nothing can be drawn; the paint still ends.
               trace_warning_format("window::paint %s", exception.m_strMessage.c_str());

            }

            ::SelectObject(hdcMemory, hbitmapPrevious);

            ::DeleteObject(hbitmap);

            ::DeleteDC(hdcMemory);

            ::EndPaint(m_hwnd, &paintstruct);

         }


         void window::draw(::HDC__ * hdc)
         {

            RECT rectWindow{};

            ::GetWindowRect(m_hwnd, &rectWindow);

            auto hbrush = ::GetCurrentObject(hdc, OBJ_BRUSH);

            auto hfont = ::GetCurrentObject(hdc, OBJ_FONT);

            auto hpen = ::GetCurrentObject(hdc, OBJ_PEN);

            if (!m_pdevice)
            {

               ::factory::__øconstruct(this, factory_map(), m_pdevice);

            }

            m_pdevice->attach(hdc, { rectWindow.right - rectWindow.left, rectWindow.bottom - rectWindow.top });

            ::pointer < ::micro::elemental > pelemental(elemental());

            if (pelemental)
            {

               pelemental->draw_background(m_pdevice);

               pelemental->draw_foreground(m_pdevice);

            }

            ::SelectObject(hdc, hpen);

            ::SelectObject(hdc, hfont);

            ::SelectObject(hdc, hbrush);

         }


         int window::message_loop_step()
         {

            MSG msg{};

            if (::GetMessageW(&msg, nullptr, 0, 0) == 0)
            {

               return 0;

            }

            ::TranslateMessage(&msg);

            return (int) ::DispatchMessageW(&msg);

         }


         long long window::finalize()
         {

            m_pdevice.release();

            m_ptaskCreating.release();

            ::veru::windowing::window::finalize();

            set_flag(::e_flag_finalized);

            return (long long) ::e_flag_finalized;

         }


         void window::_user_post(const ::function < void() > & procedure)
         {

            if (m_ptaskCreating)
            {

               m_ptaskCreating->post_procedure(procedure);

               return;

            }

            ::veru::windowing::window::_user_post(procedure);

         }


         bool window::send_to_native_window_thread(const ::function < void() > & procedure)
         {

            const HWND hwnd = m_hwnd;

            const DWORD uThread = hwnd ? ::GetWindowThreadProcessId(hwnd, nullptr) : 0;

            // A gone window has no thread; on its own thread the caller runs the procedure itself.
            if (uThread == 0 || uThread == ::GetCurrentThreadId())
            {

               return false;

            }

            return send_to_own_thread(procedure);

         }


         bool window::post_to_native_window_thread(const ::function < void() > & procedure)
         {

            return m_hwnd && ::post_procedure_to_window(m_hwnd, procedure);

         }


      } // namespace windowing


   } // namespace veru


} // namespace win32
