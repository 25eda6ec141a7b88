#include "veru_windowing_win32/windowing/window_procedure.h"

#include "veru/object/critical_section_lock.h"
#include "veru/object/subparticle.h"
#include "veru_windowing_win32/windowing/windows_window.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"


namespace windows
{


   namespace
   {


      constexpr UINT WM_TRACED = WM_USER + 123;


      // Takes over the message's reference; the window's object never sees the message.
      LRESULT run_posted_procedure(LPARAM lparam)
      {

         ::particle::global_trace_warning_format("WM_APP + 876 wParam is Zero At thread %lu", ::GetCurrentThreadId());

         auto psubparticle = (::subparticle *) lparam;

         if (::is_null(psubparticle))
         {

            return 0;

         }

         auto pcallable = ::pointer < ::subparticle >::adopt(psubparticle);

         try
         {

            pcallable->call(0, 0, 0);

         }
         catch (...)
         {

         }

         return 0;

      }


      // The object that the creation binds to the handle, or none; the entry keeps a reference.
      ::windows::window * bind_window(::windows::windowing * pwindowing, HWND hwnd, LPARAM lparam)
      {

         auto pcreatestruct = (CREATESTRUCTW *) lparam;

         auto pwindow = pcreatestruct ? (::windows::window *) pcreatestruct->lpCreateParams : nullptr;

         ::critical_section_lock lock(&pwindowing->m_pcriticalsectionWindowMap);

         auto & pwindowEntry = pwindowing->m_windowmap[hwnd];

         if (::is_null(pwindow))
         {

            pwindowEntry.release();

            return nullptr;

         }

         pwindowEntry = pwindow;

         pwindow->m_hwnd = hwnd;

         return pwindow;

      }


      ::pointer < ::windows::window > mapped_window(::windows::windowing * pwindowing, HWND hwnd)
      {

         ::critical_section_lock lock(&pwindowing->m_pcriticalsectionWindowMap);

         return pwindowing->m_windowmap[hwnd];

      }


   } // namespace


   LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      if (uMessage == WM_TRACED)
      {

         ::particle::global_trace_information_format("::windows::window_procedure WM_USER + 123");

      }
      else if (uMessage == WM_RUN_PROCEDURE)
      {

         ::particle::global_trace_warning_format("WM_APP + 876  At thread %lu", ::GetCurrentThreadId());

         if (wparam == 0)
         {

            return run_posted_procedure(lparam);

         }

      }

      auto pwindowing = ::windows::windowing::process_windowing();

      if (!pwindowing)
      {

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }

      ::pointer < ::windows::window > pwindow;

      if (uMessage == WM_NCCREATE)
      {

         pwindow = bind_window(pwindowing, hwnd, lparam);

      }
      else
      {

         pwindow = mapped_window(pwindowing, hwnd);

      }

      if (pwindow)
      {

         long long lresult = 0;

         if (pwindow->window_procedure(lresult, uMessage, wparam, lparam))
         {

            return (LRESULT) lresult;

         }

      }

      return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

   }


} // namespace windows


BOOL post_procedure_to_window(HWND hwnd, const ::function < void() > & procedure)
{

   auto psubparticle = procedure.get_callable();

   if (::is_null(psubparticle))
   {

      return ::PostMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 0, 0);

   }

   psubparticle->increment_reference_count();

   if (!::PostMessageW(hwnd, ::windows::WM_RUN_PROCEDURE, 0, (LPARAM) psubparticle))
   {

      // Nobody will take the message's reference over.
      psubparticle->release();

      return FALSE;

   }

   return TRUE;

}
