#include "socket_test_support.h"

#include <cstdlib>
#include <string>


namespace
{


   constexpr const char * g_pszPortVariable = "VESTREL_TEST_SERVER_PORT";


   // This test program again, running only the client test, told the port by its environment.
   HANDLE start_client_process(unsigned short uPort)
   {

      wchar_t wszPath[MAX_PATH];

      ::GetModuleFileNameW(nullptr, wszPath, MAX_PATH);

      std::wstring wstrCommand = L"\"" + std::wstring(wszPath) + L"\" --gtest_filter=SecondProcessClient.*";

      ::SetEnvironmentVariableA(g_pszPortVariable, std::to_string(uPort).c_str());

      STARTUPINFOW startupinfo{};

      startupinfo.cb = sizeof(startupinfo);

      PROCESS_INFORMATION processinformation{};

      auto bStarted = ::CreateProcessW(nullptr, wstrCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &processinformation);

      ::SetEnvironmentVariableA(g_pszPortVariable, nullptr);

      if (!bStarted)
      {

         return nullptr;

      }

      ::CloseHandle(processinformation.hThread);

      return processinformation.hProcess;

   }


} // namespace


TEST(SecondProcess, AClientInAnotherProcessIsServedLineByLine)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   f.m_plistener->m_functionOnCreate = [](networking_test::recording_socket * psocket)
   {

      psocket->SetLineProtocol(true);

      psocket->SetFlushBeforeClose(false);

      psocket->m_functionOnLine = [](networking_test::recording_socket * p, const std::string & strLine)
      {

         auto strAnswer = "echo:" + strLine + "\r\n";

         p->write(strAnswer.data(), (::memsize) strAnswer.size());

      };

   };

   auto hProcess = start_client_process(uPort);

   ASSERT_NE(hProcess, nullptr);

   EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return ::WaitForSingleObject(hProcess, 0) == WAIT_OBJECT_0; }, 60));

   DWORD dwExitCode = 1;

   ::GetExitCodeProcess(hProcess, &dwExitCode);

   ::CloseHandle(hProcess);

   EXPECT_EQ(dwExitCode, 0u) << "the client got its answer";

   ASSERT_EQ(f.m_plistener->m_socketa.size(), 1u);

   auto paccepted = f.m_plistener->m_socketa[0];

   EXPECT_TRUE(networking_test::wait_until([&]() { return paccepted->count_of("OnDelete") > 0; })) << "the client's end closed the socket";

   std::lock_guard lock(paccepted->m_mutexRecord);

   EXPECT_EQ(paccepted->m_straLine, (std::vector < std::string >{ "hello from the second process", "bye" }));

}


// The second process's part of the test above; alone it has nothing to do.
TEST(SecondProcessClient, SendsLinesAndReadsTheirEchoes)
{

   auto pszPort = std::getenv(g_pszPortVariable);

   if (!pszPort)
   {

      GTEST_SKIP() << "started by SecondProcess.AClientInAnotherProcessIsServedLineByLine";

   }

   ::WSADATA wsadata;

   ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &wsadata), 0);

   {

      networking_test::loopback_client client((unsigned short) std::atoi(pszPort));

      ASSERT_TRUE(client.m_bConnected);

      client.send_text("hello from the second process\r\nbye\n");

      std::string strAnswer;

      char sz[256];

      while (strAnswer.find("echo:bye\r\n") == std::string::npos)
      {

         auto iReceived = ::recv(client.m_socket, sz, sizeof(sz), 0);

         if (iReceived <= 0)
         {

            break;

         }

         strAnswer.append(sz, (size_t) iReceived);

      }

      EXPECT_EQ(strAnswer, "echo:hello from the second process\r\necho:bye\r\n");

   }

   ::WSACleanup();

}
