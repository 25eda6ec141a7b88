#include "apex_windows/node/node.h"
#include "../../node_windows/registry/registry_scratch.h"
#include "roaming_system.h"

#include "veru/atom/atom.h"
#include "veru/file/directory_system.h"
#include "veru/file/folder_receiver.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   const wchar_t * const RUN = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

   const wchar_t * const RUN_ONCE = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";


   // The stored text; its size must count the terminating NUL, as the node stores texts.
   std::wstring stored_text(HKEY hkeyRoot, const wchar_t * pwszKey, const wchar_t * pwszName, bool & bFound)
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      bFound = registry_test::stored_value(hkeyRoot, pwszKey, pwszName, dwType, bytes);

      if (!bFound)
      {

         return {};

      }

      EXPECT_EQ(dwType, (DWORD) REG_SZ) << pwszName;

      auto wstr = registry_test::text_of(bytes);

      EXPECT_EQ(bytes.size(), (wstr.size() + 1) * sizeof(wchar_t)) << pwszName << ": the NUL is counted";

      return wstr;

   }


   long long status_of(const ::payload & payload)
   {

      EXPECT_EQ(payload.m_etype, ::e_payload_atom);

      auto atom = payload.as_atom();

      EXPECT_EQ(atom.m_etype, 15);

      return atom.m_iId;

   }


} // namespace


TEST(ApexWindowsStartup, TheUsersEntryQuotesTheProgramAndAddsTheArguments)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   node.set_current_user_run("n", "D:/Apps/tool.exe", "--auto_start=1", true);

   node.set_current_user_run("bare", "D:/Apps/tool.exe", "", true);

   bool bFound = false;

   EXPECT_EQ(stored_text(HKEY_CURRENT_USER, RUN, L"n", bFound), L"\"D:\\Apps\\tool.exe\" --auto_start=1");

   EXPECT_TRUE(bFound);

   EXPECT_EQ(stored_text(HKEY_CURRENT_USER, RUN, L"bare", bFound), L"\"D:\\Apps\\tool.exe\"");

   node.set_current_user_run("n", "D:/Apps/tool.exe", "", false);

   stored_text(HKEY_CURRENT_USER, RUN, L"n", bFound);

   EXPECT_FALSE(bFound) << "unregistered";

}


TEST(ApexWindowsStartup, TheOtherEntriesStoreThePathWithoutArgumentsQuotedOnlyWhenItHoldsABlank)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   using set_run = void (::apex_windows::node::*)(const ::scoped_string &, const ::file::path &, const ::scoped_string &, bool);

   struct entry_t { set_run m_pfn; HKEY hkeyRoot; const wchar_t * pwszKey; };

   const entry_t entries[] =
   {
      { &::apex_windows::node::set_local_machine_run, HKEY_LOCAL_MACHINE, RUN },
      { &::apex_windows::node::set_local_machine_run_once, HKEY_LOCAL_MACHINE, RUN_ONCE },
      { &::apex_windows::node::set_current_user_run_once, HKEY_CURRENT_USER, RUN_ONCE },
   };

   struct case_t { const char * pszProgram; const wchar_t * pwszStored; };

   const case_t cases[] =
   {
      { "D:/Apps//tool.exe", L"D:\\Apps\\tool.exe" },
      // Unquoted, Windows could run "C:\Program.exe" for this entry.
      { "C:/Program Files/Vestrel/tool.exe", L"\"C:\\Program Files\\Vestrel\\tool.exe\"" },
   };

   for (auto & e : entries)
   {

      for (auto & c : cases)
      {

         (node.*e.m_pfn)("n", c.pszProgram, "--auto_start=1", true);

         bool bFound = false;

         EXPECT_EQ(stored_text(e.hkeyRoot, e.pwszKey, L"n", bFound), c.pwszStored) << e.pwszKey << " " << c.pszProgram;

         EXPECT_TRUE(bFound) << e.pwszKey;

      }

   }

}


TEST(ApexWindowsStartup, UnregisteringAMissingNameChangesNothing)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   node.set_current_user_run("kept", "D:/Apps/tool.exe", "", true);

   EXPECT_NO_THROW(node.set_current_user_run("missing", "D:/Apps/tool.exe", "", false));

   EXPECT_NO_THROW(node.set_local_machine_run("missing", "D:/Apps/tool.exe", "", false));

   bool bFound = false;

   EXPECT_EQ(stored_text(HKEY_CURRENT_USER, RUN, L"kept", bFound), L"\"D:\\Apps\\tool.exe\"");

   EXPECT_TRUE(bFound);

   HKEY hkey = nullptr;

   ASSERT_EQ(::RegOpenKeyW(HKEY_CURRENT_USER, RUN, &hkey), ERROR_SUCCESS);

   DWORD dwValues = 0;

   ::RegQueryInfoKeyW(hkey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &dwValues, nullptr, nullptr, nullptr, nullptr);

   ::RegCloseKey(hkey);

   EXPECT_EQ(dwValues, 1u);

}


TEST(ApexWindowsProxy, AutomaticDetectionIsTheFlagOfByteEight)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   const long long NOT_DETECTED = (long long) (int) 0x8000001C;

   EXPECT_EQ(status_of(node.check_proxy_auto_detection()), NOT_DETECTED) << "no Connections key";

   const wchar_t * pwszConnections = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

   struct case_t { std::vector < unsigned char > bytes; DWORD dwType; long long iStatus; const char * pszWhy; };

   const case_t cases[] =
   {
      { { 0x46, 0, 0, 0, 2, 0, 0, 0, 0x09, 0, 0, 0 }, REG_BINARY, 1, "0x09: detection on" },
      { { 0x46, 0, 0, 0, 2, 0, 0, 0, 0x01, 0, 0, 0 }, REG_BINARY, NOT_DETECTED, "0x01: off" },
      { { 0x46, 0, 0, 0, 2, 0, 0, 0 }, REG_BINARY, NOT_DETECTED, "eight bytes: no byte 8" },
      { { 0x46, 0, 0, 0, 2, 0, 0, 0, 0x09, 0, 0, 0 }, REG_DWORD, NOT_DETECTED, "not a blob" },
   };

   for (auto & c : cases)
   {

      registry_test::store_value(HKEY_CURRENT_USER, pwszConnections, L"DefaultConnectionSettings", c.dwType, c.bytes.data(), (DWORD) c.bytes.size());

      EXPECT_EQ(status_of(node.check_proxy_auto_detection()), c.iStatus) << c.pszWhy;

   }

}


TEST(ApexWindowsProxy, AConfigurationScriptCountsOnlyWhenOneIsNamed)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   const long long FAILED = (long long) (int) 0x80000000;

   EXPECT_EQ(status_of(node.check_proxy_auto_configuration_url()), FAILED) << "no Internet Settings key";

   const wchar_t * pwszSettings = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

   const wchar_t wszEmpty[] = L"";

   registry_test::store_value(HKEY_CURRENT_USER, pwszSettings, L"ProxyEnable", REG_SZ, wszEmpty, sizeof(wszEmpty));

   EXPECT_EQ(status_of(node.check_proxy_auto_configuration_url()), FAILED) << "no AutoConfigURL";

   registry_test::store_value(HKEY_CURRENT_USER, pwszSettings, L"AutoConfigURL", REG_SZ, wszEmpty, sizeof(wszEmpty));

   EXPECT_EQ(status_of(node.check_proxy_auto_configuration_url()), FAILED) << "an empty AutoConfigURL";

   const wchar_t wszUrl[] = L"http://wpad.vestrel.example/proxy.pac";

   registry_test::store_value(HKEY_CURRENT_USER, pwszSettings, L"AutoConfigURL", REG_SZ, wszUrl, sizeof(wszUrl));

   EXPECT_EQ(status_of(node.check_proxy_auto_configuration_url()), 1);

}


TEST(ApexWindowsStartup, ALogOnEntryCountsOnlyWithACommand)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows::node node;

   EXPECT_FALSE(node.has_current_user_run("n")) << "no Run key yet";

   node.set_current_user_run("n", "D:/Apps/tool.exe", "", true);

   registry_test::store_value(HKEY_CURRENT_USER, RUN, L"empty", REG_SZ, L"", sizeof(wchar_t));

   registry_test::store_value(HKEY_CURRENT_USER, RUN, L"number", REG_DWORD, "\1\0\0\0", 4);

   EXPECT_TRUE(node.has_current_user_run("n"));

   EXPECT_FALSE(node.has_current_user_run("empty")) << "stored with an empty text";

   EXPECT_FALSE(node.has_current_user_run("number")) << "no text";

   EXPECT_FALSE(node.has_current_user_run("missing"));

   EXPECT_FALSE(node.is_remote_session()) << "the tests run on the machine's own display";

}


TEST(ApexWindowsStartup, AnApplicationsLogOnEntryIsNamedWithItsIdAndStartsItsProgram)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_strAppId = "Halvern/VestrelPro";

   ::apex_windows::node node;

   node.set_application_current_user_run(papplication, "-x", true);

   bool bFound = false;

   auto strProgram = std::string(node.native_path(papplication->module_path()).c_str());

   EXPECT_EQ(stored_text(HKEY_CURRENT_USER, RUN, L"Halvern/VestrelPro", bFound), L"\"" + std::wstring(strProgram.begin(), strProgram.end()) + L"\" -x");

   EXPECT_TRUE(bFound);

   EXPECT_TRUE(node.has_current_user_run("Halvern/VestrelPro"));

   node.set_application_current_user_run(papplication, "", false);

   EXPECT_FALSE(node.has_current_user_run("Halvern/VestrelPro")) << "unregistered, the entry is gone";

   node.set_application_current_user_run(nullptr, "-x", true);

   EXPECT_FALSE(node.has_current_user_run("")) << "no application, no entry";

}


TEST(ApexWindowsStartup, ThePluginIsRegisteredWithItsFolderAndTheBuildsNumber)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_windows_test::roaming_system roaming;

   roaming.write("install/appdata/x86/zv8_build.txt", "2026.12");

   ::apex_windows::node node;

   node.register_npapi_plugin();

   const wchar_t * pwszPlugin = L"SOFTWARE\\MozillaPlugins\\@vestrel.example/npzv8";

   auto strPath = std::string(node.native_path(roaming.m_psystem->directory_system()->program_folder() / "npzv8.dll").c_str());

   struct case_t { const wchar_t * m_pwszKey; const wchar_t * m_pwszName; std::wstring m_wstrText; };

   const case_t cases[] =
   {
      { pwszPlugin, L"Description", L"zv8 plugin for NPAPI" },
      { pwszPlugin, L"Path", std::wstring(strPath.begin(), strPath.end()) },
      { pwszPlugin, L"ProductName", L"zv8 plugin for NPAPI" },
      { pwszPlugin, L"Vendor", L"Halvern" },
      { pwszPlugin, L"Version", L"2026.12" },
      { L"SOFTWARE\\MozillaPlugins\\@vestrel.example/npzv8\\application/apex", L"Description", L"apex Document" },
   };

   for (auto & c : cases)
   {

      bool bFound = false;

      EXPECT_EQ(stored_text(HKEY_LOCAL_MACHINE, c.m_pwszKey, c.m_pwszName, bFound), c.m_wstrText) << c.m_pwszName;

      EXPECT_TRUE(bFound) << c.m_pwszName;

   }

}


TEST(ApexWindowsStartup, TheWallpaperFolderReachesTheReceiverOnlyWhenWanted)
{

   struct receiver_t :
      public ::file::folder_receiver
   {

      std::vector < std::pair < std::string, int > > m_folders;

      void add_folder(const ::file::path & path, int iKind) override { m_folders.push_back({ path.c_str(), iKind }); }

   };

   receiver_t receiver;

   ::apex_windows::node node;

   node.add_system_wallpaper_folder(&receiver, false);

   EXPECT_TRUE(receiver.m_folders.empty());

   node.add_system_wallpaper_folder(&receiver, true);

   ASSERT_EQ(receiver.m_folders.size(), 1u);

   wchar_t wszWindows[MAX_PATH + 1] = {};

   ::GetWindowsDirectoryW(wszWindows, MAX_PATH);

   auto strExpected = std::string(node.native_path(::file::path(::string(::wstring(wszWindows).c_str())) / "Web/Wallpaper").c_str());

   EXPECT_EQ(std::string(node.native_path(receiver.m_folders[0].first.c_str()).c_str()), strExpected);

   EXPECT_EQ(receiver.m_folders[0].second, 1);

}
