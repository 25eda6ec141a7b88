#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/windowing/graphics_thread.h"

#include <string>


namespace windowing_win32
{


   void window::destroy_window()
   {

      if (serves_built_in_interaction())
      {

         ::win32::veru::windowing::window::destroy_window();

         return;

      }

      if (m_bDestroyWindowAsked)
      {

         return;

      }

      m_bDestroyWindowAsked = true;

      ::pointer < window > pwindowHold(this);

      auto procedure = ::procedure_of([pwindowHold]()
      {

         auto hwnd = pwindowHold->m_hwnd;

         if (::IsWindowVisible(hwnd))
         {

            ::ShowWindow(hwnd, SW_HIDE);

         }

         pwindowHold->finish_simple_graphics_thread();

         if (!::DestroyWindow(hwnd))
         {

            throw ::exception(::error_failed, ("DestroyWindow failed with error " + std::to_string(::GetLastError())).c_str());

         }

         pwindowHold->::windowing::window_base::destroy_window();

      });

      try
      {

         send_procedure(procedure);

      }
      catch (...)
      {

         // A destroy that failed leaves the next one free to try again.
         m_bDestroyWindowAsked = false;

         throw;

      }

   }


   void window::serve_window_thread_while_graphics_thread_ends()
   {

      // Runs the messages other threads sent to this one and leaves the posted ones queued.
      MSG msg;

      ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);

      ::windowing::window::serve_window_thread_while_graphics_thread_ends();

   }


} // namespace windowing_win32
