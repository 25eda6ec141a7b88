#include "innate_ui_win32/innate_ui/window.h"

#include "innate_ui_win32/innate_ui/icon.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru_windowing_win32/windowing/window_procedure.h"

#include <windows.h>

#include <mutex>


namespace innate_ui_win32
{


   namespace
   {


      constexpr const wchar_t * WINDOW_CLASS = L"innate_ui_window_class";
      // Past the command ids of the system menu.
      constexpr long long FIRST_CHILD_ID = 1000;


      const wchar_t * registered_window_class()
      {

         static std::once_flag onceflag;

         std::call_once(onceflag, []()
         {

            WNDCLASSEXW wndclass{};

            wndclass.cbSize = sizeof(wndclass);

            wndclass.style = CS_HREDRAW | CS_VREDRAW;

            wndclass.lpfnWndProc = &::windows::window_procedure;

            wndclass.hInstance = ::GetModuleHandleW(nullptr);

            wndclass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);

            wndclass.hbrBackground = (HBRUSH) (COLOR_BTNFACE + 1);

            wndclass.lpszClassName = WINDOW_CLASS;

            ::RegisterClassExW(&wndclass);

         });

         return WINDOW_CLASS;

      }


      ::wstring wide(const ::string & str)
      {

         return ::wstring(str.c_str(), str.length());

      }


      // The rectangle a window is centred in: its parent's client area, else its monitor's work area.
      RECT centring_area(HWND hwnd)
      {

         RECT rectangle{};

         auto hwndParent = (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hwnd) : nullptr;

         if (hwndParent)
         {

            ::GetClientRect(hwndParent, &rectangle);

            return rectangle;

         }

         MONITORINFO monitorinfo{};

         monitorinfo.cbSize = sizeof(monitorinfo);

         ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitorinfo);

         return monitorinfo.rcWork;

      }


   } // namespace


   window::window() = default;


   window::~window() = default;


   void window::send(const ::function < void() > & procedure)
   {

      call_by_kind(::e_call_kind_post_to_self, procedure);

   }


   const wchar_t * window::native_class()
   {

      return registered_window_class();

   }


   unsigned int window::native_style(bool bChild)
   {

      return bChild ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

   }


   void window::_create(::HWND__ * hwndParent, unsigned int uStyle)
   {

      auto hwnd = ::CreateWindowExW(0, native_class(), L"", uStyle, 0, 0, 0, 0, hwndParent, (HMENU) (INT_PTR) m_iId, ::GetModuleHandleW(nullptr), static_cast < ::windows::window * >(this));

      if (!hwnd)
      {

         ::throw_windows_last_error("innate_ui_win32: the native window cannot be created");

      }

      m_hwnd = hwnd;

      // The system controls start with the old system font otherwise.
      ::SendMessageW(hwnd, WM_SETFONT, (WPARAM) ::GetStockObject(DEFAULT_GUI_FONT), FALSE);

   }


   void window::create()
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow]()
      {

         pwindow->_create(nullptr, pwindow->native_style(false));

         ::innate_ui::system_innate_ui()->add_window(pwindow);

      }));

   }


   void window::_create_child(::innate_ui_win32::window * pwindowParent, unsigned int uStyle)
   {

      if (!pwindowParent || !pwindowParent->m_hwnd)
      {

         throw ::exception(::error_bad_argument, "innate_ui_win32: the parent has no native window");

      }

      m_iId = FIRST_CHILD_ID + pwindowParent->m_windowa.get_count();

      _create(pwindowParent->m_hwnd, uStyle);

      pwindowParent->m_windowa.add(this);

   }


   void window::create_child(::innate_ui::window * pwindowParent)
   {

      ::pointer < window > pwindow(this);

      ::pointer < window > pwindowParentWin32(dynamic_cast < window * >(pwindowParent));

      send(::procedure_of([pwindow, pwindowParentWin32]()
      {

         pwindow->_create_child(pwindowParentWin32, pwindow->native_style(true));

      }));

   }


   void window::_destroy_window()
   {

      for (auto & pwindowChild : m_windowa)
      {

         pwindowChild->destroy_window();

      }

      m_windowa.clear();

      if (m_hwnd)
      {

         auto hwnd = m_hwnd;

         m_hwnd = nullptr;

         ::DestroyWindow(hwnd);

      }

      m_picon.release();

      ::innate_ui::system_innate_ui()->erase_window(this);

   }


   void window::destroy_window()
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow]() { pwindow->_destroy_window(); }));

   }


   void window::center()
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow]()
      {

         RECT rectangle{};

         ::GetWindowRect(pwindow->m_hwnd, &rectangle);

         auto rectangleArea = centring_area(pwindow->m_hwnd);

         auto x = rectangleArea.left + (rectangleArea.right - rectangleArea.left - (rectangle.right - rectangle.left)) / 2;

         auto y = rectangleArea.top + (rectangleArea.bottom - rectangleArea.top - (rectangle.bottom - rectangle.top)) / 2;

         ::SetWindowPos(pwindow->m_hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

      }));

   }


   void window::show()
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow]() { ::ShowWindow(pwindow->m_hwnd, SW_SHOW); }));

   }


   void window::show_front(::user::activation_token * pactivationtoken)
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow]()
      {

         ::ShowWindow(pwindow->m_hwnd, SW_SHOWNORMAL);

         ::SetForegroundWindow(pwindow->m_hwnd);

      }));

   }


   void window::set_text(const ::string & str)
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow, str]() { ::SetWindowTextW(pwindow->m_hwnd, wide(str).c_str()); }));

   }


   void window::set_position(const ::point_i32 & point)
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow, point]()
      {

         ::SetWindowPos(pwindow->m_hwnd, nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

      }));

   }


   void window::set_size(const ::size_i32 & size)
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow, size]()
      {

         ::SetWindowPos(pwindow->m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

      }));

   }


   void window::adjust_for_client_size(const ::size_i32 & size)
   {

      ::pointer < window > pwindow(this);

      send(::procedure_of([pwindow, size]()
      {

         RECT rectangle{ 0, 0, size.cx, size.cy };

         ::AdjustWindowRectEx(&rectangle, (DWORD) ::GetWindowLongW(pwindow->m_hwnd, GWL_STYLE), FALSE, (DWORD) ::GetWindowLongW(pwindow->m_hwnd, GWL_EXSTYLE));

         ::SetWindowPos(pwindow->m_hwnd, nullptr, 0, 0, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

      }));

   }


   void window::set_icon(::innate_ui::icon * picon)
   {

      ::pointer < window > pwindow(this);

      ::pointer < ::innate_ui::icon > piconKeep(picon);

      send(::procedure_of([pwindow, piconKeep]()
      {

         auto piconWin32 = dynamic_cast < ::innate_ui_win32::icon * >(piconKeep.m_p);

         if (!piconWin32)
         {

            return;

         }

         pwindow->m_picon = piconKeep;

         pwindow->_set_icon(piconWin32);

      }));

   }


   void window::_set_icon(::innate_ui_win32::icon * picon)
   {

   }


   void window::on_control_notification()
   {

   }


   ::innate_ui_win32::window * window::child_by_id(long long iId)
   {

      for (auto & pwindowChild : m_windowa)
      {

         if (pwindowChild->m_iId == iId)
         {

            return dynamic_cast < window * >(pwindowChild.m_p);

         }

      }

      return nullptr;

   }


   bool window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (uMessage == WM_CLOSE)
      {

         destroy_window();

         lresult = 0;

         return true;

      }

      return ::windows::window::window_procedure(lresult, uMessage, wparam, lparam);

   }


   bool window::on_command(long long & lresult, unsigned int uId, long long lparam)
   {

      // Menu commands carry no control window.
      if (lparam == 0)
      {

         return ::windows::window::on_command(lresult, uId, lparam);

      }

      auto pwindowChild = child_by_id(uId);

      if (!pwindowChild)
      {

         return false;

      }

      pwindowChild->on_control_notification();

      lresult = 0;

      return true;

   }


} // namespace innate_ui_win32
