#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>


// The built program, started as a user would start it, with its standard streams in a file and
// this test as its debugger, which receives the trace lines.
namespace
{


   std::wstring folder_of_this_program()
   {

      wchar_t wsz[MAX_PATH];

      auto uLength = ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      std::wstring wstr(wsz, uLength);

      return wstr.substr(0, wstr.find_last_of(L"\\/") + 1);

   }


   std::wstring new_output_folder()
   {

      wchar_t wszTemp[MAX_PATH];

      ::GetTempPathW(MAX_PATH, wszTemp);

      auto wstrFolder = std::wstring(wszTemp) + L"vestrel_program_run_" + std::to_wstring(::GetCurrentProcessId());

      ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

      return wstrFolder;

   }


   std::string program_text_of(const std::wstring & wstrPath)
   {

      std::ifstream stream(wstrPath.c_str(), std::ios::binary);

      std::stringstream text;

      text << stream.rdbuf();

      return text.str();

   }


   struct program_run_t
   {

      long m_lExitCode = -1;
      // What the program wrote to the debugger output, in order.
      std::string m_strDebugOutput;

   };


   std::string debug_string_of(HANDLE hProcess, const OUTPUT_DEBUG_STRING_INFO & info)
   {

      std::string str;

      if (info.fUnicode)
      {

         std::wstring wstr(info.nDebugStringLength, L'\0');

         ::ReadProcessMemory(hProcess, info.lpDebugStringData, wstr.data(), wstr.size() * sizeof(wchar_t), nullptr);

         for (auto wch : wstr)
         {

            str += (char) wch;

         }

      }
      else
      {

         str.resize(info.nDebugStringLength);

         ::ReadProcessMemory(hProcess, info.lpDebugStringData, str.data(), str.size(), nullptr);

      }

      while (!str.empty() && str.back() == '\0')
      {

         str.pop_back();

      }

      return str;

   }


   // The program says when its main loop runs; then it is asked to quit, as often as it takes.
   void quit_once_started(const program_run_t & run, DWORD dwMainThreadId)
   {

      if (dwMainThreadId && run.m_strDebugOutput.find("application started") != std::string::npos)
      {

         ::PostThreadMessageW(dwMainThreadId, WM_QUIT, 0, 0);

      }

   }


   // Debugs the program to the end: its debugger output collected, every exception passed back,
   // the main thread asked to quit once the main loop runs.
   void debug_to_the_end(const PROCESS_INFORMATION & pi, program_run_t & run)
   {

      DEBUG_EVENT event{};

      DWORD dwMainThreadId = 0;

      auto dwStart = ::GetTickCount();

      while (::GetTickCount() - dwStart < 120'000)
      {

         if (!::WaitForDebugEvent(&event, 200))
         {

            quit_once_started(run, dwMainThreadId);

            continue;

         }

         DWORD dwContinue = DBG_CONTINUE;

         switch (event.dwDebugEventCode)
         {
         case CREATE_PROCESS_DEBUG_EVENT:
            if (event.u.CreateProcessInfo.hFile) ::CloseHandle(event.u.CreateProcessInfo.hFile);
            dwMainThreadId = event.dwThreadId;
            break;
         case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile) ::CloseHandle(event.u.LoadDll.hFile);
            break;
         case OUTPUT_DEBUG_STRING_EVENT:
            run.m_strDebugOutput += debug_string_of(pi.hProcess, event.u.DebugString);
            break;
         case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
            {
               dwContinue = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
         case EXIT_PROCESS_DEBUG_EVENT:
            run.m_lExitCode = (long) event.u.ExitProcess.dwExitCode;
            ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            return;
         default:
            break;
         }

         ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, dwContinue);

      }

      ::TerminateProcess(pi.hProcess, 1);

   }


   // Starts the program as its debugger, both standard streams into one file.
   program_run_t run_program(const std::wstring & wstrArguments, const std::wstring & wstrOutput)
   {

      program_run_t run;

      SECURITY_ATTRIBUTES sa{ sizeof(sa), nullptr, TRUE };

      auto hOutput = ::CreateFileW(wstrOutput.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hOutput == INVALID_HANDLE_VALUE)
      {

         return run;

      }

      STARTUPINFOW si{};

      si.cb = sizeof(si);

      si.dwFlags = STARTF_USESTDHANDLES;

      si.hStdOutput = hOutput;

      si.hStdError = hOutput;

      auto wstrCommandLine = L"\"" + folder_of_this_program() + L"vestrel_led_pro.exe\" " + wstrArguments;

      PROCESS_INFORMATION pi{};

      auto bStarted = ::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, TRUE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &si, &pi);

      ::CloseHandle(hOutput);

      if (!bStarted)
      {

         return run;

      }

      debug_to_the_end(pi, run);

      ::WaitForSingleObject(pi.hProcess, 60'000);

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      return run;

   }


   // Text-mode output: the run time writes CR LF.
   std::string without_carriage_returns(std::string str)
   {

      std::erase(str, '\r');

      return str;

   }


} // namespace


TEST(ProgramRun, ListsItsComponentsAndTracesTheFilesItCannotOpenYet)
{

   auto wstrFolder = new_output_folder();

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"--log \"my wall.hvnx\" second.hvnx", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   auto strOutput = without_carriage_returns(program_text_of(wstrOutput));

   EXPECT_NE(strOutput.find("Vestrel LED Pro: components built in:\n  crypto_openssl\n"), std::string::npos) << strOutput;

   EXPECT_NE(strOutput.find("  write_text_win32\n"), std::string::npos) << strOutput;

   EXPECT_NE(run.m_strDebugOutput.find("--log argument present\n"), std::string::npos) << run.m_strDebugOutput;

   // One timed trace line per file: elapsed time, the thread, then the text.
   for (auto pszFile : { "my wall.hvnx", "second.hvnx" })
   {

      std::regex regexLine(std::string("(^|\n)\\d\\d:\\d\\d:\\d\\d \\d\\d\\d [^\n]*> not opened \\(the design tool cannot read projects yet\\): ") + pszFile + "\n");

      EXPECT_TRUE(std::regex_search(run.m_strDebugOutput, regexLine)) << pszFile << " in:\n" << run.m_strDebugOutput;

   }

   EXPECT_EQ(run.m_strDebugOutput.find("cannot read projects yet): --log"), std::string::npos) << "an option is no file";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, ReachesItsMainLoopAndEndsWhenAskedToQuit)
{

   auto wstrFolder = new_output_folder() + L"_loop";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"loop.hvnx", wstrOutput);

   EXPECT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   auto iStarted = run.m_strDebugOutput.find("application started: the main loop runs until it is asked to quit");

   auto iOpened = run.m_strDebugOutput.find("cannot read projects yet): loop.hvnx");

   auto iEnded = run.m_strDebugOutput.find("main loop ended");

   ASSERT_NE(iStarted, std::string::npos) << run.m_strDebugOutput;

   ASSERT_NE(iOpened, std::string::npos) << run.m_strDebugOutput;

   ASSERT_NE(iEnded, std::string::npos) << run.m_strDebugOutput;

   EXPECT_LT(iOpened, iStarted) << "the initial request comes before the started one";

   EXPECT_LT(iStarted, iEnded);

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, WritesItsInstanceFilesUnderTheRoamingFolder)
{

   wchar_t wszRoaming[MAX_PATH];

   ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", wszRoaming, MAX_PATH), 0u);

   auto wstrInstance = std::wstring(wszRoaming) + L"\\Halvern\\VestrelPro\\instance\\";

   auto wstrFolder = new_output_folder() + L"_instance";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"instance-check.hvnx", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0) << run.m_strDebugOutput;

   // The newest command-line file of this process names the argument.
   WIN32_FIND_DATAW data{};

   auto hfind = ::FindFirstFileW((wstrInstance + L"*_command_line.txt").c_str(), &data);

   ASSERT_NE(hfind, INVALID_HANDLE_VALUE);

   bool bFound = false;

   do
   {

      bFound = bFound || program_text_of(wstrInstance + data.cFileName).find("instance-check.hvnx") != std::string::npos;

   } while (::FindNextFileW(hfind, &data));

   ::FindClose(hfind);

   EXPECT_TRUE(bFound);

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}


TEST(ProgramRun, WithoutFilesNothingIsReportedUnopened)
{

   auto wstrFolder = new_output_folder() + L"_plain";

   ::CreateDirectoryW(wstrFolder.c_str(), nullptr);

   auto wstrOutput = wstrFolder + L"\\output.txt";

   auto run = run_program(L"", wstrOutput);

   ASSERT_EQ(run.m_lExitCode, 0);

   EXPECT_NE(program_text_of(wstrOutput).find("components built in:"), std::string::npos);

   EXPECT_EQ(run.m_strDebugOutput.find("not opened"), std::string::npos) << run.m_strDebugOutput;

   EXPECT_NE(run.m_strDebugOutput.find("application started"), std::string::npos) << "the started request comes without files too";

   EXPECT_EQ(run.m_strDebugOutput.find("--log argument present"), std::string::npos) << "no --log, no log.txt";

   ::DeleteFileW(wstrOutput.c_str());

   ::RemoveDirectoryW(wstrFolder.c_str());

}
