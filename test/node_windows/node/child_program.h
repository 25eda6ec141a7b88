#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace child_program
{


   // A file built next to the test executable.
   inline std::wstring beside_test_program(const wchar_t * pwszName)
   {

      wchar_t wsz[MAX_PATH * 4] = {};

      ::GetModuleFileNameW(nullptr, wsz, MAX_PATH * 4);

      std::wstring wstr(wsz);

      return wstr.substr(0, wstr.find_last_of(L"\\/") + 1) + pwszName;

   }


   // The file's text once the program wrote any (at most ten seconds); empty before.
   inline std::string read_when_written(const std::filesystem::path & path)
   {

      for (int i = 0; i < 500; i++)
      {

         std::ifstream stream(path, std::ios::binary);

         std::stringstream ss;

         ss << stream.rdbuf();

         if (!ss.str().empty())
         {

            return ss.str();

         }

         ::Sleep(20);

      }

      return {};

   }


   // An inheritable event a child is asked to set: its handle value, then its name. The child
   // sets it only when that value names this very event in the child (a value of the child's
   // own handles must not read as an inherited one).
   class inheritable_probe_event
   {
   public:

      HANDLE m_hEvent = nullptr;
      std::string m_strName;

      inheritable_probe_event()
      {

         static int s_iSerial = 0;

         m_strName = "Local\\vestrel_inherit_probe_" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(++s_iSerial);

         SECURITY_ATTRIBUTES securityattributes { sizeof(securityattributes), nullptr, TRUE };

         m_hEvent = ::CreateEventA(&securityattributes, TRUE, FALSE, m_strName.c_str());

      }

      ~inheritable_probe_event()
      {

         if (m_hEvent)
         {

            ::CloseHandle(m_hEvent);

         }

      }

      std::string arguments() const
      {

         return std::to_string((unsigned long long) (uintptr_t) m_hEvent) + " " + m_strName;

      }

   };


   // Whether the process still runs; ended (and waited for) afterwards when asked.
   inline bool is_running(unsigned int uProcessIdentifier, bool bEnd)
   {

      auto hProcess = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, uProcessIdentifier);

      if (!hProcess)
      {

         return false;

      }

      const bool bRunning = ::WaitForSingleObject(hProcess, 0) == WAIT_TIMEOUT;

      if (bEnd)
      {

         ::TerminateProcess(hProcess, 1);

         ::WaitForSingleObject(hProcess, 10000);

      }

      ::CloseHandle(hProcess);

      return bRunning;

   }


   // The tests' helper program.
   inline std::wstring path()
   {

      return beside_test_program(L"node_windows_child.exe");

   }


   struct run
   {

      DWORD m_dwExitCode = 0xFFFFFFFF;
      bool m_bStarted = false;
      // What the program sent to its debugger, when it ran under this one.
      std::vector < std::wstring > m_wstraDebugString;

   };


   // Starts the program with the arguments; returns without waiting, the process handle out.
   inline HANDLE start(const std::wstring & wstrArguments)
   {

      std::wstring wstrCommandLine = L"\"" + path() + L"\" " + wstrArguments;

      STARTUPINFOW startupinfo{};

      startupinfo.cb = sizeof(startupinfo);

      PROCESS_INFORMATION processinformation{};

      if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &processinformation))
      {

         return nullptr;

      }

      ::CloseHandle(processinformation.hThread);

      return processinformation.hProcess;

   }


   // Runs the program to its end (at most a minute).
   inline run run_to_end(const std::wstring & wstrArguments)
   {

      run result;

      auto hProcess = start(wstrArguments);

      if (!hProcess)
      {

         return result;

      }

      result.m_bStarted = true;

      ::WaitForSingleObject(hProcess, 60000);

      ::GetExitCodeProcess(hProcess, &result.m_dwExitCode);

      ::CloseHandle(hProcess);

      return result;

   }


   // Runs the program as its debugger and keeps the texts it writes to the debugger.
   inline run run_debugged(const std::wstring & wstrArguments)
   {

      run result;

      std::wstring wstrCommandLine = L"\"" + path() + L"\" " + wstrArguments;

      STARTUPINFOW startupinfo{};

      startupinfo.cb = sizeof(startupinfo);

      PROCESS_INFORMATION processinformation{};

      if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &startupinfo, &processinformation))
      {

         return result;

      }

      result.m_bStarted = true;

      for (bool bRunning = true; bRunning; )
      {

         DEBUG_EVENT event{};

         if (!::WaitForDebugEvent(&event, 60000))
         {

            break;

         }

         DWORD dwContinue = DBG_CONTINUE;

         switch (event.dwDebugEventCode)
         {
         case OUTPUT_DEBUG_STRING_EVENT:
         {

            auto & info = event.u.DebugString;

            std::vector < unsigned char > bytes(info.nDebugStringLength * (info.fUnicode ? 2 : 1) + 2, 0);

            SIZE_T sizeRead = 0;

            ::ReadProcessMemory(processinformation.hProcess, info.lpDebugStringData, bytes.data(), bytes.size() - 2, &sizeRead);

            if (info.fUnicode)
            {

               result.m_wstraDebugString.push_back(std::wstring((const wchar_t *) bytes.data()));

            }
            else
            {

               std::string str((const char *) bytes.data());

               result.m_wstraDebugString.push_back(std::wstring(str.begin(), str.end()));

            }

            break;

         }
         case EXCEPTION_DEBUG_EVENT:
            dwContinue = event.u.Exception.dwFirstChance ? DBG_EXCEPTION_NOT_HANDLED : DBG_CONTINUE;
            if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT)
            {
               dwContinue = DBG_CONTINUE;
            }
            break;
         case CREATE_PROCESS_DEBUG_EVENT:
            if (event.u.CreateProcessInfo.hFile)
            {
               ::CloseHandle(event.u.CreateProcessInfo.hFile);
            }
            break;
         case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile)
            {
               ::CloseHandle(event.u.LoadDll.hFile);
            }
            break;
         case EXIT_PROCESS_DEBUG_EVENT:
            result.m_dwExitCode = event.u.ExitProcess.dwExitCode;
            bRunning = false;
            break;
         default:
            break;
         }

         ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, dwContinue);

      }

      ::CloseHandle(processinformation.hThread);

      ::CloseHandle(processinformation.hProcess);

      return result;

   }


   // Counts the texts that are exactly the given one (a trailing line end aside).
   inline int count_debug_string(const run & result, const std::wstring & wstrText)
   {

      int iCount = 0;

      for (auto wstr : result.m_wstraDebugString)
      {

         while (!wstr.empty() && (wstr.back() == L'\n' || wstr.back() == L'\r'))
         {

            wstr.pop_back();

         }

         iCount += wstr == wstrText ? 1 : 0;

      }

      return iCount;

   }


} // namespace child_program
