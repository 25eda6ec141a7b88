#include "apex_windows/interprocess/interprocess_target.h"

#include "veru/exception/exception.h"

#include <windows.h>


namespace apex_windows
{


   namespace
   {


      LRESULT CALLBACK channel_window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         auto ptarget = (::apex_windows::interprocess_target *) ::GetWindowLongPtrW(hwnd, GWLP_USERDATA);

         if (!ptarget || uMessage != WM_COPYDATA)
         {

            return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

         }

         auto pcopydata = (const COPYDATASTRUCT *) lparam;

         if (!pcopydata || (unsigned long long) pcopydata->dwData != ::apex_windows::e_copy_data_call)
         {

            return 0;

         }

         ::string strText;

         if (pcopydata->lpData && pcopydata->cbData)
         {

            strText = ::string((const char *) pcopydata->lpData, (long long) pcopydata->cbData);

         }

         // The sender names its own channel window; its process is what the receiver checks.
         DWORD dwSenderProcess = 0;

         auto hwndSender = (HWND) wparam;

         if (hwndSender && ::IsWindow(hwndSender))
         {

            ::GetWindowThreadProcessId(hwndSender, &dwSenderProcess);

         }

         ptarget->_handle_uri(strText, (long long) dwSenderProcess);

         return 0;

      }


   } // namespace


   interprocess_target::interprocess_target() = default;


   interprocess_target::~interprocess_target()
   {

      destroy_window();

   }


   void interprocess_target::destroy_window()
   {

      if (!m_hwnd)
      {

         return;

      }

      auto hwnd = (HWND) m_hwnd;

      m_hwnd = nullptr;

      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);

      if (::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId())
      {

         ::DestroyWindow(hwnd);

         return;

      }

      // Only its own thread destroys a window: the close is sent there, else a later launch
      // would still find the channel. A thread that does not pump lets it go when it ends.
      DWORD_PTR dwResult = 0;

      ::SendMessageTimeoutW(hwnd, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &dwResult);

   }


   long long interprocess_target::finalize()
   {

      destroy_window();

      return ::interprocess::target::finalize();

   }


   void interprocess_target::create(const ::scoped_string & scopedstrChannel)
   {

      auto hinstance = ::GetModuleHandleW(nullptr);

      WNDCLASSEXW wndclass{};

      wndclass.cbSize = sizeof(wndclass);
      wndclass.lpfnWndProc = &channel_window_procedure;
      wndclass.cbWndExtra = 40;
      wndclass.hInstance = hinstance;
      wndclass.hbrBackground = (HBRUSH) (COLOR_WINDOW + 1);
      wndclass.lpszClassName = ::apex_windows::g_pszChannelWindowClass;

      // Already registered by an earlier target: that class serves.
      ::RegisterClassExW(&wndclass);

      ::string strChannel(scopedstrChannel);

      ::wstring wstrChannel(strChannel.c_str(), strChannel.length());

      auto hwnd = ::CreateWindowExW(0, ::apex_windows::g_pszChannelWindowClass, wstrChannel.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hinstance, nullptr);

      if (!hwnd)
      {

         ::string strDetails;

         strDetails.format("CreateWindowExW failed (%u)", (unsigned int) ::GetLastError());

         throw ::exception(::error_failed, ::scoped_string(), strDetails);

      }

      m_hwnd = (HWND__ *) hwnd;

      m_strChannelWindows = strChannel;

      // The message filter stays as it is: a lower-integrity program is no second launch of
      // ours (that runs at this process's level) and may not reach the channel.
      ::SetTimer(hwnd, 888888, 84, nullptr);

      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR) this);

   }


   bool interprocess_target::is_target_ok()
   {

      return m_hwnd && ::IsWindow((HWND) m_hwnd);

   }


} // namespace apex_windows
