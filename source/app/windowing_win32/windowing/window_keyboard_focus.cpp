#include "windowing_win32/windowing/window.h"

#include <windows.h>


namespace windowing_win32
{


   void window::set_keyboard_focus()
   {

      trace_information_format("set_keyboard_focus");

      ::SetFocus(m_hwnd);

   }


   bool window::has_keyboard_focus()
   {

      GUITHREADINFO guithreadinfo{};

      guithreadinfo.cbSize = sizeof(guithreadinfo);

      const DWORD dwThreadId = ::GetWindowThreadProcessId(m_hwnd, nullptr);

      const HWND hwndFocus = ::GetGUIThreadInfo(dwThreadId, &guithreadinfo) ? guithreadinfo.hwndFocus : ::GetFocus();

      return m_hwnd && hwndFocus == m_hwnd && ::GetForegroundWindow() == m_hwnd;

   }


} // namespace windowing_win32
