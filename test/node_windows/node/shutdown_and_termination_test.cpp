#include "node_windows/node/node.h"
#include "child_program.h"
#include "handle_slots.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <string>
#include <vector>


namespace
{


   bool shutdown_privilege_enabled()
   {

      HANDLE hToken = nullptr;

      if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken))
      {

         return false;

      }

      LUID luid {};

      ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &luid);

      std::vector < char > cha(4096);

      DWORD dwSize = 0;

      bool bEnabled = false;

      if (::GetTokenInformation(hToken, TokenPrivileges, cha.data(), (DWORD) cha.size(), &dwSize))
      {

         auto pprivileges = (TOKEN_PRIVILEGES *) cha.data();

         for (DWORD i = 0; i < pprivileges->PrivilegeCount; i++)
         {

            auto & privilege = pprivileges->Privileges[i];

            if (privilege.Luid.LowPart == luid.LowPart && privilege.Luid.HighPart == luid.HighPart)
            {

               bEnabled = (privilege.Attributes & SE_PRIVILEGE_ENABLED) != 0;

            }

         }

      }

      ::CloseHandle(hToken);

      return bEnabled;

   }


   // The node up to the system's shutdown request, which it records and answers as told.
   class shutdown_seam_node :
      public ::node_windows::node
   {
   public:


      struct request
      {

         unsigned int m_uFlags;
         unsigned int m_uReason;
         bool m_bPrivilegeEnabled;

      };


      std::vector < request > m_requesta;
      int m_iAnswer = 1;


      int exit_windows(unsigned int uFlags, unsigned int uReason) override
      {

         m_requesta.push_back({ uFlags, uReason, shutdown_privilege_enabled() });

         return m_iAnswer;

      }


   };


   // A copy of the helper program under a dotted name, removed with the object.
   struct dotted_child
   {

      std::wstring m_wstrPath = child_program::beside_test_program((L"Vestrel" + std::to_wstring(::GetCurrentProcessId()) + L".dotted.child.exe").c_str());
      PROCESS_INFORMATION m_processinformation {};

      dotted_child()
      {

         ::CopyFileW(child_program::path().c_str(), m_wstrPath.c_str(), FALSE);

      }

      ~dotted_child()
      {

         if (m_processinformation.hProcess)
         {

            ::TerminateProcess(m_processinformation.hProcess, 1);

            ::WaitForSingleObject(m_processinformation.hProcess, 10000);

            ::CloseHandle(m_processinformation.hProcess);

            ::CloseHandle(m_processinformation.hThread);

         }

         ::DeleteFileW(m_wstrPath.c_str());

      }

      bool start()
      {

         std::wstring wstrCommandLine = L"\"" + m_wstrPath + L"\" sleep 30000";

         STARTUPINFOW startupinfo { sizeof(startupinfo) };

         return ::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startupinfo, &m_processinformation) != FALSE;

      }

      std::string title() const
      {

         auto wstr = L"vestrel" + std::to_wstring(::GetCurrentProcessId());

         return std::string(wstr.begin(), wstr.end());

      }

   };


} // namespace


TEST(NodeWindowsTermination, AProcessIsFoundByItsTitleAndPathAndEndedByItsTitle)
{

   dotted_child child;

   ASSERT_TRUE(child.start());

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   auto iProcess = (long long) child.m_processinformation.dwProcessId;

   ::Sleep(200);

   auto ia = pnode->title_processes_identifiers(child.title().c_str());

   ASSERT_EQ(ia.size(), 1);

   EXPECT_EQ(ia[0], iProcess);

   auto strPath = std::string(child.m_wstrPath.begin(), child.m_wstrPath.end());

   auto strUpper = strPath;

   for (auto & ch : strUpper)
   {

      ch = (char) ::toupper((unsigned char) ch);

   }

   EXPECT_EQ(pnode->module_path_process_identifiers(strUpper.c_str()).size(), 1);

   pnode->terminate_processes_by_title(child.title().c_str());

   EXPECT_EQ(::WaitForSingleObject(child.m_processinformation.hProcess, 5000), (DWORD) WAIT_OBJECT_0);

   DWORD dwExitCode = 0;

   ::GetExitCodeProcess(child.m_processinformation.hProcess, &dwExitCode);

   EXPECT_EQ(dwExitCode, 0xFFFFFFFFu);

   EXPECT_TRUE(pnode->title_processes_identifiers(child.title().c_str()).is_empty());

}


// Ids past the system's 32 bits name no process, though their low half names the child.
TEST(NodeWindowsTermination, AnIdWiderThanTheSystemsEndsNoProcess)
{

   dotted_child child;

   ASSERT_TRUE(child.start());

   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());

   auto iProcess = (long long) child.m_processinformation.dwProcessId;

   for (long long iAlias : { iProcess + (1LL << 32), iProcess - (1LL << 32), LLONG_MIN + iProcess })
   {

      EXPECT_FALSE(pnode->terminate_process(iAlias)) << iAlias;

      EXPECT_EQ(::WaitForSingleObject(child.m_processinformation.hProcess, 0), (DWORD) WAIT_TIMEOUT) << iAlias;

   }

   EXPECT_FALSE(pnode->terminate_process(0)) << "the idle process cannot be opened";

   bool bTerminated = false;

   EXPECT_FALSE(leaves_a_handle_open([&]() { bTerminated = pnode->terminate_process(iProcess); }));

   EXPECT_TRUE(bTerminated);

   EXPECT_EQ(::WaitForSingleObject(child.m_processinformation.hProcess, 5000), (DWORD) WAIT_OBJECT_0);

}


TEST(NodeWindowsShutdown, TheRequestRunsWithThePrivilegeEnabledAndARefusalIsReported)
{

   auto pnode = ::pointer < shutdown_seam_node >::adopt(new shutdown_seam_node());

   EXPECT_TRUE(pnode->shutdown(false));

   EXPECT_TRUE(pnode->shutdown(true));

   pnode->m_iAnswer = 0;

   EXPECT_FALSE(pnode->shutdown(false));

   ASSERT_EQ(pnode->m_requesta.size(), 3u);

   EXPECT_EQ(pnode->m_requesta[0].m_uFlags, (unsigned int) EWX_SHUTDOWN);
   EXPECT_EQ(pnode->m_requesta[1].m_uFlags, (unsigned int) EWX_POWEROFF);
   EXPECT_EQ(pnode->m_requesta[0].m_uReason, 0u);

   for (auto & request : pnode->m_requesta)
   {

      EXPECT_TRUE(request.m_bPrivilegeEnabled);

   }

   EXPECT_FALSE(shutdown_privilege_enabled());

   EXPECT_FALSE(leaves_a_handle_open([&]() { pnode->shutdown(false); })) << "the process token is closed";

}


TEST(NodeWindowsShutdown, ARebootGivesTheInstallationReasonAndThrowsWhenRefused)
{

   auto pnode = ::pointer < shutdown_seam_node >::adopt(new shutdown_seam_node());

   EXPECT_EQ(pnode->reboot(), 1);

   ASSERT_EQ(pnode->m_requesta.size(), 1u);

   EXPECT_EQ(pnode->m_requesta[0].m_uFlags, (unsigned int) EWX_REBOOT);
   EXPECT_EQ(pnode->m_requesta[0].m_uReason, 0x00030002u);
   EXPECT_TRUE(pnode->m_requesta[0].m_bPrivilegeEnabled);

   pnode->m_iAnswer = 0;

   EXPECT_THROW(pnode->reboot(), ::exception);

}
