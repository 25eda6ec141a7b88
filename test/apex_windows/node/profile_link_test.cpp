#include "apex_windows/node/node.h"
#include "classes_root_scratch.h"
#include "../../node_windows/node/child_program.h"

#include "veru/exception/exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>


namespace
{


   // The shell's part recorded instead of run: no test may open a real browser.
   class profile_link_node :
      public ::apex_windows::node
   {
   public:


      std::vector < std::string > m_straShellLink;


      void open_link_in_shell(const ::scoped_string & scopedstrLink) override
      {

         m_straShellLink.push_back(::string(scopedstrLink).c_str());

      }


   };


   // For the object's life the test's helper program, started in Chrome's place, writes its
   // arguments to the file and then pauses.
   class chrome_stand_in
   {
   public:


      std::filesystem::path m_pathRecord;


      explicit chrome_stand_in(const char * pszPause) :
         m_pathRecord(std::filesystem::temp_directory_path() / ("profile_link_" + std::to_string(::veru::time::now_in_nanoseconds()) + ".txt"))
      {

         ::SetEnvironmentVariableW(L"VESTREL_CHILD_RECORD", m_pathRecord.wstring().c_str());

         ::SetEnvironmentVariableA("VESTREL_CHILD_PAUSE", pszPause);

      }


      ~chrome_stand_in()
      {

         ::SetEnvironmentVariableW(L"VESTREL_CHILD_RECORD", nullptr);

         ::SetEnvironmentVariableW(L"VESTREL_CHILD_PAUSE", nullptr);

         std::error_code errorcode;

         std::filesystem::remove(m_pathRecord, errorcode);

      }


   };


   void register_chrome(const std::wstring & wstrCommand)
   {

      registry_test::store_text(HKEY_CLASSES_ROOT, L"ChromeHTML\\shell\\open\\command", L"", wstrCommand);

   }


} // namespace


TEST(ApexWindowsProfileLink, TheChromeLineQuotesTheLinkAndTheProfileAsOneArgumentEach)
{

   struct case_t { const char * m_pszLink; const char * m_pszProfile; const char * m_pszLine; };

   const case_t cases[] =
   {
      { "https://x", "work", "\"C:\\C\\chrome.exe\" \"https://x\" --profile-directory=\"work\"" },
      { "https://x/\" --gpu-launcher=calc", "a b", "\"C:\\C\\chrome.exe\" \"https://x/\\\" --gpu-launcher=calc\" --profile-directory=\"a b\"" },
      { "https://x", "p\\", "\"C:\\C\\chrome.exe\" \"https://x\" --profile-directory=\"p\\\\\"" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::chrome_profile_command_line("\"C:\\C\\chrome.exe\" --single-argument %1", c.m_pszLink, c.m_pszProfile).c_str(), c.m_pszLine) << c.m_pszLink;

   }

   EXPECT_THROW(::apex_windows::chrome_profile_command_line("C:\\C\\chrome.exe %1", "https://x", "p"), ::parsing_exception);

}


TEST(ApexWindowsProfileLink, OnlyWebAndMailLinksOpen)
{

   profile_link_node node;

   for (auto psz : { "file:///C:/windows/notepad.exe", "C:\\windows\\notepad.exe", "javascript:x", "", "https://x/\" --gpu-launcher=calc" })
   {

      EXPECT_THROW(node.open_internet_link(psz, "work", ""), ::exception) << psz;

   }

   EXPECT_TRUE(node.m_straShellLink.empty());

   node.open_internet_link("HTTPS://x", "", "");

   node.open_internet_link("mailto:a@b.c", "", "");

   EXPECT_EQ(node.m_straShellLink, (std::vector < std::string > { "HTTPS://x", "mailto:a@b.c" }));

}


TEST(ApexWindowsProfileLink, WithAProfileChromeAloneOpensTheLinkAndIsNotWaitedFor)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   chrome_stand_in standin("3000");

   register_chrome(L"\"" + child_program::path() + L"\" --single-argument %1");

   profile_link_node node;

   auto timeStart = std::chrono::steady_clock::now();

   node.open_internet_link("https://x/?q=a&b=%20", "Profile 1", "");

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(2)) << "Chrome is not waited for";

   EXPECT_EQ(child_program::read_when_written(standin.m_pathRecord), "https://x/?q=a&b=%20\n--profile-directory=Profile 1\n");

   EXPECT_TRUE(node.m_straShellLink.empty()) << "the link opens once";

}


TEST(ApexWindowsProfileLink, TheShellOpensTheLinkWhenChromeIsMissingOrDoesNotStart)
{

   registry_test::classes_root_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   profile_link_node node;

   node.open_internet_link("https://x", "work", "");

   register_chrome(L"\"C:\\vestrel\\no such chrome.exe\" %1");

   node.open_internet_link("https://y", "work", "");

   // A command whose quoted program is empty starts nothing either.
   register_chrome(L"\"\" %1");

   node.open_internet_link("https://z", "work", "");

   EXPECT_EQ(node.m_straShellLink, (std::vector < std::string > { "https://x", "https://y", "https://z" }));

}
