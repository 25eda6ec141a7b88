#include "apex_windows/node/key_state.h"
#include "apex_windows/node/node.h"
#include "apex_windows_common/node/node.h"
#include "../../node_windows/node/child_program.h"
#include "../../node_windows/registry/registry_scratch.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   // The node as the program has it, with the shell run it asks for recorded instead of run.
   class recording_node :
      public ::apex_windows::node
   {
   public:


      std::string m_strProgram;
      std::string m_strParameters;
      std::string m_strFolder;
      int m_iDisplay = -5;
      long long m_iTimeoutSeconds = -1;
      bool m_bPrivileged = false;
      int m_iExitCode = 0;
      bool m_bTimedOut = false;


      void shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int & iExitCode) override
      {

         m_strProgram = native_path(pathProgram).c_str();

         m_strParameters = ::string(scopedstrParameters).c_str();

         m_strFolder = native_path(pathFolder).c_str();

         m_iDisplay = iDisplay;

         m_iTimeoutSeconds = timeTimeout.m_iSecond;

         auto pproperty = set.find_property("privileged");

         m_bPrivileged = pproperty && pproperty->is_true();

         if (m_bTimedOut)
         {

            set.set_property("timed_out", ::payload(true));

         }

         iExitCode = m_iExitCode;

      }


   };


   std::string system_folder()
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetSystemDirectoryW(wsz, MAX_PATH);

      return ::string(wsz).c_str();

   }




   void send_key(WORD wVirtualKey, bool bDown)
   {

      INPUT input{};

      input.type = INPUT_KEYBOARD;

      input.ki.wVk = wVirtualKey;

      input.ki.dwFlags = bDown ? 0 : KEYEVENTF_KEYUP;

      ::SendInput(1, &input, sizeof(input));

   }


   // Waits until the system has taken the injected key.
   bool async_key_is(int iVirtualKey, bool bDown)
   {

      for (int i = 0; i < 100; i++)
      {

         if (((::GetAsyncKeyState(iVirtualKey) & 0x8000) != 0) == bDown)
         {

            return true;

         }

         ::Sleep(20);

      }

      return false;

   }


} // namespace


TEST(ApexWindowsDesktop, ConsoleColoursAreTheUsersThreeNumbers)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   node.set_console_colors(0x1F, 0xF5, 230);

   struct case_t { const wchar_t * pwszName; DWORD dwValue; };

   const case_t cases[] = { { L"ScreenColors", 0x1F }, { L"PopupColors", 0xF5 }, { L"WindowAlpha", 230 } };

   for (auto & c : cases)
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      ASSERT_TRUE(registry_test::stored_value(HKEY_CURRENT_USER, L"Console", c.pwszName, dwType, bytes)) << c.pwszName;

      EXPECT_EQ(dwType, (DWORD) REG_DWORD);

      ASSERT_EQ(bytes.size(), 4u);

      EXPECT_EQ(*(DWORD *) bytes.data(), c.dwValue) << c.pwszName;

   }

}


TEST(ApexWindowsDesktop, FirefoxIsFoundUnderItsCurrentVersionOrTheOutputsStay)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   ::string strProgram("kept program");

   ::string strFolder("kept folder");

   node.get_firefox_installation(strProgram, strFolder);

   EXPECT_STREQ(strProgram.c_str(), "kept program") << "no Firefox";

   EXPECT_STREQ(strFolder.c_str(), "kept folder");

   const wchar_t wszVersion[] = L"128.0 (x64 en-US)";

   registry_test::store_value(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Mozilla\\Mozilla Firefox", L"CurrentVersion", REG_SZ, wszVersion, sizeof(wszVersion));

   const wchar_t wszExe[] = L"C:\\Program Files\\Mozilla Firefox\\firefox.exe";

   registry_test::store_value(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Mozilla\\Mozilla Firefox\\128.0 (x64 en-US)\\Main", L"PathToExe", REG_SZ, wszExe, sizeof(wszExe));

   DWORD dw = 1;

   registry_test::store_value(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Mozilla\\Mozilla Firefox\\128.0 (x64 en-US)\\Main", L"Install Directory", REG_DWORD, &dw, sizeof(dw));

   node.get_firefox_installation(strProgram, strFolder);

   EXPECT_STREQ(strProgram.c_str(), "C:\\Program Files\\Mozilla Firefox\\firefox.exe");

   EXPECT_STREQ(strFolder.c_str(), "kept folder") << "a value that is no text leaves its output";

}


TEST(ApexWindowsDesktop, TheWaitCursorIsShownOnlyWhenAsked)
{

   ::apex_windows::node node;

   auto hArrow = ::LoadCursorW(nullptr, IDC_ARROW);

   ::SetCursor(hArrow);

   node.show_wait_cursor(false);

   EXPECT_EQ(::GetCursor(), hArrow) << "not restored, not changed";

   node.show_wait_cursor(true);

   EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));

}


TEST(ApexWindowsKeys, EachKeyCodeAsksItsVirtualKeysInOrder)
{

   struct case_t { long long iKey; std::vector < int > iaAsked; };

   const case_t cases[] =
   {
      { 2, { '0' } }, { 11, { '9' } }, { 12, { 'A' } }, { 37, { 'Z' } },
      { 41, { VK_BACK } }, { 42, { VK_DELETE } }, { 43, { VK_SPACE } }, { 44, { VK_RIGHT } }, { 45, { VK_DOWN } },
      { 46, { VK_LEFT } }, { 47, { VK_UP } }, { 48, { VK_PRIOR } }, { 49, { VK_NEXT } }, { 50, { VK_RETURN } },
      { 51, { VK_HOME } }, { 52, { VK_END } }, { 53, { VK_TAB } }, { 64, { VK_ESCAPE } },
      { 0x100000000, { VK_LSHIFT } }, { 0x200000000, { VK_RSHIFT } }, { 0x300000000, { VK_SHIFT, VK_RSHIFT, VK_LSHIFT } },
      { 0x400000000, { VK_LCONTROL } }, { 0x800000000, { VK_RCONTROL } }, { 0xC00000000, { VK_CONTROL, VK_RCONTROL, VK_LCONTROL } },
      { 0x1000000000, { VK_LMENU } }, { 0x2000000000, { VK_RMENU } }, { 0x3000000000, { VK_MENU, VK_RMENU, VK_LMENU } },
      { 0x4000000000, { VK_LWIN } }, { 0x8000000000, { VK_RWIN } }, { 0xC000000000, { VK_RWIN, VK_LWIN } },
      { 1, { 0 } }, { 38, { 0 } }, { 77, { 0 } }, { -1, { 0 } }, { 256, { 0 } }, { LLONG_MIN, { 0 } },
   };

   for (auto & c : cases)
   {

      std::vector < int > iaAsked;

      bool bPressed = true;

      EXPECT_TRUE(::apex_windows::key_state(bPressed, c.iKey, ::function_of < bool(int) >([&](int iVirtualKey) { iaAsked.push_back(iVirtualKey); return false; }))) << c.iKey;

      EXPECT_EQ(iaAsked, c.iaAsked) << c.iKey;

      EXPECT_FALSE(bPressed) << c.iKey;

   }

}


TEST(ApexWindowsKeys, EitherShiftIsDownWithTheRightOneAloneAndTheHighCodesAreNotAnswered)
{

   bool bPressed = false;

   EXPECT_TRUE(::apex_windows::key_state(bPressed, 0x300000000, ::function_of < bool(int) >([](int iVirtualKey) { return iVirtualKey == VK_RSHIFT; })));

   EXPECT_TRUE(bPressed);

   EXPECT_TRUE(::apex_windows::key_state(bPressed, 0x100000000, ::function_of < bool(int) >([](int iVirtualKey) { return iVirtualKey == VK_RSHIFT; })));

   EXPECT_FALSE(bPressed) << "the left one is up";

   for (long long iKey : { 0x1000000000000LL, 0x2000000000000LL, 0x4000000000000LL })
   {

      int iAsked = 0;

      bool bOutput = true;

      EXPECT_FALSE(::apex_windows::key_state(bOutput, iKey, ::function_of < bool(int) >([&](int) { iAsked++; return false; }))) << iKey;

      EXPECT_TRUE(bOutput) << "left unchanged";

      EXPECT_EQ(iAsked, 0);

   }

}


TEST(ApexWindowsKeys, TheNodeReadsTheKeyboardAsItIs)
{

   ::apex_windows::node node;

   struct case_t { long long iKey; WORD wVirtualKey; };

   const case_t cases[] = { { 12, 'A' }, { 43, VK_SPACE }, { 50, VK_RETURN } };

   for (auto & c : cases)
   {

      send_key(c.wVirtualKey, true);

      ASSERT_TRUE(async_key_is(c.wVirtualKey, true)) << c.iKey;

      bool bPressed = false;

      EXPECT_TRUE(node.get_key_state(bPressed, c.iKey));

      EXPECT_TRUE(bPressed) << c.iKey;

      send_key(c.wVirtualKey, false);

      ASSERT_TRUE(async_key_is(c.wVirtualKey, false)) << c.iKey;

      EXPECT_TRUE(node.get_key_state(bPressed, c.iKey));

      EXPECT_FALSE(bPressed) << c.iKey;

   }

}


TEST(ApexWindowsDll, RegistrationRunsTheSystemsRegsvr32SilentElevatedAndBounded)
{

   // Named for this process: test programs of two builds may run at once in one prefix.
   auto strFolder = "C:\\dir with blank " + std::to_string(::GetCurrentProcessId());

   std::filesystem::path pathFolder(strFolder);

   std::filesystem::create_directories(pathFolder);

   { std::ofstream stream(pathFolder / L"x.dll"); }

   recording_node node;

   node.register_dll(::file::path((strFolder + "\\x.dll").c_str()));

   EXPECT_EQ(node.m_strProgram, system_folder() + "\\regsvr32.exe");

   EXPECT_EQ(node.m_strParameters, "/s \"" + strFolder + "\\x.dll\"");

   EXPECT_EQ(node.m_strFolder, system_folder());

   EXPECT_EQ(node.m_iDisplay, 0) << "hidden";

   EXPECT_EQ(node.m_iTimeoutSeconds, 180);

   EXPECT_TRUE(node.m_bPrivileged);

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(ApexWindowsDll, AFailedOrUnfinishedRegistrationThrows)
{

   auto strLibrary = "C:/vestrel_register_x_" + std::to_string(::GetCurrentProcessId()) + ".dll";

   std::filesystem::path pathLibrary(strLibrary);

   { std::ofstream stream(pathLibrary); }

   ::file::path path(strLibrary.c_str());

   recording_node node;

   node.m_iExitCode = 3;

   EXPECT_THROW(node.register_dll(path), ::exception) << "regsvr32's failure";

   node.m_iExitCode = 0;

   node.m_bTimedOut = true;

   EXPECT_THROW(node.register_dll(path), ::exception) << "timed out";

   node.m_bTimedOut = false;

   EXPECT_NO_THROW(node.register_dll(path));

   std::filesystem::remove(pathLibrary);

}


TEST(ApexWindowsDll, OnlyAnAbsolutePathOfAnExistingFileWithoutQuotesReachesTheElevatedProgram)
{

   std::filesystem::path pathFolder(L"C:\\vestrel quoted");

   std::filesystem::create_directories(pathFolder);

   { std::ofstream stream(pathFolder / L"x.dll"); }

   struct case_t { const char * m_pszPath; ::e_status m_estatus; };

   const case_t casea[] =
   {
      { "C:\\vestrel quoted\\x.dll\" /i:evil \"C:\\vestrel quoted\\x.dll", ::error_bad_path },
      { "C:\\vestrel quoted\\x.dll\"", ::error_bad_path },
      { "vestrel quoted\\x.dll", ::error_bad_path },
      { "x.dll", ::error_bad_path },
      { "C:\\vestrel quoted\\missing.dll", ::error_file_not_found },
      { "C:\\vestrel quoted", ::error_file_not_found },
   };

   for (auto & c : casea)
   {

      recording_node node;

      ::e_status estatus = ::success;

      try
      {

         node.register_dll(::file::path(c.m_pszPath));

      }
      catch (const ::exception & exception)
      {

         estatus = exception.m_estatus;

      }

      EXPECT_EQ(estatus, c.m_estatus) << c.m_pszPath;

      EXPECT_TRUE(node.m_strProgram.empty()) << "nothing run for " << c.m_pszPath;

   }

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(ApexWindowsDll, ALibraryInAFolderWithBlanksIsRegisteredForReal)
{

   wchar_t wszTemporary[MAX_PATH + 1] = {};

   ::GetTempPathW(MAX_PATH + 1, wszTemporary);

   std::filesystem::path pathFolder(std::wstring(wszTemporary) + L"vestrel dir with blank " + std::to_wstring(::GetCurrentProcessId()));

   std::filesystem::create_directories(pathFolder);

   auto pathLibrary = pathFolder / L"x.dll";

   std::filesystem::copy_file(child_program::beside_test_program(L"apex_windows_fixture.dll"), pathLibrary, std::filesystem::copy_options::overwrite_existing);

   auto pathMarker = pathFolder / L"x.dll.registered";

   ::apex_windows::node node;

   ::file::path path(::string(pathLibrary.wstring().c_str()));

   EXPECT_NO_THROW(node.register_dll(path));

   EXPECT_TRUE(std::filesystem::exists(pathMarker)) << "regsvr32 found the library and called its registration";

   std::filesystem::remove(pathMarker);

   ::SetEnvironmentVariableW(L"VESTREL_FIXTURE_REGISTRATION", L"fail");

   EXPECT_THROW(node.register_dll(path), ::exception) << "the library refused";

   ::SetEnvironmentVariableW(L"VESTREL_FIXTURE_REGISTRATION", nullptr);

   EXPECT_FALSE(std::filesystem::exists(pathMarker));

   EXPECT_THROW(node.register_dll(::file::path(::string((pathFolder / L"missing.dll").wstring().c_str()))), ::exception) << "no such library";

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(ApexWindowsDesktop, TheCommonWindowsNodeLeavesTheCursorAndFirefoxAlone)
{

   ::apex_windows_common::node node;

   auto hArrow = ::LoadCursorW(nullptr, IDC_ARROW);

   ::SetCursor(hArrow);

   EXPECT_NO_THROW(node.show_wait_cursor(true));

   EXPECT_EQ(::GetCursor(), hArrow);

   ::string strProgram("kept program");

   ::string strFolder("kept folder");

   EXPECT_NO_THROW(node.get_firefox_installation(strProgram, strFolder));

   EXPECT_STREQ(strProgram.c_str(), "kept program");

   EXPECT_STREQ(strFolder.c_str(), "kept folder");

}
