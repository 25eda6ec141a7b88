#include "apex_windows/node/node.h"

#include "node_windows/node/internet_link_command.h"
#include "veru/exception/exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/operating_system/command_line.h"
#include "veru_windows_common/registry/registry_key.h"

#include <windows.h>

#include <string>
#include <vector>


namespace apex_windows
{


   namespace
   {


      constexpr const char * CHROME_OPEN_COMMAND_KEY = "ChromeHTML\\shell\\open\\command";


      // One argument in double quotes whatever it holds, quoted by the Windows rules.
      ::string always_quoted_argument(const ::scoped_string & scopedstr)
      {

         auto strQuoted = ::operating_system::quoted_windows_argument(scopedstr);

         if (strQuoted.c_str()[0] == '"')
         {

            return strQuoted;

         }

         // Nothing in it needed quoting: only backslashes before the closing quote are doubled.
         std::string str(strQuoted.c_str());

         auto iBackslashes = str.size() - (str.find_last_not_of('\\') + 1);

         return ::string(("\"" + str + std::string(iBackslashes, '\\') + "\"").c_str());

      }


   } // namespace


   ::string chrome_profile_command_line(const ::scoped_string & scopedstrChromeCommand, const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile)
   {

      std::string strCommand(::string(scopedstrChromeCommand).c_str());

      auto iClose = strCommand.empty() || strCommand[0] != '"' ? std::string::npos : strCommand.find('"', 1);

      if (iClose == std::string::npos)
      {

         throw ::parsing_exception("Quote character is required here");

      }

      ::string strProgram(strCommand.substr(1, iClose - 1).c_str());

      return "\"" + strProgram + "\" " + always_quoted_argument(scopedstrLink) + " --profile-directory=" + always_quoted_argument(scopedstrProfile);

   }


   bool node::start_detached_program(const ::scoped_string & scopedstrCommandLine)
   {

      ::wstring wstrCommandLine(::string(scopedstrCommandLine).c_str());

      std::vector < wchar_t > wcha(wstrCommandLine.c_str(), wstrCommandLine.c_str() + wstrCommandLine.length() + 1);

      STARTUPINFOW si {};

      si.cb = sizeof(si);

      PROCESS_INFORMATION pi {};

      if (!::CreateProcessW(nullptr, wcha.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      {

         return false;

      }

      ::CloseHandle(pi.hThread);

      ::CloseHandle(pi.hProcess);

      return true;

   }


   void node::open_link_in_shell(const ::scoped_string & scopedstrLink)
   {

      ::veru_windows::node::open_internet_link(scopedstrLink, {}, {});

   }


   void node::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string &)
   {

      ::node_windows::shell_open_command command;

      if (!::node_windows::internet_link_command(command, scopedstrLink))
      {

         throw ::exception(::error_bad_argument, "open_internet_link: only http, https and mailto links are opened");

      }

      if (!scopedstrProfile.is_empty())
      {

         ::string strChromeCommand;

         ::veru_windows::registry::key key(HKEY_CLASSES_ROOT, CHROME_OPEN_COMMAND_KEY, false);

         // The link opens once: in Chrome with the profile when Chrome starts, else in the
         // shell; the caller does not wait for Chrome.
         if (key.m_hkey && key.get_string("", strChromeCommand) && start_detached_program(chrome_profile_command_line(strChromeCommand, scopedstrLink, scopedstrProfile)))
         {

            return;

         }

      }

      open_link_in_shell(scopedstrLink);

   }


} // namespace apex_windows
