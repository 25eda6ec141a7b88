#include "windowing_win32/graphics/buffer.h"

#include "windowing_win32/graphics/layered_presentation.h"
#include "windowing_win32/graphics/layered_window_buffer.h"
#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"

#include <windows.h>

#include <algorithm>
#include <cstring>


namespace windowing_win32
{


   namespace
   {


      bool is_layered(HWND hwnd)
      {

         return ((unsigned int) ::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;

      }


      void copy_pixels(const ::image::pixmap & pixmapTarget, const ::image::image * pimage)
      {

         const int cx = std::min(pixmapTarget.m_size.cx, pimage->m_size.cx);

         const int cy = std::min(pixmapTarget.m_size.cy, pimage->m_size.cy);

         for (int y = 0; y < cy; y++)
         {

            std::memcpy((unsigned char *) pixmapTarget.m_pimage32 + (long long) y * pixmapTarget.m_iScan, (const unsigned char *) pimage->m_pimage32 + (long long) y * pimage->m_iScan, (size_t) cx * 4);

         }

      }


      long long nanoseconds_since(long long iNanoseconds)
      {

         return ::veru::time::now_in_nanoseconds() - iNanoseconds;

      }


      bool has_native_owner(::user::interaction * pinteraction)
      {

         auto powner = pinteraction->get_owner();

         if (::is_null(powner))
         {

            return false;

         }

         auto phost = powner->get_host_or_self();

         return ::is_set(phost) && ::is_set(dynamic_cast < ::windowing_win32::window * >(phost->windowing_window()));

      }


   } // namespace


   ::HWND__ * buffer::get_hwnd()
   {

      return m_pwindow ? (HWND) m_pwindow->native_handle() : nullptr;

   }


   bool buffer::is_layered_window()
   {

      auto hwnd = get_hwnd();

      return hwnd && is_layered(hwnd);

   }


   ::size_i32 buffer::monitors_bounding_size()
   {

      return { ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN) };

   }


   bool buffer::get_window_dc()
   {

      if (m_hdcWindow)
      {

         return true;

      }

      release_window_dc();

      auto hwnd = get_hwnd();

      if (!hwnd)
      {

         return false;

      }

      m_hdcWindow = ::GetDCEx(hwnd, nullptr, DCX_WINDOW);

      if (m_hdcWindow)
      {

         m_bWindowDcHeld = true;

         return true;

      }

      m_hdcWindow = ::GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE);

      m_bWindowDcHeld = false;

      return m_hdcWindow != nullptr;

   }


   void buffer::release_window_dc()
   {

      if (m_hdcWindow)
      {

         ::ReleaseDC(get_hwnd(), m_hdcWindow);

         m_hdcWindow = nullptr;

      }

      m_bWindowDcHeld = false;

   }


   bool buffer::update_buffer(::graphics::buffer_item * pitem)
   {

      auto hwnd = get_hwnd();

      if (!hwnd || !m_pwindow || !pitem)
      {

         return false;

      }

      if (!is_layered(hwnd))
      {

         // The window's own device context is drawn through when it repaints.
         return true;

      }

      auto playeredwindowbuffer = dynamic_cast < layered_window_buffer * >(pitem->m_pparticleOsBuffer.m_p);

      if (!playeredwindowbuffer)
      {

         auto pnew = ::pointer < layered_window_buffer >::adopt(new layered_window_buffer());

         pnew->initialize(this);

         pitem->m_pparticleOsBuffer = pnew;

         playeredwindowbuffer = pnew;

      }

      auto & pixmap = playeredwindowbuffer->m_pixmap;

      if (pixmap.m_size == pitem->m_size && pitem->m_pimage && pitem->m_pimage->m_size == pitem->m_size)
      {

         return false;

      }

      const auto sizeAllocation = ::windowing_win32::layered_presentation::allocation_size(pixmap.m_sizeRaw, pitem->m_size, monitors_bounding_size());

      // No image can be laid over a DIB beyond the drawing's reach: growing to it would free
      // the pixels the image draws into, and the DIB never shrinks back.
      if (!::image::image_context::is_acceptable_size(sizeAllocation.cx, sizeAllocation.cy))
      {

         return false;

      }

      if (sizeAllocation != pixmap.m_sizeRaw && !playeredwindowbuffer->allocate(sizeAllocation))
      {

         return false;

      }

      pixmap.m_size = pitem->m_size;

      if (pitem->m_pimage && pitem->m_pimage->create_over(&pixmap))
      {

         m_bHosted = true;

         return true;

      }

      // Made at the item's size, not the DIB's: presentation compares the image with the
      // visible part, and an image at the allocated size would never be presented.
      m_bHosted = false;

      if (pitem->m_pimage)
      {

         pitem->m_pimage->create(pitem->m_size);

      }

      return true;

   }


   void buffer::on_update_screen(::graphics::buffer_item * pitem)
   {

      if (!m_pwindow || !m_pwindow->m_pinteractionHost)
      {

         throw ::exception(::error_failed);

      }

      auto hwnd = get_hwnd();

      const bool bLayered = hwnd && is_layered(hwnd);

      auto playeredwindowbuffer = dynamic_cast < layered_window_buffer * >(pitem->m_pparticleOsBuffer.m_p);

      auto pimage = pitem->m_pimage.m_p;

      if (playeredwindowbuffer)
      {

         if (!pimage || !pimage->is_ok())
         {

            throw ::exception(::error_failed, "the layered window's frame has no image");

         }

         if (m_bHosted && pimage->m_pimage32 == playeredwindowbuffer->m_pixmap.m_pimage32)
         {

         }
         else if (pimage->m_size == playeredwindowbuffer->m_pixmap.m_size)
         {

            pimage->map();

            copy_pixels(playeredwindowbuffer->m_pixmap, pimage);

         }
         else if (::windowing_win32::layered_presentation::size_disagreement(nanoseconds_since(m_iLastPresentNanoseconds)) == ::windowing_win32::layered_presentation::e_size_disagreement_throw)
         {

            throw ::exception(::error_failed, "the layered window's frame and buffer sizes differ");

         }
         else
         {

            return;

         }

      }

      if (!bLayered)
      {

         auto pwindow = dynamic_cast < ::windowing_win32::window * >(m_pwindow);

         if (pwindow)
         {

            pwindow->m_bPaintFromPresentation = true;

         }

         // The paint is sent and handled before the call returns, also from another thread.
         ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

         if (pwindow)
         {

            pwindow->m_bPaintFromPresentation = false;

            if (pimage && pimage->is_ok())
            {

               pwindow->update_screen_device_context(pimage, pitem->m_sizeScreen);

            }

         }

         return;

      }

      const auto point = pitem->m_pointScreen;

      const auto size = pitem->m_sizeScreen;

      if (!playeredwindowbuffer)
      {

         throw ::exception(::error_failed, "the layered window has no buffer");

      }

      if (size != pimage->m_size || playeredwindowbuffer->m_pixmap.m_size != pimage->m_size)
      {

         if (::windowing_win32::layered_presentation::size_disagreement(nanoseconds_since(m_iLastPresentNanoseconds)) == ::windowing_win32::layered_presentation::e_size_disagreement_throw)
         {

            throw ::exception(::error_failed, "the layered window's frame and buffer sizes differ");

         }

         const bool bRequested = size != pimage->m_size;

         const auto sizeOther = bRequested ? size : playeredwindowbuffer->m_pixmap.m_size;

         trace_error_format(bRequested ? "Requested size is different of buffer size." : "Os buffer size is different of buffer size.");

         trace_error_format(bRequested ? "Requested size: (%d, %d)" : "Os buffer size: (%d, %d)", sizeOther.cx, sizeOther.cy);

         trace_error_format("Buffer size: (%d, %d)", pimage->m_size.cx, pimage->m_size.cy);

         m_pwindow->m_pinteractionHost->post_redraw(true);

         return;

      }

      if (!get_window_dc())
      {

         throw ::exception(::error_failed, "the layered window has no device context");

      }

      auto pwindow = dynamic_cast < ::windowing_win32::window * >(m_pwindow);

      if (!pwindow)
      {

         throw ::exception(::error_failed, "the layered window is not a Win32 window");

      }

      try
      {

         pwindow->set_window_position_unlocked();

      }
      catch (...)
      {

      }

      auto pinteraction = pwindow->m_pinteractionHost;

      if (!pinteraction)
      {

         throw ::exception(::error_failed, "the layered window's interaction has gone");

      }

      RECT rectCurrent{};

      ::GetWindowRect(hwnd, &rectCurrent);

      const ::rectangle_i32 rectangleRequested(point.x, point.y, point.x + size.cx, point.y + size.cy);

      const bool bVisible = ::IsWindowVisible(hwnd) != FALSE;

      const unsigned int uPendingFlags = pwindow->m_uPendingPositionFlags;

      const bool bPlacement = ::windowing_win32::layered_presentation::placement_needed({ (int) rectCurrent.left, (int) rectCurrent.top, (int) rectCurrent.right, (int) rectCurrent.bottom }, rectangleRequested, bVisible, uPendingFlags);

      if (::windowing_win32::layered_presentation::placement_applied(bPlacement, ::IsIconic(hwnd) != FALSE, ::IsZoomed(hwnd) != FALSE))
      {

         trace_information_format("windowing_win32::buffer !IsIconic");

         trace_information_format("windowing_win32::buffer bZOrder = %s", (uPendingFlags & SWP_NOZORDER) ? "0" : "1");

         trace_information_format("windowing_win32::buffer bActivate = %s", (uPendingFlags & SWP_NOACTIVATE) ? "0" : "1");

         const unsigned int uFlags = uPendingFlags & ~(SWP_NOSIZE | SWP_NOMOVE);

         HWND hwndInsertAfter = has_native_owner(pinteraction) ? HWND_TOPMOST : (HWND) pwindow->m_hwndPendingInsertAfter;

         pwindow->send_procedure(::procedure_of([hwnd, hwndInsertAfter, rectangleRequested, uFlags]()
         {

            ::SetWindowPos(hwnd, hwndInsertAfter, rectangleRequested.left, rectangleRequested.top, rectangleRequested.width(), rectangleRequested.height(), uFlags);

         }));

         if (pwindow->m_activationPending.m_iKind & 0x10000)
         {

            // A token names the task whose user input lets the window take the foreground.
            pwindow->_set_foreground_window_unlocked(pwindow->m_activationPending.m_pactivationtoken);

         }

         pwindow->m_activationPending = ::user::activation();

         // Applied once: the next frame does not place, activate or show the window again.
         pwindow->m_uPendingPositionFlags = ::windowing_win32::layered_presentation::consumed_flags(uPendingFlags);

      }

      if (::windowing_win32::layered_presentation::presented(::IsWindowVisible(hwnd) != FALSE, ::IsIconic(hwnd) != FALSE, point))
      {

         BLENDFUNCTION blendfunction{ AC_SRC_OVER, 0, pwindow->m_uchAlpha, AC_SRC_ALPHA };

         POINT pointDestination{ point.x, point.y };

         SIZE sizeDestination{ size.cx, size.cy };

         POINT pointSource{ 0, 0 };

         m_bPresented = ::UpdateLayeredWindow(hwnd, m_hdcWindow, &pointDestination, &sizeDestination, playeredwindowbuffer->m_hdcMemory, &pointSource, 0, &blendfunction, ULW_ALPHA) != FALSE;

         m_iLastPresentNanoseconds = ::veru::time::now_in_nanoseconds();

      }

      RECT rectAfter{};

      if (::GetWindowRect(hwnd, &rectAfter))
      {

         const ::rectangle_i32 rectangleAfter((int) rectAfter.left, (int) rectAfter.top, (int) rectAfter.right, (int) rectAfter.bottom);

         if (rectangleAfter != pwindow->m_rectangleWindow)
         {

            pwindow->m_rectangleWindow = rectangleAfter;

         }

      }

      if (!m_bWindowDcHeld)
      {

         release_window_dc();

      }

   }


} // namespace windowing_win32
