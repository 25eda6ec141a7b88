#include "node_windows/node/node.h"

#include "node_windows/file/file_link.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/command_line.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <string>


namespace
{


   const char * const g_pszDeveloperToolBlanks = " \t\r\n";


   std::string trimmed_developer_text(const std::string & str)
   {

      auto iStart = str.find_first_not_of(g_pszDeveloperToolBlanks);

      if (iStart == std::string::npos)
      {

         return {};

      }

      auto iEnd = str.find_last_not_of(g_pszDeveloperToolBlanks);

      return str.substr(iStart, iEnd - iStart + 1);

   }


   bool is_existing_file(const std::string & strPath)
   {

      auto dwAttributes = ::GetFileAttributesW(::wstring(strPath.c_str()).c_str());

      return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

   }


   bool is_existing_folder(const wchar_t * pwszPath)
   {

      auto dwAttributes = ::GetFileAttributesW(pwszPath);

      return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);

   }


   bool machine_key_opens(const char * pszPath)
   {

      ::veru_windows::registry::key key;

      return key.open(HKEY_LOCAL_MACHINE, pszPath, false);

   }


   bool machine_string_is_set(const char * pszPath, const char * pszName)
   {

      ::veru_windows::registry::key key;

      if (!key.open(HKEY_LOCAL_MACHINE, pszPath, false))
      {

         return false;

      }

      ::string str;

      return key.get_string(pszName, str) && !str.is_empty();

   }


} // namespace


namespace node_windows
{


   bool node::has_command(const ::scoped_string & scopedstrCommand)
   {

      ::string strOutput;

      get_command_output(strOutput, "WHERE " + ::operating_system::quoted_windows_argument(scopedstrCommand), { 900, 0 });

      // WHERE lists every place it found the program, one a line: the first is the one run.
      std::string str(strOutput.c_str());

      size_t iStart = 0;

      while (iStart < str.size())
      {

         auto iEnd = str.find_first_of("\r\n", iStart);

         if (iEnd == std::string::npos)
         {

            iEnd = str.size();

         }

         auto strLine = trimmed_developer_text(str.substr(iStart, iEnd - iStart));

         if (!strLine.empty())
         {

            return is_existing_file(strLine);

         }

         iStart = iEnd + 1;

      }

      return false;

   }


   ::string node::posix_shell_package_name(const ::scoped_string & scopedstrCommand)
   {

      auto str = trimmed_developer_text(::string(scopedstrCommand).c_str());

      if (str.size() >= 4 && str.compare(str.size() - 4, 4, ".exe") == 0)
      {

         str = trimmed_developer_text(str.substr(0, str.size() - 4));

      }

      for (auto & ch : str)
      {

         if (ch >= 'A' && ch <= 'Z')
         {

            ch = (char) (ch - 'A' + 'a');

         }

      }

      if (str == "cmp")
      {

         return "diffutils";

      }

      return scopedstrCommand;

   }


   ::string node::command_package_name(const ::scoped_string & scopedstrCommand)
   {

      return posix_shell_package_name(scopedstrCommand);

   }


   void node::install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction)
   {

      if (eposixshell == e_posix_shell_msys2)
      {

         run_posix_shell_command("pacman -S --noconfirm " + ::operating_system::posix_shell_word(posix_shell_package_name(scopedstrCommand)), eposixshell, tracefunction);

         return;

      }

      ::string strMessage;

      strMessage.format("install_posix_shell_command failed for command %s: installation method not standard, inexistent or not implemented for shell %d", ::string(scopedstrCommand).c_str(), (int) eposixshell);

      if (tracefunction.is_set())
      {

         tracefunction(::e_trace_level_error, strMessage, false);

      }

      throw ::exception(::error_failed, strMessage);

   }


   ::string node::git_bash_command_line(const ::scoped_string & scopedstrCommand)
   {

      ::string strCommand(scopedstrCommand);

      strCommand.replace("\\\\", "\\");

      strCommand.replace("\\\"", "\"");

      return "\"C:/Program Files/Git/git-bash.exe\" -i -c \"" + strCommand + "\"";

   }


   int node::run_in_git_bash(const ::scoped_string & scopedstrCommand, const ::scoped_string &, const ::veru::time & timeTimeout)
   {

      return run_command_with_timeout(git_bash_command_line(scopedstrCommand), timeTimeout, {}, 0);

   }


   int node::run_command_exit_code(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout)
   {

      try
      {

         return run_command_with_timeout(scopedstrCommandLine, timeTimeout, {}, 0);

      }
      catch (...)
      {

         return -1;

      }

   }


   ::file::path node::command_interpreter_path()
   {

      return ::file::path(get_environment_variable("ComSpec"));

   }


   bool node::has_visual_studio_2022()
   {

      return machine_key_opens("SOFTWARE\\Microsoft\\VisualStudio\\17.0") || machine_key_opens("SOFTWARE\\WOW6432Node\\Microsoft\\VisualStudio\\17.0");

   }


   bool node::has_tortoise_git()
   {

      return machine_string_is_set("SOFTWARE\\TortoiseGit", "Directory");

   }


   bool node::has_smart_git()
   {

      return machine_string_is_set("SOFTWARE\\SmartGit", "ApplicationName");

   }


   bool node::has_msys2()
   {

      return is_existing_folder(L"C:\\msys64");

   }


   bool node::has_strawberry_perl()
   {

      return is_existing_file("C:\\Strawberry\\perl\\bin\\perl.exe");

   }


   ::file::path node::powershell_path()
   {

      ::string str;

      {

         ::veru_windows::registry::key key;

         if (key.open(HKEY_CLASSES_ROOT, "Microsoft.PowerShellConsole.1", false))
         {

            key.get_string("FriendlyTypeName", str);

         }

      }

      ::scoped_string scopedstr(str);

      if (scopedstr.length() > 0 && scopedstr.m_begin[0] == '@')
      {

         scopedstr.m_begin++;

      }

      // The path is the quoted text at the start; a resource suffix after it is not part of it.
      auto strPath = scopedstr.consume_quoted_value();

      return ::file::path(expand_environment_variables(strPath));

   }


   bool node::shortcut_target_exists(const ::file::path & pathLink)
   {

      try
      {

         if (!is_existing_file(pathLink.c_str()))
         {

            return false;

         }

         auto plink = ::pointer < ::veru_windows::file_link >::adopt(new ::veru_windows::file_link());

         plink->load_link(pathLink, ::file::e_link_target);

         return (plink->m_elink & ::file::e_link_target) != 0 && is_existing_file(plink->m_pathTarget.c_str());

      }
      catch (...)
      {

         return false;

      }

   }


   bool node::has_visual_studio_code()
   {

      try
      {

         auto pathProfile = ::file::path(get_environment_variable("USERPROFILE"));

         if (pathProfile.is_empty())
         {

            return false;

         }

         return shortcut_target_exists(pathProfile / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Visual Studio Code/Visual Studio Code.lnk");

      }
      catch (...)
      {

         return false;

      }

   }


} // namespace node_windows
