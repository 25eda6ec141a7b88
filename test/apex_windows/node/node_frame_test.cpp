#include "apex_windows/node/node.h"
#include "../../node_windows/node/child_program.h"
#include "long_path_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   std::wstring unique_temporary_path(const wchar_t * pwszStem)
   {

      wchar_t wszFolder[MAX_PATH + 1] = {};

      ::GetTempPathW(MAX_PATH + 1, wszFolder);

      return std::wstring(wszFolder) + pwszStem + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount64());

   }


   std::string file_text(const std::wstring & wstrPath)
   {

      std::ifstream file { std::filesystem::path(wstrPath), std::ios::binary };

      return std::string((std::istreambuf_iterator < char >(file)), std::istreambuf_iterator < char >());

   }


} // namespace


TEST(ApexWindowsNode, SystemColoursComeFromTheShellNodesTable)
{

   ::apex_windows::node node;

   struct case_t { int iIndex; unsigned int uColor; };

   const case_t cases[] = { { 5, 0x7FFFFFFF }, { 15, 0x7FC8C0C0 }, { 16, 0x7F828A8A }, { 17, 0x7F000000 }, { 20, 0x7FE6EEEE }, { 21, 0x7F505A5A }, { 22, 0x7FD2DADA }, { 0, 0x7F000000 } };

   for (auto & c : cases)
   {

      EXPECT_EQ(node.get_system_color(c.iIndex), c.uColor) << c.iIndex;

   }

   EXPECT_FALSE(node.apps_use_light_theme());

   EXPECT_FALSE(node.system_use_light_theme());

}


TEST(ApexWindowsNode, DeletingAMissingOrReadOnlyFileThrowsAndLeavesIt)
{

   ::apex_windows::node node;

   auto wstrPath = unique_temporary_path(L"vestrel_apex_delete_") + L".txt";

   ::file::path path(::string(wstrPath.c_str()));

   EXPECT_THROW(node.delete_file(path), ::exception) << "missing";

   {

      std::ofstream file { std::filesystem::path(wstrPath) };

      file << "kept";

   }

   ::SetFileAttributesW(wstrPath.c_str(), FILE_ATTRIBUTE_READONLY);

   EXPECT_THROW(node.delete_file(path), ::exception) << "read-only";

   EXPECT_NE(::GetFileAttributesW(wstrPath.c_str()), INVALID_FILE_ATTRIBUTES) << "the file is left as it was";

   ::SetFileAttributesW(wstrPath.c_str(), FILE_ATTRIBUTE_NORMAL);

   EXPECT_NO_THROW(node.delete_file(path));

   EXPECT_EQ(::GetFileAttributesW(wstrPath.c_str()), INVALID_FILE_ATTRIBUTES);

}


TEST(ApexWindowsNode, TheTemporaryFolderEndsWithABackslash)
{

   ::apex_windows::node node;

   ::string str;

   auto uCount = node.get_temporary_directory(str);

   wchar_t wsz[MAX_PATH + 1] = {};

   auto uExpected = ::GetTempPathW(MAX_PATH + 1, wsz);

   EXPECT_EQ(uCount, uExpected);

   EXPECT_STREQ(str.c_str(), ::string(wsz).c_str());

   ASSERT_GT(str.length(), 0);

   EXPECT_EQ(str[str.length() - 1], '\\');

}


TEST(ApexWindowsNode, ACurrentFolderLongerThanTheFirstBufferIsReadWhole)
{

   // Deeper than the 2080 characters the first answer has room for.
   ::apex_windows_test::long_path_folder folder(L"vestrel_deep_", 2300);

   ASSERT_TRUE(folder.exists());

   auto wstrOutput = folder.m_wstrTop + L".txt";

   // In a process of its own: under Wine a process that had so long a current folder cannot end normally.
   auto run = child_program::run_to_end(L"current_directory \"" + folder.m_wstrDeepest + L"\" \"" + wstrOutput + L"\"");

   ASSERT_TRUE(run.m_bStarted);

   EXPECT_EQ(run.m_dwExitCode, 0u);

   EXPECT_EQ(file_text(wstrOutput), std::to_string(folder.m_wstrDeepest.size()) + "\n" + std::string(folder.m_wstrDeepest.begin(), folder.m_wstrDeepest.end()));

   ::DeleteFileW(wstrOutput.c_str());

}


TEST(ApexWindowsNode, ShellOpenUrlRefusesWhatIsNoWebOrMailLink)
{

   ::apex_windows::node node;

   for (auto pszLink : { "notepad.exe", "C:\\Windows\\System32\\cmd.exe", "file:///C:/Windows/win.ini", "FILE://server/share/x.exe", "javascript:alert(1)", "https://vestrel.example/\" --kiosk" })
   {

      EXPECT_THROW(node.shell_open_url(pszLink), ::exception) << pszLink;

   }

}
