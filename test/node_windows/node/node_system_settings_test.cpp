#if defined(_WIN32)

#include "node_windows/node/node.h"
#include "veru/file/directory_system.h"
#include "veru/platform/application.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   // Machine keys the test writes and deletes again (the prefix is the test's own).
   class machine_test_keys
   {
   public:


      std::vector < std::wstring > m_wstraKey;


      ~machine_test_keys()
      {

         for (auto & wstr : m_wstraKey)
         {

            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, wstr.c_str());

            ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, wstr.c_str());

         }

      }


      HKEY create(const std::wstring & wstrKey)
      {

         ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, wstrKey.c_str());

         m_wstraKey.push_back(wstrKey);

         HKEY hkey = nullptr;

         EXPECT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, wstrKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey, nullptr), ERROR_SUCCESS);

         return hkey;

      }


      void set_string(const std::wstring & wstrKey, const wchar_t * pwszName, const std::wstring & wstrValue)
      {

         auto hkey = create(wstrKey);

         ::RegSetValueExW(hkey, pwszName, 0, REG_SZ, (const BYTE *) wstrValue.c_str(), (DWORD) ((wstrValue.size() + 1) * sizeof(wchar_t)));

         ::RegCloseKey(hkey);

      }


   };


   // The node with its command runner and its wait after a developer-mode change recorded.
   class recording_settings_node :
      public ::node_windows::node
   {
   public:


      std::vector < std::string > m_straCommandLine;
      int m_iSleeps = 0;


      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function &, const ::file::path &, int) override
      {

         m_straCommandLine.push_back(::string(scopedstrCommandLine).c_str());

         return 1;

      }


   protected:


      void sleep_before_policy_update() override
      {

         m_iSleeps++;

      }


   };


   std::wstring settings_test_folder(const wchar_t * pwszName)
   {

      wchar_t wsz[MAX_PATH] = {};

      ::GetTempPathW(MAX_PATH, wsz);

      return std::wstring(wsz) + pwszName + std::to_wstring(::GetCurrentProcessId());

   }


   // The folder's access list as bytes, to tell whether anything rewrote it.
   std::vector < unsigned char > folder_access_bytes(const std::wstring & wstrFolder)
   {

      PACL pacl = nullptr;

      PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

      if (::GetNamedSecurityInfoW(wstrFolder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &psecuritydescriptor) != ERROR_SUCCESS)
      {

         return {};

      }

      std::vector < unsigned char > bytes;

      if (pacl)
      {

         bytes.assign((const unsigned char *) pacl, (const unsigned char *) pacl + pacl->AclSize);

      }

      ::LocalFree(psecuritydescriptor);

      return bytes;

   }


   std::wstring classes_root_text(const wchar_t * pwszKey, const wchar_t * pwszName)
   {

      wchar_t wsz[1024] = {};

      DWORD dwSize = sizeof(wsz);

      if (::RegGetValueW(HKEY_CLASSES_ROOT, pwszKey, pwszName, RRF_RT_REG_SZ, nullptr, wsz, &dwSize) != ERROR_SUCCESS)
      {

         return L"(missing)";

      }

      return wsz;

   }


   ::string settings_narrow(const std::wstring & wstr)
   {

      return ::string(wstr.c_str());

   }


} // namespace


TEST(NodeSystemSettings, VisualStudioIsFoundUnderEitherRegistryView)
{

   ::node_windows::node node;

   ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\VisualStudio\\17.0");

   EXPECT_FALSE(node.has_visual_studio_2022());

   machine_test_keys keys;

   ::RegCloseKey(keys.create(L"SOFTWARE\\WOW6432Node\\Microsoft\\VisualStudio\\17.0"));

   EXPECT_TRUE(node.has_visual_studio_2022());

   keys.set_string(L"SOFTWARE\\TortoiseGit", L"Directory", L"");

   EXPECT_FALSE(node.has_tortoise_git()) << "an empty Directory";

   keys.set_string(L"SOFTWARE\\TortoiseGit", L"Directory", L"C:\\TortoiseGit");

   EXPECT_TRUE(node.has_tortoise_git());

   keys.set_string(L"SOFTWARE\\SmartGit", L"Other", L"x");

   EXPECT_FALSE(node.has_smart_git()) << "no ApplicationName";

}


TEST(NodeSystemSettings, BrowserPathIsUnquotedAndMustExist)
{

   ::node_windows::node node;

   machine_test_keys keys;

   const std::wstring wstrKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\chrome.exe";

   wchar_t wszModule[MAX_PATH] = {};

   ::GetModuleFileNameW(nullptr, wszModule, MAX_PATH);

   keys.set_string(wstrKey, nullptr, L"\"" + std::wstring(wszModule) + L"\"  \t");

   EXPECT_TRUE(node.has_chrome());

   keys.set_string(wstrKey, nullptr, L"'\"C:\\nowhere\\chrome.exe\"'");

   EXPECT_FALSE(node.has_chrome());

   keys.set_string(wstrKey, L"Other", L"x");

   ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, wstrKey.c_str(), nullptr);

   EXPECT_FALSE(node.has_chrome()) << "no default value";

   const std::wstring wstrOpera = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\opera.exe";

   keys.set_string(wstrOpera, nullptr, wszModule);

   EXPECT_TRUE(node.has_opera()) << "the other browser's own key";

   EXPECT_FALSE(node.has_chrome());

   keys.set_string(wstrOpera, nullptr, L"C:\\nowhere\\opera.exe");

   EXPECT_FALSE(node.has_opera());

}


TEST(NodeSystemSettings, DeveloperModeCountsOnlyADword)
{

   ::node_windows::node node;

   machine_test_keys keys;

   const std::wstring wstrKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModelUnlock";

   keys.set_string(wstrKey, L"AllowDevelopmentWithoutDevLicense", L"1");

   EXPECT_FALSE(node.is_developer_mode_enabled());

   auto hkey = keys.create(wstrKey);

   DWORD dw = 1;

   ::RegSetValueExW(hkey, L"AllowDevelopmentWithoutDevLicense", 0, REG_DWORD, (const BYTE *) &dw, sizeof(dw));

   EXPECT_TRUE(node.is_developer_mode_enabled());

   dw = 0;

   ::RegSetValueExW(hkey, L"AllowDevelopmentWithoutDevLicense", 0, REG_DWORD, (const BYTE *) &dw, sizeof(dw));

   ::RegCloseKey(hkey);

   EXPECT_FALSE(node.is_developer_mode_enabled());

}


TEST(NodeSystemSettings, ARunOnceEntryIsTheUsersTextValue)
{

   ::node_windows::node node;

   const wchar_t * pwszKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

   HKEY hkey = nullptr;

   ASSERT_EQ(::RegCreateKeyW(HKEY_CURRENT_USER, pwszKey, &hkey), ERROR_SUCCESS);

   ::RegCloseKey(hkey);

   auto wstrName = L"vestrel_run_once_" + std::to_wstring(::GetCurrentProcessId());

   node.add_run_once_entry(settings_narrow(wstrName), "\"C:\\Some Place\\tool.exe\" /once");

   wchar_t wsz[256] = {};

   DWORD dwSize = sizeof(wsz);

   DWORD dwType = 0;

   EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, pwszKey, wstrName.c_str(), RRF_RT_ANY, &dwType, wsz, &dwSize), ERROR_SUCCESS);

   EXPECT_EQ(dwType, (DWORD) REG_SZ);

   EXPECT_STREQ(wsz, L"\"C:\\Some Place\\tool.exe\" /once");

   ::RegDeleteKeyValueW(HKEY_CURRENT_USER, pwszKey, wstrName.c_str());

}


TEST(NodeSystemSettings, ComponentImplementationsByExactName)
{

   ::node_windows::node node;

   EXPECT_STREQ(node.default_component_implementation("text_to_speech").c_str(), "sapi");
   EXPECT_STREQ(node.default_component_implementation("nano_speech").c_str(), "sapi");
   EXPECT_STREQ(node.default_component_implementation("nano_graphics").c_str(), "gdi");
   EXPECT_STREQ(node.default_component_implementation("Nano_Graphics").c_str(), node.nano_component_implementation("Nano_Graphics").c_str());
   EXPECT_STREQ(node.default_component_implementation("nano_http").c_str(), "wininet");

}


TEST(NodeSystemSettings, ExecutableFileVersionReadsTheListedLanguage)
{

   ::node_windows::node node;

   EXPECT_STREQ(node.executable_file_version().c_str(), "1.2.3.4");

   wchar_t wszSystem[MAX_PATH] = {};

   ::GetSystemDirectoryW(wszSystem, MAX_PATH);

   EXPECT_TRUE(::node_windows::node::file_version(::file::path(settings_narrow(std::wstring(wszSystem) + L"\\nowhere.dll"))).is_empty());

   EXPECT_FALSE(node.dns_computer_name().is_empty());

}


TEST(NodeSystemSettings, InstallerFileTypeOpensTheProgramInTheOutputFolder)
{

   ::node_windows::node node;

   auto wstrFolder = settings_test_folder(L"vestrel_installer_type_");

   ::file::path pathFolder(settings_narrow(wstrFolder));

   auto pathProgram = pathFolder / "app.exe";

   node.register_installer_file_type(pathFolder, pathProgram);

   auto wstrProgram = wstrFolder + L"\\app.exe";

   EXPECT_STREQ(settings_narrow(classes_root_text(L".qvz", nullptr)).c_str(), "qvzfile");
   EXPECT_STREQ(settings_narrow(classes_root_text(L".qvz", L"ContentType")).c_str(), "application/x-qvz");
   EXPECT_EQ(classes_root_text(L"qvzfile\\shell\\open\\command", nullptr), L"\"" + wstrProgram + L"\" \"%1\"");
   EXPECT_EQ(classes_root_text(L"qvzfile\\DefaultIcon", nullptr), L"\"" + wstrProgram + L"\",107");

   auto wstrMarker = wstrFolder + L"\\qvz_register.txt";

   WIN32_FILE_ATTRIBUTE_DATA data{};

   ASSERT_TRUE(::GetFileAttributesExW(wstrMarker.c_str(), GetFileExInfoStandard, &data));
   EXPECT_EQ(data.nFileSizeLow, 0u);

   // Again: the same values, and the marker already there is left alone.
   {

      std::ofstream stream(settings_narrow(wstrMarker).c_str(), std::ios::binary);

      stream << "kept";

   }

   node.register_installer_file_type(pathFolder, pathProgram);

   ASSERT_TRUE(::GetFileAttributesExW(wstrMarker.c_str(), GetFileExInfoStandard, &data));
   EXPECT_EQ(data.nFileSizeLow, 4u);
   EXPECT_STREQ(settings_narrow(classes_root_text(L".qvz", nullptr)).c_str(), "qvzfile");

   ::DeleteFileW(wstrMarker.c_str());
   ::RemoveDirectoryW(wstrFolder.c_str());
   ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".qvz");
   ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L".qvz");
   ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"qvzfile");
   ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L"qvzfile");

}


TEST(NodeSystemSettings, AnApplicationsInstallerFileTypeOpensItsProgramInItsStoreBuildFolder)
{

   class program_files_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathProgramFiles;

      ::file::path program_files() override { return m_pathProgramFiles; }

   };

   auto wstrBase = settings_test_folder(L"vestrel_program_files_");

   auto pdirectorysystem = ::pointer < program_files_directory_system >::adopt(new program_files_directory_system());

   pdirectorysystem->m_pathProgramFiles = ::file::path(settings_narrow(wstrBase));

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pdirectorysystem = pdirectorysystem;

   ::node_windows::node node;

   EXPECT_THROW(node.associate_installer_file_type("vestrel/led_pro"), ::exception) << "no directory system to find the folder";

   node.m_pcontext = papplication;

   node.associate_installer_file_type("vestrel/led_pro");

   auto strProgram = ::string(node.identifier_text("vestrel/led_pro")) + ".exe";

   auto wstrCommand = classes_root_text(L"qvzfile\\shell\\open\\command", nullptr);

   auto wstrFolderStart = L"\"" + wstrBase + L"\\vestrel\\led_pro\\time\\";

   EXPECT_EQ(wstrCommand.rfind(wstrFolderStart, 0), 0u) << settings_narrow(wstrCommand).c_str();

   std::wstring wstrEnd = L"\\release\\" + std::wstring(strProgram.c_str(), strProgram.c_str() + strProgram.length()) + L"\" \"%1\"";

   EXPECT_TRUE(wstrCommand.size() > wstrEnd.size() && wstrCommand.compare(wstrCommand.size() - wstrEnd.size(), wstrEnd.size(), wstrEnd) == 0) << settings_narrow(wstrCommand).c_str();

   std::filesystem::path pathFolder((const char8_t *) pdirectorysystem->store_build_folder("vestrel/led_pro", "x64", "release").c_str());

   EXPECT_TRUE(std::filesystem::exists(pathFolder / "qvz_register.txt")) << "the marker beside the program";

   node.m_pcontext = nullptr;

   std::error_code errorcode;

   std::filesystem::remove_all(std::filesystem::path(wstrBase), errorcode);

   ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L".qvz");
   ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L".qvz");
   ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"qvzfile");
   ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L"qvzfile");

}


TEST(NodeSystemSettings, LocalCrashDumpsGoToAFolderOnlyTheUserReads)
{

   ::node_windows::node node;

   auto wstrUser = settings_test_folder(L"vestrel_crash_user_");

   ::CreateDirectoryW(wstrUser.c_str(), nullptr);

   EXPECT_NO_THROW(node.set_local_crash_dumps("x.exe")) << "a node without a directory system writes nothing";

   node.write_local_crash_dumps("x.exe", ::file::path(settings_narrow(wstrUser)));

   const wchar_t * pwszKey = L"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps\\x.exe";

   DWORD dw = 0;

   DWORD dwSize = sizeof(dw);

   ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, pwszKey, L"DumpCount", RRF_RT_REG_DWORD, nullptr, &dw, &dwSize), ERROR_SUCCESS);
   EXPECT_EQ(dw, 10u);

   dwSize = sizeof(dw);

   ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, pwszKey, L"DumpType", RRF_RT_REG_DWORD, nullptr, &dw, &dwSize), ERROR_SUCCESS);
   EXPECT_EQ(dw, 2u);

   wchar_t wszFolder[1024] = {};

   DWORD dwType = 0;

   dwSize = sizeof(wszFolder);

   ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, pwszKey, L"DumpFolder", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &dwType, wszFolder, &dwSize), ERROR_SUCCESS);
   EXPECT_EQ(dwType, (DWORD) REG_EXPAND_SZ);

   std::wstring wstrFolder(wszFolder);

   EXPECT_EQ(wstrFolder, wstrUser + L"\\CrashDumps\\x.exe");
   EXPECT_EQ(dwSize, (DWORD) ((wstrFolder.size() + 1) * sizeof(wchar_t)));

   // The folder's access list names the current user alone.
   PACL pacl = nullptr;

   PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

   ASSERT_EQ(::GetNamedSecurityInfoW(wstrFolder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &psecuritydescriptor), (DWORD) ERROR_SUCCESS);
   ASSERT_NE(pacl, nullptr);
   ASSERT_GE(pacl->AceCount, 1);

   HANDLE htoken = nullptr;

   ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &htoken);

   unsigned char buffer[256] = {};

   DWORD dwToken = 0;

   ::GetTokenInformation(htoken, TokenUser, buffer, sizeof(buffer), &dwToken);

   ::CloseHandle(htoken);

   PSID psidSystem = nullptr;

   ::ConvertStringSidToSidW(L"S-1-5-18", &psidSystem);

   // Windows keeps the one entry asked for; Wine shows the folder's owner-only mode as the
   // user's entry with the system's beside it. Nobody else may read.
   bool bUser = false;

   for (WORD w = 0; w < pacl->AceCount; w++)
   {

      ACCESS_ALLOWED_ACE * pace = nullptr;

      ASSERT_TRUE(::GetAce(pacl, w, (void **) &pace));

      auto bThisUser = ::EqualSid(&pace->SidStart, ((TOKEN_USER *) buffer)->User.Sid) != FALSE;

      bUser = bUser || bThisUser;

      EXPECT_TRUE(bThisUser || ::EqualSid(&pace->SidStart, psidSystem)) << "entry " << w;

   }

   EXPECT_TRUE(bUser);

   ::LocalFree(psidSystem);

   ::LocalFree(psecuritydescriptor);

   ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, pwszKey);
   ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, pwszKey);
   ::RemoveDirectoryW(wstrFolder.c_str());
   ::RemoveDirectoryW((wstrUser + L"\\CrashDumps").c_str());
   ::RemoveDirectoryW(wstrUser.c_str());

}

// The name is a file name: one that climbs or names a folder would take a folder elsewhere for
// the dumps and lock it to the user alone; an empty one would set every program's dumps.
TEST(NodeSystemSettings, AProgramNameThatIsNoFileNameWritesNoCrashDumpSettings)
{

   ::node_windows::node node;

   const std::wstring wstrLocalDumps = L"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps";

   // Process ids repeat between runs here: the time keeps a folder that a faulty run left apart.
   auto wstrRun = L"vestrel_crash_names_" + std::to_wstring(::GetTickCount64()) + L"_";

   for (const char * pszName : { "..\\other", "../other", "sub\\x.exe", "sub/x.exe", "C:x.exe", "..", ".", "" })
   {

      auto wstrUser = settings_test_folder(wstrRun.c_str());

      ::CreateDirectoryW(wstrUser.c_str(), nullptr);

      const std::wstring wstrOther = wstrUser + L"\\other";

      ::CreateDirectoryW(wstrOther.c_str(), nullptr);

      auto accessOther = folder_access_bytes(wstrOther);

      node.write_local_crash_dumps(pszName, ::file::path(settings_narrow(wstrUser)));

      const std::wstring wstrKey = wstrLocalDumps + (*pszName ? L"\\" + std::wstring(pszName, pszName + strlen(pszName)) : std::wstring());

      DWORD dwSize = 0;

      EXPECT_NE(::RegGetValueW(HKEY_LOCAL_MACHINE, wstrKey.c_str(), L"DumpFolder", RRF_RT_ANY, nullptr, nullptr, &dwSize), ERROR_SUCCESS) << pszName;

      EXPECT_EQ(::GetFileAttributesW((wstrUser + L"\\CrashDumps").c_str()), INVALID_FILE_ATTRIBUTES) << pszName;

      EXPECT_EQ(folder_access_bytes(wstrOther), accessOther) << pszName << ": a folder beside kept its access";

      for (auto pwszValue : { L"DumpFolder", L"DumpCount", L"DumpType" })
      {

         ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, wstrKey.c_str(), pwszValue);

      }

      ::RemoveDirectoryW(wstrOther.c_str());
      ::RemoveDirectoryW(wstrUser.c_str());

   }

}


TEST(NodeSystemSettings, SettingDeveloperModeWritesBroadcastsAndUpdatesPolicy)
{

   machine_test_keys keys;

   const std::wstring wstrKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModelUnlock";

   ::RegCloseKey(keys.create(wstrKey));

   auto pnode = ::pointer < recording_settings_node >::adopt(new recording_settings_node());

   pnode->set_developer_mode(true);

   EXPECT_TRUE(pnode->is_developer_mode_enabled());

   pnode->set_developer_mode(false);

   EXPECT_FALSE(pnode->is_developer_mode_enabled());

   DWORD dw = 7;

   DWORD dwSize = sizeof(dw);

   ASSERT_EQ(::RegGetValueW(HKEY_LOCAL_MACHINE, wstrKey.c_str(), L"AllowDevelopmentWithoutDevLicense", RRF_RT_REG_DWORD, nullptr, &dw, &dwSize), ERROR_SUCCESS);
   EXPECT_EQ(dw, 0u) << "false writes 0";
   EXPECT_EQ(pnode->m_iSleeps, 2);
   ASSERT_EQ(pnode->m_straCommandLine.size(), 2u);
   EXPECT_EQ(pnode->m_straCommandLine[1], "gpupdate /force");

}

#endif
