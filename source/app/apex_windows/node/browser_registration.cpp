#include "apex_windows/node/node.h"
#include "apex_windows/node/registry_text.h"

#include "veru/exception/exception.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>
#include <shlobj.h>

#include <iterator>
#include <string>


namespace apex_windows
{


   namespace
   {


      constexpr const char * CLIENT_ROOT_KEY = "Software\\Clients\\StartMenuInternet\\";

      constexpr const char * REGISTERED_APPLICATIONS_KEY = "SOFTWARE\\RegisteredApplications";

      const char * const FILE_ASSOCIATIONS[] = { ".htm", ".html", ".pdf", ".shtml", ".svg", ".webp", ".xht", ".xhtml" };

      const char * const URL_ASSOCIATIONS[] = { "ftp", "http", "https", "irc", "mailto", "mms", "news", "nntp", "sms", "smsto", "tel", "urn", "webcal" };

      const char * const USER_CHOICE_KEYS[] =
      {
         "SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\http\\UserChoice",
         "SOFTWARE\\Microsoft\\Windows\\shell\\Associations\\UrlAssociations\\https\\UserChoice",
         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice",
         "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.htm\\UserChoice",
      };

      const char * const CLASS_APPLICATION_PROPERTIES[] = { "ApplicationCompany", "ApplicationDescription", "ApplicationIcon", "ApplicationName", "AppUserModelId" };

      const char * const CAPABILITY_PROPERTIES[] = { "ApplicationDescription", "ApplicationIcon", "ApplicationName" };


      void set_text(HKEY hkeyParent, const ::string & strKey, const ::scoped_string & scopedstrName, const ::string & strText)
      {

         ::veru_windows::registry::key key(hkeyParent, strKey, true);

         ::apex_windows::set_registry_text(key, scopedstrName, strText);

      }


      // An extension becomes a key name (one, given without its dot); a MIME type becomes a
      // value name, where its own "/" is harmless.
      void check_extension(const ::string & str)
      {

         if (!is_single_key_name(str) || str.c_str()[0] == '.')
         {

            throw ::exception(::error_bad_argument, "set_file_extension_mime_type: an extension must be one key name without its dot");

         }

      }


      void check_mime_type(const ::string & str)
      {

         if (str.is_empty() || std::string(str.c_str()).find('\\') != std::string::npos)
         {

            throw ::exception(::error_bad_argument, "set_file_extension_mime_type: a MIME type must be a name without a backslash");

         }

      }


      ::string browser_client_name(::apex_windows::node & node)
      {

         ::string strName = node.m_pcontext ? node.m_pcontext->m_strAppName : ::string();

         strName.replace("_", "-");

         strName.replace("_", "\\");

         strName.replace("_", "/");

         // An empty name would write the associations onto the shared parent keys themselves.
         if (strName.is_empty())
         {

            throw ::exception(::error_wrong_state, "the application has no name to register under");

         }

         return strName;

      }


      ::string application_property_text(::apex_windows::node & node, const char * pszName)
      {

         return node.m_pcontext ? node.m_pcontext->property_text(pszName, {}) : ::string();

      }


      ::file::path browser_program_path(::apex_windows::node & node)
      {

         auto pfilesystem = node.node_file_system();

         if (!pfilesystem)
         {

            throw ::exception(::error_wrong_state, "no file system to find the program's path");

         }

         return pfilesystem->module_path();

      }


      void write_install_commands(::apex_windows::node & node, const ::string & strApplicationKey, HKEY hkeyRoot, const ::file::path & pathProgram)
      {

         auto strProgram = node.program_command_text(pathProgram);

         ::veru_windows::registry::key keyInstall(hkeyRoot, strApplicationKey + "\\InstallInfo", true);

         ::apex_windows::set_registry_text(keyInstall, "HideIconsCommand", strProgram + " : hide_icons");

         keyInstall.set_dword("IconsVisible", 1);

         ::apex_windows::set_registry_text(keyInstall, "ReinstallCommand", strProgram + " : install");

         ::apex_windows::set_registry_text(keyInstall, "ShowIconsCommand", strProgram + " : show_icons");

      }


      void write_application_texts(::apex_windows::node & node, HKEY hkeyRoot, const ::string & strKey, const char * const * ppszName, int iCount)
      {

         ::veru_windows::registry::key key(hkeyRoot, strKey, true);

         for (int i = 0; i < iCount; i++)
         {

            ::apex_windows::set_registry_text(key, ppszName[i], application_property_text(node, ppszName[i]));

         }

      }


      void write_class_application(::apex_windows::node & node, HKEY hkeyRoot, const ::string & strClassKey)
      {

         write_application_texts(node, hkeyRoot, strClassKey + "\\Application", CLASS_APPLICATION_PROPERTIES, (int) std::size(CLASS_APPLICATION_PROPERTIES));

         set_text(hkeyRoot, strClassKey + "\\DefaultIcon", "", application_property_text(node, "DefaultIcon"));

      }


   } // namespace


   void node::register_web_browser()
   {

      auto strClient = browser_client_name(*this);

      auto pathProgram = browser_program_path(*this);

      auto strClientKey = ::string(CLIENT_ROOT_KEY) + strClient;

      set_text(HKEY_LOCAL_MACHINE, REGISTERED_APPLICATIONS_KEY, strClient, strClientKey + "\\Capabilities");

      set_text(HKEY_LOCAL_MACHINE, strClientKey, "", application_property_text(*this, "ApplicationName"));

      write_application_texts(*this, HKEY_LOCAL_MACHINE, strClientKey + "\\Capabilities", CAPABILITY_PROPERTIES, (int) std::size(CAPABILITY_PROPERTIES));

      {

         ::veru_windows::registry::key keyFiles(HKEY_LOCAL_MACHINE, strClientKey + "\\Capabilities\\FileAssociations", true);

         for (auto pszExtension : FILE_ASSOCIATIONS)
         {

            ::apex_windows::set_registry_text(keyFiles, pszExtension, strClient);

         }

      }

      set_text(HKEY_LOCAL_MACHINE, strClientKey + "\\Capabilities\\Startmenu", "StartMenuInternet", strClient);

      {

         ::veru_windows::registry::key keyUrls(HKEY_LOCAL_MACHINE, strClientKey + "\\Capabilities\\URLAssociations", true);

         for (auto pszScheme : URL_ASSOCIATIONS)
         {

            ::apex_windows::set_registry_text(keyUrls, pszScheme, strClient);

         }

      }

      set_text(HKEY_LOCAL_MACHINE, strClientKey + "\\DefaultIcon", "", native_path(pathProgram) + ",0");

      write_install_commands(*this, strClientKey, HKEY_LOCAL_MACHINE, pathProgram);

      set_text(HKEY_LOCAL_MACHINE, strClientKey + "\\shell\\open\\command", "", program_command_text(pathProgram) + " : browser_weather=default");

      {

         ::veru_windows::registry::key keyClass(HKEY_CLASSES_ROOT, strClient, true);

         ::apex_windows::set_registry_text(keyClass, "", strClient + " HTML Document");

         ::apex_windows::set_registry_text(keyClass, "AppUserModelId", application_property_text(*this, "AppUserModelId"));

      }

      write_class_application(*this, HKEY_CLASSES_ROOT, strClient);

      register_shell_open_command(strClient, strClient, pathProgram, "\"%1\"");

      for (auto pszKey : USER_CHOICE_KEYS)
      {

         ::veru_windows::registry::key keyChoice(HKEY_CURRENT_USER, pszKey, true);

         ::string strProgId;

         keyChoice.get_string("ProgId", strProgId);

         if (strProgId == strClient)
         {

            continue;

         }

         // A choice without its hash is still taken over.
         keyChoice.delete_value_if_found("Hash");

         ::apex_windows::set_registry_text(keyChoice, "ProgId", strClient);

      }

      set_text(HKEY_CLASSES_ROOT, ".html\\OpenWithProgids", strClient, "");

      set_text(HKEY_CLASSES_ROOT, ".htm\\OpenWithProgids", strClient, "");

      ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_DWORD | SHCNF_FLUSH, nullptr, nullptr);

   }


   void node::set_file_extension_mime_type(::string_array & straExtension, ::string_array & straMimeType)
   {

      for (auto & strExtension : straExtension)
      {

         check_extension(strExtension);

      }

      for (auto & strMimeType : straMimeType)
      {

         check_mime_type(strMimeType);

      }

      auto strClient = browser_client_name(*this);

      auto pathProgram = browser_program_path(*this);

      auto strRegistryPath = property_text("ApplicationRegistryPath", {});

      auto strApplicationKey = strRegistryPath.is_empty()
         ? "Software\\" + strClient
         : "Software\\" + strRegistryPath + "\\" + strClient;

      auto strCapabilitiesKey = strApplicationKey + "\\Capabilities";

      set_text(HKEY_CURRENT_USER, strApplicationKey, "", application_property_text(*this, "ApplicationName"));

      set_text(HKEY_CURRENT_USER, strApplicationKey + "\\DefaultIcon", "", native_path(pathProgram) + ",0");

      write_install_commands(*this, strApplicationKey, HKEY_CURRENT_USER, pathProgram);

      set_text(HKEY_CURRENT_USER, strApplicationKey + "\\shell\\open\\command", "", program_command_text(pathProgram) + " \"%1\"");

      set_text(HKEY_CURRENT_USER, REGISTERED_APPLICATIONS_KEY, strClient, strCapabilitiesKey);

      write_application_texts(*this, HKEY_CURRENT_USER, strCapabilitiesKey, CAPABILITY_PROPERTIES, (int) std::size(CAPABILITY_PROPERTIES));

      // Only the types given are associated, and only those with a MIME type: the two
      // lists are parallel and either may be the shorter.
      auto iTypeCount = straExtension.size() < straMimeType.size() ? straExtension.size() : straMimeType.size();

      {

         ::veru_windows::registry::key keyFiles(HKEY_CURRENT_USER, strCapabilitiesKey + "\\FileAssociations", true);

         for (long long i = 0; i < iTypeCount; i++)
         {

            ::apex_windows::set_registry_text(keyFiles, "." + straExtension[i], strClient + "." + straExtension[i]);

         }

      }

      {

         ::veru_windows::registry::key keyMime(HKEY_CURRENT_USER, strCapabilitiesKey + "\\MimeAssociations", true);

         for (long long i = 0; i < iTypeCount; i++)
         {

            ::apex_windows::set_registry_text(keyMime, straMimeType[i], strClient + "." + straExtension[i]);

         }

      }

      write_class_application(*this, HKEY_CURRENT_USER, "Software\\Classes\\" + strClient);

      for (auto & strExtension : straExtension)
      {

         register_shell_open_command(strExtension, strClient + "." + strExtension, pathProgram, "\"%1\"");

         set_text(HKEY_CURRENT_USER, "Software\\Classes\\." + strExtension + "\\OpenWithProgids", strClient, "");

      }

      shell_call_task(::procedure_of([this]()
      {

         notify_association_change();

      }));

   }


   void node::notify_association_change()
   {

      defer_co_initialize_ex(false, false);

      ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_DWORD | SHCNF_FLUSH, nullptr, nullptr);

      ::Sleep(3000);

   }


} // namespace apex_windows
