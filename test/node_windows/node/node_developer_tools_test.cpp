#if defined(_WIN32)

#include "node_windows/node/node.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/function/function.h"

#include "veru/handler_manager/com_apartment.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>


namespace
{


   // The Windows node with its command runner scripted: it records each line and prints the
   // lines set here with the status set here.
   class scripted_command_node :
      public ::node_windows::node
   {
   public:


      int m_iStatus = 0;
      bool m_bThrow = false;
      std::vector < std::string > m_straPrinted;
      std::vector < std::string > m_straCommandLine;
      std::vector < int > m_iaDisplay;


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path &, int iDisplay) override
      {

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         m_iaDisplay.push_back(iDisplay);

         if (m_bThrow)
         {

            throw ::exception(::error_failed, "cannot start");

         }

         for (auto & strLine : m_straPrinted)
         {

            if (tracefunction.is_set())
            {

               tracefunction(3, ::string(strLine.c_str()), false);

            }

         }

         return m_iStatus;

      }


   };


   ::pointer < scripted_command_node > new_scripted_command_node()
   {

      return ::pointer < scripted_command_node >::adopt(new scripted_command_node());

   }


   std::string test_executable_path()
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetModuleFileNameW(nullptr, wsz, MAX_PATH);

      return ::string(wsz).c_str();

   }


} // namespace


TEST(NodeDeveloperTools, PosixShellPackageNameMapsOnlyCmp)
{

   struct case_t { const char * pszCommand; const char * pszPackage; };

   const case_t cases[] =
   {
      { "cmp", "diffutils" },
      { "CMP", "diffutils" },
      { "cmp.exe", "diffutils" },
      { " cmp.exe ", "diffutils" },
      { "cmp .exe", "diffutils" },
      { "CMP.EXE", "CMP.EXE" },
      { "make", "make" },
      { " Make ", " Make " },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::node_windows::node::posix_shell_package_name(c.pszCommand).c_str(), c.pszPackage) << c.pszCommand;

   }

}


TEST(NodeDeveloperTools, InstallRunsPacmanInMsysAndRefusesOtherShells)
{

   auto pnode = new_scripted_command_node();

   std::vector < std::string > straTraced;

   auto tracefunction = ::function_of < void(int, const ::string &, bool) >([&](int iLevel, const ::string & str, bool)
   {

      straTraced.push_back(std::to_string(iLevel) + ":" + str.c_str());

   });

   pnode->install_posix_shell_command("cmp", e_posix_shell_msys2, tracefunction);

   ASSERT_EQ(pnode->m_straCommandLine.size(), 1u);
   EXPECT_EQ(pnode->m_straCommandLine[0], "C:\\msys64\\usr\\bin\\bash.exe -l -c \"pacman -S --noconfirm 'diffutils'\"");

   const char * pszMessage = "install_posix_shell_command failed for command cmp: installation method not standard, inexistent or not implemented for shell 1";

   try
   {

      pnode->install_posix_shell_command("cmp", e_posix_shell_git_bash, tracefunction);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), pszMessage);

   }

   EXPECT_EQ(pnode->m_straCommandLine.size(), 1u);
   ASSERT_FALSE(straTraced.empty());
   EXPECT_EQ(straTraced.back(), std::string("5:") + pszMessage);

}


TEST(NodeDeveloperTools, GitBashGetsTheCommandInDoubleQuotes)
{

   EXPECT_STREQ(::node_windows::node::git_bash_command_line("a\\b \"c\"").c_str(), "\"C:/Program Files/Git/git-bash.exe\" -i -c \"a\\\\b \\\"c\\\"\"");

   auto pnode = new_scripted_command_node();

   pnode->m_iStatus = 4;

   EXPECT_EQ(pnode->run_in_git_bash("ls", "unused", { 5, 0 }), 4);
   ASSERT_EQ(pnode->m_straCommandLine.size(), 1u);
   EXPECT_EQ(pnode->m_straCommandLine[0], "\"C:/Program Files/Git/git-bash.exe\" -i -c \"ls\"");

   EXPECT_EQ(pnode->run_command_exit_code("x", { 5, 0 }), 4);

   EXPECT_EQ(pnode->m_iaDisplay, (std::vector < int >{ 0, 0 })) << "both run in the runner's plain mode";

   pnode->m_bThrow = true;

   EXPECT_EQ(pnode->run_command_exit_code("x", { 5, 0 }), -1);

}


TEST(NodeDeveloperTools, HasCommandTestsTheFirstPlaceWhereLists)
{

   auto pnode = new_scripted_command_node();

   auto strExisting = test_executable_path();

   struct case_t { std::vector < std::string > straPrinted; bool bPresent; };

   const case_t cases[] =
   {
      { { strExisting + " " }, true },
      { { "", strExisting, "C:\\elsewhere\\prog.exe" }, true },
      { { "C:\\nowhere\\prog.exe", strExisting }, false },
      { {}, false },
   };

   for (auto & c : cases)
   {

      pnode->m_straPrinted = c.straPrinted;

      EXPECT_EQ(pnode->has_command("prog"), c.bPresent) << c.straPrinted.size();

   }

   EXPECT_EQ(pnode->m_straCommandLine.back(), "WHERE prog");

   pnode->has_command("two words");

   EXPECT_EQ(pnode->m_straCommandLine.back(), "WHERE \"two words\"");

}


TEST(NodeDeveloperTools, PosixShellCommandIsPresentOnlyOnExitCodeZero)
{

   auto pnode = new_scripted_command_node();

   pnode->m_straPrinted = { "bash: profile noise" };
   pnode->m_iStatus = 1;

   EXPECT_FALSE(pnode->has_posix_shell_command("make", e_posix_shell_msys2));

   pnode->m_iStatus = 0;
   pnode->m_straPrinted = {};

   EXPECT_TRUE(pnode->has_posix_shell_command("make", e_posix_shell_msys2));

}


TEST(NodeDeveloperTools, CommandInterpreterIsComSpec)
{

   ::node_windows::node node;

   auto wstrComSpec = std::wstring(_wgetenv(L"ComSpec") ? _wgetenv(L"ComSpec") : L"");

   EXPECT_FALSE(wstrComSpec.empty());
   EXPECT_STREQ(node.command_interpreter_path().c_str(), ::file::path(::string(wstrComSpec.c_str())).c_str());

}

TEST(NodeDeveloperTools, PowerShellPathIsTheQuotedPathExpanded)
{

   ::node_windows::node node;

   HKEY hkey = nullptr;

   ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Microsoft.PowerShellConsole.1", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr), ERROR_SUCCESS);

   auto set_text = [&](const std::wstring & wstr)
   {

      ::RegSetValueExW(hkey, L"FriendlyTypeName", 0, REG_SZ, (const BYTE *) wstr.c_str(), (DWORD) ((wstr.size() + 1) * sizeof(wchar_t)));

   };

   set_text(L"@\"%SystemRoot%\\system32\\WindowsPowerShell\\v1.0\\powershell.exe\",-103");

   wchar_t wszRoot[MAX_PATH] = {};

   ::GetEnvironmentVariableW(L"SystemRoot", wszRoot, MAX_PATH);

   EXPECT_STREQ(node.powershell_path().c_str(), ::file::path(::string((std::wstring(wszRoot) + L"\\system32\\WindowsPowerShell\\v1.0\\powershell.exe").c_str())).c_str());

   set_text(L"@%SystemRoot%\\powershell.exe,-103");

   try
   {

      node.powershell_path();

      ADD_FAILURE() << "an unquoted text";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Quote character is required here");

   }

   ::RegCloseKey(hkey);

   ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L"Microsoft.PowerShellConsole.1");

}


TEST(NodeDeveloperTools, AShortcutCountsOnlyWhenItsTargetExists)
{

   ASSERT_TRUE(::operating_system::initialize_single_threaded_apartment());

   wchar_t wszTemp[MAX_PATH] = {};

   ::GetTempPathW(MAX_PATH, wszTemp);

   auto wstrLink = std::wstring(wszTemp) + L"vestrel_developer_tool_" + std::to_wstring(::GetCurrentProcessId()) + L".lnk";

   auto wstrTarget = std::wstring(wszTemp) + L"vestrel_developer_tool_target_" + std::to_wstring(::GetCurrentProcessId()) + L".txt";

   ::CloseHandle(::CreateFileW(wstrTarget.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

   IShellLinkW * pshelllink = nullptr;

   ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)));

   pshelllink->SetPath(wstrTarget.c_str());

   IPersistFile * ppersistfile = nullptr;

   ASSERT_TRUE(SUCCEEDED(pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile)));

   ASSERT_TRUE(SUCCEEDED(ppersistfile->Save(wstrLink.c_str(), TRUE)));

   ppersistfile->Release();

   pshelllink->Release();

   ::file::path pathLink(::string(wstrLink.c_str()));

   EXPECT_TRUE(::node_windows::node::shortcut_target_exists(pathLink));

   ::DeleteFileW(wstrTarget.c_str());

   EXPECT_FALSE(::node_windows::node::shortcut_target_exists(pathLink)) << "the target is gone";

   ::DeleteFileW(wstrLink.c_str());

   EXPECT_FALSE(::node_windows::node::shortcut_target_exists(pathLink)) << "no shortcut";

   ::node_windows::node node;

   EXPECT_FALSE(node.has_visual_studio_code());

   wchar_t wszProfile[MAX_PATH] = {};

   ::GetEnvironmentVariableW(L"USERPROFILE", wszProfile, MAX_PATH);

   ::SetEnvironmentVariableW(L"USERPROFILE", nullptr);

   EXPECT_FALSE(node.has_visual_studio_code()) << "no profile folder";

   ::SetEnvironmentVariableW(L"USERPROFILE", wszProfile);

}


// Each tool counts only in the kind it is installed as: the folder a folder, the program a file.
TEST(NodeDeveloperTools, ToolPlacesCountOnlyAsTheKindTheyAre)
{

   if (::GetFileAttributesW(L"C:\\msys64") != INVALID_FILE_ATTRIBUTES || ::GetFileAttributesW(L"C:\\Strawberry") != INVALID_FILE_ATTRIBUTES)
   {

      GTEST_SKIP() << "the tools are installed here";

   }

   ::node_windows::node node;

   EXPECT_FALSE(node.has_msys2());

   EXPECT_FALSE(node.has_strawberry_perl());

   ASSERT_TRUE(::CreateDirectoryW(L"C:\\msys64", nullptr));

   ::SHCreateDirectoryExW(nullptr, L"C:\\Strawberry\\perl\\bin\\perl.exe", nullptr);

   EXPECT_TRUE(node.has_msys2());

   EXPECT_FALSE(node.has_strawberry_perl()) << "a folder of the program's name";

   ::RemoveDirectoryW(L"C:\\Strawberry\\perl\\bin\\perl.exe");

   ::RemoveDirectoryW(L"C:\\msys64");

   ::CloseHandle(::CreateFileW(L"C:\\msys64", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));

   ::CloseHandle(::CreateFileW(L"C:\\Strawberry\\perl\\bin\\perl.exe", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));

   EXPECT_FALSE(node.has_msys2()) << "a file of the folder's name";

   EXPECT_TRUE(node.has_strawberry_perl());

   ::DeleteFileW(L"C:\\msys64");

   ::DeleteFileW(L"C:\\Strawberry\\perl\\bin\\perl.exe");

   for (auto pwsz : { L"C:\\Strawberry\\perl\\bin", L"C:\\Strawberry\\perl", L"C:\\Strawberry" })
   {

      ::RemoveDirectoryW(pwsz);

   }

}

#endif
