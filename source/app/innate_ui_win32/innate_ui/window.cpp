#include "innate_ui_win32/innate_ui/window.h"

#include "innate_ui_win32/innate_ui/activation_context.h"
#include "innate_ui_win32/innate_ui/innate_ui.h"
#include "innate_ui_win32/innate_ui/window_message.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/platform.h"
#include "veru/task/task.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"

#include <windows.h>


namespace innate_ui_win32
{


   namespace
   {


      ::wstring wide(const ::string & str)
      {

         return ::wstring(str.c_str(), str.length());

      }


      HINSTANCE program_instance()
      {

         auto pplatform = ::process_platform;

         if (pplatform && pplatform->m_hinstance)
         {

            return (HINSTANCE) pplatform->m_hinstance;

         }

         return ::GetModuleHandleW(nullptr);

      }


      SIZE client_size(HWND hwnd)
      {

         RECT rectangle{};

         ::GetClientRect(hwnd, &rectangle);

         return { rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };

      }


   } // namespace


   window::window() = default;


   window::~window() = default;


   void window::main_send(const ::function < void() > & procedure)
   {

      call_by_kind(::e_call_kind_post_to_self, procedure);

   }


   void window::main_post(const ::function < void() > & procedure)
   {

      call_by_kind(::e_call_kind_post_to_self_b, procedure);

   }


   ::string window::get_class_name()
   {

      return ::string("class ") + type_name();

   }


   ::wstring window::get_class_name_wide()
   {

      return wide(get_class_name());

   }


   unsigned short window::register_class()
   {

      auto pinnateui = ::innate_ui_win32::system_service();

      if (!pinnateui)
      {

         return 0;

      }

      // Held through the registration: a second thread asking for the class takes its atom.
      ::critical_section_lock lock(&pinnateui->m_pcriticalsection);

      auto & uAtom = pinnateui->m_mapClassAtom[get_class_name()];

      if (uAtom != 0)
      {

         return uAtom;

      }

      auto wstrClass = get_class_name_wide();

      WNDCLASSEXW wndclass{};

      wndclass.cbSize = sizeof(wndclass);

      wndclass.lpszClassName = wstrClass.c_str();

      fill_window_class(wndclass);

      uAtom = ::innate_ui_win32::isolation_aware_register_class(&wndclass);

      return uAtom;

   }


   void window::fill_window_class(::tagWNDCLASSEXW & wndclass)
   {

      wndclass.style = CS_HREDRAW | CS_VREDRAW;

      wndclass.lpfnWndProc = &::windows::window_procedure;

      wndclass.hInstance = ::windows::framework_window_module();

      wndclass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);

      wndclass.hbrBackground = (HBRUSH) (COLOR_WINDOW + 1);

   }


   void window::_create_window()
   {

      auto wstrClass = get_class_name_wide();

      m_hwnd = ::innate_ui_win32::isolation_aware_create_window(0, wstrClass.c_str(), L"", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr, program_instance(), static_cast < ::windows::window * >(this));

      if (m_hwnd)
      {

         ::innate_ui::system_innate_ui()->add_window(this);

      }

   }


   void window::_create_child_window(::innate_ui_win32::window * pwindowParent)
   {

   }


   void window::create()
   {

      ::pointer < window > pwindow(this);

      main_send(::procedure_of([pwindow]()
      {

         pwindow->register_class();

         pwindow->_create_window();

      }));

      if (!m_hwnd)
      {

         throw ::exception(::error_failed);

      }

   }


   void window::create_child(::innate_ui::window * pwindowParent)
   {

      ::pointer < window > pwindow(this);

      ::pointer < window > pwindowParentWin32(dynamic_cast < window * >(pwindowParent));

      if (!pwindowParentWin32)
      {

         throw ::exception(::error_bad_argument);

      }

      main_send(::procedure_of([pwindow, pwindowParentWin32]()
      {

         pwindow->_create_child_window(pwindowParentWin32);

         // Listed and numbered even when no control came of it.
         pwindowParentWin32->m_windowa.add(static_cast < ::innate_ui::window * >(pwindow.m_p));

         pwindowParentWin32->m_iLastChildId++;

         ::SetWindowLongW(pwindow->m_hwnd, GWL_ID, pwindowParentWin32->m_iLastChildId);

      }));

      if (!m_hwnd)
      {

         throw ::exception(::error_failed);

      }

   }


   void window::destroy_window()
   {

      if (!::IsWindow(m_hwnd))
      {

         return;

      }

      // The object may be in its own message handling; it stays until the caller lets go.
      ::pointer < window > pwindowHold(this);

      auto windowaChild = m_windowa;

      for (auto & pwindowChild : windowaChild)
      {

         pwindowChild->destroy_window();

      }

      m_windowa.clear();

      auto hwnd = m_hwnd;

      if (!::GetParent(hwnd))
      {

         ::innate_ui::system_innate_ui()->erase_window(this);

      }

      ::DestroyWindow(hwnd);

      if (auto pwindowing = ::windows::windowing::process_windowing())
      {

         pwindowing->unbind_window(hwnd);

      }

      m_hwnd = nullptr;

   }


   void window::center()
   {

      ::pointer < window > pwindow(this);

      main_send(::procedure_of([pwindow]()
      {

         auto hwnd = pwindow->m_hwnd;

         auto hwndParent = ::GetParent(hwnd);

         if (!hwndParent)
         {

            hwndParent = ::GetDesktopWindow();

         }

         RECT rectangleParent{};

         ::GetWindowRect(hwndParent, &rectangleParent);

         RECT rectangle{};

         ::GetWindowRect(hwnd, &rectangle);

         // The parent's size only: a top-level window is centred on the primary monitor.
         auto x = ((rectangleParent.right - rectangleParent.left) - (rectangle.right - rectangle.left)) / 2;

         auto y = ((rectangleParent.bottom - rectangleParent.top) - (rectangle.bottom - rectangle.top)) / 2;

         ::SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE);

      }));

   }


   void window::show()
   {

      ::pointer < window > pwindow(this);

      main_post(::procedure_of([pwindow]()
      {

         ::ShowWindow(pwindow->m_hwnd, SW_SHOW);

         ::UpdateWindow(pwindow->m_hwnd);

      }));

   }


   void window::show_front(::user::activation_token * pactivationtoken)
   {

      ::pointer < window > pwindow(this);

      ::pointer < ::user::activation_token > pactivationtokenHold(pactivationtoken);

      main_post(::procedure_of([pwindow, pactivationtokenHold]()
      {

         auto hwnd = pwindow->m_hwnd;

         ::ShowWindow(hwnd, SW_SHOW);

         ::UpdateWindow(hwnd);

         auto pactivationtokenWin32 = dynamic_cast < ::win32::veru::windowing::activation_token * >(pactivationtokenHold.m_p);

         if (!pactivationtokenWin32 || !pactivationtokenWin32->m_ptask)
         {

            return;

         }

         // The task that took the user's input may bring a window to the front.
         pactivationtokenWin32->m_ptask->post_procedure(::procedure_of([hwnd]() { ::SetForegroundWindow(hwnd); }));

      }));

   }


   void window::set_text(const ::string & str)
   {

      ::pointer < window > pwindow(this);

      auto wstr = wide(str);

      main_post(::procedure_of([pwindow, wstr]() { ::SetWindowTextW(pwindow->m_hwnd, wstr.c_str()); }));

   }


   ::point_i32 window::placement_position(const ::point_i32 & point)
   {

      if (point.x >= 0 && point.y >= 0)
      {

         return point;

      }

      auto hwndParent = ::GetParent(m_hwnd);

      auto sizeParent = client_size(hwndParent ? hwndParent : ::GetDesktopWindow());

      auto size = client_size(m_hwnd);

      auto pointPlaced = point;

      if (pointPlaced.x < 0)
      {

         pointPlaced.x += sizeParent.cx - size.cx;

      }

      if (pointPlaced.y < 0)
      {

         pointPlaced.y += sizeParent.cy - size.cy;

      }

      return pointPlaced;

   }


   void window::set_position(const ::point_i32 & point)
   {

      ::pointer < window > pwindow(this);

      main_send(::procedure_of([pwindow, point]()
      {

         auto pointPlaced = pwindow->placement_position(point);

         ::SetWindowPos(pwindow->m_hwnd, nullptr, pointPlaced.x, pointPlaced.y, 0, 0, SWP_NOSIZE);

      }));

   }


   void window::set_size(const ::size_i32 & size)
   {

      ::pointer < window > pwindow(this);

      main_send(::procedure_of([pwindow, size]()
      {

         ::SetWindowPos(pwindow->m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE);

      }));

   }


   void window::adjust_for_client_size(const ::size_i32 & size)
   {

      ::pointer < window > pwindow(this);

      main_send(::procedure_of([pwindow, size]()
      {

         RECT rectangle{ 0, 0, size.cx, size.cy };

         ::AdjustWindowRect(&rectangle, (DWORD) ::GetWindowLongPtrW(pwindow->m_hwnd, GWL_STYLE), FALSE);

         ::SetWindowPos(pwindow->m_hwnd, nullptr, 0, 0, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top, SWP_NOMOVE);

      }));

   }


   void window::set_icon(::innate_ui::icon * picon)
   {

   }


   void window::popup_system_menu(::user::mouse * pmouse)
   {

      track_system_menu(pmouse);

   }


   ::pointer < ::innate_ui_win32::window > window::find_child_by_id(int iId)
   {

      for (auto & pwindowChild : m_windowa)
      {

         auto pwindowChildWin32 = dynamic_cast < window * >(pwindowChild.m_p);

         if (pwindowChildWin32 && pwindowChildWin32->get_control_id() == iId)
         {

            return pwindowChildWin32;

         }

      }

      return nullptr;

   }


   bool window::on_command()
   {

      return false;

   }


   int window::get_control_id()
   {

      return (int) ::GetWindowLongW(m_hwnd, GWL_ID);

   }


   long long window::default_window_procedure(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      return ::DefWindowProcW(m_hwnd, uMessage, (WPARAM) wparam, (LPARAM) lparam);

   }


   bool window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (::windows::window::window_procedure(lresult, uMessage, wparam, lparam))
      {

         return true;

      }

      lresult = on_window_message(uMessage, wparam, lparam);

      return true;

   }


   long long window::on_window_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      switch (uMessage)
      {
      case WM_CLOSE:
         destroy_window();
         return 0;
      case WM_SHOWWINDOW:
         if (wparam && !m_hmenuSystem)
         {
            m_hmenuSystem = ::GetSystemMenu(m_hwnd, FALSE);
            long long lresultMenu = 0;
            on_init_menu(lresultMenu, m_hmenuSystem);
         }
         return 0;
      case WM_INITMENU:
         return 0;
      case WM_COMMAND:
      {
         auto iId = (int) LOWORD(wparam);
         if ((unsigned int) iId == ::innate_ui_win32::ABOUT_COMMAND_ID)
         {
            show_about_box();
            return 0;
         }
         auto pwindowChild = find_child_by_id(iId);
         if (pwindowChild && pwindowChild->on_command())
         {
            return 0;
         }
         return default_window_procedure(uMessage, wparam, lparam);
      }
      case WM_SYSCOMMAND:
         if (LOWORD(wparam) == ::innate_ui_win32::ABOUT_COMMAND_ID)
         {
            show_about_box();
            return 0;
         }
         return default_window_procedure(uMessage, wparam, lparam);
      default:
         // WM_APP + 124 too: a window message anyone can send never ends a loop.
         return default_window_procedure(uMessage, wparam, lparam);
      }

   }


} // namespace innate_ui_win32
