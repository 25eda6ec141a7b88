#include "apex_windows/interprocess/interprocess_caller.h"

#include "apex/interprocess/target.h"
#include "veru/exception/exception.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <windows.h>


namespace apex_windows
{


   interprocess_caller::interprocess_caller() = default;


   interprocess_caller::~interprocess_caller() = default;


   bool interprocess_caller::find_window()
   {

      ::wstring wstrChannel(m_strChannel.c_str(), m_strChannel.length());

      // By class and name among the message-only windows: a window that merely shares the
      // title is not a channel.
      m_hwnd = (HWND__ *) ::FindWindowExW(HWND_MESSAGE, nullptr, ::apex_windows::g_pszChannelWindowClass, wstrChannel.c_str());

      return m_hwnd != nullptr;

   }


   bool interprocess_caller::wait_step()
   {

      auto ptask = ::current_task();

      if (ptask && !ptask->should_keep_running())
      {

         return false;

      }

      ::Sleep(25);

      return true;

   }


   void interprocess_caller::open(const ::scoped_string & scopedstrChannel, ::interprocess::launcher * plauncher)
   {

      if (m_hwnd)
      {

         close();

      }

      m_hwnd = nullptr;

      ::string strChannel(scopedstrChannel);

      m_strChannel = strChannel;

      int iAttempts = plauncher ? plauncher->m_iStart + 1 : 2;

      for (int i = 0; i < iAttempts; i++)
      {

         bool bFound = find_window();

         for (int iWait = 0; !bFound && i > 0 && iWait < 23; iWait++)
         {

            for (int iStep = 0; iStep < 40; iStep++)
            {

               if (!wait_step())
               {

                  m_hwnd = nullptr;

                  m_strChannel.clear();

                  throw ::exception(::error_failed);

               }

            }

            bFound = find_window();

         }

         if (bFound)
         {

            break;

         }

         if (plauncher)
         {

            if (plauncher->m_iStart <= 0)
            {

               m_strChannel.clear();

               throw ::exception(::error_failed);

            }

            plauncher->launch();

            plauncher->m_iStart--;

         }

      }

      m_strChannelWindows = strChannel;

   }


   void interprocess_caller::close()
   {

      if (!m_hwnd)
      {

         return;

      }

      m_hwnd = nullptr;

      m_strChannelWindows.clear();

   }


   bool interprocess_caller::is_caller_ok()
   {

      return m_hwnd && ::IsWindow((HWND) m_hwnd);

   }


   void interprocess_caller::call(const ::scoped_string & scopedstrText, const ::veru::time & time)
   {

      if (!is_caller_ok())
      {

         throw ::exception(::error_failed);

      }

      // The record counts 32 bits of bytes: a longer text would arrive cut short.
      if ((unsigned long long) scopedstrText.size() > 0xFFFFFFFFULL)
      {

         throw ::exception(::error_failed);

      }

      COPYDATASTRUCT copydata{};

      copydata.dwData = (ULONG_PTR) ::apex_windows::e_copy_data_call;
      copydata.cbData = (DWORD) scopedstrText.size();
      copydata.lpData = (void *) scopedstrText.begin();

      // Our own channel window tells the receiver which process sends.
      WPARAM wparam = 0;

      if (auto pbase = dynamic_cast < ::apex_windows::interprocess_base * >(m_ptargetSender))
      {

         wparam = (WPARAM) pbase->m_hwnd;

      }

      auto iMilliseconds = ::apex_windows::copy_data_timeout_milliseconds(time);

      if (iMilliseconds < 0)
      {

         ::SendMessageW((HWND) m_hwnd, WM_COPYDATA, wparam, (LPARAM) &copydata);

         return;

      }

      DWORD_PTR dwResult = 0;

      if (!::SendMessageTimeoutW((HWND) m_hwnd, WM_COPYDATA, wparam, (LPARAM) &copydata, SMTO_ABORTIFHUNG, (UINT) iMilliseconds, &dwResult))
      {

         throw ::exception(::error_failed);

      }

   }


} // namespace apex_windows
