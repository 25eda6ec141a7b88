#include "veru/thread/os_thread_message.h"
#include "veru/task/message.h"

#include <windows.h>


namespace
{


   void from_msg(::MESSAGE & message, const MSG & msg)
   {

      message.m_hwnd = msg.hwnd;
      message.m_emessage = msg.message;
      message.m_wparam = msg.wParam;
      message.m_lparam = msg.lParam;
      message.m_iPointX = msg.pt.x;
      message.m_iPointY = msg.pt.y;
      message.m_iTime = msg.time;

   }


} // namespace


namespace os_thread_message
{


   void create_queue()
   {

      MSG msg{};

      ::PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);

   }


   void destroy_queue()
   {

   }


   bool post(unsigned long long uThreadId, unsigned int uMessage, unsigned long long wparam, long long lparam)
   {

      return ::PostThreadMessageW((DWORD) uThreadId, uMessage, (WPARAM) wparam, (LPARAM) lparam) != FALSE;

   }


   bool peek(::MESSAGE & message, bool bRemove)
   {

      MSG msg{};

      if (!::PeekMessageW(&msg, nullptr, 0, 0, bRemove ? PM_REMOVE : PM_NOREMOVE))
      {

         return false;

      }

      from_msg(message, msg);

      return true;

   }


   bool peek_id(::MESSAGE & message, unsigned int uMessage)
   {

      MSG msg{};

      if (!::PeekMessageW(&msg, nullptr, uMessage, uMessage, PM_REMOVE))
      {

         return false;

      }

      from_msg(message, msg);

      return true;

   }


   int get(::MESSAGE & message)
   {

      MSG msg{};

      auto iResult = ::GetMessageW(&msg, nullptr, 0, 0);

      if (iResult == -1)
      {

         return -1;

      }

      from_msg(message, msg);

      return iResult == 0 ? 0 : 1;

   }


   bool wait_input(unsigned int uMilliseconds)
   {

      return ::MsgWaitForMultipleObjects(0, nullptr, FALSE, uMilliseconds, QS_ALLINPUT | QS_TOUCH | QS_POINTER) != WAIT_TIMEOUT;

   }


   void translate_and_dispatch(const ::MESSAGE & message)
   {

      MSG msg{};

      msg.hwnd = (HWND) message.m_hwnd;
      msg.message = message.m_emessage;
      msg.wParam = (WPARAM) message.m_wparam;
      msg.lParam = (LPARAM) message.m_lparam;
      msg.pt.x = message.m_iPointX;
      msg.pt.y = message.m_iPointY;
      msg.time = (DWORD) message.m_iTime;

      ::TranslateMessage(&msg);

      ::DispatchMessageW(&msg);

   }


   void post_quit(int iExitCode)
   {

      ::PostQuitMessage(iExitCode);

   }


   unsigned int last_error()
   {

      return ::GetLastError();

   }


} // namespace os_thread_message
