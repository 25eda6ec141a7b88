#include "node_windows/node/veru_windows_node.h"
#include "../../veru/diagnostic/debug_output_capture.h"
#include "child_program.h"
#include "handle_slots.h"
#include "../registry/registry_scratch.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/platform/system.h"
#include "veru/file/path.h"
#include "veru/platform/exclusive.h"
#include "veru/property/property_set.h"
#include "veru/synchronization/mutex.h"
#include "veru/synchronization/security_attributes.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/task/time.h"
#include "veru_windows_common/synchronization/mutex.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <atomic>
#include <climits>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>


void veru_windows_common_factory(::factory::factory * pfactory);
void node_windows_factory(::factory::factory * pfactory);


namespace
{


   std::string utf8(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // A process environment variable for the scope of the object, restored after.
   class process_variable
   {
   public:


      std::wstring m_wstrName;
      std::wstring m_wstrFormer;
      bool m_bHadValue;


      process_variable(const wchar_t * pwszName, const wchar_t * pwszValue) : m_wstrName(pwszName)
      {

         std::wstring wstr(32768, L'\0');

         auto dwLength = ::GetEnvironmentVariableW(pwszName, wstr.data(), (DWORD) wstr.size());

         m_bHadValue = dwLength > 0;

         m_wstrFormer = wstr.substr(0, dwLength);

         ::SetEnvironmentVariableW(pwszName, pwszValue);

      }


      ~process_variable()
      {

         ::SetEnvironmentVariableW(m_wstrName.c_str(), m_bHadValue ? m_wstrFormer.c_str() : nullptr);

      }


   };


   std::wstring wide_of_text(const std::string & str)
   {

      return std::wstring(str.begin(), str.end());

   }


   std::string file_text(const std::wstring & wstrPath)
   {

      std::ifstream file(std::filesystem::path(wstrPath), std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(file)), std::istreambuf_iterator < char >());

   }


   std::wstring temporary_file_path(const wchar_t * pwszStem)
   {

      wchar_t wszFolder[MAX_PATH + 1] = {};

      ::GetTempPathW(MAX_PATH + 1, wszFolder);

      return std::wstring(wszFolder) + pwszStem + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64()) + L".txt";

   }


} // namespace


TEST(VeruWindowsNode, ExitCodeZeroAloneIsSuccess)
{

   ::veru_windows::node node;

   struct case_t { int iExitCode; ::enum_status estatus; };

   const case_t cases[] = { { 0, ::success }, { 259, ::error_failed }, { -1, ::error_failed }, { 1, ::error_failed } };

   for (auto & c : cases)
   {

      EXPECT_EQ((long long) node.exit_code_status(c.iExitCode).m_estatus, (long long) c.estatus) << c.iExitCode;

   }

}


TEST(VeruWindowsNode, RegistryStringQueryAnswersTheWin32CodeAndTextsBoundedByTheirSize)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   const wchar_t wszAbc[] = L"abc";

   registry_test::store_value(HKEY_CURRENT_USER, L"node", L"sz", REG_SZ, wszAbc, sizeof(wszAbc));

   DWORD dw = 7;

   registry_test::store_value(HKEY_CURRENT_USER, L"node", L"dword", REG_DWORD, &dw, sizeof(dw));

   registry_test::store_value(HKEY_CURRENT_USER, L"node", L"expand", REG_EXPAND_SZ, L"%TEMP%\\x", 18);

   // Four units and no NUL after them: the stored text has no terminator.
   const wchar_t wszUnterminated[] = { L'w', L'x', L'y', L'z', L'!' };

   registry_test::store_value(HKEY_CURRENT_USER, L"node", L"unterminated", REG_SZ, wszUnterminated, 8);

   // Seven bytes: the half unit at the end is not part of the text.
   registry_test::store_value(HKEY_CURRENT_USER, L"node", L"odd", REG_SZ, wszUnterminated, 7);

   HKEY hkey = nullptr;

   ASSERT_EQ(::RegOpenKeyW(HKEY_CURRENT_USER, L"node", &hkey), ERROR_SUCCESS);

   ::veru_windows::node node;

   struct case_t { const char * pszName; unsigned int uError; const char * pszText; };

   const case_t cases[] =
   {
      { "dword", ERROR_NOT_SUPPORTED, "kept" },
      { "missing", ERROR_FILE_NOT_FOUND, "kept" },
      { "sz", ERROR_SUCCESS, "abc" },
      { "expand", ERROR_SUCCESS, "%TEMP%\\x" },
      { "unterminated", ERROR_SUCCESS, "wxyz" },
      { "odd", ERROR_SUCCESS, "wxy" },
   };

   for (auto & c : cases)
   {

      ::string str("kept");

      EXPECT_EQ(node.registry_query_string(hkey, c.pszName, str), c.uError) << c.pszName;

      EXPECT_EQ(utf8(str), c.pszText) << c.pszName;

   }

   ::RegCloseKey(hkey);

}


TEST(VeruWindowsNode, OnlyPathInAnyCaseIsSpelledAndTypedAsTheRegistryKeepsIt)
{

   ::veru_windows::node node;

   struct case_t { const char * pszName; const char * pszUpper; const char * pszRegistry; unsigned int uType; };

   const case_t cases[] =
   {
      { "PATH", "PATH", "Path", REG_EXPAND_SZ },
      { "path", "PATH", "Path", REG_EXPAND_SZ },
      { "pAtH", "PATH", "Path", REG_EXPAND_SZ },
      { "TEMP", "TEMP", "TEMP", REG_SZ },
      { "PATHS", "PATHS", "PATHS", REG_SZ },
      { "", "", "", REG_SZ },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(utf8(node.environment_variable_upper_name(c.pszName)), c.pszUpper) << c.pszName;

      EXPECT_EQ(utf8(node.environment_variable_registry_name(c.pszName)), c.pszRegistry) << c.pszName;

      EXPECT_EQ(node.environment_variable_registry_type(c.pszName), c.uType) << c.pszName;

   }

}


TEST(VeruWindowsNode, ToolFoldersAreFoundAsSubstringsInAnyCaseAndTheMissingOnesAppended)
{

   ::veru_windows::node node;

   struct case_t { const char * pszPath; bool bHas; const char * pszOutput; };

   const case_t cases[] =
   {
      { "C:\\Windows", false, "C:\\Windows;C:\\operating_system\\bin;C:\\operating_system\\tool-windows\\bin" },
      { "c:\\OPERATING_SYSTEM\\BIN;c:\\operating_system\\tool-windows\\bin", true, "untouched" },
      { "C:\\operating_system\\binaries", false, "C:\\operating_system\\binaries;C:\\operating_system\\tool-windows\\bin" },
      { "C:\\operating_system\\tool-windows\\bin", false, "C:\\operating_system\\tool-windows\\bin;C:\\operating_system\\bin" },
      { "", false, ";C:\\operating_system\\bin;C:\\operating_system\\tool-windows\\bin" },
   };

   for (auto & c : cases)
   {

      ::string strOutput("untouched");

      EXPECT_EQ(node.path_has_tool_folders(&strOutput, c.pszPath), c.bHas) << c.pszPath;

      EXPECT_EQ(utf8(strOutput), c.pszOutput) << c.pszPath;

   }

   EXPECT_FALSE(node.path_has_tool_folders(nullptr, "C:\\Windows")) << "no output to fill";

}


TEST(VeruWindowsNode, ToolFoldersOfNoTextAreLookedForInTheUsersStoredPath)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   const wchar_t wszPath[] = L"C:\\operating_system\\bin;C:\\Tools";

   registry_test::store_value(HKEY_CURRENT_USER, L"Environment", L"Path", REG_EXPAND_SZ, wszPath, sizeof(wszPath));

   ::veru_windows::node node;

   ::string strOutput;

   EXPECT_FALSE(node.path_has_tool_folders(&strOutput, nullptr));

   EXPECT_EQ(utf8(strOutput), "C:\\operating_system\\bin;C:\\Tools;C:\\operating_system\\tool-windows\\bin");

   DWORD dwType = 0;

   std::vector < unsigned char > bytes;

   ASSERT_TRUE(registry_test::stored_value(HKEY_CURRENT_USER, L"Environment", L"Path", dwType, bytes));

   EXPECT_EQ(registry_test::text_of(bytes), L"C:\\operating_system\\bin;C:\\Tools") << "nothing is written";

}


namespace
{


   // A hidden top-level window of the calling thread that keeps the texts of the setting
   // changes it is told of.
   class setting_change_listener
   {
   public:


      inline static std::vector < std::wstring > s_wstraSetting;

      HWND m_hwnd = nullptr;


      static LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         if (uMessage == WM_SETTINGCHANGE && lparam)
         {

            s_wstraSetting.push_back((const wchar_t *) lparam);

         }

         return ::DefWindowProcW(hwnd, uMessage, wparam, lparam);

      }


      setting_change_listener()
      {

         WNDCLASSW wndclass{};

         wndclass.lpfnWndProc = &window_procedure;

         wndclass.hInstance = ::GetModuleHandleW(nullptr);

         wndclass.lpszClassName = L"vestrel_setting_change_listener";

         ::RegisterClassW(&wndclass);

         m_hwnd = ::CreateWindowExW(0, wndclass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wndclass.hInstance, nullptr);

         s_wstraSetting.clear();

      }


      ~setting_change_listener()
      {

         ::DestroyWindow(m_hwnd);

      }


   };


} // namespace


TEST(VeruWindowsNode, StoredVariablesAreReadUnderTheirRegistryNamesAndWrittenWithTheirTypes)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   setting_change_listener listener;

   ASSERT_TRUE(listener.m_hwnd);

   const wchar_t wszUserPath[] = L"%USERPROFILE%\\bin";

   registry_test::store_value(HKEY_CURRENT_USER, L"Environment", L"Path", REG_EXPAND_SZ, wszUserPath, sizeof(wszUserPath));

   const wchar_t wszMachine[] = L"machine value";

   registry_test::store_value(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", L"VESTREL_M", REG_SZ, wszMachine, sizeof(wszMachine));

   ::veru_windows::node node;

   EXPECT_EQ(utf8(node.get_user_environment_variable("path")), "%USERPROFILE%\\bin") << "read as stored, not expanded";

   EXPECT_EQ(utf8(node.get_system_environment_variable("VESTREL_M")), "machine value");

   EXPECT_EQ(utf8(node.get_user_environment_variable("VESTREL_M")), "") << "the machine's value is not the user's";

   node.set_user_environment_variable("VESTREL_U", "user value", true);

   node.set_user_environment_variable("path", "C:\\a;%TEMP%", true);

   struct case_t { const wchar_t * pwszName; DWORD dwType; const wchar_t * pwszText; };

   const case_t cases[] = { { L"VESTREL_U", REG_SZ, L"user value" }, { L"Path", REG_EXPAND_SZ, L"C:\\a;%TEMP%" } };

   for (auto & c : cases)
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      ASSERT_TRUE(registry_test::stored_value(HKEY_CURRENT_USER, L"Environment", c.pwszName, dwType, bytes));

      EXPECT_EQ(dwType, c.dwType);

      EXPECT_EQ(registry_test::text_of(bytes), c.pwszText);

   }

   EXPECT_EQ(utf8(node.get_user_environment_variable("VESTREL_U")), "user value");

   EXPECT_THROW(node.set_user_environment_variable("", "x", true), ::exception);

   EXPECT_TRUE(setting_change_listener::s_wstraSetting.empty()) << "asked not to tell, nothing was told";

   // Unless asked not to, a stored change is told to every top-level window.
   node.set_user_environment_variable("VESTREL_T", "told", false);

   EXPECT_EQ(setting_change_listener::s_wstraSetting, (std::vector < std::wstring >{ L"Environment" }));

}


TEST(VeruWindowsNode, WithoutAUserEnvironmentKeyTheWriteThrows)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::veru_windows::node node;

   EXPECT_THROW(node.set_user_environment_variable("VESTREL_U", "x", true), ::exception) << "the key is opened, not created";

   EXPECT_EQ(utf8(node.get_user_environment_variable("VESTREL_U")), "");

}


TEST(VeruWindowsNode, TheCodePageIsUtf8OnlyWhenAllThreeValuesSaySo)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::veru_windows::node node;

   EXPECT_FALSE(node.is_utf8_code_page()) << "no code-page key";

   const wchar_t * pwszKey = L"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage";

   const wchar_t wszUtf8[] = L"65001";

   registry_test::store_value(HKEY_LOCAL_MACHINE, pwszKey, L"ACP", REG_SZ, wszUtf8, sizeof(wszUtf8));

   registry_test::store_value(HKEY_LOCAL_MACHINE, pwszKey, L"OEMCP", REG_SZ, wszUtf8, sizeof(wszUtf8));

   EXPECT_FALSE(node.is_utf8_code_page()) << "MACCP is missing";

   const wchar_t wszMac[] = L"10000";

   registry_test::store_value(HKEY_LOCAL_MACHINE, pwszKey, L"MACCP", REG_SZ, wszMac, sizeof(wszMac));

   EXPECT_FALSE(node.is_utf8_code_page());

   EXPECT_EQ((long long) node.ensure_utf8_code_page().m_estatus, (long long) ::error_code_page_changed);

   for (auto pwszValue : { L"ACP", L"OEMCP", L"MACCP" })
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      ASSERT_TRUE(registry_test::stored_value(HKEY_LOCAL_MACHINE, pwszKey, pwszValue, dwType, bytes)) << pwszValue;

      EXPECT_EQ(dwType, (DWORD) REG_SZ) << pwszValue;

      EXPECT_EQ(bytes.size(), 10u) << pwszValue << ": five units, no NUL";

      EXPECT_EQ(registry_test::text_of(bytes), L"65001") << pwszValue;

   }

   EXPECT_TRUE(node.is_utf8_code_page());

   // Stored with a NUL by someone else: a change would shorten it to ten bytes.
   registry_test::store_value(HKEY_LOCAL_MACHINE, pwszKey, L"MACCP", REG_SZ, wszUtf8, sizeof(wszUtf8));

   EXPECT_EQ((long long) node.ensure_utf8_code_page().m_estatus, (long long) ::success);

   DWORD dwType = 0;

   std::vector < unsigned char > bytes;

   ASSERT_TRUE(registry_test::stored_value(HKEY_LOCAL_MACHINE, pwszKey, L"MACCP", dwType, bytes));

   EXPECT_EQ(bytes.size(), sizeof(wszUtf8)) << "already set: nothing written";

   EXPECT_EQ((long long) node.set_utf8_code_page().m_estatus, (long long) ::error_code_page_changed);

}


TEST(VeruWindowsNode, TheProcessPathIsRebuiltFromTheUsersAndTheMachinesInAChildProcess)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   const wchar_t * pwszMachineKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

   auto wstrOutput = temporary_file_path(L"vestrel_refresh_");

   process_variable variable(L"VESTREL_REFRESH_ROOT", L"C:\\root");

   struct case_t { const wchar_t * pwszUser; const wchar_t * pwszMachine; const wchar_t * pwszProcess; const char * pszVariable; const char * pszExpected; const char * pszWhy; };

   const case_t cases[] =
   {
      { L"U1;U2", L"M1", L"P", "PATH", "U1;U2;M1", "the user's part first" },
      { L"", L"%VESTREL_REFRESH_ROOT%\\bin", L"P", "PATH", "C:\\root\\bin", "the machine's alone, expanded" },
      { L"U1;", L"M1", L"P", "PATH", "U1;;M1", "joined as they are" },
      { L"%VESTREL_REFRESH_ROOT%", L"M1", L"%VESTREL_REFRESH_ROOT%;M1", "PATH", "%VESTREL_REFRESH_ROOT%;M1", "already the stored text: not set" },
      { L"u", L"m", L"p", "VESTREL_REFRESH_V", "u", "another variable: the user's hides the machine's" },
      { L"", L"m", L"p", "VESTREL_REFRESH_V", "m", "another variable without the user's" },
      { L"", L"", L"p", "VESTREL_REFRESH_V", "", "both stored values empty: set to the empty text" },
   };

   for (auto & c : cases)
   {

      auto wstrRegistryName = std::string(c.pszVariable) == "PATH" ? std::wstring(L"Path") : wide_of_text(c.pszVariable);

      registry_test::store_value(HKEY_CURRENT_USER, L"Environment", wstrRegistryName.c_str(), REG_EXPAND_SZ, c.pwszUser, (DWORD) ((wcslen(c.pwszUser) + 1) * sizeof(wchar_t)));

      registry_test::store_value(HKEY_LOCAL_MACHINE, pwszMachineKey, wstrRegistryName.c_str(), REG_EXPAND_SZ, c.pwszMachine, (DWORD) ((wcslen(c.pwszMachine) + 1) * sizeof(wchar_t)));

      // The child inherits this process's variable and changes only its own.
      process_variable variableChild(wide_of_text(c.pszVariable).c_str(), c.pwszProcess);

      auto wstrPath = scratch.m_wstrPath;

      auto run = child_program::run_to_end(L"refresh " + wstrPath + L" " + wstrPath + L" " + wide_of_text(c.pszVariable) + L" \"" + wstrOutput + L"\"");

      ASSERT_TRUE(run.m_bStarted);

      EXPECT_EQ(run.m_dwExitCode, 0u) << c.pszWhy;

      EXPECT_EQ(file_text(wstrOutput), c.pszExpected) << c.pszWhy;

   }

   ::DeleteFileW(wstrOutput.c_str());

}


TEST(VeruWindowsNode, NamedMutexesReachAnotherProcess)
{

   auto strName = "vestrel-node-mutex-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());

   auto wstrName = wide_of_text(strName);

   auto hReady = ::CreateEventW(nullptr, TRUE, FALSE, (L"Local\\" + wstrName + L"-ready").c_str());

   auto hRelease = ::CreateEventW(nullptr, TRUE, FALSE, (L"Local\\" + wstrName + L"-release").c_str());

   auto hChild = child_program::start(L"mutex " + wstrName);

   ASSERT_NE(hChild, nullptr);

   ASSERT_EQ(::WaitForSingleObject(hReady, 30000), WAIT_OBJECT_0);

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   auto pmutex = pnode->create_local_named_mutex(pnode, false, strName.c_str(), nullptr);

   ASSERT_TRUE(pmutex);

   auto pmutexWindows = dynamic_cast < ::veru_windows_common::mutex * >(pmutex.m_p);

   ASSERT_NE(pmutexWindows, nullptr);

   EXPECT_TRUE(pmutexWindows->existed_before()) << "the child made it first";

   EXPECT_FALSE(pmutex->lock_for({ 0, 0 })) << "the child holds it";

   auto pexclusive = pnode->get_exclusive(pnode, "Local\\" + ::string(strName.c_str()));

   ASSERT_TRUE(pexclusive);

   EXPECT_TRUE(pexclusive->exclusive_fails()) << "a guard of the name is taken";

   ::SetEvent(hRelease);

   EXPECT_EQ(::WaitForSingleObject(hChild, 30000), WAIT_OBJECT_0);

   EXPECT_TRUE(pmutex->lock_for({ 10, 0 })) << "released by the child";

   pmutex->unlock();

   ::CloseHandle(hChild);

   // A holder that dies leaves the mutex to the next waiter, which then owns it.
   auto wstrDying = wstrName + L"-dying";

   auto hDyingReady = ::CreateEventW(nullptr, TRUE, FALSE, (L"Local\\" + wstrDying + L"-ready").c_str());

   auto hDying = child_program::start(L"mutex " + wstrDying);

   ASSERT_NE(hDying, nullptr);

   ASSERT_EQ(::WaitForSingleObject(hDyingReady, 30000), WAIT_OBJECT_0);

   auto pmutexDying = pnode->create_local_named_mutex(pnode, false, (strName + "-dying").c_str(), nullptr);

   ASSERT_TRUE(pmutexDying);

   EXPECT_FALSE(pmutexDying->lock_for({ 0, 0 })) << "the second child holds it";

   ::TerminateProcess(hDying, 9);

   EXPECT_EQ(::WaitForSingleObject(hDying, 30000), WAIT_OBJECT_0);

   EXPECT_TRUE(pmutexDying->lock_for({ 10, 0 })) << "abandoned by its holder";

   EXPECT_NO_THROW(pmutexDying->unlock()) << "owned after the abandoned wait";

   ::CloseHandle(hDying);

   ::CloseHandle(hDyingReady);

   ::CloseHandle(hReady);

   ::CloseHandle(hRelease);

}


TEST(VeruWindowsNode, AGuardIsTakenOnlyWhileAnotherOfItsNameLives)
{

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   ::string strName(("vestrel-node-exclusive-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64())).c_str());

   auto pexclusiveFirst = pnode->get_exclusive(pnode, strName);

   ASSERT_TRUE(pexclusiveFirst);

   EXPECT_FALSE(pexclusiveFirst->exclusive_fails());

   EXPECT_EQ(utf8(pexclusiveFirst->m_strName), utf8(strName));

   auto pexclusiveSecond = pnode->get_exclusive(pnode, strName);

   EXPECT_TRUE(pexclusiveSecond->exclusive_fails());

   pexclusiveFirst.release();

   EXPECT_TRUE(pexclusiveSecond->exclusive_fails()) << "the answer is the one given when it was made";

   pexclusiveSecond.release();

   EXPECT_FALSE(pnode->get_exclusive(pnode, strName)->exclusive_fails()) << "both gone: the name is free";

}


TEST(VeruWindowsNode, GuardNamesDifferingInCaseAreTwoNames)
{

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   auto strSuffix = std::to_string(::GetCurrentProcessId());

   auto pexclusiveUpper = pnode->get_exclusive(pnode, ::string(("Local\\vlp-Abc-" + strSuffix).c_str()));

   auto pexclusiveLower = pnode->get_exclusive(pnode, ::string(("Local\\vlp-abc-" + strSuffix).c_str()));

   EXPECT_FALSE(pexclusiveUpper->exclusive_fails());

   EXPECT_FALSE(pexclusiveLower->exclusive_fails()) << "mutex names are compared with case";

}


TEST(VeruWindowsNode, OpenSecurityAttributesNeverOpenAnObjectToEveryUser)
{

   auto pnode = ::pointer < ::veru_windows::node >::adopt(new ::veru_windows::node());

   auto pattributes = pnode->open_security_attributes();

   ASSERT_TRUE(pattributes);

   auto psecurityattributes = (SECURITY_ATTRIBUTES *) pattributes->os_security_attributes();

   ASSERT_NE(psecurityattributes, nullptr);

   EXPECT_EQ(psecurityattributes->nLength, 24u);

   EXPECT_FALSE(psecurityattributes->bInheritHandle);

   auto strName = "vestrel-open-attributes-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount64());

   auto pmutex = pnode->create_local_named_mutex(pnode, false, strName.c_str(), pattributes);

   ASSERT_TRUE(pmutex);

   // The object as the system keeps it: an access list that exists and names no one but the
   // user and the system.
   PACL pacl = nullptr;

   PSECURITY_DESCRIPTOR pdescriptor = nullptr;

   ASSERT_EQ(::GetSecurityInfo((HANDLE) pmutex->os_handle(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &pdescriptor), (DWORD) ERROR_SUCCESS);

   ASSERT_NE(pacl, nullptr) << "a null access list opens the object to every user";

   unsigned char sidWorld[SECURITY_MAX_SID_SIZE];

   DWORD dwWorld = sizeof(sidWorld);

   ASSERT_TRUE(::CreateWellKnownSid(WinWorldSid, nullptr, sidWorld, &dwWorld));

   EXPECT_EQ(pacl->AceCount, 2);

   for (DWORD i = 0; i < pacl->AceCount; i++)
   {

      ACCESS_ALLOWED_ACE * pace = nullptr;

      ASSERT_TRUE(::GetAce(pacl, i, (void **) &pace));

      EXPECT_FALSE(::EqualSid(&pace->SidStart, sidWorld)) << i;

   }

   ::LocalFree(pdescriptor);

   EXPECT_TRUE(pmutex->lock_for({ 0, 0 })) << "the user keeps full use of the object";

   pmutex->unlock();

}


TEST(VeruWindowsNode, LanguageCodesOfTheUsersLanguage)
{

   struct case_t { unsigned int uLanguage; const char * pszCode; };

   const case_t cases[] =
   {
      { 0x0406, "da" }, { 0x0407, "de" }, { 0x0807, "de" }, { 0x0409, "en" }, { 0x0809, "en" }, { 0x0411, "jp" },
      { 0x0415, "pl" }, { 0x041D, "se" }, { 1046, "pt-br" }, { 0x0816, "_std" }, { 0x040C, "_std" }, { 0, "_std" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(utf8(::veru_windows::language_code_from_langid(c.uLanguage)), c.pszCode) << c.uLanguage;

   }

   ::veru_windows::node node;

   EXPECT_EQ(utf8(node.user_default_language()), utf8(::veru_windows::language_code_from_langid(::GetUserDefaultLangID())));

}


TEST(VeruWindowsNode, ProcessQueriesAnswerAsTheSystemDoes)
{

   ::veru_windows::node node;

   EXPECT_EQ(utf8(node.command_line()), utf8(::string(::GetCommandLineW())));

   process_variable variable(L"VESTREL_NODE_BLOCK", L"in the block");

   bool bFound = false;

   for (auto & wstr : node.environment_strings())
   {

      bFound = bFound || wstr == ::scoped_wstring(L"VESTREL_NODE_BLOCK=in the block");

   }

   EXPECT_TRUE(bFound);

   EXPECT_TRUE(node.expand_environment_strings(L"[%VESTREL_NODE_BLOCK%]") == ::scoped_wstring(L"[in the block]"));

   EXPECT_EQ(utf8(node.get_environment_variable("VESTREL_NODE_UNSET")), "");

   wchar_t wsz[271] = {};

   DWORD dwSize = 271;

   ASSERT_TRUE(::GetComputerNameExW(ComputerNamePhysicalDnsFullyQualified, wsz, &dwSize));

   EXPECT_EQ(utf8(node.get_computer_name()), utf8(::string(wsz)));

   // The tests run without a console: nothing to read, and discarding returns at once.
   EXPECT_FALSE(node.console_has_input());

   node.discard_console_input();

}


namespace
{


   // The whole process environment, set to other texts for the scope of the object.
   class process_environment
   {
   public:


      std::vector < wchar_t > m_wchaFormer;


      explicit process_environment(const std::vector < wchar_t > & wchaBlock)
      {

         auto pwszBlock = ::GetEnvironmentStringsW();

         auto pwszEnd = pwszBlock;

         while (*pwszEnd)
         {

            pwszEnd += wcslen(pwszEnd) + 1;

         }

         m_wchaFormer.assign(pwszBlock, pwszEnd + 1);

         ::FreeEnvironmentStringsW(pwszBlock);

         ::SetEnvironmentStringsW((LPWCH) wchaBlock.data());

      }


      ~process_environment() { ::SetEnvironmentStringsW(m_wchaFormer.data()); }


   };


} // namespace


TEST(VeruWindowsNode, TheEnvironmentBlockIsAppendedAsCopiesAfterWhatTheArrayHeld)
{

   ::veru_windows::node node;

   ::array < wchar_t * > wcsza;

   wcsza.add(::_wcsdup(L"first"));

   wcsza.add(::_wcsdup(L"second"));

   {

      const wchar_t wszBlock[] = L"A=1\0BB=two\0C=\0\0";

      process_environment environment(std::vector < wchar_t >(wszBlock, wszBlock + sizeof(wszBlock) / sizeof(wchar_t)));

      auto ppwsz = node.environment_strings(wcsza);

      ASSERT_EQ(wcsza.get_count(), 5);

      EXPECT_EQ(ppwsz, &wcsza[0]);

      const wchar_t * pwszaExpected[] = { L"first", L"second", L"A=1", L"BB=two", L"C=" };

      for (int i = 0; i < 5; i++)
      {

         EXPECT_TRUE(std::wstring(ppwsz[i]) == pwszaExpected[i]) << i;

      }

   }

   // In the test's own environment, one copy per text of the system's block, in its order.
   auto pwszBlock = ::GetEnvironmentStringsW();

   ::array < wchar_t * > wcszaOwn;

   {

      debug_output_capture capture;

      node.environment_strings(wcszaOwn);

      EXPECT_EQ(capture.text(), "") << "a block the system takes back reports nothing";

   }

   long long iEntry = 0;

   for (auto pwsz = pwszBlock; *pwsz; pwsz += wcslen(pwsz) + 1, iEntry++)
   {

      ASSERT_LT(iEntry, wcszaOwn.get_count());

      EXPECT_TRUE(std::wstring(wcszaOwn[iEntry]) == pwsz);

      EXPECT_NE((const wchar_t *) wcszaOwn[iEntry], (const wchar_t *) pwsz);

   }

   EXPECT_EQ(iEntry, wcszaOwn.get_count());

   ::FreeEnvironmentStringsW(pwszBlock);

   for (auto pwsz : wcsza) { ::free(pwsz); }

   for (auto pwsz : wcszaOwn) { ::free(pwsz); }

}


// Another thread may lengthen the variable between the size query and the read.
TEST(VeruWindowsNode, ReadsOfAVariableLengthenedMeanwhileAnswerOneWholeValue)
{

   ::veru_windows::node node;

   const std::wstring wstrShort = L"s";

   const std::wstring wstrLong(20000, L'l');

   process_variable variable(L"VESTREL_NODE_GROWING", wstrShort.c_str());

   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {

      for (bool bLong = true; !bStop; bLong = !bLong)
      {

         ::SetEnvironmentVariableW(L"VESTREL_NODE_GROWING", bLong ? wstrLong.c_str() : wstrShort.c_str());

      }

   });

   const std::string strShort = "s";

   const std::string strLong(20000, 'l');

   struct count_t { int m_iShort = 0; int m_iLong = 0; int m_iWrong = 0; std::string m_strWrong; };

   count_t counta[3];

   auto count = [&](count_t & c, const std::string & str, const std::string & strBefore, const std::string & strAfter)
   {

      if (str == strBefore + strShort + strAfter)
      {

         c.m_iShort++;

      }
      else if (str == strBefore + strLong + strAfter)
      {

         c.m_iLong++;

      }
      else if (c.m_iWrong++ == 0)
      {

         c.m_strWrong = str.substr(0, 40) + "... of " + std::to_string(str.size());

      }

   };

   // Both values seen by every read, however the threads are scheduled on a loaded machine.
   auto bothSeen = [&counta]()
   {

      for (auto & c : counta)
      {

         if (c.m_iShort == 0 || c.m_iLong == 0)
         {

            return false;

         }

      }

      return true;

   };

   for (int i = 0; i < 1000000 && (i < 5000 || !bothSeen()); i++)
   {

      count(counta[0], utf8(node.get_environment_variable("VESTREL_NODE_GROWING")), "", "");

      count(counta[1], utf8(node.expand_environment_variables("[%VESTREL_NODE_GROWING%]")), "[", "]");

      count(counta[2], utf8(::string(node.expand_environment_strings(L"[%VESTREL_NODE_GROWING%]").c_str())), "[", "]");

   }

   bStop = true;

   thread.join();

   const char * pszRead[] = { "get_environment_variable", "expand_environment_variables", "expand_environment_strings" };

   for (int i = 0; i < 3; i++)
   {

      EXPECT_EQ(counta[i].m_iWrong, 0) << pszRead[i] << ", first: " << counta[i].m_strWrong;

      EXPECT_GT(counta[i].m_iShort, 0) << pszRead[i];

      EXPECT_GT(counta[i].m_iLong, 0) << pszRead[i];

   }

}


TEST(VeruWindowsNode, IconsAreExtractedFromFilesThatHaveThem)
{

   ::veru_windows::node node;

   wchar_t wszSystem[MAX_PATH] = {};

   ::GetSystemDirectoryW(wszSystem, MAX_PATH);

   auto hicon = node.extract_icon(::GetModuleHandleW(nullptr), ::string((std::wstring(wszSystem) + L"\\shell32.dll").c_str()), 0);

   EXPECT_NE(hicon, nullptr);

   if (hicon)
   {

      ::DestroyIcon(hicon);

   }

   wchar_t wszOwn[MAX_PATH * 4] = {};

   ::GetModuleFileNameW(nullptr, wszOwn, MAX_PATH * 4);

   EXPECT_EQ(node.extract_icon(::GetModuleHandleW(nullptr), ::string(wszOwn), 0), nullptr) << "the test program has no icon";

}


TEST(VeruWindowsNode, ShellRunsAreWaitedForAndTimedOut)
{

   ::veru_windows::node node;

   ::file::path pathChild(::string(child_program::path().c_str()));

   {

      ::property_set set;

      int iExitCode = -1;

      node.shell_execute_and_wait(pathChild, "exit 7", {}, 0, { 60, 0 }, set, iExitCode);

      EXPECT_EQ(iExitCode, 7);

      auto ppid = set.find_property("pid");

      ASSERT_NE(ppid, nullptr);

      EXPECT_GT(ppid->as_int64(), 0);

      EXPECT_EQ(set.find_property("timed_out"), nullptr);

   }

   {

      ::property_set set;

      set.set_property("terminate_on_timeout", ::payload(true));

      int iExitCode = -1;

      node.shell_execute_and_wait(pathChild, "sleep 30000", {}, 0, { 1, 0 }, set, iExitCode);

      auto ptimedout = set.find_property("timed_out");

      ASSERT_NE(ptimedout, nullptr);

      EXPECT_TRUE(ptimedout->is_true());

      auto pterminated = set.find_property("TerminateProcess_return");

      ASSERT_NE(pterminated, nullptr);

      EXPECT_TRUE(pterminated->is_true());

      EXPECT_NE(set.find_property("TerminateProcess_GetLastError"), nullptr);

      EXPECT_NE(iExitCode, 0) << "ended by the termination";

   }

   {

      ::property_set set;

      int iExitCode = -1;

      node.shell_execute_and_wait(pathChild, "sleep 30000", {}, 0, { 1, 0 }, set, iExitCode);

      ASSERT_NE(set.find_property("timed_out"), nullptr);

      EXPECT_EQ(set.find_property("TerminateProcess_return"), nullptr) << "not asked to end the program";

      EXPECT_TRUE(child_program::is_running((unsigned int) set.find_property("pid")->as_int64(), true)) << "left running";

   }

   {

      // A task asked to stop is not held by the wait, and its stop is no time-out.
      auto ptask = ::pointer < ::task >::adopt(new ::task());

      ptask->set_flag(::e_flag_finishing);

      ::set_current_task(ptask);

      ::property_set set;

      set.set_property("terminate_on_timeout", ::payload(true));

      int iExitCode = -1;

      node.shell_execute_and_wait(pathChild, "sleep 30000", {}, 0, { 60, 0 }, set, iExitCode);

      ::set_current_task(nullptr);

      EXPECT_EQ(set.find_property("timed_out"), nullptr) << "stopped, not timed out";

      EXPECT_TRUE(child_program::is_running((unsigned int) set.find_property("pid")->as_int64(), true)) << "left running";

   }

   ::property_set set;

   int iExitCode = -1;

   EXPECT_THROW(node.shell_execute_and_wait("C:/vestrel/no such program.exe", "", {}, 0, { 5, 0 }, set, iExitCode), ::exception);

   EXPECT_EQ(iExitCode, -1);

}


TEST(VeruWindowsNode, ComFailureIsWrittenToTheDebuggerOnEveryAnswer)
{

   auto run = child_program::run_debugged(L"co_initialize");

   ASSERT_TRUE(run.m_bStarted);

   EXPECT_EQ(run.m_dwExitCode, 0u) << "the changed-mode code, twice";

   EXPECT_EQ(child_program::count_debug_string(run, L"Failed to ::CoInitializeEx(nullptr, COINIT_MULTITHREADED) at __node_pre_init"), 2);

}


TEST(VeruWindowsNode, OnlyWebAndMailLinksReachTheShell)
{

   ::veru_windows::node node;

   for (auto pszLink : { "notepad.exe", "file:///C:/Windows/win.ini", "C:\\Windows\\System32\\cmd.exe", "shell:startup", "mailto", "" })
   {

      EXPECT_THROW(node.open_internet_link(pszLink, "", ""), ::exception) << pszLink;

   }

}


TEST(VeruWindowsNode, FilesAreDeletedThroughTheirPathAndAMissingOneThrows)
{

   ::veru_windows::node node;

   auto wstrPath = temporary_file_path(L"vestrel_delete_");

   {

      std::ofstream file { std::filesystem::path(wstrPath) };

      file << "x";

   }

   ::file::path path(::string(wstrPath.c_str()));

   EXPECT_NO_THROW(node.delete_file(path));

   EXPECT_EQ(::GetFileAttributesW(wstrPath.c_str()), INVALID_FILE_ATTRIBUTES);

   EXPECT_THROW(node.delete_file(path), ::exception);

   EXPECT_THROW(node.store_admin_check("x64", "release"), ::exception);

}


TEST(VeruWindowsNode, TheIntegrationFolderIsOnTheSystemDrive)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::veru_windows_common_factory(psystem->m_pfactoryProcess);

   ::node_windows_factory(psystem->m_pfactoryProcess);

   psystem->create_file_services();

   ::veru_windows::node node;

   auto path = node.integration_folder();

   EXPECT_STREQ(path.c_str(), (psystem->m_pdirectorysystem->system_drive() / "integration" / "_____").c_str());

   EXPECT_EQ(utf8(path).substr(0, 2), "C:");

}


TEST(VeruWindowsNode, CreateProcessWaitsAndThrowsForAFailedOrMissingProgram)
{

   ::veru_windows::node node;

   auto wstrChild = child_program::path();

   const std::string strChild = "\"" + std::string(wstrChild.begin(), wstrChild.end()) + "\"";

   EXPECT_GT(node.create_process((strChild + " exit 0").c_str()), 0);

   EXPECT_FALSE(leaves_a_handle_open([&]() { node.create_process((strChild + " exit 0").c_str()); }));

   struct case_t { std::string m_strCommandLine; const char * m_pszMessage; };

   const case_t cases[] =
   {
      { strChild + " exit 1", "::windows::node::create_process (2)" },
      { "\"C:\\no such folder\\missing.exe\"", "::windows::node::create_process (1)" },
   };

   for (auto & c : cases)
   {

      try
      {

         node.create_process(c.m_strCommandLine.c_str());

         ADD_FAILURE() << c.m_strCommandLine << " did not throw";

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), c.m_pszMessage) << c.m_strCommandLine;

      }

   }

}


TEST(VeruWindowsNode, RunSilentLineKeepsItsFormAndLeavesTheInterpreterNothingToAct)
{

   struct case_t { const char * m_pszProgram; const char * m_pszParameters; const char * m_pszInterpreter; const char * m_pszLine; };

   const case_t cases[] =
   {
      { "prog", "", "C:\\windows\\system32\\cmd.exe", "C:\\windows\\system32\\cmd.exe /c prog " },
      { "prog", "", "", "CMD.EXE /c prog " },
      { "prog", "-v 2", "", "CMD.EXE /c prog -v 2" },
      { "C:\\Program Files\\p.exe", "a.txt & del x", "", "CMD.EXE /c ^\"C:\\Program Files\\p.exe^\" a.txt ^& del x" },
      { "p&q.exe", "%PATH% <in >out | (x) !y! ^", "", "CMD.EXE /c p^&q.exe ^%PATH^% ^<in ^>out ^| ^(x^) ^!y^! ^^" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::veru_windows::node::run_silent_command_line(c.m_pszProgram, c.m_pszParameters, c.m_pszInterpreter).c_str(), c.m_pszLine) << c.m_pszProgram << " " << c.m_pszParameters;

   }

}


TEST(VeruWindowsNode, RunSilentHandsTheProgramItsParametersAsWritten)
{

   ::veru_windows::node node;

   auto wstrChild = child_program::path();

   const std::string strChild(wstrChild.begin(), wstrChild.end());

   auto wstrArguments = temporary_file_path(L"vestrel_run_silent_");

   const std::string strArguments(wstrArguments.begin(), wstrArguments.end());

   // Unescaped, the interpreter would end the child's line at "&" and run "exit 5" itself.
   // Wine's interpreter takes the carets off before it expands variables (Windows' does not),
   // so an escaped "%NAME%" pair is checked in the line alone.
   node.run_silent(strChild.c_str(), ("arguments \"" + strArguments + "\" a&exit 5 \"c d\" 50% x^y (z) <w> !v! |").c_str());

   EXPECT_EQ(file_text(wstrArguments), "a&exit\n5\nc d\n50%\nx^y\n(z)\n<w>\n!v!\n|\n");

   ::DeleteFileW(wstrArguments.c_str());

   struct case_t { const wchar_t * m_pwszInterpreter; const char * m_pszParameters; const char * m_pszMessage; };

   const case_t cases[] =
   {
      { nullptr, "exit 3", "::windows::node::run_silent (2)" },
      { L"C:\\no such folder\\cmd.exe", "exit 0", "::windows::node::run_silent (1)" },
      { L"Z", "exit 0", "::windows::node::run_silent (1)" },
   };

   for (auto & c : cases)
   {

      // The process's own interpreter unless the case names another.
      std::unique_ptr < process_variable > pvariable;

      if (c.m_pwszInterpreter)
      {

         pvariable = std::make_unique < process_variable >(L"COMSPEC", c.m_pwszInterpreter);

      }

      try
      {

         node.run_silent(strChild.c_str(), c.m_pszParameters);

         ADD_FAILURE() << c.m_pszParameters << " did not throw";

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), c.m_pszMessage) << c.m_pszParameters;

      }

   }

}


TEST(VeruWindowsNode, AProcessRunsUntilItEndsAndOneThatCannotBeOpenedDoesNot)
{

   ::veru_windows::node node;

   EXPECT_TRUE(node.is_process_running(::GetCurrentProcessId()));

   auto hprocess = child_program::start(L"sleep 30000");

   ASSERT_TRUE(hprocess);

   auto iProcess = (long long) ::GetProcessId(hprocess);

   EXPECT_TRUE(node.is_process_running(iProcess));

   ::TerminateProcess(hprocess, 0);

   ::WaitForSingleObject(hprocess, 30000);

   EXPECT_FALSE(node.is_process_running(iProcess)) << "ended, its handle still open here";

   ::CloseHandle(hprocess);

   EXPECT_FALSE(node.is_process_running(iProcess)) << "an unused identifier";

   // An id the system cannot hold names no process, though its low half names this one.
   const long long iOwn = (long long) ::GetCurrentProcessId();

   for (long long iIdentifier : { -1LL, iOwn - 0x100000000LL, iOwn + 0x100000000LL, iOwn | LLONG_MIN, LLONG_MIN, LLONG_MAX })
   {

      EXPECT_FALSE(node.is_process_running(iIdentifier)) << iIdentifier;

   }

   EXPECT_FALSE(leaves_a_handle_open([&]() { node.is_process_running(::GetCurrentProcessId()); }));

}


TEST(VeruWindowsNode, ModulesLoadFromTheProgramAndSystemFoldersOnly)
{

   auto pathFolder = std::filesystem::path(temporary_file_path(L"vestrel_modules_")).replace_extension();

   std::filesystem::create_directories(pathFolder / "sub");

   auto pathPlugin = std::filesystem::path(child_program::beside_test_program(L"veru_test_plugin.dll"));

   ASSERT_TRUE(std::filesystem::exists(pathPlugin));

   // Copies where anyone could leave them: the current folder and a folder below it.
   std::filesystem::copy_file(pathPlugin, pathFolder / "vestrel_planted_plugin.dll");

   std::filesystem::copy_file(pathPlugin, pathFolder / "sub" / "vestrel_sub_plugin.dll");

   std::filesystem::copy_file(pathPlugin, pathFolder / "vestrel_absolute_plugin.dll");

   auto pathPrevious = std::filesystem::current_path();

   std::filesystem::current_path(pathFolder);

   const wchar_t * pwszaModule[] = { L"mpr.dll", L"mprapi.dll", L"dciman32.dll", L"veru_test_plugin.dll", L"vestrel_planted_plugin.dll", L"vestrel_sub_plugin.dll", L"vestrel_absolute_plugin.dll" };

   for (auto pwsz : pwszaModule)
   {

      ASSERT_EQ(::GetModuleHandleW(pwsz), nullptr) << "loaded before the test";

   }

   ::string_array straModule;

   for (auto psz : { "mprapi", "MPRAPI.DLL", "mpr", "dciman32", "veru_test_plugin", "vestrel_planted_plugin", "sub\\vestrel_sub_plugin" })
   {

      straModule.add(psz);

   }

   straModule.add(::string((const char *) (pathFolder / "vestrel_absolute_plugin.dll").u8string().c_str()));

   ::string_array straExcluded;

   straExcluded.add("DCIMAN32");

   ::veru_windows::node node;

   EXPECT_TRUE(node.load_modules(straModule, straExcluded, "mpr"));

   std::filesystem::current_path(pathPrevious);

   struct case_t { const wchar_t * m_pwszModule; bool m_bLoaded; };

   const case_t cases[] =
   {
      { L"mpr.dll", true },
      { L"mprapi.dll", false },
      { L"dciman32.dll", false },
      { L"veru_test_plugin.dll", true },
      { L"vestrel_planted_plugin.dll", false },
      { L"vestrel_sub_plugin.dll", false },
      { L"vestrel_absolute_plugin.dll", true },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::GetModuleHandleW(c.m_pwszModule) != nullptr, c.m_bLoaded) << std::string(c.m_pwszModule, c.m_pwszModule + wcslen(c.m_pwszModule));

   }

}
