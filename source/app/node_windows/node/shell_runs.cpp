#include "node_windows/node/veru_windows_node.h"
#include "node_windows/node/shell_run_conditions.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"
#include "veru/user/interaction/enum_display.h"

#include <windows.h>
#include <shellapi.h>


namespace
{


   // The record with the texts its pointers refer to, which live as long as it.
   struct shell_run_record
   {

      SHELLEXECUTEINFOW m_info {};
      ::wstring m_wstrFile;
      ::wstring m_wstrParameters;
      ::wstring m_wstrFolder;

      shell_run_record(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::wstring & wstrFolder) :
         m_wstrFile(::string(scopedstrFile).c_str()),
         m_wstrParameters(::string(scopedstrParameters).c_str()),
         m_wstrFolder(wstrFolder)
      {

         m_info.cbSize = sizeof(m_info);

         m_info.lpFile = m_wstrFile.c_str();

         m_info.lpParameters = m_wstrParameters.c_str();

         m_info.lpDirectory = m_wstrFolder.c_str();

      }

   };


} // namespace


namespace veru_windows
{


   bool node::call_shell_execute(::_SHELLEXECUTEINFOW * pinfo)
   {

      return ::ShellExecuteExW(pinfo) != FALSE;

   }


   ::wstring node::shell_run_folder(const ::file::path & pathFolder)
   {

      ::wstring wstrFolder(pathFolder.c_str());

      if (wstrFolder.is_empty())
      {

         return wstrFolder;

      }

      ::wide_path::normalize_separators(wstrFolder);

      auto wstrLong = ::veru_windows_common::long_path_within_system_length(wstrFolder);

      // Empty would run in the current folder; wrapped, in the folder the text begins with.
      if (wstrLong.is_empty())
      {

         throw ::exception(::error_bad_argument, "shell run: the folder is past the system's length");

      }

      return wstrLong;

   }


   int node::launch_show_command(int iDisplay, bool bWait)
   {

      if (iDisplay == e_display_default)
      {

         return bWait ? SW_SHOWNORMAL : SW_SHOWDEFAULT;

      }

      return iDisplay > 0 || iDisplay == (int) 0x80000000u ? SW_SHOWNORMAL : SW_HIDE;

   }


   void node::shell_run(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, bool bElevated)
   {

      shell_run_record record(scopedstrFile, scopedstrParameters, shell_run_folder(pathFolder));

      record.m_info.lpVerb = bElevated ? L"RunAs" : nullptr;

      record.m_info.lpParameters = record.m_wstrParameters.is_empty() ? nullptr : record.m_wstrParameters.c_str();

      record.m_info.lpDirectory = record.m_wstrFolder.is_empty() ? nullptr : record.m_wstrFolder.c_str();

      record.m_info.nShow = SW_HIDE;

      call_shell_execute(&record.m_info);

      if (record.m_info.hProcess)
      {

         ::CloseHandle(record.m_info.hProcess);

      }

   }


   unsigned int node::shell_run_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder, bool bElevated)
   {

      shell_run_record record(scopedstrFile, scopedstrParameters, shell_run_folder(pathFolder));

      record.m_info.fMask = SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;

      record.m_info.lpVerb = bElevated ? L"RunAs" : nullptr;

      record.m_info.lpParameters = record.m_wstrParameters.is_empty() ? nullptr : record.m_wstrParameters.c_str();

      record.m_info.lpDirectory = record.m_wstrFolder.is_empty() ? nullptr : record.m_wstrFolder.c_str();

      record.m_info.nShow = SW_HIDE;

      if (!call_shell_execute(&record.m_info))
      {

         throw ::exception(::error_failed);

      }

      auto hProcess = record.m_info.hProcess;

      auto timeStart = ::veru::time::now();

      DWORD dwExitCode = 0;

      bool bRead = hProcess && ::GetExitCodeProcess(hProcess, &dwExitCode);

      while (bRead && dwExitCode == STILL_ACTIVE)
      {

         auto timeElapsed = ::veru::time::now() - timeStart;

         // Compared before any subtraction from the time-out, which at its lowest would wrap.
         if (timeElapsed >= timeTimeout)
         {

            break;

         }

         // At most a second at a time, the last step up to the time-out.
         auto timeStep = timeElapsed.m_iSecond + 1 < timeTimeout.m_iSecond ? ::veru::time(1, 0) : timeTimeout - timeElapsed;

         auto uMilliseconds = timeStep.wait_milliseconds();

         ::Sleep(uMilliseconds < 1 ? 1 : (uMilliseconds > 1000 ? 1000 : uMilliseconds));

         bRead = ::GetExitCodeProcess(hProcess, &dwExitCode) != FALSE;

      }

      if (hProcess)
      {

         ::CloseHandle(hProcess);

      }

      return dwExitCode;

   }


   void node::run_through_shell(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder)
   {

      shell_run(scopedstrFile, scopedstrParameters, pathFolder, false);

   }


   unsigned int node::run_through_shell_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder)
   {

      return shell_run_and_wait(scopedstrFile, scopedstrParameters, timeTimeout, pathFolder, false);

   }


   void node::run_elevated(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder)
   {

      shell_run(scopedstrFile, scopedstrParameters, pathFolder, true);

   }


   unsigned int node::run_elevated_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder)
   {

      return shell_run_and_wait(scopedstrFile, scopedstrParameters, timeTimeout, pathFolder, true);

   }


   void node::launch_program(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, bool bElevated, unsigned int * puProcessIdentifier)
   {

      shell_run_record record(scopedstrFile, scopedstrParameters, ::wstring(::string(scopedstrFolder).c_str()));

      record.m_info.nShow = launch_show_command(iDisplay, false);

      record.m_info.lpVerb = bElevated ? L"RunAs" : nullptr;

      record.m_info.fMask = SEE_MASK_FLAG_NO_UI | (puProcessIdentifier ? SEE_MASK_NOCLOSEPROCESS : 0);

      call_shell_execute(&record.m_info);

      if (record.m_info.hProcess)
      {

         if (puProcessIdentifier)
         {

            *puProcessIdentifier = ::GetProcessId(record.m_info.hProcess);

         }

         ::CloseHandle(record.m_info.hProcess);

      }

      if ((INT_PTR) record.m_info.hInstApp < 32)
      {

         throw ::exception(::error_failed);

      }

   }


   void node::launch_program_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int * piExitCode)
   {

      shell_run_record record(scopedstrFile, scopedstrParameters, ::wstring(::string(scopedstrFolder).c_str()));

      record.m_info.nShow = launch_show_command(iDisplay, true);

      record.m_info.lpVerb = ::veru_windows::is_true_property(set, "privileged") ? L"RunAs" : nullptr;

      record.m_info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;

      if (!call_shell_execute(&record.m_info) || !record.m_info.hProcess)
      {

         throw ::exception(::error_failed);

      }

      auto hProcess = record.m_info.hProcess;

      set.set_property("pid", ::payload((unsigned int) ::GetProcessId(hProcess)));

      auto timeStart = ::veru::time::now();

      DWORD dwExitCode = 0xFFFFFFFF;

      while (!::veru_windows::calling_task_asked_to_stop())
      {

         if (::WaitForSingleObject(hProcess, 200) == WAIT_OBJECT_0)
         {

            break;

         }

         if (::veru::time::now() - timeStart > timeTimeout)
         {

            set.set_property("timed_out", ::payload(true));

            break;

         }

      }

      if (!::GetExitCodeProcess(hProcess, &dwExitCode))
      {

         dwExitCode = 0xFFFFFFFF;

      }

      if (::veru_windows::is_true_property(set, "timed_out") && ::veru_windows::is_true_property(set, "terminate_on_timeout"))
      {

         auto iTerminated = (int) ::TerminateProcess(hProcess, 0xFFFFFFFF);

         auto dwLastError = ::GetLastError();

         set.set_property("TerminateProcess_return", ::payload(iTerminated));

         set.set_property("TerminateProcess_GetLastError", ::payload((unsigned int) dwLastError));

      }

      ::CloseHandle(hProcess);

      if (piExitCode)
      {

         *piExitCode = (int) dwExitCode;

      }

   }


} // namespace veru_windows
