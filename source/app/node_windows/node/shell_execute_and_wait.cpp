#include "node_windows/node/veru_windows_node.h"
#include "node_windows/node/shell_run_conditions.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/property/property_set.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <windows.h>
#include <shellapi.h>


namespace veru_windows
{


   namespace
   {


      constexpr DWORD WAIT_STEP_MILLISECONDS = 200;

      // How long a terminated process is given to end before its exit code is read.
      constexpr DWORD TERMINATION_MILLISECONDS = 5000;


      // Waits in steps, so that a task asked to stop is not held; false at the time-out.
      bool wait_for_process(HANDLE hProcess, const ::veru::time & timeTimeout)
      {

         auto iStart = ::veru::time::now_in_nanoseconds();

         auto uTimeout = (unsigned long long) timeTimeout.wait_milliseconds();

         while (true)
         {

            if (::WaitForSingleObject(hProcess, WAIT_STEP_MILLISECONDS) != WAIT_TIMEOUT)
            {

               return true;

            }

            auto uElapsed = (unsigned long long) ((::veru::time::now_in_nanoseconds() - iStart) / 1000000);

            if (!timeTimeout.is_infinite() && uElapsed >= uTimeout)
            {

               return false;

            }

            if (calling_task_asked_to_stop())
            {

               return true;

            }

         }

      }


   } // namespace


   void node::shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int & iExitCode)
   {

      auto strProgram = native_path(pathProgram);

      ::wstring wstrProgram(strProgram.c_str(), strProgram.length());

      ::string strParameters(scopedstrParameters);

      ::wstring wstrParameters(strParameters.c_str(), strParameters.length());

      auto strFolder = native_path(pathFolder);

      ::wstring wstrFolder(strFolder.c_str(), strFolder.length());

      SHELLEXECUTEINFOW info{};

      info.cbSize = sizeof(info);

      info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;

      info.lpVerb = is_true_property(set, "privileged") ? L"RunAs" : nullptr;

      info.lpFile = wstrProgram.c_str();

      info.lpParameters = wstrParameters.c_str();

      info.lpDirectory = wstrFolder.is_empty() ? nullptr : (const wchar_t *) wstrFolder.c_str();

      info.nShow = iDisplay > 0 || (unsigned int) iDisplay == 0x80000000u ? SW_SHOWNORMAL : SW_HIDE;

      if (!::ShellExecuteExW(&info) || !info.hProcess)
      {

         throw ::exception(::error_failed, "shell_execute_and_wait: the program could not be started");

      }

      set.set_property("pid", ::payload((long long) ::GetProcessId(info.hProcess)));

      if (!wait_for_process(info.hProcess, timeTimeout))
      {

         set.set_property("timed_out", ::payload(true));

         if (is_true_property(set, "terminate_on_timeout"))
         {

            auto bTerminated = ::TerminateProcess(info.hProcess, (UINT) -1);

            set.set_property("TerminateProcess_return", ::payload(bTerminated != FALSE));

            set.set_property("TerminateProcess_GetLastError", ::payload((long long) ::GetLastError()));

            ::WaitForSingleObject(info.hProcess, TERMINATION_MILLISECONDS);

         }

      }

      DWORD dwExitCode = 0;

      if (::GetExitCodeProcess(info.hProcess, &dwExitCode))
      {

         iExitCode = (int) dwExitCode;

      }

      ::CloseHandle(info.hProcess);

   }


} // namespace veru_windows
