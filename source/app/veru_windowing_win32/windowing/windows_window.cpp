#include "veru_windowing_win32/windowing/windows_window.h"

#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/user/input/activation_token.h"
#include "veru/user/input/mouse.h"
#include "veru/windowing/windowing.h"

#include <windows.h>


namespace windows
{


   namespace
   {


      constexpr unsigned int ABOUT_COMMAND_ID = 123;
      constexpr int TRACE_EVERY_MESSAGE_MARKER = 123;
      constexpr double MOVE_STEP_LIMIT = 8.0;
      constexpr double MOVE_STEP_GROWTH = 0.1;
      // Key repeats closer than this grow the step; a mouse move this soon after a key step is ignored.
      constexpr ::veru::time KEY_REPEAT_INTERVAL{ 0, 300'000'000 };


      void set_size_all_cursor()
      {

         ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));

      }


      bool insert_menu_item(HMENU hmenu, int iPosition, UINT fMask, UINT fType, UINT uId, const wchar_t * pwszText)
      {

         MENUITEMINFOW menuiteminfo{};

         menuiteminfo.cbSize = sizeof(menuiteminfo);

         menuiteminfo.fMask = fMask;

         menuiteminfo.fType = fType;

         menuiteminfo.wID = uId;

         menuiteminfo.dwTypeData = const_cast < wchar_t * >(pwszText);

         return ::InsertMenuItemW(hmenu, (UINT) iPosition, TRUE, &menuiteminfo);

      }


      // The menu ends with a separator and Close.
      bool ends_with_close(HMENU hmenu, int iCount)
      {

         return iCount >= 2 && ::GetMenuItemID(hmenu, iCount - 1) == SC_CLOSE && ::GetMenuItemID(hmenu, iCount - 2) == 0;

      }


   } // namespace


   window::window() = default;


   window::~window() = default;


   bool window::window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      if (m_iDiagnosticMarker == TRACE_EVERY_MESSAGE_MARKER)
      {

         trace_debug_format("::windows::window::window_procedure");

      }

      if (uMessage == WM_ENTERSIZEMOVE)
      {

         m_bMoveMode = true;

      }

      if (m_bMoveMode)
      {

         return move_mode_procedure(lresult, uMessage, wparam);

      }

      if (!m_bSystemMenuHandling)
      {

         return false;

      }

      if (uMessage == WM_INITMENU)
      {

         return on_init_menu(lresult, (HMENU) wparam);

      }

      if (uMessage == WM_COMMAND)
      {

         return on_command(lresult, LOWORD(wparam), lparam);

      }

      return false;

   }


   bool window::move_mode_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam)
   {

      lresult = 1;

      set_size_all_cursor();

      switch (uMessage)
      {
      case WM_LBUTTONUP:
         end_move();
         return true;
      case WM_KEYDOWN:
         if (wparam == VK_ESCAPE)
         {
            end_move();
         }
         else if (wparam == VK_LEFT || wparam == VK_RIGHT)
         {
            step_by_key(wparam == VK_LEFT ? -1 : 1, 0);
         }
         else if (wparam == VK_UP || wparam == VK_DOWN)
         {
            step_by_key(0, wparam == VK_UP ? -1 : 1);
         }
         put_cursor_back();
         return true;
      case WM_MOUSEMOVE:
         follow_cursor();
         return true;
      case WM_MOVE:
      case WM_SIZE:
      case WM_WINDOWPOSCHANGED:
         return false;
      case WM_EXITSIZEMOVE:
         m_bMoveMode = false;
         return true;
      default:
         // Everything else is swallowed while the window moves.
         return true;
      }

   }


   void window::step_by_key(int iDeltaX, int iDeltaY)
   {

      auto timeNow = ::veru::time::now();

      auto dStep = 1.0;

      if (timeNow - m_timeLastKeyMove < KEY_REPEAT_INTERVAL)
      {

         dStep = m_dMoveStep >= MOVE_STEP_LIMIT ? MOVE_STEP_LIMIT : m_dMoveStep + MOVE_STEP_GROWTH;

      }

      m_dMoveStep = dStep;

      RECT rectangle{};

      ::GetWindowRect(m_hwnd, &rectangle);

      m_bMovingByProgram = true;

      ::SetWindowPos(m_hwnd, nullptr, (int) (rectangle.left + dStep * iDeltaX), (int) (rectangle.top + dStep * iDeltaY), 0, 0, SWP_NOZORDER | SWP_NOSIZE);

      m_bMovingByProgram = false;

      m_timeLastKeyMove = timeNow;

   }


   void window::follow_cursor()
   {

      if (m_bMovingByProgram || !(KEY_REPEAT_INTERVAL < ::veru::time::now() - m_timeLastKeyMove))
      {

         return;

      }

      POINT point{};

      ::GetCursorPos(&point);

      m_bMovingByProgram = true;

      ::SetWindowPos(m_hwnd, nullptr, point.x - m_pointCursorOffset.x, point.y - m_pointCursorOffset.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);

      m_bMovingByProgram = false;

   }


   void window::put_cursor_back()
   {

      RECT rectangle{};

      ::GetWindowRect(m_hwnd, &rectangle);

      ::SetCursorPos(rectangle.left + m_pointCursorOffset.x, rectangle.top + m_pointCursorOffset.y);

   }


   void window::end_move()
   {

      m_bMoveMode = false;

      ::ReleaseCapture();

   }


   void window::start_move()
   {

      m_dMoveStep = 0.0;

      ::SetCapture(m_hwnd);

      POINT point{};

      ::GetCursorPos(&point);

      RECT rectangle{};

      ::GetWindowRect(m_hwnd, &rectangle);

      m_pointCursorOffset = { point.x - rectangle.left, point.y - rectangle.top };

      set_size_all_cursor();

      m_bMoveMode = true;

   }


   bool window::on_init_menu(long long & lresult, ::HMENU__ * hmenu)
   {

      if (!hmenu || hmenu != m_hmenuSystem)
      {

         return false;

      }

      auto iCount = ::GetMenuItemCount(hmenu);

      // A menu prepared once still ends with Close: it would get a second "About...".
      if (!ends_with_close(hmenu, iCount) || ::GetMenuState(hmenu, ABOUT_COMMAND_ID, MF_BYCOMMAND) != (UINT) -1)
      {

         return false;

      }

      insert_menu_item(hmenu, iCount - 2, MIIM_TYPE, MFT_SEPARATOR, 0, nullptr);

      insert_menu_item(hmenu, iCount - 1, MIIM_TYPE | MIIM_ID, MFT_STRING, ABOUT_COMMAND_ID, L"About...");

      auto uStyle = (unsigned int) ::GetWindowLongW(m_hwnd, GWL_STYLE);

      if (!(uStyle & WS_MINIMIZEBOX))
      {

         ::RemoveMenu(hmenu, SC_MINIMIZE, MF_BYCOMMAND);

      }

      if (!(uStyle & WS_MAXIMIZEBOX))
      {

         ::RemoveMenu(hmenu, SC_MAXIMIZE, MF_BYCOMMAND);

      }

      if (!(uStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
      {

         ::RemoveMenu(hmenu, SC_RESTORE, MF_BYCOMMAND);

      }

      if (!(uStyle & WS_THICKFRAME))
      {

         ::RemoveMenu(hmenu, SC_SIZE, MF_BYCOMMAND);

      }

      lresult = 0;

      return true;

   }


   bool window::on_command(long long & lresult, unsigned int uId, long long lparam)
   {

      switch (uId)
      {
      case ABOUT_COMMAND_ID:
         show_about_box();
         break;
      case SC_MOVE:
         start_move();
         break;
      case SC_CLOSE:
         ::SendMessageW(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
         break;
      default:
         return false;
      }

      lresult = 0;

      return true;

   }


   void window::show_about_box()
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      if (!psystem || !m_pcontext)
      {

         return;

      }

      auto pactivationtoken = psystem->veru_windowing()->create_activation_token();

      m_pcontext->show_about_box(pactivationtoken);

   }


   void window::track_system_menu(::user::mouse * pmouse)
   {

      ::GetSystemMenu(m_hwnd, TRUE);

      m_hmenuSystem = ::GetSystemMenu(m_hwnd, FALSE);

      ::TrackPopupMenu(m_hmenuSystem, TPM_LEFTBUTTON, pmouse->m_pointScreen.x, pmouse->m_pointScreen.y, 0, m_hwnd, nullptr);

   }


   void window::request_mouse_leave()
   {

      TRACKMOUSEEVENT trackmouseevent{};

      trackmouseevent.cbSize = sizeof(trackmouseevent);

      trackmouseevent.dwFlags = TME_LEAVE;

      trackmouseevent.hwndTrack = m_hwnd;

      ::TrackMouseEvent(&trackmouseevent);

   }


} // namespace windows
