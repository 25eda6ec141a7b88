#include "apex_windows/interprocess/interprocess_caller.h"
#include "apex_windows/interprocess/interprocess_target.h"

#include "veru/task/time.h"

#include <benchmark/benchmark.h>

#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cwchar>
#include <string>


namespace
{


   const wchar_t * const g_pszRawClass = L"vestrel_bench_raw_channel";


   // Counts what arrives; the far end answers every text with one of its own.
   class counting_receiver :
      public ::interprocess::handler
   {
   public:

      std::atomic < long long > m_iCount{ 0 };
      ::apex_windows::interprocess_caller * m_pcallerAnswer = nullptr;

      bool _handle_uri(const ::scoped_string &, long long) override
      {
         m_iCount++;
         if (m_pcallerAnswer)
         {
            m_pcallerAnswer->call("pong", ::veru::time(60, 0));
         }
         return true;
      }

   };


   HWND g_hwndRawAnswer = nullptr;
   std::atomic < long long > g_iRawCount{ 0 };


   // The bare window messages the transport stands on: a copy-data record and, at the far
   // end, one sent back.
   LRESULT CALLBACK raw_channel_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {
      if (uMessage != WM_COPYDATA)
      {
         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);
      }
      g_iRawCount++;
      if (g_hwndRawAnswer)
      {
         char sz[] = "pong";
         COPYDATASTRUCT copydata{ 1, 4, sz };
         DWORD_PTR dwResult = 0;
         ::SendMessageTimeoutW(g_hwndRawAnswer, WM_COPYDATA, 0, (LPARAM) &copydata, SMTO_ABORTIFHUNG, 60000, &dwResult);
      }
      return 0;
   }


   HWND raw_window(const std::wstring & wstrName)
   {
      WNDCLASSW wndclass{};
      wndclass.lpfnWndProc = &raw_channel_procedure;
      wndclass.lpszClassName = g_pszRawClass;
      ::RegisterClassW(&wndclass);
      return ::CreateWindowExW(0, g_pszRawClass, wstrName.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
   }


   std::string bench_channel(const char * pszSide, DWORD dwProcess)
   {
      return std::string("vestrel-bench-") + pszSide + "-" + std::to_string(dwProcess);
   }


   std::wstring wide(const std::string & str)
   {
      return std::wstring(str.begin(), str.end());
   }


   // The far end, started once for all round trips of a run.
   struct far_end
   {

      ::pointer < ::apex_windows::interprocess_target > m_ptarget = ::pointer < ::apex_windows::interprocess_target >::adopt(new ::apex_windows::interprocess_target());
      ::pointer < counting_receiver > m_preceiver = ::pointer < counting_receiver >::adopt(new counting_receiver());
      ::pointer < ::apex_windows::interprocess_caller > m_pcaller = ::pointer < ::apex_windows::interprocess_caller >::adopt(new ::apex_windows::interprocess_caller());
      HWND m_hwndRawFar = nullptr;
      PROCESS_INFORMATION m_pi{};
      bool m_bReady = false;

      far_end()
      {
         auto dwOwn = ::GetCurrentProcessId();
         m_ptarget->add_handler(m_preceiver);
         m_ptarget->create(bench_channel("near", dwOwn).c_str());
         raw_window(wide(bench_channel("raw-near", dwOwn)));
         wchar_t wszPath[MAX_PATH];
         ::GetModuleFileNameW(nullptr, wszPath, MAX_PATH);
         std::wstring wstrCommandLine = L"\"" + std::wstring(wszPath) + L"\" --serve " + std::to_wstring(dwOwn);
         STARTUPINFOW si{};
         si.cb = sizeof(si);
         if (!::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
         {
            return;
         }
         auto strFar = bench_channel("far", m_pi.dwProcessId);
         for (int i = 0; i < 2000 && !m_hwndRawFar; i++)
         {
            ::Sleep(10);
            m_hwndRawFar = ::FindWindowExW(HWND_MESSAGE, nullptr, g_pszRawClass, wide(bench_channel("raw-far", m_pi.dwProcessId)).c_str());
         }
         m_pcaller->m_ptargetSender = m_ptarget;
         m_pcaller->open(strFar.c_str(), nullptr);
         m_bReady = m_hwndRawFar && m_pcaller->is_caller_ok();
      }

      ~far_end()
      {
         ::TerminateProcess(m_pi.hProcess, 0);
         ::CloseHandle(m_pi.hThread);
         ::CloseHandle(m_pi.hProcess);
      }

   };


   far_end & the_far_end()
   {
      static far_end s_farend;
      return s_farend;
   }


   // One call and its answer through the channel windows, as instances talk.
   void interprocess_round_trip(benchmark::State & state)
   {
      auto & farend = the_far_end();
      if (!farend.m_bReady)
      {
         state.SkipWithError("the far end did not come up");
         return;
      }
      for (auto _ : state)
      {
         farend.m_pcaller->call("tools.viewer:/application/ping?&protocol.call_id=0", ::veru::time(60, 0));
      }
      state.counters["answers"] = benchmark::Counter((double) farend.m_preceiver->m_iCount.load(), benchmark::Counter::kAvgIterations);
   }


   // The reference: the same two copy-data messages between bare windows.
   void bare_copy_data_round_trip(benchmark::State & state)
   {
      auto & farend = the_far_end();
      if (!farend.m_bReady)
      {
         state.SkipWithError("the far end did not come up");
         return;
      }
      char sz[] = "tools.viewer:/application/ping?&protocol.call_id=0";
      COPYDATASTRUCT copydata{ 1, (DWORD) sizeof(sz) - 1, sz };
      for (auto _ : state)
      {
         DWORD_PTR dwResult = 0;
         ::SendMessageTimeoutW(farend.m_hwndRawFar, WM_COPYDATA, 0, (LPARAM) &copydata, SMTO_ABORTIFHUNG, 60000, &dwResult);
      }
   }


} // namespace


int interprocess_bench_serve()
{
   auto ptarget = ::pointer < ::apex_windows::interprocess_target >::adopt(new ::apex_windows::interprocess_target());
   auto preceiver = ::pointer < counting_receiver >::adopt(new counting_receiver());
   auto pcaller = ::pointer < ::apex_windows::interprocess_caller >::adopt(new ::apex_windows::interprocess_caller());
   int iArgument = 0;
   auto pwszArguments = ::CommandLineToArgvW(::GetCommandLineW(), &iArgument);
   DWORD dwNear = iArgument > 2 ? (DWORD) std::wcstoul(pwszArguments[2], nullptr, 10) : 0;
   ::LocalFree(pwszArguments);
   ptarget->add_handler(preceiver);
   ptarget->create(bench_channel("far", ::GetCurrentProcessId()).c_str());
   pcaller->m_ptargetSender = ptarget;
   pcaller->open(bench_channel("near", dwNear).c_str(), nullptr);
   preceiver->m_pcallerAnswer = pcaller;
   g_hwndRawAnswer = ::FindWindowExW(HWND_MESSAGE, nullptr, g_pszRawClass, wide(bench_channel("raw-near", dwNear)).c_str());
   raw_window(wide(bench_channel("raw-far", ::GetCurrentProcessId())));
   auto hNear = ::OpenProcess(SYNCHRONIZE, FALSE, dwNear);
   while (hNear && ::MsgWaitForMultipleObjects(1, &hNear, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
   {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
         ::DispatchMessageW(&msg);
      }
   }
   return 0;
}


BENCHMARK(interprocess_round_trip)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(bare_copy_data_round_trip)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
