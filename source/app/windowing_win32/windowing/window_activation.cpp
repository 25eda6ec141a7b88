#include "windowing_win32/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/task/task.h"
#include "veru_windowing_win32/windowing/activation_token.h"


namespace windowing_win32
{


   void window::set_foreground_window(long long)
   {

      _set_foreground_window_unlocked(nullptr);

   }


   void window::_set_foreground_window_unlocked(::user::activation_token * pactivationtoken)
   {

      auto ptoken = dynamic_cast < ::win32::veru::windowing::activation_token * >(pactivationtoken);

      const HWND hwnd = m_hwnd;

      if (ptoken && ptoken->m_ptask)
      {

         ptoken->m_ptask->post_procedure(::procedure_of([hwnd]() { ::SetForegroundWindow(hwnd); }));

         return;

      }

      ::SetForegroundWindow(hwnd);

   }


   void window::set_active_window()
   {

      trace_information_format("set_active_window");

      if (!::SetActiveWindow(m_hwnd))
      {

         trace_information_format("failed to window::set_active_window");

      }

   }


   void window::bring_to_top()
   {

      if (!::BringWindowToTop(m_hwnd))
      {

         throw ::exception(::error_failed, "BringWindowToTop failed");

      }

   }


   bool window::is_active_window()
   {

      GUITHREADINFO guithreadinfo{};

      guithreadinfo.cbSize = sizeof(guithreadinfo);

      const DWORD dwThreadId = m_pinteractionHost ? ::GetWindowThreadProcessId(m_hwnd, nullptr) : 0;

      const HWND hwndActive = ::GetGUIThreadInfo(dwThreadId, &guithreadinfo) ? guithreadinfo.hwndActive : ::GetActiveWindow();

      return m_hwnd && hwndActive == m_hwnd;

   }


   void window::switch_to_this_window(bool bAltTab)
   {

      ::SwitchToThisWindow(m_hwnd, bAltTab ? TRUE : FALSE);

   }


} // namespace windowing_win32
