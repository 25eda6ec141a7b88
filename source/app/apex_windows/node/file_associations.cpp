#include "apex_windows/node/node.h"
#include "apex_windows/node/registry_text.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <string>


namespace apex_windows
{


   namespace
   {


      constexpr const char * USER_CLASSES_KEY = "Software\\Classes\\";

      constexpr const char * APP_PATHS_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";


      // Readers are given the extension without its dot and add it themselves.
      bool is_bare_extension(const ::string & strExtension)
      {

         return is_single_key_name(strExtension) && strExtension.c_str()[0] != '.';

      }


      bool ends_with_exe(const std::string & str)
      {

         if (str.size() < 4)
         {

            return false;

         }

         auto strEnd = str.substr(str.size() - 4);

         for (auto & ch : strEnd)
         {

            ch = (char) (ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);

         }

         return strEnd == ".exe";

      }


   } // namespace


   bool open_command_parts(const ::scoped_string & scopedstrCommand, ::string & strProgram, ::string & strParameters)
   {

      std::string strCommand(::string(scopedstrCommand).c_str());

      if (strCommand.empty() || strCommand[0] != '"')
      {

         return false;

      }

      auto iClose = strCommand.find('"', 1);

      if (iClose == std::string::npos)
      {

         return false;

      }

      strProgram = strCommand.substr(1, iClose - 1).c_str();

      auto iNext = strCommand.find_first_not_of(" \t\r\n", iClose + 1);

      const std::string strDocument = "\"%L\"";

      if (iNext == std::string::npos || strCommand.compare(iNext, strDocument.size(), strDocument) != 0)
      {

         return false;

      }

      strParameters = strCommand.substr(iNext + strDocument.size()).c_str();

      return true;

   }


   void node::get_open_with_list(::string_array & stra, const ::scoped_string & scopedstrExtension)
   {

      ::string strExtension(scopedstrExtension);

      if (!is_bare_extension(strExtension))
      {

         return;

      }

      ::veru_windows::registry::key key(HKEY_CLASSES_ROOT, "." + strExtension + "\\OpenWithList", false);

      if (key.m_hkey)
      {

         key.sub_key_names(stra);

      }

   }


   void node::read_open_with_list(::particle *, const ::scoped_string & scopedstrExtension)
   {

      ::string_array stra;

      get_open_with_list(stra, scopedstrExtension);

   }


   void node::set_default_icon(::particle *, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram)
   {

      ::string strClass(scopedstrClass);

      // An empty class would open the class root itself and write its own icon.
      if (!is_single_key_name(strClass))
      {

         throw ::exception(::error_bad_argument, "set_default_icon: the class must be one key name");

      }

      ::veru_windows::registry::key keyClass(HKEY_CLASSES_ROOT, strClass, true);

      ::veru_windows::registry::key keyIcon(keyClass.m_hkey, "DefaultIcon", true);

      ::apex_windows::set_registry_text(keyIcon, "", program_command_text(pathProgram));

   }


   void node::register_shell_open_command(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters)
   {

      ::string strExtension(scopedstrExtension);

      if (!is_single_key_name(strExtension))
      {

         throw ::exception(::error_bad_argument, "register_shell_open_command: the extension must be one key name");

      }

      ::string strClass(scopedstrClass);

      // Refused before anything is written: an empty class would put the verbs on the classes key itself.
      if (!is_single_key_name(strClass))
      {

         throw ::exception(::error_bad_argument, "register_shell_open_command: the class must be one key name");

      }

      ::veru_windows::registry::key keyExtension(HKEY_CURRENT_USER, USER_CLASSES_KEY + strExtension, true);

      ::apex_windows::set_registry_text(keyExtension, "", strClass);

      ::veru_windows::registry::key keyShell(HKEY_CURRENT_USER, USER_CLASSES_KEY + strClass + "\\shell", true);

      ::apex_windows::set_registry_text(keyShell, "", "open");

      ::veru_windows::registry::key keyOpen(keyShell.m_hkey, "open", true);

      ::apex_windows::set_registry_text(keyOpen, "", "");

      ::veru_windows::registry::key keyCommand(keyOpen.m_hkey, "command", true);

      ::apex_windows::set_registry_text(keyCommand, "", program_command_text(pathProgram) + " " + ::string(scopedstrParameters));

   }


   void node::get_file_extension_open_command(const ::scoped_string & scopedstrExtension, ::string & strClass, ::string & strProgram, ::string & strParameters)
   {

      ::string strExtension(scopedstrExtension);

      strClass.clear();

      if (!is_bare_extension(strExtension))
      {

         return;

      }

      {

         ::veru_windows::registry::key keyExtension(HKEY_CLASSES_ROOT, "." + strExtension, false);

         if (keyExtension.m_hkey)
         {

            keyExtension.get_string("", strClass);

         }

      }

      if (!is_single_key_name(strClass))
      {

         return;

      }

      ::string strCommand;

      ::veru_windows::registry::key keyCommand(HKEY_CLASSES_ROOT, strClass + "\\shell\\open\\command", false);

      if (!keyCommand.m_hkey || !keyCommand.get_string("", strCommand))
      {

         return;

      }

      open_command_parts(strCommand, strProgram, strParameters);

   }


   ::file::path node::get_app_path(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      // A name with a folder in it is no App Paths entry: it is answered as given.
      if (!is_single_key_name(strName))
      {

         return ::platform::node::get_app_path(strName);

      }

      while (true)
      {

         ::string strPath;

         ::veru_windows::registry::key key(HKEY_LOCAL_MACHINE, APP_PATHS_KEY + strName, false);

         if (key.m_hkey && key.get_string("", strPath) && !strPath.is_empty())
         {

            return ::file::path(strPath);

         }

         if (ends_with_exe(strName.c_str()))
         {

            return ::platform::node::get_app_path(strName);

         }

         strName += ".exe";

      }

   }


   ::string node::program_command_text(const ::file::path & pathProgram)
   {

      return "\"" + native_path(pathProgram) + "\"";

   }


} // namespace apex_windows
