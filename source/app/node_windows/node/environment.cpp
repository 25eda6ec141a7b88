#include "node_windows/node/veru_windows_node.h"

#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/task/time.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <initializer_list>


namespace veru_windows
{


   namespace
   {


      constexpr const char * USER_ENVIRONMENT_KEY = "Environment";

      constexpr const char * MACHINE_ENVIRONMENT_KEY = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

      // The framework's tool folders, in the order they are appended to a PATH text.
      constexpr const char * TOOL_FOLDERS[] = { "C:\\operating_system\\bin", "C:\\operating_system\\tool-windows\\bin" };


      bool is_path_name(const ::scoped_string & scopedstrName)
      {

         return !scopedstrName.is_empty() && ::string::equals_ci_c_string(scopedstrName, "path");

      }


      char ascii_lower(char ch)
      {

         return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;

      }


      // A substring search where only the letters A to Z match either case.
      bool contains_ascii_ci(const ::string & str, const char * pszNeedle)
      {

         auto iNeedle = (long long) strlen(pszNeedle);

         for (long long i = 0; i + iNeedle <= str.length(); i++)
         {

            long long j = 0;

            while (j < iNeedle && ascii_lower(str[i + j]) == ascii_lower(pszNeedle[j]))
            {

               j++;

            }

            if (j == iNeedle)
            {

               return true;

            }

         }

         return false;

      }


      ::string stored_variable(::HKEY__ * hkeyRoot, const char * pszKey, const ::string & strName)
      {

         ::veru_windows::registry::key key(hkeyRoot, pszKey, false);

         ::string str;

         key.get_string(strName, str);

         return str;

      }


   } // namespace


   ::string node::environment_variable_upper_name(const ::scoped_string & scopedstrName)
   {

      return is_path_name(scopedstrName) ? ::string("PATH") : ::string(scopedstrName);

   }


   ::string node::environment_variable_registry_name(const ::scoped_string & scopedstrName)
   {

      return is_path_name(scopedstrName) ? ::string("Path") : ::string(scopedstrName);

   }


   unsigned int node::environment_variable_registry_type(const ::scoped_string & scopedstrName)
   {

      return is_path_name(scopedstrName) ? REG_EXPAND_SZ : REG_SZ;

   }


   ::string node::get_user_environment_variable(const ::scoped_string & scopedstrName)
   {

      return stored_variable(HKEY_CURRENT_USER, USER_ENVIRONMENT_KEY, environment_variable_registry_name(scopedstrName));

   }


   ::string node::get_system_environment_variable(const ::scoped_string & scopedstrName)
   {

      return stored_variable(HKEY_LOCAL_MACHINE, MACHINE_ENVIRONMENT_KEY, environment_variable_registry_name(scopedstrName));

   }


   void node::set_user_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue, bool bNoBroadcast)
   {

      ::veru_windows::registry::key key(HKEY_CURRENT_USER, USER_ENVIRONMENT_KEY, false);

      auto strName = environment_variable_registry_name(scopedstrName);

      if (strName.is_empty())
      {

         throw ::exception(::error_bad_argument, "set_user_environment_variable: the name is empty");

      }

      key.set_string(strName, scopedstrValue, environment_variable_registry_type(scopedstrName));

      if (!bNoBroadcast)
      {

         broadcast_environment_change();

      }

   }


   void node::broadcast_environment_change()
   {

      DWORD_PTR dwResult = 0;

      ::SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM) L"Environment", SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG, 10000, &dwResult);

      // The windows reload their environment on their own time: give them that before going on.
      ::sleep({ 10, 0 });

   }


   void node::refresh_process_environment_variable(const ::scoped_string & scopedstrName)
   {

      auto strUser = get_user_environment_variable(scopedstrName);

      auto strMachine = get_system_environment_variable(scopedstrName);

      ::string strValue;

      if (::string(scopedstrName) == "PATH" && !strUser.is_empty() && !strMachine.is_empty())
      {

         strValue = strUser + ";" + strMachine;

      }
      else
      {

         strValue = strUser.is_empty() ? strMachine : strUser;

      }

      if (get_environment_variable(scopedstrName) == strValue)
      {

         return;

      }

      ::string strName(scopedstrName);

      ::wstring wstrName(strName.c_str(), strName.length());

      auto wstrValue = expand_environment_strings(::wstring(strValue.c_str(), strValue.length()));

      ::SetEnvironmentVariableW(wstrName.c_str(), wstrValue.c_str());

   }


   void node::refresh_process_path()
   {

      refresh_process_environment_variable("PATH");

   }


   bool node::path_has_tool_folders(::string * pstrOutput, const char * pszPath)
   {

      ::string strPath = pszPath ? ::string(pszPath) : get_user_environment_variable("PATH");

      bool bAppended = false;

      for (auto pszFolder : TOOL_FOLDERS)
      {

         if (!contains_ascii_ci(strPath, pszFolder))
         {

            strPath += ";";

            strPath += pszFolder;

            bAppended = true;

         }

      }

      if (!bAppended)
      {

         return true;

      }

      if (pstrOutput)
      {

         *pstrOutput = strPath;

      }

      return false;

   }


} // namespace veru_windows
