#include "apex_windows/node/node.h"
#include "classes_root_scratch.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


namespace
{


   const wchar_t * const HTML_CHOICE = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice";


   void choose_browser(const wchar_t * pwszProgId, const wchar_t * pwszHash, const wchar_t * pwszCommand)
   {

      registry_test::store_text(HKEY_CURRENT_USER, HTML_CHOICE, L"ProgId", pwszProgId);

      registry_test::store_text(HKEY_CURRENT_USER, HTML_CHOICE, L"Hash", pwszHash);

      if (pwszCommand)
      {

         registry_test::store_text(HKEY_CLASSES_ROOT, (std::wstring(pwszProgId) + L"\\shell\\open\\command").c_str(), L"", pwszCommand);

      }

   }


} // namespace


TEST(ApexWindowsDefaultBrowser, TheProgIdNamesTheBrowserByTheFirstRuleThatMatches)
{

   struct case_t { const char * m_pszProgId; const char * m_pszHash; const char * m_pszIdentifier; };

   const case_t cases[] =
   {
      { "AppXq0fevzme2pys62n3e0fbqa7peapykr8v", "h", "edge" },
      { "AppX123", "", "" },
      { "appx123", "h", "" },
      { "IE.HTTP", "", "ie" },
      { "ie.http", "", "ie" },
      { "ChromeHTML", "", "chrome" },
      { "FirefoxHTML-308046B0AF4A39CB", "", "firefox" },
      { "firefoxhtml-308046b0af4a39cb", "", "firefox" },
      { "OperaStable", "", "opera" },
      { "VivaldiHTM.ABC", "", "vivaldi" },
      { "Unknown.Browser", "", "" },
      { "", "", "" },
      { "Maker.vestrel", "", "vestrel" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::browser_identifier(c.m_pszProgId, c.m_pszHash).c_str(), c.m_pszIdentifier) << c.m_pszProgId;

   }

}


TEST(ApexWindowsDefaultBrowser, TheOpenCommandIsSplitAfterItsProgram)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   struct case_t { const wchar_t * m_pwszProgId; const wchar_t * m_pwszCommand; const char * m_pszIdentifier; const char * m_pszProgram; const char * m_pszParameters; };

   const case_t cases[] =
   {
      { L"ChromeHTML", L"\"D:\\Chrome\\chrome.exe\" --single-argument %1", "chrome", "D:\\Chrome\\chrome.exe", "--single-argument %1" },
      { L"Plain", L"D:\\Browser\\b.exe %1", "", "D:\\Browser\\b.exe", "%1" },
      { L"Ending", L"D:\\Browser\\b.exe", "", "D:\\Browser\\b.exe", "" },
      { L"QuotedEnding", L"\"D:\\Browser\\b.EXE\"", "", "D:\\Browser\\b.exe", "" },
      { L"QuotedArgument", L"\"D:\\B\\b.exe\" \"%1\"", "", "D:\\B\\b.exe", "\"%1\"" },
      { L"DottedFolder", L"\"D:\\x.exe.d\\b.exe\" %1", "", "D:\\x.exe.d\\b.exe", "%1" },
      { L"SpacedQuoted", L"\"D:\\Program Files\\b.exe\" -a %1", "", "D:\\Program Files\\b.exe", "-a %1" },
      { L"SpacedPlain", L"D:\\Program Files\\b.exe %1", "", "D:\\Program Files\\b.exe", "%1" },
   };

   ::apex_windows::node node;

   for (auto & c : cases)
   {

      choose_browser(c.m_pwszProgId, L"", c.m_pwszCommand);

      ::string strIdentifier;

      ::file::path pathProgram;

      ::string strParameters = "unchanged";

      node.get_default_browser(strIdentifier, pathProgram, strParameters);

      EXPECT_STREQ(strIdentifier.c_str(), c.m_pszIdentifier) << std::wstring(c.m_pwszCommand);

      EXPECT_STREQ(node.native_path(pathProgram).c_str(), c.m_pszProgram) << std::wstring(c.m_pwszCommand);

      EXPECT_STREQ(strParameters.c_str(), c.m_pszParameters) << std::wstring(c.m_pwszCommand);

   }

   ::file::path pathUnused;

   ::file::path pathProgram;

   EXPECT_STREQ(node.default_browser(pathProgram, pathUnused).c_str(), "");

   EXPECT_STREQ(node.native_path(pathProgram).c_str(), "D:\\Program Files\\b.exe") << "the last choice's program";

}


TEST(ApexWindowsDefaultBrowser, NoCommandOrNoProgramInItThrowsWithTheIdentifierSet)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   struct case_t { const wchar_t * m_pwszProgId; const wchar_t * m_pwszCommand; const char * m_pszIdentifier; };

   const case_t cases[] =
   {
      { L"ChromeHTML", nullptr, "chrome" },
      { L"FirefoxHTML-1", L"D:\\Browser\\browser %1", "firefox" },
      { L"OperaStable", L".exe %1", "opera" },
      { L"IE.HTTP", L"", "ie" },
   };

   for (auto & c : cases)
   {

      choose_browser(c.m_pwszProgId, L"", c.m_pwszCommand);

      ::string strIdentifier;

      ::file::path pathProgram;

      ::string strParameters;

      EXPECT_THROW(node.get_default_browser(strIdentifier, pathProgram, strParameters), ::exception) << std::wstring(c.m_pwszProgId);

      EXPECT_STREQ(strIdentifier.c_str(), c.m_pszIdentifier) << std::wstring(c.m_pwszProgId);

   }

}
