#include "node_windows/operating_system/application.h"
#include "node_windows/node/process_modules.h"

#include "veru/exception/exception.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/task/time.h"
#include "veru_windowing_win32/windowing/get_window_text_timeout.h"

#include <windows.h>
#include <shellapi.h>


namespace veru_windows
{


   application::application() = default;


   application::~application() = default;


   void application::open_by_module_path(const ::scoped_string & scopedstrPath)
   {

      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->m_pnode)
      {

         return;

      }

      auto iaProcess = psystem->m_pnode->module_path_process_identifiers(scopedstrPath);

      if (iaProcess.size() > 0)
      {

         m_processidentifier = iaProcess[0];

      }

   }


   main_window::main_window() = default;


   main_window::~main_window() = default;


   namespace
   {


      struct application_window_search
      {

         DWORD m_dwProcess;
         HWND m_hwnd;

      };


      BOOL CALLBACK take_application_window(HWND hwnd, LPARAM lparam)
      {

         auto psearch = (application_window_search *) lparam;

         DWORD dwProcess = 0;

         ::GetWindowThreadProcessId(hwnd, &dwProcess);

         if (dwProcess != psearch->m_dwProcess || ::GetWindow(hwnd, GW_OWNER) || !::IsWindowVisible(hwnd))
         {

            return TRUE;

         }

         psearch->m_hwnd = hwnd;

         return FALSE;

      }


      ::string window_text(HWND hwnd)
      {

         return ::get_window_text_timeout((::HWND__ *) hwnd, ::veru::time(1, 0));

      }


   } // namespace


   void * main_window::find_application_window(::operating_system::application * papplication)
   {

      if (!::node_windows::is_system_process_identifier(papplication->m_processidentifier))
      {

         m_hwnd = nullptr;

         return nullptr;

      }

      application_window_search search{ (DWORD) papplication->m_processidentifier, nullptr };

      ::EnumWindows(&take_application_window, (LPARAM) &search);

      m_hwnd = (::HWND__ *) search.m_hwnd;

      return m_hwnd;

   }


   bool main_window::is_window()
   {

      return ::IsWindow((HWND) m_hwnd);

   }


   int main_window::post_close()
   {

      if (!m_hwnd)
      {

         return FALSE;

      }

      return ::PostMessageW((HWND) m_hwnd, WM_CLOSE, 0, 0);

   }


   int main_window::post_exit()
   {

      if (!m_hwnd)
      {

         return FALSE;

      }

      // The framework's close-application message.
      return ::PostMessageW((HWND) m_hwnd, WM_APP + 1444, 0, 0);

   }


   int main_window::bring_to_front()
   {

      ::SetForegroundWindow((HWND) m_hwnd);

      return ::BringWindowToTop((HWND) m_hwnd);

   }


   ::string main_window::get_dialog_item_text(const ::int64_array & iaControl)
   {

      auto hwnd = (HWND) m_hwnd;

      for (auto iControl : iaControl)
      {

         hwnd = ::GetDlgItem(hwnd, (int) iControl);

         if (!hwnd)
         {

            throw ::exception(::error_failed);

         }

      }

      return window_text(hwnd);

   }


   ::string main_window::get_child_window_text(const ::int64_array & iaChild)
   {

      auto hwnd = (HWND) m_hwnd;

      for (auto iChild : iaChild)
      {

         hwnd = ::GetWindow(hwnd, GW_CHILD);

         for (long long i = 0; hwnd && i < iChild; i++)
         {

            hwnd = ::GetWindow(hwnd, GW_HWNDNEXT);

         }

         if (!hwnd)
         {

            throw ::exception(::error_failed);

         }

      }

      return window_text(hwnd);

   }


   void fill_shell_execute_info(::_SHELLEXECUTEINFOW & info, const wchar_t * pszVerb, const wchar_t * pszFile, bool bProcessHandle)
   {

      info = {};

      info.cbSize = sizeof(SHELLEXECUTEINFOW);
      info.fMask = bProcessHandle ? SEE_MASK_NOCLOSEPROCESS : 0;
      info.lpVerb = pszVerb;
      info.lpFile = pszFile;
      info.nShow = SW_SHOWNORMAL;

   }


   bool shell_execute_ex(const ::scoped_string & scopedstrVerb, const ::scoped_string & scopedstrFile, void ** phProcess)
   {

      ::string strVerb(scopedstrVerb);

      ::string strFile(scopedstrFile);

      ::wstring wstrVerb(strVerb.c_str(), strVerb.length());

      ::wstring wstrFile(strFile.c_str(), strFile.length());

      SHELLEXECUTEINFOW info;

      fill_shell_execute_info(info, wstrVerb.c_str(), wstrFile.c_str(), phProcess != nullptr);

      bool bOk = ::ShellExecuteExW(&info);

      if (phProcess)
      {

         *phProcess = info.hProcess;

      }

      return bOk;

   }


} // namespace veru_windows
