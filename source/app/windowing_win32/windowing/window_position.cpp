#include "windowing_win32/windowing/window.h"

#include "veru/function/callable_procedure.h"
#include "veru/text/string_stream.h"
#include "veru/windowing/windowing_service.h"
#include "windowing_win32/windowing/windowing.h"

#include <climits>


namespace windowing_win32
{


   namespace
   {


      constexpr int g_iActivationActivate = 0x2;
      constexpr int g_iActivationPopup = 0x4080;
      constexpr int g_iActivationForeground = 0x10000;
      constexpr int g_iActivationShowActive = 0x18002;

      // The show states compared: hidden, normal, iconic, zoomed.
      constexpr int g_iStateHidden = 0;
      constexpr int g_iStateNormal = 1;
      constexpr int g_iStateIconic = 6;
      constexpr int g_iStateZoomed = 7;


      int current_show_state(HWND hwnd)
      {

         if (!::IsWindowVisible(hwnd))
         {

            return g_iStateHidden;

         }

         return ::IsIconic(hwnd) ? g_iStateIconic : ::IsZoomed(hwnd) ? g_iStateZoomed : g_iStateNormal;

      }


      // The notification-area and iconic displays are their own states.
      int wanted_show_state(::enum_display edisplay)
      {

         if (edisplay == ::e_display_notify_icon || edisplay == ::e_display_iconic || edisplay == ::e_display_zoomed)
         {

            return (int) edisplay;

         }

         return ::windowing::window::is_shown_display(edisplay) ? g_iStateNormal : g_iStateHidden;

      }


      void show_to_state(HWND hwnd, int iCurrent, int iWanted, const ::user::activation & activation)
      {

         if (iCurrent == iWanted)
         {

            return;

         }

         switch (iWanted)
         {
         case g_iStateNormal:
            if (iCurrent == g_iStateZoomed)
            {

               ::ShowWindow(hwnd, SW_RESTORE);

            }
            else
            {

               ::ShowWindow(hwnd, (activation.m_iKind & g_iActivationShowActive) ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE);

            }
            break;
         case g_iStateZoomed:
            ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
         case g_iStateIconic:
            ::ShowWindow(hwnd, SW_MINIMIZE);
            break;
         default:
            ::ShowWindow(hwnd, SW_HIDE);
            break;
         }

      }


      bool is_coordinate(long long iCoordinate)
      {

         return iCoordinate >= INT_MIN && iCoordinate <= INT_MAX;

      }


      // The rectangle a placement records: the new corner keeps the recorded size, a new size
      // keeps the corner. False when an edge or a side falls outside the coordinates.
      bool placed_rectangle(const ::rectangle_i32 & rectangleRecorded, const ::rectangle_i32 & rectangle, bool bMove, bool bSize, ::rectangle_i32 & rectanglePlaced)
      {

         const auto & rectangleCorner = bMove ? rectangle : rectangleRecorded;

         const auto & rectangleSize = bSize ? rectangle : rectangleRecorded;

         const long long iWidth = (long long) rectangleSize.right - rectangleSize.left;

         const long long iHeight = (long long) rectangleSize.bottom - rectangleSize.top;

         const long long iRight = rectangleCorner.left + iWidth;

         const long long iBottom = rectangleCorner.top + iHeight;

         if (!is_coordinate(iWidth) || !is_coordinate(iHeight) || !is_coordinate(iRight) || !is_coordinate(iBottom))
         {

            return false;

         }

         rectanglePlaced = { rectangleCorner.left, rectangleCorner.top, (int) iRight, (int) iBottom };

         return true;

      }


      HWND insert_after_of(const ::user::zorder & zorder)
      {

         auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing());

         return ::is_set(pwindowing) ? (HWND) pwindowing->handle_from_zorder(zorder) : HWND_TOP;

      }


   } // namespace


   bool window::set_window_position_and_show(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, ::enum_display edisplay)
   {

      if (!::IsWindow(m_hwnd))
      {

         return false;

      }

      bool bResult = false;

      call_by_kind(::windowing::e_window_route_send, ::procedure_of([this, zorder, rectangle, activation, bNoZorder, bNoMove, bNoSize, edisplay, &bResult]()
      {

         if (!::IsWindow(m_hwnd))
         {

            return;

         }

         trace_information_format("windowing_win32::window::_set_window_position_unlocked");

         const int iWanted = wanted_show_state(edisplay);

         show_to_state(m_hwnd, current_show_state(m_hwnd), iWanted, activation);

         const bool bShow = iWanted == g_iStateNormal || iWanted == g_iStateZoomed || edisplay == ::e_display_iconic;

         bResult = __set_window_position(zorder, rectangle, activation, bNoZorder, bNoMove, bNoSize, bShow, !bShow);

      }));

      return bResult;

   }


   bool window::__set_window_position(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, bool bShow, bool bHide)
   {

      if (!::IsWindow(m_hwnd))
      {

         return false;

      }

      trace_information_format("windowing_win32::window::__set_window_position");

      const auto hwndInsertAfter = insert_after_of(zorder);

      unsigned int uFlags = m_uDefaultPositionFlags;

      if (zorder.asks_change())
      {

         uFlags &= ~SWP_NOZORDER;

      }

      uFlags = (activation.m_iKind & g_iActivationActivate) ? (uFlags & ~SWP_NOACTIVATE) : (uFlags | SWP_NOACTIVATE);

      uFlags |= bNoZorder ? SWP_NOZORDER : 0;

      uFlags |= (bNoMove || bHide) ? SWP_NOMOVE : 0;

      uFlags |= (bNoSize || bHide) ? SWP_NOSIZE : 0;

      if (bShow)
      {

         uFlags = (uFlags | SWP_SHOWWINDOW) & ~SWP_HIDEWINDOW;

      }
      else if (bHide)
      {

         uFlags = (uFlags | SWP_HIDEWINDOW) & ~SWP_SHOWWINDOW;

      }

      // A layered window's presentation places it at the recorded rectangle; a placement that
      // cannot be recorded is refused whole.
      ::rectangle_i32 rectanglePlaced;

      if (!placed_rectangle(m_rectangleWindow, rectangle, !(uFlags & SWP_NOMOVE), !(uFlags & SWP_NOSIZE), rectanglePlaced))
      {

         return false;

      }

      m_rectangleWindow = rectanglePlaced;

      if ((unsigned int) ::GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_LAYERED)
      {

         m_uPendingPositionFlags = uFlags;

         m_hwndPendingInsertAfter = hwndInsertAfter;

         m_activationPending = activation;

         return true;

      }

      ::string_stream stream;

      stream << "::SetWindowPos " << rectangle;

      trace_information_format("%s", stream.as_string().c_str());

      if (activation.m_iKind & g_iActivationPopup)
      {

         modify_style(0, WS_POPUP, 0);

         uFlags = (uFlags & ~(SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_ASYNCWINDOWPOS)) | SWP_FRAMECHANGED;

      }

      const bool bPlaced = ::SetWindowPos(m_hwnd, hwndInsertAfter, rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), uFlags) != FALSE;

      if (activation.m_iKind & g_iActivationForeground)
      {

         trace_information_format("__set_window_position SetForegroundWindow BringWindowToTop SetActiveWindow");

         ::SetForegroundWindow(m_hwnd);

         ::BringWindowToTop(m_hwnd);

         ::SetActiveWindow(m_hwnd);

      }

      return bPlaced;

   }


} // namespace windowing_win32
