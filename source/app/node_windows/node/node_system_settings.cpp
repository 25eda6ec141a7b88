#include "node_windows/node/node.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/exception/exception.h"
#include "veru/operating_system/application.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "node_windows/file/known_folder.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

#include <string>
#include <vector>


namespace
{


   const char * const g_pszSettingsBlanks = " \t\r\n";


   std::string trimmed_setting_text(const std::string & str)
   {

      auto iStart = str.find_first_not_of(g_pszSettingsBlanks);

      if (iStart == std::string::npos)
      {

         return {};

      }

      return str.substr(iStart, str.find_last_not_of(g_pszSettingsBlanks) - iStart + 1);

   }


   // Blanks trimmed, then enclosing double or single quotes taken off while they pair.
   std::string unquoted_setting_text(std::string str)
   {

      str = trimmed_setting_text(str);

      while (str.size() >= 2 && (str.front() == '"' || str.front() == '\'') && str.back() == str.front())
      {

         str = str.substr(1, str.size() - 2);

      }

      return str;

   }


   bool browser_is_installed(const char * pszExecutable)
   {

      try
      {

         ::veru_windows::registry::key key;

         ::string strValue;

         if (key.open(HKEY_LOCAL_MACHINE, ::string("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + pszExecutable, false))
         {

            key.get_string("", strValue);

         }

         auto strPath = unquoted_setting_text(strValue.c_str());

         if (strPath.empty())
         {

            return false;

         }

         auto dwAttributes = ::GetFileAttributesW(::wstring(strPath.c_str()).c_str());

         return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

      }
      catch (...)
      {

         return false;

      }

   }


   // A name of one file: no folder, drive or climb in it, and not empty.
   bool is_plain_file_name(const std::string & str)
   {

      return !str.empty() && str != "." && str != ".." && str.find_first_of("\\/:") == std::string::npos;

   }


   // The current user's SID in its text form; empty when the token cannot be read.
   std::wstring current_user_sid_text()
   {

      HANDLE htoken = nullptr;

      if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &htoken))
      {

         return {};

      }

      DWORD dwSize = 0;

      ::GetTokenInformation(htoken, TokenUser, nullptr, 0, &dwSize);

      std::vector < unsigned char > buffer(dwSize > 0 ? dwSize : 1);

      std::wstring wstr;

      if (::GetTokenInformation(htoken, TokenUser, buffer.data(), dwSize, &dwSize))
      {

         wchar_t * pwszSid = nullptr;

         if (::ConvertSidToStringSidW(((TOKEN_USER *) buffer.data())->User.Sid, &pwszSid))
         {

            wstr = pwszSid;

            ::LocalFree(pwszSid);

         }

      }

      ::CloseHandle(htoken);

      return wstr;

   }


} // namespace


namespace node_windows
{


   bool node::has_chrome()
   {

      return browser_is_installed("chrome.exe");

   }


   bool node::has_opera()
   {

      return browser_is_installed("opera.exe");

   }


   bool node::is_developer_mode_enabled()
   {

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModelUnlock", false))
      {

         return false;

      }

      unsigned int uType = 0;

      unsigned int uSize = 0;

      if (!key.query_value(nullptr, "AllowDevelopmentWithoutDevLicense", uType, uSize) || uType != REG_DWORD)
      {

         return false;

      }

      unsigned int u = 0;

      return key.get_dword("AllowDevelopmentWithoutDevLicense", u) && u != 0;

   }


   void node::add_run_once_entry(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrCommandLine)
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", false);

      key.set_string(scopedstrName, scopedstrCommandLine, REG_SZ);

   }


   ::string node::default_component_implementation(const ::scoped_string & scopedstrComponent)
   {

      ::string strComponent(scopedstrComponent);

      if (strComponent == "nano_speech" || strComponent == "text_to_speech")
      {

         return "sapi";

      }

      if (strComponent == "nano_graphics")
      {

         return "gdi";

      }

      return nano_component_implementation(scopedstrComponent);

   }


   ::string node::file_version(const ::file::path & pathExecutable)
   {

      ::wstring wstrPath(pathExecutable.c_str());

      DWORD dwHandle = 0;

      auto dwSize = ::GetFileVersionInfoSizeW(wstrPath.c_str(), &dwHandle);

      if (dwSize == 0)
      {

         return {};

      }

      std::vector < unsigned char > block(dwSize);

      if (!::GetFileVersionInfoW(wstrPath.c_str(), 0, dwSize, block.data()))
      {

         return {};

      }

      struct translation_t { WORD wLanguage; WORD wCodePage; };

      translation_t * ptranslation = nullptr;

      UINT uLength = 0;

      if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", (void **) &ptranslation, &uLength) || uLength < sizeof(translation_t))
      {

         return {};

      }

      wchar_t wszSubBlock[64];

      ::swprintf(wszSubBlock, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", ptranslation->wLanguage, ptranslation->wCodePage);

      wchar_t * pwszVersion = nullptr;

      if (!::VerQueryValueW(block.data(), wszSubBlock, (void **) &pwszVersion, &uLength) || !pwszVersion)
      {

         return {};

      }

      // The length may count the terminating NUL.
      std::wstring wstr(pwszVersion, uLength);

      auto iEnd = wstr.find(L'\0');

      if (iEnd != std::wstring::npos)
      {

         wstr.resize(iEnd);

      }

      return ::string(wstr.c_str());

   }


   ::string node::executable_file_version()
   {

      wchar_t wszModule[MAX_PATH * 4] = {};

      ::GetModuleFileNameW(nullptr, wszModule, (DWORD) (sizeof(wszModule) / sizeof(wszModule[0])));

      return file_version(::file::path(::string(wszModule)));

   }


   ::string node::dns_computer_name()
   {

      wchar_t wszName[272] = {};

      DWORD dwSize = 271;

      if (!::GetComputerNameExW(ComputerNamePhysicalDnsFullyQualified, wszName, &dwSize))
      {

         return {};

      }

      return ::string(wszName);

   }


   void node::register_installer_file_type(const ::file::path & pathFolder, const ::file::path & pathProgram)
   {

      ::string strProgram(::wide_path::from_utf8_normalized(pathProgram.c_str()).c_str());

      struct value_t { const char * m_pszKey; const char * m_pszName; ::string m_strData; };

      const value_t valuea[] =
      {
         { ".qvz", "", "qvzfile" },
         { ".qvz", "ContentType", "application/x-qvz" },
         { "qvzfile\\shell\\open\\command", "", "\"" + strProgram + "\" \"%1\"" },
         { "qvzfile\\DefaultIcon", "", "\"" + strProgram + "\",107" },
      };

      for (size_t i = 0; i < sizeof(valuea) / sizeof(valuea[0]); )
      {

         ::veru_windows::registry::key key;

         if (!key.open(HKEY_CLASSES_ROOT, valuea[i].m_pszKey, true))
         {

            output_debug_string("Could not create or open a registrty key\n");

            throw ::exception(::error_failed);

         }

         auto pszKey = valuea[i].m_pszKey;

         // The values of one key are written even when one of them fails.
         for (; i < sizeof(valuea) / sizeof(valuea[0]) && ::string(valuea[i].m_pszKey) == pszKey; i++)
         {

            try
            {

               key.set_string(valuea[i].m_pszName, valuea[i].m_strData, REG_SZ);

            }
            catch (...)
            {

            }

         }

      }

      auto wstrMarker = ::wide_path::from_utf8_normalized((pathFolder / "qvz_register.txt").c_str());

      for (int iTry = 0; iTry < 9 && ::GetFileAttributesW(wstrMarker.c_str()) == INVALID_FILE_ATTRIBUTES; iTry++)
      {

         ::SHCreateDirectoryExW(nullptr, ::wide_path::from_utf8_normalized(pathFolder.c_str()).c_str(), nullptr);

         auto hfile = ::CreateFileW(wstrMarker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

         if (hfile != INVALID_HANDLE_VALUE)
         {

            ::CloseHandle(hfile);

            break;

         }

         ::Sleep(100);

      }

   }


   void node::write_local_crash_dumps(const ::scoped_string & scopedstrProgram, const ::file::path & pathUserFolder)
   {

      ::string strProgram(scopedstrProgram);

      // Another name would set every program's dumps, or take a folder elsewhere and lock it.
      if (!is_plain_file_name(strProgram.c_str()))
      {

         return;

      }

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps\\" + strProgram, true))
      {

         return;

      }

      auto pathFolder = pathUserFolder / "CrashDumps" / strProgram;

      auto wstrFolder = ::wide_path::from_utf8_normalized(pathFolder.c_str());

      // Full dumps hold the process's memory: the folder is the user's alone.
      ::SHCreateDirectoryExW(nullptr, ::wide_path::from_utf8_normalized((pathUserFolder / "CrashDumps").c_str()).c_str(), nullptr);

      auto wstrSid = current_user_sid_text();

      PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

      if (!wstrSid.empty() && ::ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:P(A;OICI;FA;;;" + wstrSid + L")").c_str(), SDDL_REVISION_1, &psecuritydescriptor, nullptr))
      {

         SECURITY_ATTRIBUTES securityattributes{ sizeof(SECURITY_ATTRIBUTES), psecuritydescriptor, FALSE };

         if (!::CreateDirectoryW(wstrFolder.c_str(), &securityattributes))
         {

            ::SetFileSecurityW(wstrFolder.c_str(), DACL_SECURITY_INFORMATION, psecuritydescriptor);

         }

         ::LocalFree(psecuritydescriptor);

      }

      try
      {

         key.set_value(wstrFolder.c_str(), "DumpFolder", REG_EXPAND_SZ, (unsigned int) ((wstrFolder.length() + 1) * sizeof(wchar_t)));

         key.set_dword("DumpCount", 10);

         key.set_dword("DumpType", 2);

      }
      catch (...)
      {

      }

   }


   void node::associate_installer_file_type(const ::scoped_string & scopedstrApplication)
   {

      auto pdirectorysystem = node_directory_system();

      if (!pdirectorysystem)
      {

         throw ::exception(::error_failed, "no directory system");

      }

      // The output folder holds the marker; the program in it is what opens the files.
      auto pathFolder = pdirectorysystem->store_build_folder(scopedstrApplication, "x64", "release");

      register_installer_file_type(pathFolder, pathFolder / (identifier_text(scopedstrApplication) + ".exe"));

   }


   void node::set_local_crash_dumps(const ::scoped_string & scopedstrProgram)
   {

      auto pdirectorysystem = node_directory_system();

      if (!pdirectorysystem)
      {

         return;

      }

      write_local_crash_dumps(scopedstrProgram, pdirectorysystem->user());

   }


   void node::set_developer_mode(bool bEnable)
   {

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModelUnlock", true))
      {

         throw ::exception(::error_failed, "the developer mode setting cannot be written");

      }

      key.set_dword("AllowDevelopmentWithoutDevLicense", bEnable ? 1 : 0);

      key.close();

      for (auto pwsz : { L"AppModelUnlock", L"AllowDevelopmentWithoutDevLicense" })
      {

         DWORD_PTR dwResult = 0;

         ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM) pwsz, SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 10'000, &dwResult);

      }

      sleep_before_policy_update();

      try
      {

         run_command_with_timeout("gpupdate /force", { 300, 0 }, {}, 0);

      }
      catch (const ::exception & exception)
      {

         global_trace_warning_format("gpupdate: %s", exception.m_strMessage.c_str());

      }

   }


   void node::sleep_before_policy_update()
   {

      ::Sleep(5'000);

   }


   ::file::path node::onedrive_known_folder()
   {

      return ::veru_windows::known_folder_path(FOLDERID_OneDrive);

   }


   void node::detect_onedrive()
   {

      m_bOneDrivePresent = false;

      m_pathOneDrive = ::file::path();

      m_bOneDriveChecked = true;

      try
      {

         auto path = onedrive_known_folder();

         auto pdirectorysystem = node_directory_system();

         if (!path.is_empty() && pdirectorysystem && (pdirectorysystem->kind(path) & ::file::e_flag_folder))
         {

            m_pathOneDrive = path;

            auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

            m_bOneDrivePresent = pdirectorycontext && (pdirectorycontext->path_type(path) & ::file::e_flag_folder);

            return;

         }

      }
      catch (...)
      {

         // No known folder: the settings may name one.

      }

      try
      {

         detect_onedrive_from_settings();

      }
      catch (const ::exception & exception)
      {

         global_trace_warning_format("detect_onedrive: %s", exception.m_strMessage.c_str());

      }
      catch (...)
      {

         global_trace_warning_format("detect_onedrive: the settings could not be read");

      }

   }


   void node::detect_onedrive_from_settings()
   {

      auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

      auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

      if (!pdirectorycontext || !pfilecontext)
      {

         return;

      }

      auto pathSettings = pdirectorycontext->settings_folder();

      if (pathSettings.is_empty())
      {

         return;

      }

      auto pathText = pathSettings / "onedrive.txt";

      if (!(pdirectorycontext->path_type(pathText) & ::file::e_flag_file))
      {

         return;

      }

      ::file::path pathFolder(trimmed_setting_text(pfilecontext->as_string(pathText).c_str()).c_str());

      // An empty text would read as the current folder.
      if (pathFolder.is_empty() || !(pdirectorycontext->path_type(pathFolder) & ::file::e_flag_folder))
      {

         return;

      }

      m_pathOneDrive = pathFolder;

      m_bOneDrivePresent = true;

   }


   ::pointer < ::operating_system::application > node::open_operating_system_application(const ::scoped_string & scopedstrModulePath)
   {

      auto papplication = create_operating_system_application();

      papplication->open_by_module_path(scopedstrModulePath);

      return papplication;

   }


} // namespace node_windows
