#include "aura_windows/shell/shell_open.h"

#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <ddeml.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   HDDEDATA CALLBACK client_callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
   {

      return nullptr;

   }


   // What a client on its own thread, with its own DDE instance, got from the server.
   struct client_outcome
   {

      bool m_bConnected = false;
      bool m_bOtherTopicConnected = true;
      std::vector < std::string > m_straExecute;

   };


   struct command_t
   {

      const char * m_pszCase;
      std::string m_strBytes;

   };


   client_outcome run_client(const std::vector < command_t > & commanda)
   {

      client_outcome outcome;

      DWORD dwInstance = 0;

      if (::DdeInitializeW(&dwInstance, &client_callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
      {

         return outcome;

      }

      auto hszService = ::DdeCreateStringHandleW(dwInstance, L"vestrel", 0);

      auto hszTopic = ::DdeCreateStringHandleW(dwInstance, L"::auraverusystem()", 0);

      auto hszOther = ::DdeCreateStringHandleW(dwInstance, L"System", 0);

      auto hconvOther = ::DdeConnect(dwInstance, hszService, hszOther, nullptr);

      outcome.m_bOtherTopicConnected = hconvOther != nullptr;

      if (hconvOther)
      {

         ::DdeDisconnect(hconvOther);

      }

      auto hconv = ::DdeConnect(dwInstance, hszService, hszTopic, nullptr);

      outcome.m_bConnected = hconv != nullptr;

      for (auto & command : commanda)
      {

         if (!hconv)
         {

            break;

         }

         DWORD dwResult = 0xFFFF;

         auto hdata = ::DdeClientTransaction((LPBYTE) command.m_strBytes.data(), (DWORD) command.m_strBytes.size(), hconv, nullptr, 0, XTYP_EXECUTE, 10000, &dwResult);

         auto uError = ::DdeGetLastError(dwInstance);

         outcome.m_straExecute.push_back(std::string(command.m_pszCase) + (hdata ? " answered" : " not answered") + (uError == DMLERR_NOTPROCESSED ? ", not processed" : ", error " + std::to_string(uError)));

      }

      if (hconv)
      {

         ::DdeDisconnect(hconv);

      }

      ::DdeFreeStringHandle(dwInstance, hszOther);

      ::DdeFreeStringHandle(dwInstance, hszTopic);

      ::DdeFreeStringHandle(dwInstance, hszService);

      ::DdeUninitialize(dwInstance);

      return outcome;

   }


   // The server's thread serves its messages while the client runs on a second thread.
   client_outcome converse(const std::vector < command_t > & commanda)
   {

      client_outcome outcome;

      std::atomic < bool > bDone{ false };

      DWORD dwServerThread = ::GetCurrentThreadId();

      std::thread thread([&]
      {

         outcome = run_client(commanda);

         bDone = true;

         ::PostThreadMessageW(dwServerThread, WM_NULL, 0, 0);

      });

      auto dwStart = ::GetTickCount();

      while (!bDone && ::GetTickCount() - dwStart < 60000)
      {

         ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);

         MSG msg;

         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {

            ::TranslateMessage(&msg);

            ::DispatchMessageW(&msg);

         }

      }

      thread.join();

      return outcome;

   }


} // namespace


TEST(AuraWindowsShellOpen, AClientGetsItsTopicAndNoOtherAndNoCommandIsProcessed)
{

   auto pshellopen = ::pointer < ::aura_windows::shell_open >::adopt(new ::aura_windows::shell_open());

   ASSERT_TRUE(pshellopen->initialize_shell_open());

   EXPECT_NE(pshellopen->m_idInstance, 0u);

   // Started again, the server ends the instance it had.
   auto idFirst = pshellopen->m_idInstance;

   auto hszFirst = ::DdeCreateStringHandleW(idFirst, L"first", 0);

   ASSERT_TRUE(pshellopen->initialize_shell_open());

   wchar_t wszFirst[16] = {};

   EXPECT_EQ(::DdeQueryStringW(idFirst, hszFirst, wszFirst, 16, CP_WINUNICODE), 0u) << "the first instance is ended";

   const std::vector < command_t > commanda =
   {
      { "open a file", std::string("[open(\"C:\\\\x.hvnx\")]") + '\0' },
      { "a command", std::string("cmd /c calc") + '\0' },
      { "no terminating NUL", std::string("[open(\"C:\\\\y.hvnx\")]") },
   };

   auto outcome = converse(commanda);

   EXPECT_TRUE(outcome.m_bConnected);

   EXPECT_FALSE(outcome.m_bOtherTopicConnected);

   const std::vector < std::string > straExpected =
   {
      "open a file not answered, not processed",
      "a command not answered, not processed",
      "no terminating NUL not answered, not processed",
   };

   EXPECT_EQ(outcome.m_straExecute, straExpected);

   // A string of the server's instance lives as long as the instance.
   auto idInstance = pshellopen->m_idInstance;

   auto hszProbe = ::DdeCreateStringHandleW(idInstance, L"probe", 0);

   wchar_t wsz[16] = {};

   ASSERT_EQ(::DdeQueryStringW(idInstance, hszProbe, wsz, 16, CP_WINUNICODE), 5u);

   pshellopen->finalize();

   EXPECT_EQ(pshellopen->m_idInstance, 0u);

   EXPECT_EQ(pshellopen->m_hszService, nullptr);

   EXPECT_EQ(::DdeQueryStringW(idInstance, hszProbe, wsz, 16, CP_WINUNICODE), 0u) << "the instance is ended";

   auto outcomeAfter = converse({});

   EXPECT_FALSE(outcomeAfter.m_bConnected) << "the service is gone with the server";

   // A server let go without being finalized ends its instance as well.
   auto pshellopenDropped = ::pointer < ::aura_windows::shell_open >::adopt(new ::aura_windows::shell_open());

   ASSERT_TRUE(pshellopenDropped->initialize_shell_open());

   auto idDropped = pshellopenDropped->m_idInstance;

   auto hszDropped = ::DdeCreateStringHandleW(idDropped, L"probe", 0);

   pshellopenDropped.release();

   EXPECT_EQ(::DdeQueryStringW(idDropped, hszDropped, wsz, 16, CP_WINUNICODE), 0u) << "the instance ends with the server";

}


TEST(AuraWindowsShellOpen, TheCallbackAcknowledgesAdviseDataAndAnswersNothingElse)
{

   struct case_t { unsigned int m_uType; unsigned long long m_uAnswer; };

   const case_t casea[] =
   {
      { XTYP_ADVDATA, 0x8000 },
      { XTYP_REQUEST, 0 },
      { XTYP_POKE, 0 },
      { XTYP_REGISTER, 0 },
      { 0x80A0, 0 },
      { 0xFFFF, 0 },
   };

   for (auto & c : casea)
   {

      auto hdata = ::aura_windows::shell_open::dde_callback(c.m_uType, 0, nullptr, nullptr, nullptr, nullptr, 0, 0);

      EXPECT_EQ((unsigned long long) (ULONG_PTR) hdata, c.m_uAnswer) << std::hex << c.m_uType;

   }

   // Without a server, no conversation is accepted.
   EXPECT_EQ(::aura_windows::shell_open::dde_callback(XTYP_CONNECT, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);

}


TEST(AuraWindowsShellOpen, AnExecuteTextIsReadNoFurtherThanItsDataAndItsFirstNul)
{

   auto pshellopen = ::pointer < ::aura_windows::shell_open >::adopt(new ::aura_windows::shell_open());

   ASSERT_TRUE(pshellopen->initialize_shell_open());

   struct case_t { const char * m_pszCase; std::string m_strBytes; const char * m_pszText; };

   const case_t casea[] =
   {
      { "terminated", std::string("open") + '\0', "open" },
      { "unterminated", std::string("open"), "open" },
      { "NUL inside", std::string("ab") + '\0' + "cd", "ab" },
      { "one byte", std::string("x"), "x" },
   };

   for (auto & c : casea)
   {

      auto hdata = ::DdeCreateDataHandle(pshellopen->m_idInstance, (LPBYTE) c.m_strBytes.data(), (DWORD) c.m_strBytes.size(), 0, nullptr, CF_TEXT, 0);

      ASSERT_NE(hdata, nullptr) << c.m_pszCase;

      EXPECT_EQ(std::string(::aura_windows::shell_open::execute_text(hdata).c_str()), c.m_pszText) << c.m_pszCase;

      ::DdeFreeDataHandle(hdata);

   }

   // The callback reads an execute command and lets go of its data: a second release fails.
   std::string strCommand("[open(\"a.hvnx\")]");

   auto hdata = ::DdeCreateDataHandle(pshellopen->m_idInstance, (LPBYTE) strCommand.data(), (DWORD) strCommand.size(), 0, nullptr, CF_TEXT, 0);

   ASSERT_NE(hdata, nullptr);

   EXPECT_EQ(::aura_windows::shell_open::dde_callback(XTYP_EXECUTE, CF_TEXT, nullptr, nullptr, nullptr, hdata, 0, 0), nullptr) << "not processed";

   EXPECT_FALSE(::DdeFreeDataHandle(hdata)) << "released by the callback";

   pshellopen->finalize();

}
