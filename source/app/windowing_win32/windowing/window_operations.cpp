#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/user/interaction/interaction.h"
#include "veru_windowing_win32/windowing/get_window_text_timeout.h"
#include "windowing_win32/windowing/dpi.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>

#include <algorithm>
#include <cmath>


namespace windowing_win32
{


   namespace
   {


      constexpr ::veru::time g_timeWindowTextTimeout { 0, 90'000'000 };


      bool modify_window_long(::windowing_win32::window * pwindow, int iIndex, unsigned int uRemove, unsigned int uAdd, unsigned int uPositionFlags)
      {

         const auto uOld = (unsigned int) pwindow->get_window_long(iIndex);

         const auto uNew = (uOld & ~uRemove) | uAdd;

         if (uNew == uOld)
         {

            return true;

         }

         pwindow->set_window_long(iIndex, (long long) uNew);

         if (uPositionFlags != 0)
         {

            ::SetWindowPos(pwindow->m_hwnd, nullptr, 0, 0, 0, 0, uPositionFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

         }

         return true;

      }


   } // namespace


   bool window::modify_style(unsigned int uRemove, unsigned int uAdd, unsigned int uPositionFlags)
   {

      return modify_window_long(this, GWL_STYLE, uRemove, uAdd, uPositionFlags);

   }


   bool window::modify_ex_style(unsigned int uRemove, unsigned int uAdd, unsigned int uPositionFlags)
   {

      return modify_window_long(this, GWL_EXSTYLE, uRemove, uAdd, uPositionFlags);

   }


   long long window::get_window_long(int iIndex)
   {

      return (long long) ::GetWindowLongPtrW(m_hwnd, iIndex);

   }


   bool window::set_window_long(int iIndex, long long iValue)
   {

      ::SetWindowLongPtrW(m_hwnd, iIndex, (LONG_PTR) iValue);

      return true;

   }


   void window::set_owner(::windowing::window * pwindowOwner)
   {

      auto hwndOwner = ::is_set(pwindowOwner) ? (HWND) pwindowOwner->native_handle() : nullptr;

      ::SetLastError(0);

      if (::SetWindowLongPtrW(m_hwnd, GWLP_HWNDPARENT, (LONG_PTR) hwndOwner) == 0 && ::GetLastError() != 0)
      {

         throw ::exception(::error_failed, "set_owner");

      }

   }


   long long window::redraw(unsigned int uFlags)
   {

      if ((unsigned int) ::GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_LAYERED)
      {

         return 1;

      }

      return ::RedrawWindow(m_hwnd, nullptr, nullptr, uFlags);

   }


   void window::set_opacity(double dOpacity)
   {

      // Not a number clamps to nothing, and its conversion to a byte is undefined (here it
      // made the window transparent): the alpha stays.
      if (::std::isnan(dOpacity))
      {

         return;

      }

      m_uchAlpha = (unsigned char) (::std::clamp(dOpacity, 0.0, 1.0) * 255.0);

   }


   ::string & window::get_window_text(::string & str)
   {

      str = ::get_window_text_timeout(m_hwnd, g_timeWindowTextTimeout);

      return str;

   }


   bool window::get_update_rectangle(::rectangle_i32 & rectangle, bool bErase)
   {

      RECT rect{};

      const bool bUpdate = ::GetUpdateRect(m_hwnd, &rect, bErase ? TRUE : FALSE) != FALSE;

      rectangle = { (int) rect.left, (int) rect.top, (int) rect.right, (int) rect.bottom };

      return bUpdate;

   }


   bool window::invalidate(bool bErase)
   {

      return ::InvalidateRect(m_hwnd, nullptr, bErase ? TRUE : FALSE) != FALSE;

   }


   bool window::invalidate_rectangle(const ::rectangle_i32 & rectangle, bool bErase)
   {

      const RECT rect{ rectangle.left, rectangle.top, rectangle.right, rectangle.bottom };

      return ::InvalidateRect(m_hwnd, &rect, bErase ? TRUE : FALSE) != FALSE;

   }


   bool window::validate_rectangle(const ::rectangle_i32 & rectangle)
   {

      const RECT rect{ rectangle.left, rectangle.top, rectangle.right, rectangle.bottom };

      return ::ValidateRect(m_hwnd, &rect) != FALSE;

   }


   bool window::show_owned_popups(bool bShow)
   {

      return ::ShowOwnedPopups(m_hwnd, bShow ? TRUE : FALSE) != FALSE;

   }


   unsigned int window::arrange_iconic_windows()
   {

      return ::ArrangeIconicWindows(m_hwnd);

   }


   bool window::lock_window_update()
   {

      return ::LockWindowUpdate(m_hwnd) != FALSE;

   }


   bool window::unlock_window_update()
   {

      return ::LockWindowUpdate(nullptr) != FALSE;

   }


   ::windowing_win32::window * window::get_last_active_popup()
   {

      auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing());

      if (!pwindowing)
      {

         return nullptr;

      }

      return pwindowing->window_from_handle(::GetLastActivePopup(m_hwnd));

   }


   bool window::get_window_placement(WINDOWPLACEMENT & windowplacement)
   {

      windowplacement.length = sizeof(WINDOWPLACEMENT);

      return ::GetWindowPlacement(m_hwnd, &windowplacement) != FALSE;

   }


   bool window::set_window_placement(WINDOWPLACEMENT & windowplacement)
   {

      windowplacement.length = sizeof(WINDOWPLACEMENT);

      ::user::interaction_lock lock(m_pinteractionHost);

      return ::SetWindowPlacement(m_hwnd, &windowplacement) != FALSE;

   }


   bool window::is_enabled()
   {

      return ::IsWindowEnabled(m_hwnd) != FALSE;

   }


   double window::get_dpi()
   {

      return (float) ::windowing_win32::get_dpi_for_window(m_hwnd);

   }


   double window::points_to_pixels(double dPoints)
   {

      return dPoints * get_dpi() / 72.0;

   }


   double window::dips_to_pixels(double dDips)
   {

      return dDips * get_dpi() / 96.0;

   }


   double window::pixels_to_inches(double dPixels)
   {

      return dPixels / get_dpi();

   }



} // namespace windowing_win32
