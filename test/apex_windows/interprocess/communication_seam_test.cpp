#include "apex/interprocess/call.h"
#include "apex/interprocess/call_receiver.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/target.h"
#include "apex_windows/interprocess/interprocess_target.h"
#include "node_windows/node/node.h"

#include "veru/factory/factory.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>


void node_windows_factory(::factory::factory * pfactory);
void apex_windows_factory(::factory::factory * pfactory);


namespace
{


   // The command lines that other instances handed over.
   class hand_over_receiver :
      virtual public ::object,
      virtual public ::interprocess::call_receiver
   {
   public:

      std::vector < std::string > m_straCommandLine;
      std::vector < int > m_iaPid;

      void on_additional_local_instance(bool & bHandled, const ::string &, int iPid, const ::string & strCommandLine) override
      {
         m_straCommandLine.push_back(strCommandLine.c_str());
         m_iaPid.push_back(iPid);
         bHandled = true;
      }

   };


   // A system with the Windows node and the component's endpoints, as the program has them.
   class windows_instance
   {
   public:

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < hand_over_receiver > m_preceiver = ::pointer < hand_over_receiver >::adopt(new hand_over_receiver());
      ::pointer < ::interprocess::communication > m_pcommunication = ::pointer < ::interprocess::communication >::adopt(new ::interprocess::communication());

      windows_instance()
      {
         m_psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);
         ::node_windows_factory(m_psystem->m_pfactoryProcess);
         ::apex_windows_factory(m_psystem->m_pfactoryProcess);
         m_psystem->m_pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
         m_pcommunication->initialize_communication(m_preceiver, "vestrel/seam");
      }

      ~windows_instance()
      {
         m_pcommunication->finalize();
         m_pcommunication.release();
         m_psystem->m_pnode.release();
      }

   };


   bool pump_while_waiting(const std::vector < std::string > & stra, HANDLE hProcess)
   {
      auto tpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (stra.empty() && std::chrono::steady_clock::now() < tpEnd)
      {
         ::MsgWaitForMultipleObjects(1, &hProcess, FALSE, 20, QS_ALLINPUT);
         MSG msg;
         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {
            ::DispatchMessageW(&msg);
         }
      }
      return !stra.empty();
   }


} // namespace


// The second launch of the seam test: it hands its command line to the first and ends.
TEST(second_instance, hand_over)
{
   auto pszFirst = std::getenv("VESTREL_SEAM_FIRST_PID");
   if (!pszFirst)
   {
      GTEST_SKIP() << "started by the hand-over test only";
   }
   windows_instance instance;
   auto pcall = instance.m_pcommunication->create_call("application", "on_additional_local_instance");
   pcall->set_property("module", ::string("tool.exe"));
   pcall->set_property("pid", ::string(std::to_string(::GetCurrentProcessId()).c_str()));
   pcall->set_property("command_line", ::string("tool.exe x.hvnx"));
   pcall->send(std::atoll(pszFirst));
}


TEST(interprocess_seam, a_second_instance_hands_its_command_line_to_the_first)
{
   windows_instance instance;
   ::SetEnvironmentVariableA("VESTREL_SEAM_FIRST_PID", std::to_string(::GetCurrentProcessId()).c_str());
   wchar_t wszPath[MAX_PATH];
   ::GetModuleFileNameW(nullptr, wszPath, MAX_PATH);
   std::wstring wstrCommandLine = L"\"" + std::wstring(wszPath) + L"\" --gtest_filter=second_instance.hand_over";
   STARTUPINFOW si{};
   si.cb = sizeof(si);
   PROCESS_INFORMATION pi{};
   ASSERT_TRUE(::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
   ::SetEnvironmentVariableA("VESTREL_SEAM_FIRST_PID", nullptr);
   EXPECT_TRUE(pump_while_waiting(instance.m_preceiver->m_straCommandLine, pi.hProcess));
   if (!instance.m_preceiver->m_straCommandLine.empty())
   {
      EXPECT_EQ(instance.m_preceiver->m_straCommandLine[0], "tool.exe x.hvnx");
      EXPECT_EQ(instance.m_preceiver->m_iaPid[0], (int) pi.dwProcessId);
   }
   EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
   DWORD dwExit = 1;
   ::GetExitCodeProcess(pi.hProcess, &dwExit);
   EXPECT_EQ(dwExit, 0u) << "the second instance's send returned";
   ::CloseHandle(pi.hThread);
   ::CloseHandle(pi.hProcess);
}


// A foreign program may name any window as the sender: one of the receiving process itself, or
// one whose process is not the call's origin, gets the call refused before it reaches anyone.
TEST(interprocess_seam, a_call_naming_the_receivers_own_window_or_a_foreign_one_is_refused)
{
   windows_instance instance;
   auto ptarget = dynamic_cast < ::apex_windows::interprocess_target * >(instance.m_pcommunication->m_ptarget.m_p);
   ASSERT_NE(ptarget, nullptr);
   auto hwndChannel = (HWND) ptarget->m_hwnd;
   DWORD dwDesktopProcess = 0;
   ::GetWindowThreadProcessId(::GetDesktopWindow(), &dwDesktopProcess);
   struct case_t { const char * pszName; HWND hwndSender; DWORD dwOrigin; };
   const case_t casea[] =
   {
      { "the receiver's own channel window", hwndChannel, ::GetCurrentProcessId() },
      { "a foreign process's window", ::GetDesktopWindow(), ::GetCurrentProcessId() },
      { "a foreign process's window as its own origin", ::GetDesktopWindow(), dwDesktopProcess },
   };
   for (auto & c : casea)
   {
      std::string strText = "vestrel.seam:/application/on_additional_local_instance?command_line=tool.exe+x.hvnx&protocol.call_id=0&protocol.origin=vestrel/seam&protocol.origin_pid=" + std::to_string(c.dwOrigin);
      COPYDATASTRUCT copydata{ ::apex_windows::e_copy_data_call, (DWORD) strText.size(), strText.data() };
      ::SendMessageW(hwndChannel, WM_COPYDATA, (WPARAM) c.hwndSender, (LPARAM) &copydata);
      EXPECT_TRUE(instance.m_preceiver->m_straCommandLine.empty()) << c.pszName;
   }
}
