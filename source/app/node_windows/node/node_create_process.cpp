#include "node_windows/node/veru_windows_node.h"

#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <windows.h>

#include <vector>


namespace veru_windows
{


   int node::create_process(const ::scoped_string & scopedstrCommandLine)
   {

      ::wstring wstrCommandLine(::string(scopedstrCommandLine).c_str());

      // CreateProcessW may write into the command line: it gets its own copy.
      std::vector < wchar_t > wcha(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      STARTUPINFOW startupinfo {};

      startupinfo.cb = sizeof(startupinfo);

      startupinfo.dwFlags = STARTF_USESHOWWINDOW;

      startupinfo.wShowWindow = SW_HIDE;

      PROCESS_INFORMATION processinformation {};

      if (!::CreateProcessW(nullptr, wcha.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startupinfo, &processinformation))
      {

         throw ::exception(::error_failed, "::windows::node::create_process (1)");

      }

      ::WaitForSingleObject(processinformation.hProcess, INFINITE);

      DWORD dwExitCode = 0;

      // An exit code that cannot be read is no proof of success.
      const bool bExitCode = ::GetExitCodeProcess(processinformation.hProcess, &dwExitCode) != FALSE;

      ::CloseHandle(processinformation.hThread);

      ::CloseHandle(processinformation.hProcess);

      if (!bExitCode || ::failed(exit_code_status((int) dwExitCode)))
      {

         throw ::exception(::error_failed, "::windows::node::create_process (2)");

      }

      return (int) processinformation.dwProcessId;

   }


} // namespace veru_windows
