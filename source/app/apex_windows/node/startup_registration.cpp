#include "apex_windows/node/node.h"
#include "apex_windows/node/registry_text.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/folder_receiver.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/trace/trace_statement.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>


namespace apex_windows
{


   namespace
   {


      constexpr const char * RUN_KEY = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

      // The vendor's plug-in key and texts.
      constexpr const char * PLUGIN_KEY = "@vestrel.example/npzv8";

      constexpr const char * PLUGIN_DESCRIPTION = "zv8 plugin for NPAPI";

      constexpr const char * PLUGIN_VENDOR = "Halvern";

      constexpr const char * RUN_ONCE_KEY = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

      constexpr const char * CONNECTIONS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

      constexpr const char * INTERNET_SETTINGS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

      // Byte 8 of the connection settings carries the flags; 0x08 is "detect automatically".
      constexpr long long AUTO_DETECTION_BYTE = 8;

      constexpr unsigned char AUTO_DETECTION_FLAG = 0x08;

      constexpr int STATUS_ATOM_KIND = 15;


      ::payload status_payload(::e_status estatus)
      {

         return ::payload(::atom(STATUS_ATOM_KIND, (long long) estatus.m_estatus));

      }


      // Writes or removes the entry; the caller is not told whether the registry changed.
      void set_run_entry(::HKEY__ * hkeyRoot, const char * pszKey, const ::scoped_string & scopedstrName, const ::string & strData, bool bRegister)
      {

         try
         {

            ::veru_windows::registry::key key(hkeyRoot, pszKey, true);

            if (bRegister)
            {

               ::apex_windows::set_registry_text(key, scopedstrName, strData);

            }
            else
            {

               key.delete_value(scopedstrName);

            }

         }
         catch (const ::exception &)
         {

            // Unregistering a name that is not there is the usual case; a refused write is not.
            if (bRegister)
            {

               ::particle::global_trace_warning() << "the start-up entry \"" << ::string(scopedstrName) << "\" could not be written under " << pszKey;

            }

         }

      }


      // The bare path of the entries that take no arguments; a path with a blank is quoted,
      // or Windows could start "C:\Program.exe" for "C:\Program Files\...".
      ::string run_path(const ::string & strPath)
      {

         if (!std::strchr(strPath.c_str(), ' '))
         {

            return strPath;

         }

         return "\"" + strPath + "\"";

      }


   } // namespace


   void node::set_local_machine_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string &, bool bRegister)
   {

      set_run_entry(HKEY_LOCAL_MACHINE, RUN_KEY, scopedstrName, run_path(native_path(pathProgram)), bRegister);

   }


   void node::set_local_machine_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string &, bool bRegister)
   {

      set_run_entry(HKEY_LOCAL_MACHINE, RUN_ONCE_KEY, scopedstrName, run_path(native_path(pathProgram)), bRegister);

   }


   void node::set_current_user_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister)
   {

      auto strData = "\"" + native_path(pathProgram) + "\"";

      if (!scopedstrArguments.is_empty())
      {

         strData += " ";

         strData += scopedstrArguments;

      }

      set_run_entry(HKEY_CURRENT_USER, RUN_KEY, scopedstrName, strData, bRegister);

   }


   bool node::has_current_user_run(const ::scoped_string & scopedstrName)
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, RUN_KEY, false);

      ::string strCommand;

      return key.m_hkey && key.get_string(scopedstrName, strCommand) && !strCommand.is_empty();

   }


   bool node::is_remote_session()
   {

      return ::GetSystemMetrics(SM_REMOTESESSION) != 0;

   }


   void node::set_application_current_user_run(::platform::application * papplication, const ::scoped_string & scopedstrArguments, bool bRegister)
   {

      if (!papplication)
      {

         return;

      }

      set_current_user_run(papplication->m_strAppId, papplication->module_path(), scopedstrArguments, bRegister);

   }


   void node::register_npapi_plugin()
   {

      auto pdirectorysystem = node_directory_system();

      auto pfilesystem = node_file_system();

      if (!pdirectorysystem || !pfilesystem)
      {

         throw ::exception(::error_wrong_state, "no file services to find the plug-in");

      }

      ::veru_windows::registry::key keyPlugins(HKEY_LOCAL_MACHINE, "SOFTWARE\\MozillaPlugins", true);

      ::veru_windows::registry::key keyPlugin(keyPlugins.m_hkey, PLUGIN_KEY, true);

      ::apex_windows::set_registry_text(keyPlugin, "Description", PLUGIN_DESCRIPTION);

      ::apex_windows::set_registry_text(keyPlugin, "Path", native_path(pdirectorysystem->program_folder() / "npzv8.dll"));

      ::apex_windows::set_registry_text(keyPlugin, "ProductName", PLUGIN_DESCRIPTION);

      ::apex_windows::set_registry_text(keyPlugin, "Vendor", PLUGIN_VENDOR);

      ::apex_windows::set_registry_text(keyPlugin, "Version", pfilesystem->safe_as_string(pdirectorysystem->install() / "appdata/x86/zv8_build.txt"));

      ::veru_windows::registry::key keyDocument(keyPlugin.m_hkey, "application/apex", true);

      ::apex_windows::set_registry_text(keyDocument, "Description", "apex Document");

   }


   void node::add_system_wallpaper_folder(::file::folder_receiver * preceiver, bool bWanted)
   {

      if (!bWanted || !preceiver)
      {

         return;

      }

      wchar_t wszWindows[MAX_PATH + 1] = {};

      ::SHGetSpecialFolderPathW(nullptr, wszWindows, CSIDL_WINDOWS, FALSE);

      ::file::path pathWindows(::string(::wstring(wszWindows).c_str()));

      preceiver->add_folder(pathWindows / "Web/Wallpaper", 1);

   }


   void node::set_current_user_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string &, bool bRegister)
   {

      set_run_entry(HKEY_CURRENT_USER, RUN_ONCE_KEY, scopedstrName, run_path(native_path(pathProgram)), bRegister);

   }


   ::payload node::check_proxy_auto_detection()
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, CONNECTIONS_KEY, false);

      unsigned int uType = 0;

      unsigned int uSize = 0;

      ::memory memory;

      if (key.query_value(nullptr, "DefaultConnectionSettings", uType, uSize) && uType == REG_BINARY)
      {

         memory.set_size(uSize);

         if (!key.query_value(memory.data(), "DefaultConnectionSettings", uType, uSize))
         {

            memory.set_size(0);

         }

      }

      if (memory.size() > AUTO_DETECTION_BYTE && (memory.data()[AUTO_DETECTION_BYTE] & AUTO_DETECTION_FLAG))
      {

         return status_payload(::success);

      }

      return status_payload(::failure_status(0x1C));

   }


   ::payload node::check_proxy_auto_configuration_url()
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, INTERNET_SETTINGS_KEY, false);

      ::string strUrl;

      // A script is configured only when the value names one.
      if (key.get_string("AutoConfigURL", strUrl) && !strUrl.is_empty())
      {

         return status_payload(::success);

      }

      return status_payload(::error_failed);

   }


} // namespace apex_windows
