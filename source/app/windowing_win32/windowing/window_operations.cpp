#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru_windowing_win32/windowing/get_window_text_timeout.h"

#include <windows.h>

#include <algorithm>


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

      m_uchAlpha = (unsigned char) (::std::clamp(dOpacity, 0.0, 1.0) * 255.0);

   }


   ::string & window::get_window_text(::string & str)
   {

      str = ::get_window_text_timeout(m_hwnd, g_timeWindowTextTimeout);

      return str;

   }


} // namespace windowing_win32
