#include "veru_windowing_win32/windowing/window_procedure.h"

#include "veru_windowing_win32/windowing/windows_window.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"

#include "veru/exception/exception.h"

#include <mutex>


namespace windows
{


   namespace
   {


      constexpr UINT WM_TRACED = WM_USER + 123;
      constexpr const wchar_t * WINDOW_CLASS_NAME = L"veru_window_class";


      // The window's object never sees the message; what runs is what the window's own queue holds.
      LRESULT run_posted_procedure(::windows::windowing * pwindowing, HWND hwnd)
      {

         ::particle::global_trace_warning_format("WM_APP + 876 wParam is Zero At thread %lu", ::GetCurrentThreadId());

         ::procedure procedure;

         if (!pwindowing->take_procedure_of_window(hwnd, procedure))
         {

            return 0;

         }

         try
         {

            procedure();

         }
         catch (...)
         {

         }

         return 0;

      }


      ::windows::window * creation_object(LPARAM lparam)
      {

         auto pcreatestruct = (CREATESTRUCTW *) lparam;

         return pcreatestruct ? (::windows::window *) pcreatestruct->lpCreateParams : nullptr;

      }


   } // namespace


   LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {

      auto pwindowing = ::windows::windowing::process_windowing();

      if (uMessage == WM_TRACED)
      {

         ::particle::global_trace_information_format("::windows::window_procedure WM_USER + 123");

      }
      else if (uMessage == WM_RUN_PROCEDURE)
      {

         ::particle::global_trace_warning_format("WM_APP + 876  At thread %lu", ::GetCurrentThreadId());

         if (wparam == 0)
         {

            return pwindowing ? run_posted_procedure(pwindowing, hwnd) : 0;

         }

      }
      else if (uMessage == WM_RUN_SENT_PROCEDURE)
      {

         if (auto pwindow = pwindowing ? pwindowing->mapped_window(hwnd) : nullptr)
         {

            pwindow->run_sent_procedure((long long) lparam);

         }

         return 0;

      }

      if (!pwindowing)
      {

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }

      if (uMessage == WM_NCCREATE)
      {

         pwindowing->bind_window(hwnd, creation_object(lparam));

      }

      auto pwindow = pwindowing->mapped_window(hwnd);

      LRESULT lresult = 0;

      long long lresultWindow = 0;

      if (pwindow && pwindow->window_procedure(lresultWindow, uMessage, wparam, lparam))
      {

         lresult = (LRESULT) lresultWindow;

      }
      else
      {

         lresult = ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }

      // The last message of the handle: the map lets go of the object.
      if (uMessage == WM_NCDESTROY)
      {

         pwindowing->unbind_window(hwnd);

      }

      return lresult;

   }


   HINSTANCE framework_window_module()
   {

      auto hmodule = ::GetModuleHandleA("veru.dll");

      return hmodule ? hmodule : ::GetModuleHandleA(nullptr);

   }


   const wchar_t * framework_window_class()
   {

      static std::mutex s_mutex;

      static bool s_bRegistered = false;

      std::lock_guard < std::mutex > lock(s_mutex);

      if (s_bRegistered)
      {

         return WINDOW_CLASS_NAME;

      }

      WNDCLASSEXW wndclass{};

      wndclass.cbSize = sizeof(wndclass);

      wndclass.style = CS_DBLCLKS;

      wndclass.lpfnWndProc = &::windows::window_procedure;

      wndclass.hInstance = framework_window_module();

      wndclass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);

      wndclass.hIconSm = ::LoadIconW(nullptr, IDI_APPLICATION);

      wndclass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);

      wndclass.hbrBackground = (HBRUSH) (COLOR_WINDOW + 1);

      wndclass.lpszClassName = WINDOW_CLASS_NAME;

      if (!::RegisterClassExW(&wndclass))
      {

         throw ::exception(::error_failed, "Failed to register nano message box window class.");

      }

      s_bRegistered = true;

      return WINDOW_CLASS_NAME;

   }


} // namespace windows


BOOL post_procedure_to_window(HWND hwnd, const ::function < void() > & procedure)
{

   auto pwindowing = ::windows::windowing::process_windowing();

   if (!pwindowing || !procedure.is_set())
   {

      return FALSE;

   }

   return pwindowing->queue_procedure_to_window(hwnd, procedure) ? TRUE : FALSE;

}
