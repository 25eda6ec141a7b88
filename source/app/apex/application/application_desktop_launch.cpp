#include "apex/application/application.h"

#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/operating_system/command_line.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"
#include "veru/scan/split_arguments.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <string_view>


namespace apex
{


   namespace
   {


      constexpr const char * DESKTOP_LAUNCH_PARAMETER = "enable_desktop_launch";

      constexpr int DESKTOP_LAUNCH_DISPLAY = 1;

      constexpr ::veru::time DESKTOP_LAUNCH_TIMEOUT{ 120, 0 };


      bool is_option_name_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';

      }


      // "name=value" with a name of letters, digits, "_", "-" and "."; the length of the name,
      // or 0 for any other argument.
      size_t option_name_length(std::string_view strArgument)
      {

         size_t iLength = 0;

         while (iLength < strArgument.length() && is_option_name_character(strArgument[iLength]))
         {

            iLength++;

         }

         return iLength > 0 && iLength < strArgument.length() && strArgument[iLength] == '=' ? iLength : 0;

      }


   } // namespace


   bool application::has_command_line_parameter(const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrName)
   {

      std::string_view strCommandLine(scopedstrCommandLine.begin(), (size_t) scopedstrCommandLine.size());

      auto strNeedle = std::string(scopedstrName.begin(), (size_t) scopedstrName.size()) + "=";

      for (auto i = strCommandLine.find(strNeedle); i != std::string_view::npos; i = strCommandLine.find(strNeedle, i + 1))
      {

         if (i == 0 || strCommandLine[i - 1] == ' ' || strCommandLine[i - 1] == '\t')
         {

            return true;

         }

      }

      return false;

   }


   ::string application::desktop_launch_parameters(const ::scoped_string & scopedstrCommandLine)
   {

      ::string_array straArgument;

      try
      {

         straArgument = ::split_arguments(scopedstrCommandLine);

      }
      catch (const ::exception &)
      {

         // An unterminated quote: nothing of the line is taken.
         return {};

      }

      ::string_array straOption;

      for (auto & strArgument : straArgument)
      {

         std::string_view strText(strArgument.c_str(), (size_t) strArgument.length());

         auto iNameLength = option_name_length(strText);

         if (iNameLength == 0)
         {

            continue;

         }

         auto strValue = strText.substr(iNameLength + 1);

         // name="a b" keeps its quotes in the split: the launcher gets the value itself.
         if (strValue.length() >= 2 && strValue.front() == '"' && strValue.back() == '"')
         {

            strValue = strValue.substr(1, strValue.length() - 2);

         }

         auto strOption = std::string(strText.substr(0, iNameLength + 1)) + std::string(strValue);

         straOption.add(::string(strOption.c_str(), (long long) strOption.length()));

      }

      return ::operating_system::windows_command_line(straOption);

   }


   void application::desktop_launch(const ::scoped_string & scopedstrCommandLine)
   {

      ::string strCommandLine(scopedstrCommandLine);

      if (!has_command_line_parameter(strCommandLine, DESKTOP_LAUNCH_PARAMETER))
      {

         desktop_launch_declined(strCommandLine, this, 0, 0);

         return;

      }

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (!pnode)
      {

         return;

      }

      auto pathLauncher = get_directory_system()->store_app_app(pnode->build_platform(), pnode->build_configuration());

      // The launcher runs with what the line asks: only one that administrators installed and
      // its maker signed.
      if (!is_trusted_desktop_launcher(pathLauncher))
      {

         throw ::exception(::error_access_denied, "the store launcher is not a signed program of a protected folder: \"" + ::string(pathLauncher) + "\"");

      }

      run_desktop_launcher(pathLauncher, desktop_launch_parameters(strCommandLine), pathLauncher.folder(), DESKTOP_LAUNCH_DISPLAY, DESKTOP_LAUNCH_TIMEOUT);

   }


   void application::desktop_launch_declined(const ::scoped_string &, ::platform::application *, long long, long long)
   {

   }


   bool application::is_trusted_desktop_launcher(const ::file::path & pathLauncher)
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      auto papexnode = dynamic_cast < ::apex::node * >(pnode.m_p);

      return papexnode && papexnode->is_trusted_program(pathLauncher);

   }


   void application::run_desktop_launcher(const ::file::path & pathLauncher, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout)
   {

      ::property_set set;

      int iExitCode = 0;

      auto pnode = ::platform::current_system()->held_node();

      if (!pnode)
      {

         throw ::exception(::error_wrong_state, "no node to start the store launcher");

      }

      pnode->shell_execute_and_wait(pathLauncher, scopedstrParameters, pathFolder, iDisplay, timeTimeout, set, iExitCode);

   }


} // namespace apex
