#include "node_windows/node/node.h"
#include "handle_slots.h"
#include "node_windows/node/process_modules.h"
#include "node_windows/node/process_settings.h"

#include "veru/exception/call_stack.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/module_path.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <string>


TEST(NodeWindowsProcesses, TheRunningProcessIsListedWithItsExecutableAndModules)
{

   ::node_windows::node node;

   auto iProcess = node.current_process_identifier();

   EXPECT_EQ(iProcess, (long long) ::GetCurrentProcessId());

   auto iaProcess = node.process_identifiers();

   EXPECT_GE(iaProcess.find_first(iProcess), 0);

   auto pathModule = node.process_identifier_module_path(iProcess);

   auto pathOwn = ::operating_system::module_file_path(nullptr);

   EXPECT_EQ(pathModule.length(), pathOwn.length());

   EXPECT_EQ(::string_order_ci(pathModule.c_str(), pathOwn.c_str(), pathModule.length()), 0) << pathModule.c_str() << " / " << pathOwn.c_str();

   auto ia = node.module_path_process_identifiers(pathOwn);

   EXPECT_GE(ia.find_first(iProcess), 0);

   auto patha = node.process_identifier_modules_paths(iProcess);

   EXPECT_GE(patha.size(), 2) << "the executable and at least the kernel's library";

   EXPECT_TRUE(node.process_identifier_module_path(-5).is_empty()) << "no such process";

   EXPECT_TRUE(node.process_identifier_modules_paths(-5).is_empty()) << "no such process";

   // Ids past the system's 32 bits name no process, though their low half is this one's.
   for (long long iAlias : { iProcess + (1LL << 32), iProcess - (1LL << 32), LLONG_MIN + iProcess })
   {

      EXPECT_TRUE(node.process_identifier_module_path(iAlias).is_empty()) << iAlias;

      EXPECT_TRUE(node.process_identifier_modules_paths(iAlias).is_empty()) << iAlias;

   }

   EXPECT_FALSE(leaves_a_handle_open([&]() { node.process_identifier_module_path(iProcess); }));

   EXPECT_FALSE(leaves_a_handle_open([&]() { node.process_identifier_modules_paths(iProcess); }));

}


// The system reports the room the whole list needs: a first guess too small is asked again.
TEST(NodeWindowsProcesses, ModuleHandlesPastTheFirstGuessAreAllListed)
{

   auto hmoduleaWhole = ::node_windows::process_module_handles(::GetCurrentProcess(), 4096);

   ASSERT_GE(hmoduleaWhole.size(), 3);

   const long long iWhole = hmoduleaWhole.size();

   for (long long iFirstCount : { 0LL, 1LL, 2LL, iWhole - 1, iWhole, iWhole + 1 })
   {

      auto hmodulea = ::node_windows::process_module_handles(::GetCurrentProcess(), iFirstCount);

      ASSERT_EQ(hmodulea.size(), iWhole) << "first guess " << iFirstCount;

      for (long long i = 0; i < iWhole; i++)
      {

         EXPECT_EQ(hmodulea[i], hmoduleaWhole[i]) << "first guess " << iFirstCount << ", module " << i;

      }

   }

   EXPECT_TRUE(::node_windows::process_module_handles(nullptr).is_empty()) << "no process";

}


TEST(NodeWindowsProcesses, AnEndedProcessStillHeldRunsNoModule)
{

   ::node_windows::node node;

   wchar_t wszCommandLine[] = L"cmd.exe /c exit 0";

   STARTUPINFOW si{};

   si.cb = sizeof(si);

   PROCESS_INFORMATION pi{};

   ASSERT_TRUE(::CreateProcessW(nullptr, wszCommandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi));

   ::CloseHandle(pi.hThread);

   EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 30'000), (DWORD) WAIT_OBJECT_0);

   // The held handle keeps the ended process's id and image name alive.
   EXPECT_TRUE(node.process_identifier_module_path(pi.dwProcessId).is_empty());

   ::CloseHandle(pi.hProcess);

}


TEST(NodeWindowsProcesses, EnvironmentProcessorsAndNames)
{

   ::node_windows::node node;

   node.set_environment_variable("VESTREL_NODE_TEST", "value 1");

   EXPECT_EQ(std::string(node.get_environment_variable("VESTREL_NODE_TEST").c_str()), "value 1");

   EXPECT_EQ(std::string(node.expand_environment_variables("[%VESTREL_NODE_TEST%]").c_str()), "[value 1]");

   EXPECT_EQ(std::string(node.get_environment_variable("VESTREL_NODE_TEST_UNSET").c_str()), "");

   node.set_environment_variable("VESTREL_NODE_TEST_EMPTY", "");

   EXPECT_EQ(std::string(node.expand_environment_variables("%VESTREL_NODE_TEST_EMPTY%").c_str()), "") << "a variable set to nothing expands to nothing";

   EXPECT_GE(node.processor_count(), 1);

   EXPECT_EQ(std::string(node.library_file_name("veru").c_str()), "veru.dll");

   EXPECT_EQ(std::string(node.line_end_text().c_str()), "\r\n");

   EXPECT_TRUE(node.is_shortcut(::file::path("C:/x/Shortcut.LNK")));

   EXPECT_FALSE(node.is_shortcut(::file::path("C:/x/lnk")));

   EXPECT_THROW(node.open_link("notepad.exe", "", ""), ::exception) << "a link opens as an internet link, which refuses programs";

   EXPECT_FALSE(node.are_modules_in_use(::file::path_array())) << "an empty list is in no process";

}


TEST(NodeWindowsProcesses, AffinityWalksCountAndPickTheSetBits)
{

   EXPECT_EQ(::node_windows::affinity_highest_index(0b1010), 3);

   EXPECT_EQ(::node_windows::affinity_count(0b1010), 2);

   EXPECT_EQ(::node_windows::affinity_bit(0b1010, 0), 2ULL);

   EXPECT_EQ(::node_windows::affinity_bit(0b1010, 1), 8ULL);

   EXPECT_EQ(::node_windows::affinity_bit(0b1010, 2), 0ULL);

   EXPECT_EQ(::node_windows::affinity_highest_index(0), -1);

   EXPECT_EQ(::node_windows::affinity_highest_index(1), 0) << "the lowest bit counts";

   EXPECT_EQ(::node_windows::affinity_highest_index(1ULL << 63), 63);

   EXPECT_EQ(::node_windows::affinity_bit(1ULL << 63, 0), 1ULL << 63);

   ::node_windows::node node;

   DWORD_PTR uProcessMask = 0;

   DWORD_PTR uSystemMask = 0;

   ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &uProcessMask, &uSystemMask));

   EXPECT_EQ(node.highest_processor_index(), ::node_windows::affinity_highest_index(uProcessMask));

   EXPECT_EQ(node.processor_affinity_count(), ::node_windows::affinity_count(uProcessMask));

   EXPECT_EQ(node.processor_affinity_bit(0), ::node_windows::affinity_bit(uProcessMask, 0));

}


TEST(NodeWindowsProcesses, SetProcessPriorityChangesTheClassOfThisProcess)
{

   ::node_windows::node node;

   struct case_t { int m_iPriority; DWORD m_dwClass; };

   const case_t cases[] = { { 49, BELOW_NORMAL_PRIORITY_CLASS }, { 1, IDLE_PRIORITY_CLASS }, { 51, ABOVE_NORMAL_PRIORITY_CLASS }, { -1, NORMAL_PRIORITY_CLASS }, { 50, NORMAL_PRIORITY_CLASS } };

   for (auto & c : cases)
   {

      EXPECT_TRUE(node.set_process_priority(c.m_iPriority)) << c.m_iPriority;

      EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), c.m_dwClass) << c.m_iPriority;

   }

}
