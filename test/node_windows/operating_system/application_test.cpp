#include "node_windows/operating_system/application.h"
#include "node_windows/node/node.h"
#include "../node/child_program.h"
#include "../../veru/file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/platform.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <string>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   std::string window_text_of(const ::string & str)
   {
      return std::string(str.c_str(), (size_t) str.length());
   }


   ::int64_array path_of(std::initializer_list < long long > list)
   {
      ::int64_array ia;
      for (auto i : list)
      {
         ia.add(i);
      }
      return ia;
   }


   HWND make_window(const wchar_t * pszText, DWORD dwStyle, HWND hwndParent = nullptr, int iId = 0)
   {
      return ::CreateWindowExW(0, L"STATIC", pszText, dwStyle, 0, 0, 100, 40, hwndParent, (HMENU) (INT_PTR) iId, nullptr, nullptr);
   }


   // The other program of these tests: this executable again, with the windows the mode asks
   // for, alive until told to end; it ends with 7 when its main window was closed from outside.


   // Another process of this executable showing the windows of one mode.
   class other_program
   {
   public:

      PROCESS_INFORMATION m_pi{};
      // Named after this process: tests of this kind run side by side.
      std::wstring m_wstrEvent = L"vestrel_other_windows_" + std::to_wstring(::GetCurrentProcessId());
      HANDLE m_hReady = ::CreateEventW(nullptr, TRUE, FALSE, (m_wstrEvent + L"_ready").c_str());
      HANDLE m_hEnd = ::CreateEventW(nullptr, TRUE, FALSE, (m_wstrEvent + L"_end").c_str());
      bool m_bReady = false;

      explicit other_program(const char * pszMode)
      {
         ::SetEnvironmentVariableA("VESTREL_OTHER_WINDOWS", pszMode);
         ::SetEnvironmentVariableW(L"VESTREL_OTHER_WINDOWS_EVENT", m_wstrEvent.c_str());
         wchar_t wszPath[MAX_PATH];
         ::GetModuleFileNameW(nullptr, wszPath, MAX_PATH);
         std::wstring wstrCommandLine = L"\"" + std::wstring(wszPath) + L"\" --gtest_filter=other_program_windows.serve";
         STARTUPINFOW si{};
         si.cb = sizeof(si);
         if (::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
         {
            m_bReady = ::WaitForSingleObject(m_hReady, 60000) == WAIT_OBJECT_0;
         }
         ::SetEnvironmentVariableA("VESTREL_OTHER_WINDOWS", nullptr);
         ::SetEnvironmentVariableW(L"VESTREL_OTHER_WINDOWS_EVENT", nullptr);
      }

      DWORD end()
      {
         ::SetEvent(m_hEnd);
         return exit_code();
      }

      // Waits for the program to end by itself.
      DWORD exit_code()
      {
         DWORD dwExit = 0;
         if (::WaitForSingleObject(m_pi.hProcess, 30000) == WAIT_OBJECT_0)
         {
            ::GetExitCodeProcess(m_pi.hProcess, &dwExit);
         }
         return dwExit;
      }

      ~other_program()
      {
         ::SetEvent(m_hEnd);
         ::CloseHandle(m_pi.hThread);
         ::CloseHandle(m_pi.hProcess);
         ::CloseHandle(m_hReady);
         ::CloseHandle(m_hEnd);
      }

   };


   class other_program_test :
      public ::testing::Test
   {
   public:

      ::pointer < ::platform::platform > m_pplatform;

      void SetUp() override
      {
         if (!::process_platform)
         {
            m_pplatform = ::pointer < ::platform::platform >::adopt(new ::platform::platform());
         }
         ::node_windows_factory(::process_platform->m_pfactoryProcess.get());
      }

      ::pointer < ::operating_system::application > application_of(DWORD dwProcess)
      {
         auto papplication = ::process_platform->m_pfactoryProcess->create < ::operating_system::application >(nullptr);
         papplication->open_by_process_identifier(dwProcess);
         return papplication;
      }

   };


   LRESULT CALLBACK record_exit_message(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
   {
      if (uMessage == 34212)
      {
         ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, (LONG_PTR) (1 + wparam + lparam));
         return 0;
      }
      return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);
   }


} // namespace


// The other program of these tests: this executable again, with the windows the mode asks
// for, alive until told to end; it ends with 7 when its main window was closed from outside.
TEST(other_program_windows, serve)
{
   auto pszMode = std::getenv("VESTREL_OTHER_WINDOWS");
   if (!pszMode)
   {
      GTEST_SKIP() << "started by the other-program tests only";
   }
   auto hwndOwner = make_window(L"owner", WS_POPUP);
   make_window(L"owned", WS_POPUP | WS_VISIBLE, hwndOwner);
   make_window(L"hidden", WS_POPUP);
   HWND hwndMain = nullptr;
   if (std::string(pszMode) == "full")
   {
      hwndMain = make_window(L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      auto hwndFirst = make_window(L"c0", WS_CHILD | WS_VISIBLE, hwndMain, 100);
      make_window(L"c1", WS_CHILD | WS_VISIBLE, hwndMain, 101);
      make_window(L"c2", WS_CHILD | WS_VISIBLE, hwndMain, 102);
      make_window(L"g", WS_CHILD | WS_VISIBLE, hwndFirst, 200);
   }
   wchar_t wszEvent[64] = {};
   ::GetEnvironmentVariableW(L"VESTREL_OTHER_WINDOWS_EVENT", wszEvent, 64);
   auto hReady = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, (std::wstring(wszEvent) + L"_ready").c_str());
   auto hEnd = ::OpenEventW(SYNCHRONIZE, FALSE, (std::wstring(wszEvent) + L"_end").c_str());
   ASSERT_TRUE(hReady && hEnd);
   ::SetEvent(hReady);
   while (::MsgWaitForMultipleObjects(1, &hEnd, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
   {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {
         ::DispatchMessageW(&msg);
      }
      if (hwndMain && !::IsWindow(hwndMain))
      {
         ::ExitProcess(7);
      }
   }
}


TEST_F(other_program_test, the_main_window_is_the_visible_unowned_one_and_its_texts_are_read)
{
   other_program program("full");
   ASSERT_TRUE(program.m_bReady);
   auto papplication = application_of(program.m_pi.dwProcessId);
   ::veru_windows::main_window mainwindow;
   auto hwnd = (HWND) mainwindow.find_application_window(papplication);
   ASSERT_TRUE(hwnd);
   wchar_t wsz[16] = {};
   ::GetWindowTextW(hwnd, wsz, 16);
   EXPECT_EQ(std::wstring(wsz), L"main");
   EXPECT_TRUE(mainwindow.is_window());
   // An id the system cannot hold names no process, though its low half names this one.
   for (long long iWide : { (long long) program.m_pi.dwProcessId + 0x100000000LL, (long long) program.m_pi.dwProcessId | LLONG_MIN })
   {
      auto papplicationWide = application_of(program.m_pi.dwProcessId);
      papplicationWide->open_by_process_identifier(iWide);
      ::veru_windows::main_window mainwindowWide;
      EXPECT_FALSE(mainwindowWide.find_application_window(papplicationWide)) << iWide;
      papplicationWide->post_close();
   }
   EXPECT_EQ(window_text_of(mainwindow.get_dialog_item_text(path_of({}))), "main");
   EXPECT_EQ(window_text_of(mainwindow.get_dialog_item_text(path_of({ 101 }))), "c1");
   EXPECT_EQ(window_text_of(mainwindow.get_dialog_item_text(path_of({ 100, 200 }))), "g");
   EXPECT_EQ(window_text_of(mainwindow.get_child_window_text(path_of({ 0 }))), "c0");
   EXPECT_EQ(window_text_of(mainwindow.get_child_window_text(path_of({ 2 }))), "c2");
   EXPECT_EQ(window_text_of(mainwindow.get_child_window_text(path_of({ 0, 0 }))), "g");
   try
   {
      mainwindow.get_dialog_item_text(path_of({ 999 }));
      ADD_FAILURE() << "a broken path throws";
   }
   catch (const ::exception & exception)
   {
      EXPECT_TRUE(exception.m_strMessage.is_empty());
   }
   EXPECT_THROW(mainwindow.get_child_window_text(path_of({ 5 })), ::exception);
   EXPECT_EQ(mainwindow.m_hwnd, (::HWND__ *) hwnd) << "a failed path leaves the window";
   papplication->post_close();
   // Not told to end: told, it could take the end before the close.
   EXPECT_EQ(program.exit_code(), 7u) << "the other program's main window got WM_CLOSE";
}


TEST_F(other_program_test, owned_and_hidden_windows_are_no_main_window_and_nothing_is_posted)
{
   other_program program("hidden");
   ASSERT_TRUE(program.m_bReady);
   auto papplication = application_of(program.m_pi.dwProcessId);
   ::veru_windows::main_window mainwindow;
   EXPECT_FALSE(mainwindow.find_application_window(papplication));
   EXPECT_FALSE(mainwindow.post_close());
   EXPECT_FALSE(mainwindow.post_exit());
   papplication->post_close();
   papplication->post_exit();
   MSG msg;
   EXPECT_FALSE(::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "nothing reached this thread";
   EXPECT_EQ(program.end(), 0u);
}


TEST_F(other_program_test, the_exit_message_and_the_front)
{
   WNDCLASSW wndclass{};
   wndclass.lpfnWndProc = &record_exit_message;
   wndclass.lpszClassName = L"vestrel_exit_message_window";
   ::RegisterClassW(&wndclass);
   auto hwnd = ::CreateWindowExW(0, wndclass.lpszClassName, L"w", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
   ASSERT_TRUE(hwnd);
   ::veru_windows::main_window mainwindow;
   mainwindow.m_hwnd = (::HWND__ *) hwnd;
   EXPECT_TRUE(mainwindow.post_exit());
   MSG msg;
   while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
   {
      ::DispatchMessageW(&msg);
   }
   EXPECT_EQ(::GetWindowLongPtrW(hwnd, GWLP_USERDATA), 1) << "message 34212 with wParam 0 and lParam 0";
   EXPECT_EQ(mainwindow.bring_to_front(), ::BringWindowToTop(hwnd));
   ::veru_windows::main_window mainwindowNone;
   EXPECT_FALSE(mainwindowNone.bring_to_front());
   ::DestroyWindow(hwnd);
}


TEST(shell_execute_ex, the_shell_gets_the_file_alone)
{
   SHELLEXECUTEINFOW info;
   ::veru_windows::fill_shell_execute_info(info, L"", L"C:\\x.exe", false);
   EXPECT_EQ(info.cbSize, 112u);
   EXPECT_EQ(info.fMask, 0u);
   EXPECT_EQ(info.nShow, SW_SHOWNORMAL);
   EXPECT_EQ(info.lpParameters, nullptr) << "the program does not get its own path as argument";
   EXPECT_EQ(info.lpDirectory, nullptr) << "a file is no working folder";
   ::veru_windows::fill_shell_execute_info(info, L"open", L"C:\\x.exe", true);
   EXPECT_EQ(info.fMask, (ULONG) SEE_MASK_NOCLOSEPROCESS);
   void * hProcess = nullptr;
   ASSERT_TRUE(::veru_windows::shell_execute_ex("", "C:\\windows\\system32\\hostname.exe", &hProcess));
   ASSERT_TRUE(hProcess) << "the handle is the caller's";
   EXPECT_EQ(::WaitForSingleObject(hProcess, 30000), WAIT_OBJECT_0);
   ::CloseHandle(hProcess);
}


TEST(open_operating_system_application, the_record_names_the_process_running_the_executable)
{
   ::temporary_folder folder("vestrel_open_application_");
   auto pathCopy = folder.m_path / "other_program_copy.exe";
   ASSERT_TRUE(::CopyFileW(::child_program::path().c_str(), pathCopy.wstring().c_str(), FALSE));
   std::wstring wstrCommandLine = L"\"" + pathCopy.wstring() + L"\" sleep 30000";
   STARTUPINFOW si{};
   si.cb = sizeof(si);
   PROCESS_INFORMATION pi{};
   ASSERT_TRUE(::CreateProcessW(nullptr, wstrCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);
   ::node_windows_factory(psystem->m_pfactoryProcess);
   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
   psystem->m_pnode = pnode;
   auto strCopy = std::string((const char *) pathCopy.u8string().c_str());
   auto strUpper = strCopy;
   for (auto & ch : strUpper)
   {
      ch = (char) ::toupper((unsigned char) ch);
   }
   struct case_t { std::string m_strPath; long long m_iExpected; };
   const case_t casea[] =
   {
      { strCopy, (long long) pi.dwProcessId },
      { strUpper, (long long) pi.dwProcessId },
      { strCopy + ".gone", -1 },
   };
   for (auto & c : casea)
   {
      auto papplication = pnode->open_operating_system_application(c.m_strPath.c_str());
      ASSERT_TRUE(papplication) << c.m_strPath;
      EXPECT_TRUE(dynamic_cast < ::veru_windows::application * >(papplication.m_p)) << "the factory's Windows record";
      EXPECT_EQ(papplication->m_processidentifier, c.m_iExpected) << c.m_strPath;
   }
   ::TerminateProcess(pi.hProcess, 0);
   ::WaitForSingleObject(pi.hProcess, 30000);
   ::CloseHandle(pi.hThread);
   ::CloseHandle(pi.hProcess);
   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);
   EXPECT_THROW(pnode->open_operating_system_application(strCopy.c_str()), ::exception) << "no record is registered";
   psystem->m_pnode.release();
}
