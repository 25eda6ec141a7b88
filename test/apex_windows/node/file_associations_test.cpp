#include "apex_windows/node/node.h"
#include "classes_root_scratch.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   std::wstring association_text(HKEY hkeyRoot, const wchar_t * pwszKey, bool & bFound)
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      bFound = registry_test::stored_value(hkeyRoot, pwszKey, L"", dwType, bytes);

      EXPECT_TRUE(!bFound || dwType == REG_SZ) << pwszKey;

      return registry_test::text_of(bytes);

   }


   void store_text(HKEY hkeyRoot, const wchar_t * pwszKey, const std::wstring & wstr, DWORD dwType = REG_SZ)
   {

      registry_test::store_text(hkeyRoot, pwszKey, L"", wstr, dwType);

   }


} // namespace


TEST(ApexWindowsFileAssociations, TheOpenCommandIsRegisteredForTheUserInFourSteps)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   node.register_shell_open_command(".abc", "abc.file", "D:/Tools/a.exe", "\"%1\"");

   struct case_t { const wchar_t * m_pwszKey; const wchar_t * m_pwszText; };

   const case_t cases[] =
   {
      { L"Software\\Classes\\.abc", L"abc.file" },
      { L"Software\\Classes\\abc.file\\shell", L"open" },
      { L"Software\\Classes\\abc.file\\shell\\open", L"" },
      { L"Software\\Classes\\abc.file\\shell\\open\\command", L"\"D:\\Tools\\a.exe\" \"%1\"" },
   };

   for (auto & c : cases)
   {

      bool bFound = false;

      EXPECT_EQ(association_text(HKEY_CURRENT_USER, c.m_pwszKey, bFound), c.m_pwszText) << std::wstring(c.m_pwszKey);

      EXPECT_TRUE(bFound) << std::wstring(c.m_pwszKey);

   }

   node.set_default_icon(nullptr, "abc.file", "D:/Tools/a.exe");

   bool bIcon = false;

   EXPECT_EQ(association_text(HKEY_CLASSES_ROOT, L"abc.file\\DefaultIcon", bIcon), L"\"D:\\Tools\\a.exe\"");

   EXPECT_TRUE(bIcon);

}


TEST(ApexWindowsFileAssociations, AnExtensionOrClassThatIsNoSingleKeyNameIsRefused)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   for (auto psz : { "", "..\\Software\\x", "a\\b", "a/b" })
   {

      EXPECT_THROW(node.register_shell_open_command(psz, "evil.file", "D:/evil.exe", ""), ::exception) << psz;

   }

   // Nor a class that is no single key name: an empty one would reach the classes key itself.
   for (auto psz : { "", "a\\b", "a/b" })
   {

      EXPECT_THROW(node.register_shell_open_command("good", psz, "D:/evil.exe", ""), ::exception) << psz;

      EXPECT_THROW(node.set_default_icon(nullptr, psz, "D:/evil.exe"), ::exception) << psz;

   }

   bool bFound = false;

   association_text(HKEY_CURRENT_USER, L"Software\\Classes\\evil.file\\shell", bFound);

   EXPECT_FALSE(bFound) << "nothing written";

   for (auto pwsz : { L"Software\\Classes\\good", L"Software\\Classes\\shell", L"Software\\Classes\\shell\\open\\command" })
   {

      association_text(HKEY_CURRENT_USER, pwsz, bFound);

      EXPECT_FALSE(bFound) << std::wstring(pwsz);

   }

   association_text(HKEY_CLASSES_ROOT, L"DefaultIcon", bFound);

   EXPECT_FALSE(bFound) << "no icon on the class root";

   association_text(HKEY_CURRENT_USER, L"Software\\Classes\\a\\b", bFound);

   EXPECT_FALSE(bFound);

   // A reader given a dotted or a path-like extension reads nothing.
   store_text(HKEY_CLASSES_ROOT, L"..dot", L"dot.file");

   store_text(HKEY_CLASSES_ROOT, L".sub\\inner", L"inner.file");

   for (auto psz : { ".dot", "sub\\inner" })
   {

      ::string strClass = "kept";

      ::string strProgram;

      ::string strParameters;

      node.get_file_extension_open_command(psz, strClass, strProgram, strParameters);

      EXPECT_TRUE(strClass.is_empty()) << psz << ": " << strClass.c_str();

   }

}


TEST(ApexWindowsFileAssociations, TheOpenCommandIsReadAsQuotedProgramDocumentAndParameters)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   struct case_t { const wchar_t * m_pwszCommand; const char * m_pszProgram; const char * m_pszParameters; };

   const case_t cases[] =
   {
      { L"\"D:\\p.exe\" \"%L\" -x", "D:\\p.exe", " -x" },
      { L"\"D:\\p.exe\"\t\r\n\"%L\"", "D:\\p.exe", "" },
      { L"\"D:\\p.exe\" \"%1\" -x", "D:\\p.exe", "unchanged" },
      { L"D:\\p.exe \"%L\" -x", "unchanged", "unchanged" },
      { L"\"D:\\p.exe", "unchanged", "unchanged" },
   };

   ::apex_windows::node node;

   for (auto & c : cases)
   {

      store_text(HKEY_CLASSES_ROOT, L".pqr", L"pqr.file");

      store_text(HKEY_CLASSES_ROOT, L"pqr.file\\shell\\open\\command", c.m_pwszCommand);

      ::string strClass;

      ::string strProgram = "unchanged";

      ::string strParameters = "unchanged";

      node.get_file_extension_open_command("pqr", strClass, strProgram, strParameters);

      EXPECT_STREQ(strClass.c_str(), "pqr.file") << std::wstring(c.m_pwszCommand);

      EXPECT_STREQ(strProgram.c_str(), c.m_pszProgram) << std::wstring(c.m_pwszCommand);

      EXPECT_STREQ(strParameters.c_str(), c.m_pszParameters) << std::wstring(c.m_pwszCommand);

   }

   ::string strClass = "kept";

   ::string strProgram = "unchanged";

   ::string strParameters;

   node.get_file_extension_open_command("none", strClass, strProgram, strParameters);

   EXPECT_TRUE(strClass.is_empty()) << "no such extension: no class";

   EXPECT_STREQ(strProgram.c_str(), "unchanged");

}


TEST(ApexWindowsFileAssociations, TheOpenWithListGivesTheSubKeysOfAnExistingKeyOnly)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   store_text(HKEY_CLASSES_ROOT, L".lst\\OpenWithList\\a.exe", L"");

   store_text(HKEY_CLASSES_ROOT, L".lst\\OpenWithList\\b.exe", L"");

   ::apex_windows::node node;

   ::string_array stra;

   stra.add("first");

   node.get_open_with_list(stra, "lst");

   ASSERT_EQ(stra.size(), 3);

   EXPECT_STREQ(stra[0].c_str(), "first");

   EXPECT_STREQ(stra[1].c_str(), "a.exe");

   EXPECT_STREQ(stra[2].c_str(), "b.exe");

   node.get_open_with_list(stra, "none");

   EXPECT_EQ(stra.size(), 3) << "no key: nothing added";

   HKEY hkey = nullptr;

   EXPECT_NE(::RegOpenKeyW(HKEY_CLASSES_ROOT, L".none", &hkey), ERROR_SUCCESS) << "only opened, never created";

   EXPECT_NO_THROW(node.read_open_with_list(nullptr, "lst"));

}


TEST(ApexWindowsFileAssociations, AnAppPathIsLookedUpByNameThenWithExeAndElseIsTheNameItself)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   const wchar_t * pwszAppPaths = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"first").c_str(), L"C:\\a\\first.exe");

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"first.exe").c_str(), L"C:\\b\\first.exe");

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"second.exe").c_str(), L"C:\\b\\second.exe");

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"blank").c_str(), L"");

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"expand.exe").c_str(), L"%SystemRoot%\\expand.exe", REG_EXPAND_SZ);

   store_text(HKEY_LOCAL_MACHINE, (std::wstring(pwszAppPaths) + L"sub\\inner").c_str(), L"C:\\planted.exe");

   struct case_t { const char * m_pszName; const char * m_pszPath; };

   const case_t cases[] =
   {
      { "first", "C:\\a\\first.exe" },
      { "second", "C:\\b\\second.exe" },
      { "tool", "tool.exe" },
      { "tool.exe", "tool.exe" },
      { "TOOL.EXE", "TOOL.EXE" },
      { "blank", "blank.exe" },
      { "expand", "%SystemRoot%\\expand.exe" },
      { "sub\\inner", "sub\\inner" },
   };

   ::apex_windows::node node;

   for (auto & c : cases)
   {

      auto path = node.get_app_path(c.m_pszName);

      EXPECT_STREQ(node.native_path(path).c_str(), c.m_pszPath) << c.m_pszName;

   }

}
