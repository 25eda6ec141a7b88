#include "node_windows/node/node.h"

#include <gtest/gtest.h>

#include <windows.h>


TEST(ApexWindowsProcessUserSession, OurOwnAndOurChildsProcessShareUserAndSessionAMissingOneDoesNot)
{

   ::node_windows::node node;

   EXPECT_TRUE(node.process_shares_user_and_session(::GetCurrentProcessId()));

   wchar_t wszCommand[] = L"hostname.exe";

   STARTUPINFOW startupinfo{};

   startupinfo.cb = sizeof(startupinfo);

   PROCESS_INFORMATION processinformation{};

   ASSERT_TRUE(::CreateProcessW(nullptr, wszCommand, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startupinfo, &processinformation));

   EXPECT_TRUE(node.process_shares_user_and_session(processinformation.dwProcessId)) << "another process of our user";

   ::TerminateProcess(processinformation.hProcess, 0);

   ::WaitForSingleObject(processinformation.hProcess, 30000);

   ::CloseHandle(processinformation.hThread);

   ::CloseHandle(processinformation.hProcess);

   for (long long iProcess : { 0LL, -5LL, 0x7FFFFFF0LL, 0x1FFFFFFFFLL })
   {

      EXPECT_FALSE(node.process_shares_user_and_session(iProcess)) << iProcess;

   }

}
