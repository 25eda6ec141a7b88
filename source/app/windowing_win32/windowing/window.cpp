#include "windowing_win32/windowing/window.h"

#include "veru/appearance/appearance.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/topic.h"
#include "veru/image/image.h"
#include "veru/message/message_kind.h"
#include "veru/message/mouse.h"
#include "veru/string/string.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/user/input/enum_key.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/input/mouse.h"
#include "veru/user/interaction/system.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/handler_failure_report.h"
#include "veru/windowing/windowing.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "veru_windowing_win32/windowing/font_list_change.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/appearance_change.h"
#include "windowing_win32/windowing/window_class.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>


namespace windowing_win32
{


   namespace
   {


      constexpr double WHEEL_NOTCH = 120.0;
      // The topic an element hears when the taskbar was made again (its icons are gone).
      constexpr long long TASKBAR_CREATED_TOPIC = 0x40000029;
      constexpr unsigned int LAYERED_POSITION_FLAGS = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_ASYNCWINDOWPOS;


      // A press or release of the left, right or middle button; double clicks are not.
      bool is_button_press_or_release(unsigned int uMessage)
      {

         const unsigned int uIndex = uMessage - WM_LBUTTONDOWN;

         return uIndex < 8 && ((0xDBu >> uIndex) & 1u);

      }


      // The class through the process's Win32 windowing when there is one, which may choose its own.
      ::wstring window_class_name(::user::interaction * pinteraction)
      {

         if (auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing()))
         {

            return pwindowing->get_window_class(pinteraction);

         }

         return ::windowing_win32::window_class_of(pinteraction);

      }


      ::string system_error_text(DWORD dwError)
      {

         LPWSTR pwsz = nullptr;

         ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError, 0, (LPWSTR) &pwsz, 0, nullptr);

         ::string strSystem;

         if (pwsz)
         {

            strSystem = ::string(pwsz);

            ::LocalFree(pwsz);

         }

         ::string strText;

         strText.format("%s\n\nSystem Error Code: %d", strSystem.c_str(), (int) dwError);

         return strText;

      }


      struct message_name
      {
         unsigned int m_uMessage;
         const char * m_pszName;
      };


      // The framework's names of the messages it handles, searched from the front.
      constexpr message_name MESSAGE_NAMES[] =
      {
         { 1, "e_message_create" }, { 2, "e_message_destroy" }, { 3, "e_message_reposition" }, { 5, "e_message_size" },
         { 6, "e_message_activate" }, { 7, "e_message_set_focus" }, { 8, "e_message_kill_focus" }, { 10, "e_message_enable" },
         { 15, "e_message_paint" }, { 16, "e_message_close" }, { 18, "e_message_quit" }, { 20, "e_message_erase_background" },
         { 24, "e_message_show_window" }, { 32, "e_message_set_cursor" }, { 33, "e_message_mouse_activate" },
         { 44, "e_message_measure_item" }, { 129, "e_message_non_client_create" }, { 130, "e_message_non_client_destroy" },
         { 131, "e_message_non_client_calc_size" }, { 132, "e_message_non_client_hit_test" }, { 133, "e_message_non_client_paint" },
         { 134, "e_message_non_client_activate" }, { 160, "e_message_non_client_mouse_move" },
         { 161, "e_message_non_client_left_button_down" }, { 162, "e_message_non_client_left_button_up" },
         { 256, "e_message_key_down" }, { 257, "e_message_key_up" }, { 258, "e_message_char" }, { 259, "e_message_dead_char" },
         { 260, "e_message_sys_key_down" }, { 261, "e_message_sys_key_up" }, { 262, "e_message_sys_char" },
         { 263, "e_message_sys_dead_char" }, { 265, "e_message_key_last" }, { 273, "e_message_command" }, { 275, "e_message_timer" },
         { 276, "e_message_scroll_x" }, { 277, "e_message_scroll_y" }, { 279, "e_message_initialize_menu_popup" },
         { 522, "e_message_mouse_wheel" }, { 512, "e_message_mouse_move" }, { 513, "e_message_left_button_down" },
         { 514, "e_message_left_button_up" }, { 515, "e_message_left_button_double_click" }, { 516, "e_message_right_button_down" },
         { 517, "e_message_right_button_up" }, { 518, "e_message_right_button_double_click" }, { 519, "e_message_middle_button_down" },
         { 520, "e_message_middle_button_up" }, { 521, "e_message_middle_button_double_click" },
         { 71, "e_message_window_position_changed" }, { 70, "e_message_window_position_changing" }, { 865, "e_message_size_parent" },
         { 866, "e_message_set_message_string" }, { 867, "e_message_idle_update_command_user_interface" },
         { 869, "e_message_command_help" }, { 870, "e_message_help_hit_test" }, { 871, "e_message_exit_help_mode" },
         { 123, "e_message_context_menu" }, { 34826, "e_message_display_change" }, { 533, "e_message_capture_changed" },
      };


      const char * message_name_of(unsigned int uMessage)
      {

         for (auto & messagename : MESSAGE_NAMES)
         {

            if (messagename.m_uMessage == uMessage)
            {

               return messagename.m_pszName;

            }

         }

         return "";

      }


      const char * activation_kind_text(unsigned long long wparam)
      {

         switch (LOWORD(wparam))
         {
         case WA_ACTIVE: return " WA_ACTIVE";
         case WA_CLICKACTIVE: return " WA_CLICKACTIVE";
         case WA_INACTIVE: return " WA_INACTIVE";
         default: return "";
         }

      }


      bool is_text_message(unsigned int uMessage)
      {

         return uMessage == WM_SETTEXT || uMessage == WM_GETTEXT || uMessage == WM_GETTEXTLENGTH;

      }


      constexpr unsigned int SCAN_CODE_RIGHT_SHIFT = 0x36;


      // A modifier key as its left or right key: the two Shift keys differ by scan code, the
      // right Control and Alt keys carry the extended bit (lparam bit 24).
      long long modifier_key_of(unsigned long long wparam, long long lparam)
      {

         const bool bExtended = (lparam & (1LL << 24)) != 0;

         switch (wparam)
         {
         case VK_SHIFT: return ((lparam >> 16) & 0xFF) == SCAN_CODE_RIGHT_SHIFT ? ::user::e_key_right_shift : ::user::e_key_left_shift;
         case VK_LSHIFT: return ::user::e_key_left_shift;
         case VK_RSHIFT: return ::user::e_key_right_shift;
         case VK_CONTROL: return bExtended ? ::user::e_key_right_control : ::user::e_key_left_control;
         case VK_LCONTROL: return ::user::e_key_left_control;
         case VK_RCONTROL: return ::user::e_key_right_control;
         case VK_MENU: return bExtended ? ::user::e_key_right_alt : ::user::e_key_left_alt;
         case VK_LMENU: return ::user::e_key_left_alt;
         case VK_RMENU: return ::user::e_key_right_alt;
         case VK_LWIN: return ::user::e_key_left_command;
         case VK_RWIN: return ::user::e_key_right_command;
         default: return ::user::e_key_none;
         }

      }


      // The framework's key code of a key message.
      long long key_of(unsigned long long wparam, long long lparam)
      {

         if (wparam >= 'A' && wparam <= 'Z')
         {

            return ::user::e_key_a + (long long) (wparam - 'A');

         }

         if (wparam >= '0' && wparam <= '9')
         {

            return ::user::e_key_0 + (long long) (wparam - '0');

         }

         if (wparam >= VK_F1 && wparam <= VK_F24)
         {

            return ::user::e_key_f1 + (long long) (wparam - VK_F1);

         }

         switch (wparam)
         {
         case VK_BACK: return ::user::e_key_back;
         case VK_TAB: return ::user::e_key_tab;
         case VK_RETURN: return ::user::e_key_return;
         case VK_ESCAPE: return ::user::e_key_escape;
         case VK_SPACE: return ::user::e_key_space;
         case VK_PRIOR: return ::user::e_key_prior;
         case VK_NEXT: return ::user::e_key_next;
         case VK_END: return ::user::e_key_end;
         case VK_HOME: return ::user::e_key_home;
         case VK_LEFT: return ::user::e_key_left;
         case VK_UP: return ::user::e_key_up;
         case VK_RIGHT: return ::user::e_key_right;
         case VK_DOWN: return ::user::e_key_down;
         case VK_DELETE: return ::user::e_key_delete;
         case VK_ADD: return ::user::e_key_plus;
         case VK_SUBTRACT: return ::user::e_key_minus;
         case VK_OEM_PLUS: return ::user::e_key_second_plus;
         case VK_OEM_MINUS: return ::user::e_key_second_minus;
         default: return modifier_key_of(wparam, lparam);
         }

      }


      bool is_modifier(long long iKey)
      {

         return iKey != ::user::e_key_none && (iKey & (::user::e_key_shift | ::user::e_key_control | ::user::e_key_alt | ::user::e_key_command)) == iKey;

      }


      // The modifier keys that the keyboard holds as this thread's messages have it, each as
      // both its left and right code: either may be the one held.
      long long modifiers_held_by_the_keyboard()
      {

         long long iHeld = 0;

         const struct { int m_iVirtualKey; long long m_iKeys; } keya[] =
         {
            { VK_SHIFT, ::user::e_key_shift },
            { VK_CONTROL, ::user::e_key_control },
            { VK_MENU, ::user::e_key_alt },
            { VK_LWIN, ::user::e_key_left_command },
            { VK_RWIN, ::user::e_key_right_command },
         };

         for (auto & key : keya)
         {

            if (::GetKeyState(key.m_iVirtualKey) < 0)
            {

               iHeld |= key.m_iKeys;

            }

         }

         return iHeld;

      }


      struct flag_bit
      {
         unsigned long long m_uFlag;
         long long m_iBit;
      };


      // The held buttons of a mouse message as the toolkit's button bits.
      constexpr flag_bit BUTTON_BITS[] =
      {
         { MK_LBUTTON, ::appearance::e_button_kind_left },
         { MK_RBUTTON, ::appearance::e_button_kind_right },
         { MK_MBUTTON, ::appearance::e_button_kind_middle },
      };


      // Shift and Control as the mouse message saw them.
      constexpr flag_bit KEY_BITS[] =
      {
         { MK_SHIFT, ::user::e_key_shift },
         { MK_CONTROL, ::user::e_key_control },
      };


      template < typename TABLE >
      long long bits_of(unsigned long long wparam, const TABLE & table)
      {

         long long iBits = 0;

         for (auto & flagbit : table)
         {

            if (wparam & flagbit.m_uFlag)
            {

               iBits |= flagbit.m_iBit;

            }

         }

         return iBits;

      }


      // Alt as the thread's keyboard state has it. While a framework window of the thread holds
      // the focus, that state changes only with the keyboard, focus, activation and modal-loop
      // messages that reach it, so the answer is kept between them: asked on every mouse
      // message, it costs a round trip to the window server under Wine.
      struct alt_key_state
      {

         bool m_bFocusHere = false;
         bool m_bKnown = false;
         bool m_bDown = false;

      };


      thread_local alt_key_state t_altkeystate;


      void note_alt_key_message(unsigned int uMessage)
      {

         switch (uMessage)
         {
         case WM_SETFOCUS:
            t_altkeystate.m_bFocusHere = true;
            break;
         case WM_KILLFOCUS:
         case WM_DESTROY:
            t_altkeystate.m_bFocusHere = false;
            break;
         case WM_KEYDOWN:
         case WM_KEYUP:
         case WM_SYSKEYDOWN:
         case WM_SYSKEYUP:
         case WM_ACTIVATE:
         case WM_ACTIVATEAPP:
         case WM_CANCELMODE:
         case WM_CAPTURECHANGED:
         case WM_ENTERMENULOOP:
         case WM_EXITMENULOOP:
         case WM_ENTERSIZEMOVE:
         case WM_EXITSIZEMOVE:
            break;
         default:
            return;
         }

         t_altkeystate.m_bKnown = false;

      }


      bool is_alt_key_down()
      {

         if (!t_altkeystate.m_bFocusHere)
         {

            return ::GetKeyState(VK_MENU) < 0;

         }

         if (!t_altkeystate.m_bKnown)
         {

            t_altkeystate.m_bDown = ::GetKeyState(VK_MENU) < 0;

            t_altkeystate.m_bKnown = true;

         }

         return t_altkeystate.m_bDown;

      }


      // Alt is not in a mouse message: the keyboard's state now stands for it.
      long long mouse_keys_of(unsigned long long wparam)
      {

         return bits_of(wparam, KEY_BITS) | (is_alt_key_down() ? (long long) ::user::e_key_alt : 0LL);

      }


   } // namespace


   window::window() = default;


   window::~window()
   {

      stop_transparent_mouse_task();

   }


   void window::get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

      uExStyle = 0;

      uStyle = is_frame_window() ? WS_OVERLAPPEDWINDOW : WS_POPUP;

   }


   ::HWND__ * window::creation_parent()
   {

      return nullptr;

   }


   ::pointer < ::user::system > window::creation_record()
   {

      auto pinteraction = m_pinteractionHost;

      if (pinteraction->asks_new_user_system() || !pinteraction->m_pusersystem)
      {

         return ::pointer < ::user::system >::adopt(new ::user::system());

      }

      return pinteraction->m_pusersystem;

   }


   void window::create_window()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::create_window();

         return;

      }

      // The class procedure finds the window object through the windowing's map.
      if (!::windows::windowing::process_windowing() && !::veru::windowing::system_windowing_if_any())
      {

         throw ::exception(::error_failed, "No windowing maps the window's messages.");

      }

      // A second native window would stand beside the first, still routed here, and stay when
      // this window goes.
      if (has_native_window_of_its_own())
      {

         throw ::exception(::error_failed, "The window already has its native window.");

      }

      // Held until the native window exists; the element is asked with its own record.
      auto pusersystem = creation_record();

      if (!m_pinteractionHost->on_before_create_window(m_pinteractionHost->m_pusersystem))
      {

         throw ::exception(::error_failed, "The element refused its native window.");

      }

      auto & rectangle = m_rectangleWindow;

      const bool bFrame = is_frame_window();

      ::wstring wstrTitle;

      if (bFrame)
      {

         auto & strTitle = m_pinteractionHost->m_strWindowText;

         wstrTitle = ::wstring(strTitle.c_str(), strTitle.length());

      }

      auto wstrClass = window_class_name(m_pinteractionHost);

      unsigned int uExStyle = 0;

      unsigned int uStyle = 0;

      get_creation_styles(uExStyle, uStyle);

      if (uExStyle & WS_EX_LAYERED)
      {

         trace_warning_format("layered");

      }

      auto hwnd = ::CreateWindowExW(uExStyle, wstrClass.c_str(), bFrame ? wstrTitle.c_str() : L"", uStyle, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), creation_parent(), nullptr, ::windows::framework_window_module(), static_cast < ::windows::window * >(this));

      if (!hwnd)
      {

         const DWORD dwError = ::GetLastError();

         auto strText = system_error_text(dwError);

         trace_warning_format("Warning: Window creation failed: get_last_error returned:");

         trace_warning_format("%s", strText.c_str());

         trace_information_format("%s", dwError == ERROR_TLW_WITH_WSCHILD ? "Cannot create a top-level child window." : strText.c_str());

         throw ::exception(::error_failed, strText);

      }

      // A line of its own: the program's timed trace lines follow in the same output.
      ::OutputDebugStringA(::IsWindowUnicode(hwnd) ? "window is unicode\n" : "window is ANSI\n");

      // The system may keep no such property: the window is made all the same.
      if (m_pinteractionHost->m_bEdgeGestureDisableTouchWhenFullscreen && creation_parent() != HWND_MESSAGE)
      {

         set_edge_gesture_property();

      }

      if ((unsigned int) ::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED)
      {

         m_uDefaultPositionFlags = LAYERED_POSITION_FLAGS;

         // Nothing pending yet: the first frame neither stacks nor activates the window.
         m_uPendingPositionFlags = LAYERED_POSITION_FLAGS;

      }

      // A framed window's rectangle holds its caption and border: the element takes the client.
      if (bFrame)
      {

         RECT rectClient{};

         ::GetClientRect(hwnd, &rectClient);

         m_pinteractionHost->set_size({ (int) rectClient.right, (int) rectClient.bottom });

      }

   }


   bool window::has_native_window_of_its_own()
   {

      auto pwindowing = ::windows::windowing::process_windowing();

      // The map, not the handle alone: a gone window's handle may now name another window.
      return ::IsWindow(m_hwnd) && ::is_set(pwindowing) && pwindowing->mapped_window(m_hwnd).m_p == static_cast < ::windows::window * >(this);

   }


   void window::update_screen_device_context(::image::image * pimage, const ::size_i32 & size)
   {

      const int cx = std::min(size.cx, pimage->m_size.cx);

      const int cy = std::min(size.cy, pimage->m_size.cy);

      BITMAPINFO bitmapinfo{};

      bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

      bitmapinfo.bmiHeader.biWidth = pimage->m_iScan > 0 ? pimage->m_iScan / 4 : pimage->m_size.cx;

      // Top-down, only the lines shown: they are the first ones of the picture.
      bitmapinfo.bmiHeader.biHeight = -cy;

      bitmapinfo.bmiHeader.biPlanes = 1;

      bitmapinfo.bmiHeader.biBitCount = 32;

      bitmapinfo.bmiHeader.biCompression = BI_RGB;

      auto hdc = ::GetDC(m_hwnd);

      ::SetDIBitsToDevice(hdc, 0, 0, cx, cy, 0, 0, 0, cy, pimage->pixel_address(0, 0), &bitmapinfo, DIB_RGB_COLORS);

      ::GdiFlush();

      ::ReleaseDC(m_hwnd, hdc);

   }


   void window::destroy_host_window()
   {

      stop_transparent_mouse_task();

      ::windowing::window::destroy_host_window();

      if (::IsWindow(m_hwnd))
      {

         ::DestroyWindow(m_hwnd);

      }

   }


   void window::send_destroy_messages(::user::interaction *)
   {

      // The system sends the destroy and non-client destroy messages on the way.
      if (::IsWindow(m_hwnd))
      {

         ::DestroyWindow(m_hwnd);

      }

   }


   void window::notify_configure()
   {

      RECT rectClient{};

      if (!m_pinteractionHost || !::GetClientRect(m_hwnd, &rectClient))
      {

         return;

      }

      auto point = client_screen_origin();

      const ::rectangle_i32 rectangleClient(point.x, point.y, point.x + (int) rectClient.right, point.y + (int) rectClient.bottom);

      m_pinteractionHost->_on_configure_notify_unlocked(rectangleClient);

      follow_system_placement(rectangleClient);

   }


   void window::display(::enum_display edisplay, ::user::activation_token * pactivationtoken)
   {

      ::windowing::window::display(edisplay, pactivationtoken);

      if (!is_shown_display(edisplay))
      {

         ::ShowWindow(m_hwnd, SW_HIDE);

         return;

      }

      // Other windows show what they are given without taking the focus from the main window.
      ::ShowWindow(m_hwnd, is_frame_window() ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);

   }


   void window::set_rectangle(const ::rectangle_i32 & rectangle)
   {

      m_rectangleWindow = rectangle;

      ::SetWindowPos(m_hwnd, nullptr, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), SWP_NOZORDER | SWP_NOACTIVATE);

   }


   void window::set_mouse_capture()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::set_mouse_capture();

         return;

      }

      ::SetCapture(m_hwnd);

   }


   void window::release_mouse_capture()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::release_mouse_capture();

         return;

      }

      if (::GetCapture() == m_hwnd)
      {

         ::ReleaseCapture();

      }

   }


   void * window::native_handle()
   {

      return m_hwnd;

   }


   bool window::native_window_exists()
   {

      return ::IsWindow(m_hwnd) != FALSE;

   }


   ::point_i32 window::client_screen_origin()
   {

      POINT point{};

      if (!::ClientToScreen(m_hwnd, &point))
      {

         return ::windowing::window::client_screen_origin();

      }

      return { (int) point.x, (int) point.y };

   }


   bool window::route_typed_message(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      // Not counted: the element lets go of its window before it goes itself.
      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return false;

      }

      auto pmessage = pinteraction->message_from_os_message((::enum_message) uMessage, wparam, lparam, 0);

      if (is_button_press_or_release(uMessage))
      {

         pmessage->m_pactivationtoken = ::pointer < ::win32::veru::windowing::activation_token >::adopt(new ::win32::veru::windowing::activation_token(::current_task()));

      }

      try
      {

         pinteraction->message_handler(pmessage);

      }
      catch (const ::exception & exception)
      {

         // The element's application turns the failure into the message's result.
         if (!::windowing::report_handler_failure(pinteraction, exception, pmessage))
         {

            throw;

         }

         lresult = pmessage->m_lresult;

         return true;

      }

      // The cursor the handlers chose for a mouse message shows once it is dispatched.
      if (auto pmouse = dynamic_cast < ::message::mouse * >(pmessage.m_p); ::is_set(pmouse) && pmouse->m_pcursor)
      {

         if (auto pwindowing = ::windowing::system_windowing())
         {

            pwindowing->set_cursor(pmouse->m_pcursor);

         }

      }

      if (!pmessage->m_bHandled)
      {

         return false;

      }

      lresult = pmessage->m_lresult;

      return true;

   }


   bool window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (serves_built_in_interaction())
      {

         return ::win32::veru::windowing::window::window_procedure(lresult, uMessage, wparam, lparam);

      }

      lresult = 0;

      ::pointer < window > pwindowHold(this);

      note_alt_key_message(uMessage);

      // Another process may post the framework's private ids with any parameters: without a
      // live token of this window they do nothing.
      if (!accepts_native_message(uMessage, lparam))
      {

         return true;

      }

      if (is_taskbar_created_message(uMessage))
      {

         on_taskbar_created();

      }

      if (_window_procedure_hook(m_hwnd, uMessage, wparam, lparam, lresult))
      {

         return true;

      }

      // A menu's loop keeps the focus here and takes the key messages itself: a key let go
      // during it is seen only when the loop ends.
      if (uMessage == WM_SETFOCUS || uMessage == WM_EXITMENULOOP)
      {

         release_keys_let_go_elsewhere();

      }

      // The keyboard's way into the system menu: it opens at the window's corner, and the
      // element never sees the command.
      if (uMessage == WM_SYSCOMMAND && wparam == SC_KEYMENU)
      {

         show_system_menu_at_corner();

         return true;

      }

      // Drawing goes through the buffer; framework timers do not run on Win32 timer messages.
      switch (uMessage)
      {
      case WM_ERASEBKGND:
         lresult = 1;
         return true;
      case WM_TIMER:
         return true;
      case WM_MOUSEMOVE:
         if (is_repeated_mouse_move(lparam))
         {
            return true;
         }
         break;
      default:
         break;
      }

      // Once destruction began, or without an element, only the window's own handlers and the
      // system see the messages.
      if (m_bDestroyImplOnly || !m_pinteractionHost)
      {

         return route_to_window_only(lresult, uMessage, wparam, lparam);

      }

      // The native text stays what the window shows.
      if (is_text_message(uMessage) && m_pinteractionHost)
      {

         return false;

      }

      if (guarded_route_typed_message(lresult, uMessage, wparam, lparam))
      {

         return true;

      }

      switch (uMessage)
      {
      case WM_PAINT:
      {
         PAINTSTRUCT paintstruct{};
         ::BeginPaint(m_hwnd, &paintstruct);
         ::EndPaint(m_hwnd, &paintstruct);
         if (!m_bPaintFromPresentation)
         {
            post_redraw();
         }
         return true;
      }
      case WM_GETICON:
         return on_get_icon(lresult, wparam);
      case WM_FONTCHANGE:
         ::windows::signal_font_list_changed();
         return false;
      case WM_SETTINGCHANGE:
      case WM_THEMECHANGED:
      case WM_SYSCOLORCHANGE:
         // The system interaction handles the setting changes its own way.
         if (!m_pinteractionHost->is_system_interaction())
         {
            ::windowing_win32::on_appearance_change_message(uMessage, wparam, lparam);
         }
         return false;
      case WM_SIZE:
         // A minimized window keeps the size it is restored to.
         if (m_pinteractionHost && wparam != SIZE_MINIMIZED)
         {
            take_window_rectangle();
            m_pinteractionHost->set_size({ (int) LOWORD(lparam), (int) HIWORD(lparam) });
            notify_configure();
         }
         return true;
      case WM_MOVE:
         if (m_pinteractionHost && !::IsIconic(m_hwnd))
         {
            take_window_rectangle();
            notify_configure();
            m_pinteractionHost->on_message_reposition();
         }
         return true;
      case WM_MOUSEACTIVATE:
         if (is_frame_window())
         {
            return false;
         }
         lresult = MA_NOACTIVATE;
         return true;
      case WM_CLOSE:
         return m_pinteractionHost && m_pinteractionHost->on_message_close();
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
         return on_key_message(uMessage, wparam, lparam);
      case WM_CHAR:
         on_character_message(wparam);
         return true;
      default:
         return on_mouse_message(uMessage, wparam, lparam);
      }

   }


   bool window::route_to_window_only(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      auto pmessage = ::channel::create_message((::enum_message) uMessage, wparam, lparam, ::e_message_kind_plain);

      try
      {

         ::channel::route_message(pmessage);

      }
      catch (...)
      {

         return false;

      }

      if (!pmessage->m_bHandled)
      {

         return false;

      }

      lresult = pmessage->m_lresult;

      return true;

   }


   bool window::_window_procedure_hook(::HWND__ *, unsigned int uMessage, unsigned long long wparam, long long &, long long &)
   {

      switch (uMessage)
      {
      case WM_MOVE:
      case WM_SIZE:
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
         trace_information_format("%s %d", message_name_of(uMessage), (int) uMessage);
         break;
      case WM_ACTIVATE:
         trace_information_format("%s %d%s%s", message_name_of(uMessage), (int) uMessage, activation_kind_text(wparam), HIWORD(wparam) ? " minimized_state_active" : "");
         break;
      default:
         break;
      }

      return false;

   }


   HRESULT STDMETHODCALLTYPE window::QueryInterface(REFIID riid, void ** ppvObject)
   {

      if (!ppvObject)
      {

         return E_POINTER;

      }

      if (!::IsEqualIID(riid, IID_IUnknown) && !::IsEqualIID(riid, IID_IDropTarget))
      {

         *ppvObject = nullptr;

         return E_FAIL;

      }

      *ppvObject = static_cast < ::IDropTarget * >(this);

      AddRef();

      return S_OK;

   }


   ULONG STDMETHODCALLTYPE window::AddRef()
   {

      return (ULONG) increment_reference_count();

   }


   ULONG STDMETHODCALLTYPE window::Release()
   {

      return (ULONG) release();

   }


   HRESULT STDMETHODCALLTYPE window::DragEnter(::IDataObject *, DWORD, POINTL, DWORD *)
   {

      return S_OK;

   }


   HRESULT STDMETHODCALLTYPE window::DragOver(DWORD, POINTL, DWORD *)
   {

      return S_OK;

   }


   HRESULT STDMETHODCALLTYPE window::DragLeave()
   {

      return S_OK;

   }


   HRESULT STDMETHODCALLTYPE window::Drop(::IDataObject *, DWORD, POINTL, DWORD *)
   {

      return S_OK;

   }


   bool window::on_get_icon(long long & lresult, unsigned long long wparam)
   {

      if (!m_picon)
      {

         return false;

      }

      int iSize = 0;

      switch (wparam)
      {
      case ICON_SMALL:
      case ICON_SMALL2:
         iSize = ::GetSystemMetrics(SM_CXSMICON);
         break;
      case ICON_BIG:
         iSize = ::GetSystemMetrics(SM_CXICON);
         break;
      default:
         return false;
      }

      lresult = (long long) m_picon->get_os_icon(iSize);

      return true;

   }


   bool window::is_repeated_mouse_move(long long lparam)
   {

      if (lparam == m_lparamLastMouseMove)
      {

         return true;

      }

      m_lparamLastMouseMove = lparam;

      const ::point_i32 point{ GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };

      if (point == m_pointLastMouseMove)
      {

         return true;

      }

      m_pointLastMouseMove = point;

      m_timeLastMouseMove = ::veru::time::now();

      return false;

   }


   bool window::guarded_route_typed_message(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      try
      {

         return route_typed_message(lresult, uMessage, wparam, lparam);

      }
      catch (const ::exception & exception)
      {

         keep_handler_exception(uMessage, &exception);

      }
      catch (...)
      {

         keep_handler_exception(uMessage, nullptr);

      }

      // A failed create makes CreateWindowExW fail.
      if (uMessage == WM_CREATE)
      {

         lresult = -1;

         return true;

      }

      return false;

   }


   void window::keep_handler_exception(unsigned int uMessage, const ::exception * pexception)
   {

      ::string strNote;

      strNote.format("Exception while handling message %d", (int) uMessage);

      auto pexceptionKept = pexception ? ::pointer < ::exception >::adopt(new ::exception(*pexception)) : ::pointer < ::exception >::adopt(new ::exception(::error_failed, strNote));

      if (pexception)
      {

         hand_to_running_task(*pexception);

         pexceptionKept->m_strMessage += ", " + strNote;

      }

      m_exceptiona.add(pexceptionKept);

   }


   void window::hand_to_running_task(const ::exception & exception)
   {

      ::pointer < ::task > ptask(::current_task());

      if (!ptask)
      {

         return;

      }

      auto pexceptionTask = ::pointer < ::exception >::adopt(new ::exception(exception));

      // From the task's own queue, never inside this procedure: an exit status thrown again, or
      // a message box shown and waited for, would run inside the failed handler's message.
      ptask->post_procedure(::procedure_of([ptask, pexceptionTask]()
      {

         ptask->handle_exception(*pexceptionTask);

      }));

   }


   void window::take_window_rectangle()
   {

      RECT rect{};

      if (::GetWindowRect(m_hwnd, &rect))
      {

         m_rectangleWindow = { (int) rect.left, (int) rect.top, (int) rect.right, (int) rect.bottom };

      }

   }


   void window::show_system_menu_at_corner()
   {

      RECT rectWindow{};

      ::GetWindowRect(m_hwnd, &rectWindow);

      auto pmouse = ::create_mouse_message(this);

      pmouse->m_pointScreen = { (int) rectWindow.left, (int) rectWindow.top };

      track_system_menu(pmouse);

   }


   bool window::is_taskbar_created_message(unsigned int uMessage)
   {

      auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing());

      return ::is_set(pwindowing) && pwindowing->m_uTaskbarCreatedMessage != 0xFFFFFFFF && uMessage == pwindowing->m_uTaskbarCreatedMessage;

   }


   void window::on_taskbar_created()
   {

      ::OutputDebugStringA("TaskbarCreateMessage\n");

      if (!m_pinteractionHost)
      {

         return;

      }

      auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, TASKBAR_CREATED_TOPIC)));

      m_pinteractionHost->handle_topic(ptopic, nullptr);

   }


   bool window::is_frame_window() const
   {

      return m_pinteractionHost && m_pinteractionHost->m_bFrameWindow;

   }


   bool window::on_mouse_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return false;

      }

      if (uMessage == WM_MOUSELEAVE)
      {

         m_bMouseTracked = false;

         pinteraction->on_message_mouse_leave();

         return true;

      }

      // Every other message comes this way too: the keys are read for mouse messages only.
      if (uMessage < WM_MOUSEFIRST || uMessage > WM_MOUSELAST)
      {

         return false;

      }

      const ::point_type < int > point{ GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };

      const long long iKeys = mouse_keys_of(wparam);

      switch (uMessage)
      {
      case WM_MOUSEMOVE:
         track_mouse_leave();
         pinteraction->on_message_mouse_move(point, (wparam & MK_LBUTTON) != 0, iKeys | bits_of(wparam, BUTTON_BITS));
         return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
         pinteraction->on_message_button_down(::appearance::e_button_kind_left, point, iKeys, uMessage == WM_LBUTTONDBLCLK);
         return true;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
         pinteraction->on_message_button_down(::appearance::e_button_kind_right, point, iKeys, uMessage == WM_RBUTTONDBLCLK);
         return true;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK:
         pinteraction->on_message_button_down(::appearance::e_button_kind_middle, point, iKeys, uMessage == WM_MBUTTONDBLCLK);
         return true;
      case WM_LBUTTONUP:
         pinteraction->on_message_button_up(::appearance::e_button_kind_left, point, iKeys);
         return true;
      case WM_RBUTTONUP:
         pinteraction->on_message_button_up(::appearance::e_button_kind_right, point, iKeys);
         return true;
      case WM_MBUTTONUP:
         pinteraction->on_message_button_up(::appearance::e_button_kind_middle, point, iKeys);
         return true;
      case WM_MOUSEWHEEL:
      {
         // The wheel message carries a screen point.
         POINT pointClient{ point.x, point.y };
         ::ScreenToClient(m_hwnd, &pointClient);
         pinteraction->on_message_mouse_wheel({ pointClient.x, pointClient.y }, 0.0, GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_NOTCH);
         return true;
      }
      default:
         return false;
      }

   }


   bool window::on_key_message(unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      auto pinteraction = m_pinteractionHost;

      const bool bDown = uMessage == WM_KEYDOWN || uMessage == WM_SYSKEYDOWN;

      const long long iKey = key_of(wparam, lparam);

      if (is_modifier(iKey))
      {

         m_iKeysHeld = bDown ? (m_iKeysHeld | iKey) : (m_iKeysHeld & ~iKey);

      }

      if (!pinteraction)
      {

         return false;

      }

      const long long iScanCode = (lparam >> 16) & 0xFF;

      if (!bDown)
      {

         pinteraction->on_message_key_up(iKey, iScanCode, m_iKeysHeld);

         // Alt's menu keys still reach the system.
         return uMessage == WM_KEYUP;

      }

      // The character of an Alt chord, already queued, would open the system menu, even over
      // a dialog that the chord's command shows: it waits for the element's answer.
      MSG msgSystemCharacter{};

      const bool bSystemCharacter = uMessage == WM_SYSKEYDOWN && ::PeekMessageW(&msgSystemCharacter, m_hwnd, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE | PM_NOYIELD);

      const bool bTaken = pinteraction->on_message_key_down(iKey, iScanCode, m_iKeysHeld, {});

      if (bSystemCharacter && !bTaken)
      {

         ::PostMessageW(m_hwnd, WM_SYSCHAR, msgSystemCharacter.wParam, msgSystemCharacter.lParam);

      }

      return uMessage == WM_KEYDOWN;

   }


   void window::release_keys_let_go_elsewhere()
   {

      const long long iLetGo = m_iKeysHeld & ~modifiers_held_by_the_keyboard();

      if (!iLetGo)
      {

         return;

      }

      m_iKeysHeld &= ~iLetGo;

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return;

      }

      for (long long iBits = iLetGo; iBits; iBits &= iBits - 1)
      {

         pinteraction->on_message_key_up(iBits & -iBits, 0, m_iKeysHeld);

      }

   }


   void window::on_character_message(unsigned long long wparam)
   {

      auto pinteraction = m_pinteractionHost;

      if (!pinteraction)
      {

         return;

      }

      // A character beyond the first plane comes as two UTF-16 units in two messages.
      if (wparam >= 0xD800 && wparam < 0xDC00)
      {

         m_uHighSurrogate = (unsigned int) wparam;

         return;

      }

      if (wparam >= 0xDC00 && wparam < 0xE000 && m_uHighSurrogate)
      {

         pinteraction->on_message_character(0x10000 + ((m_uHighSurrogate - 0xD800) << 10) + ((unsigned int) wparam - 0xDC00));

         m_uHighSurrogate = 0;

         return;

      }

      pinteraction->on_message_character((unsigned int) wparam);

   }


   void window::track_mouse_leave()
   {

      // The polling task reports the leave: the native window never sees the mouse.
      if (m_bTransparentMouseEvents)
      {

         m_uchMouseFlags |= 1;

         return;

      }

      if (m_bMouseTracked)
      {

         return;

      }

      m_bMouseTracked = true;

      request_mouse_leave();

   }


} // namespace windowing_win32
