#include "node_windows/node/veru_windows_node.h"
#include "node_windows/node/create_process.h"

#include "veru/exception/exception.h"
#include "veru/operating_system/command_line.h"
#include "veru/string/string.h"

#include <windows.h>

#include <vector>


namespace
{


   ::pointer < ::veru_windows::create_process > new_child_process(::particle * pparticleOwner, const ::file::path & pathFolder, int iDisplay)
   {

      auto pcreateprocess = ::pointer < ::veru_windows::create_process >::adopt(new ::veru_windows::create_process());

      pcreateprocess->initialize(pparticleOwner);

      pcreateprocess->m_pathWorkingDirectory = pathFolder;

      pcreateprocess->m_iDisplay = iDisplay;

      return pcreateprocess;

   }


} // namespace


namespace veru_windows
{


   int node::run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path & pathFolder, int iDisplay)
   {

      auto pcreateprocess = new_child_process(this, pathFolder, iDisplay);

      pcreateprocess->create_stdout_pipe();

      pcreateprocess->create_stderr_pipe();

      pcreateprocess->create_stdin_pipe();

      pcreateprocess->prepare_startup_info();

      if (iDisplay == 9)
      {

         pcreateprocess->m_uCreationFlags |= CREATE_NEW_CONSOLE;

      }

      pcreateprocess->create_child(scopedstrCommandLine);

      pcreateprocess->wait_process(tracefunction);

      return pcreateprocess->m_iResult;

   }


   void node::launch_command_line(const ::scoped_string & scopedstrCommandLine, const ::file::path & pathFolder, int iDisplay)
   {

      auto pcreateprocess = new_child_process(this, pathFolder, iDisplay);

      pcreateprocess->prepare_startup_info();

      pcreateprocess->m_uCreationFlags |= CREATE_NEW_CONSOLE;

      pcreateprocess->create_child(scopedstrCommandLine);

   }


   int node::create_process(const ::scoped_string & scopedstrCommandLine)
   {

      return run_hidden_and_wait(scopedstrCommandLine, "create_process");

   }


   ::string node::run_silent_command_line(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrCommandInterpreter)
   {

      ::string strLine(scopedstrCommandInterpreter.is_empty() ? ::string("CMD.EXE") : ::string(scopedstrCommandInterpreter));

      strLine += " /c ";

      strLine += ::operating_system::command_interpreter_escaped(::operating_system::quoted_windows_argument(scopedstrProgram));

      strLine += " ";

      strLine += ::operating_system::command_interpreter_escaped(scopedstrParameters);

      return strLine;

   }


   void node::run_silent(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters)
   {

      wchar_t wszCommandInterpreter[MAX_PATH * 4] = {};

      auto dwLength = ::GetEnvironmentVariableW(L"COMSPEC", wszCommandInterpreter, MAX_PATH * 4);

      ::string strCommandInterpreter(dwLength > 0 && dwLength < MAX_PATH * 4 ? ::string(wszCommandInterpreter) : ::string());

      run_hidden_and_wait(run_silent_command_line(scopedstrProgram, scopedstrParameters, strCommandInterpreter), "run_silent");

   }


   int node::run_hidden_and_wait(const ::scoped_string & scopedstrCommandLine, const char * pszOperation)
   {

      ::wstring wstrCommandLine(::string(scopedstrCommandLine).c_str());

      // CreateProcessW may write into the command line: it gets its own copy.
      std::vector < wchar_t > wcha(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      STARTUPINFOW startupinfo {};

      startupinfo.cb = sizeof(startupinfo);

      startupinfo.dwFlags = STARTF_USESHOWWINDOW;

      startupinfo.wShowWindow = SW_HIDE;

      PROCESS_INFORMATION processinformation {};

      ::string strFailure;

      if (!::CreateProcessW(nullptr, wcha.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &startupinfo, &processinformation))
      {

         strFailure.format("::windows::node::%s (1)", pszOperation);

         throw ::exception(::error_failed, strFailure);

      }

      ::WaitForSingleObject(processinformation.hProcess, INFINITE);

      DWORD dwExitCode = 0;

      // An exit code that cannot be read is no proof of success.
      const bool bExitCode = ::GetExitCodeProcess(processinformation.hProcess, &dwExitCode) != FALSE;

      ::CloseHandle(processinformation.hThread);

      ::CloseHandle(processinformation.hProcess);

      if (!bExitCode || ::failed(exit_code_status((int) dwExitCode)))
      {

         strFailure.format("::windows::node::%s (2)", pszOperation);

         throw ::exception(::error_failed, strFailure);

      }

      return (int) processinformation.dwProcessId;

   }


} // namespace veru_windows
