#include <benchmark/benchmark.h>

#include <windows.h>

#include <string>


namespace
{


   const wchar_t * const g_pszChannelClass = L"small_ipc_rx_::color::e_channel_message_queue_class";


   std::wstring bench_program_folder()
   {
      wchar_t wsz[MAX_PATH];
      auto uLength = ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);
      std::wstring wstr(wsz, uLength);
      return wstr.substr(0, wstr.find_last_of(L"\\/") + 1);
   }


   // Started and waited for to its end; false when it could not start.
   bool run_process_to_end(std::wstring wstrCommandLine, DWORD & dwExit)
   {
      STARTUPINFOW startupinfo{};
      startupinfo.cb = sizeof(startupinfo);
      PROCESS_INFORMATION processinformation{};
      if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &processinformation))
      {
         return false;
      }
      ::WaitForSingleObject(processinformation.hProcess, 120000);
      ::GetExitCodeProcess(processinformation.hProcess, &dwExit);
      ::CloseHandle(processinformation.hThread);
      ::CloseHandle(processinformation.hProcess);
      return true;
   }


   bool has_channel_window_of(DWORD dwProcess)
   {
      for (HWND hwnd = ::FindWindowExW(HWND_MESSAGE, nullptr, g_pszChannelClass, nullptr); hwnd; hwnd = ::FindWindowExW(HWND_MESSAGE, hwnd, g_pszChannelClass, nullptr))
      {
         DWORD dwOwner = 0;
         ::GetWindowThreadProcessId(hwnd, &dwOwner);
         if (dwOwner == dwProcess)
         {
            return true;
         }
      }
      return false;
   }


   // The design tool running as the first copy, its channel up; ended with the benchmark.
   class first_design_copy
   {
   public:

      PROCESS_INFORMATION m_processinformation{};
      bool m_bReady = false;

      first_design_copy()
      {
         auto wstrCommandLine = L"\"" + bench_program_folder() + L"vestrel_led_pro.exe\"";
         STARTUPINFOW startupinfo{};
         startupinfo.cb = sizeof(startupinfo);
         if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &m_processinformation))
         {
            return;
         }
         for (int i = 0; i < 1200 && !m_bReady; i++)
         {
            if (::WaitForSingleObject(m_processinformation.hProcess, 50) == WAIT_OBJECT_0)
            {
               return;
            }
            m_bReady = has_channel_window_of(m_processinformation.dwProcessId);
         }
      }

      ~first_design_copy()
      {
         if (!m_processinformation.hProcess)
         {
            return;
         }
         ::TerminateProcess(m_processinformation.hProcess, 0);
         ::WaitForSingleObject(m_processinformation.hProcess, 30000);
         ::CloseHandle(m_processinformation.hThread);
         ::CloseHandle(m_processinformation.hProcess);
      }

   };


   // A second launch of the design tool: it finds the first, hands over its command line and
   // ends refused.
   void second_launch_hands_over_and_ends(benchmark::State & state)
   {
      first_design_copy first;
      if (!first.m_bReady)
      {
         state.SkipWithError("the first copy did not come up (vestrel_led_pro.exe beside the benchmark, a display)");
         return;
      }
      auto wstrCommandLine = L"\"" + bench_program_folder() + L"vestrel_led_pro.exe\"";
      long long iRefused = 0;
      for (auto _ : state)
      {
         DWORD dwExit = 0;
         if (!run_process_to_end(wstrCommandLine, dwExit))
         {
            state.SkipWithError("the second copy did not start");
            return;
         }
         iRefused += dwExit != 0 ? 1 : 0;
      }
      state.counters["refused"] = benchmark::Counter((double) iRefused, benchmark::Counter::kAvgIterations);
   }


   // The reference: a process that starts and ends at once.
   void bare_process_start(benchmark::State & state)
   {
      for (auto _ : state)
      {
         DWORD dwExit = 0;
         if (!run_process_to_end(L"hostname.exe", dwExit))
         {
            state.SkipWithError("hostname.exe did not start");
            return;
         }
      }
   }


} // namespace


BENCHMARK(second_launch_hands_over_and_ends)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(bare_process_start)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
