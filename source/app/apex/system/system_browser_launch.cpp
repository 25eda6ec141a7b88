#include "apex/system/system.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/file/path_system.h"
#include "veru/memory/block.h"
#include "veru/platform/node.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <cstdio>
#include <cstring>


namespace apex
{


   namespace
   {


      constexpr int DISPLAY_NONE = 0;

      constexpr int DISPLAY_NORMAL = 1;

      constexpr int DISPLAY_DEFAULT = 1024;

      constexpr unsigned int FILE_KIND_FOLDER = 3;


      // The services a launch uses, held: the system's thread may let them go meanwhile.
      ::pointer < ::platform::node > launch_node(::apex::system * psystem)
      {

         auto pnode = psystem->held_node();

         if (!pnode)
         {

            throw ::exception(::error_wrong_state, "no node to start the browser");

         }

         return pnode;

      }


      ::pointer < ::path_system > launch_path_system(::apex::system * psystem)
      {

         auto ppathsystem = psystem->held_path_system();

         if (!ppathsystem)
         {

            throw ::exception(::error_wrong_state, "no path service to start the browser");

         }

         return ppathsystem;

      }


      ::pointer < ::directory_system > launch_directory_system(::apex::system * psystem)
      {

         auto pdirectorysystem = psystem->held_directory_system();

         if (!pdirectorysystem)
         {

            throw ::exception(::error_wrong_state, "no folder service to start the browser");

         }

         return pdirectorysystem;

      }


      ::pointer < ::file_system > launch_file_system(::apex::system * psystem)
      {

         auto pfilesystem = psystem->held_file_system();

         if (!pfilesystem)
         {

            throw ::exception(::error_wrong_state, "no file service to start the browser");

         }

         return pfilesystem;

      }


      // A browser is handed only web addresses, with nothing in them that could end the
      // argument they stand in: quotes, blanks and control characters are percent-encoded.
      ::string browser_url(const ::string & strUrl)
      {

         if (!::string::begins_ci(strUrl, ::string("http://")) && !::string::begins_ci(strUrl, ::string("https://")))
         {

            throw ::exception(::error_bad_argument, "a browser opens only http and https addresses");

         }

         ::string strSafe;

         for (auto psz = strUrl.c_str(); *psz; psz++)
         {

            auto ch = (unsigned char) *psz;

            // A backslash before the closing quote would escape it and run the argument on.
            if (ch == '"' || ch == ' ' || ch == '\\' || ch < 0x20 || ch == 0x7F)
            {

               char sz[4];

               std::snprintf(sz, sizeof(sz), "%%%02X", ch);

               strSafe += sz;

               continue;

            }

            strSafe += (char) ch;

         }

         return strSafe;

      }


      // A profile names a folder and stands in a command line: letters, digits, "_" and "-".
      void check_profile(const ::string & strProfile)
      {

         bool bValid = !strProfile.is_empty();

         for (auto psz = strProfile.c_str(); bValid && *psz; psz++)
         {

            auto ch = *psz;

            bValid = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';

         }

         if (!bValid)
         {

            throw ::exception(::error_bad_argument, "a browser profile is named with letters, digits, \"_\" and \"-\" only");

         }

      }


      void start_program(::apex::system * psystem, const ::file::path & path, const ::string & strParameters, const ::file::path & pathFolder, int iDisplay)
      {

         int iShowAndProcessId = iDisplay;

         auto ppathsystem = launch_path_system(psystem);

         launch_node(psystem)->shell_execute(ppathsystem->native_path(path), strParameters, ppathsystem->native_path(pathFolder), &iShowAndProcessId, false);

      }


      // The maker's own Chromium-based browser, and the file of the arguments every
      // Chromium-family command line ends with (below the local configuration folder).
      constexpr const char * MAKER_CHROMIUM_BROWSER = "vestrel_browser";

      constexpr const char * CHROMIUM_ARGUMENTS_FILE = "vestrel_browser/chromium_arguments.txt";


      ::string chromium_profile_folder_name(const ::string & strBrowser)
      {

         if (strBrowser == "chrome" || strBrowser == MAKER_CHROMIUM_BROWSER)
         {

            return "Chrome";

         }

         if (strBrowser == "vivaldi")
         {

            return "Vivaldi";

         }

         return "Chromium";

      }


   } // namespace


   void system::chromium_open_url(::string strUrl, ::string, ::string strBrowser, ::file::path pathExecutable, ::string strProfile, ::string strParameters)
   {

      check_profile(strProfile);

      auto pathFolder = pathExecutable.folder();

      auto pathProfile = launch_directory_system(this)->roaming_base() / chromium_profile_folder_name(strBrowser) / "Profile" / strProfile;

      if (strUrl.is_empty())
      {

         strParameters.clear();

      }
      else
      {

         auto strSafeUrl = browser_url(strUrl);

         // Only the first mark: an address naming "%1" itself, or a second mark, stays as it is.
         auto pszParameters = strParameters.c_str();

         if (auto pszMark = ::strstr(pszParameters, "%1"))
         {

            strParameters = ::string(pszParameters, pszMark - pszParameters) + strSafeUrl + ::string(pszMark + 2) + " ";

         }
         else
         {

            strParameters = "\"" + strSafeUrl + "\" ";

         }

      }

      auto strUserDataDir = "--user-data-dir=\"" + ::string(launch_path_system(this)->native_path(pathProfile)) + "\"";

      auto strTrimmed = strParameters;

      strTrimmed.trim();

      if (::string::begins_ci(strTrimmed, ::string("--")))
      {

         strParameters = strUserDataDir + " " + strParameters;

      }
      else
      {

         strParameters += strUserDataDir;

      }

      auto pathArguments = launch_directory_system(this)->localconfig() / CHROMIUM_ARGUMENTS_FILE;

      strParameters += " " + launch_file_system(this)->safe_as_string(pathArguments);

      start_program(this, pathExecutable, strParameters, pathFolder, DISPLAY_DEFAULT);

   }


   void system::firefox_create_profile(::file::path pathExecutable, ::string strProfile, ::file::path pathProfileFolder)
   {

      check_profile(strProfile);

      auto ppathsystem = launch_path_system(this);

      if (ppathsystem->safe_file_kind(pathProfileFolder) == FILE_KIND_FOLDER)
      {

         return;

      }

      launch_directory_system(this)->create(pathProfileFolder.folder());

      auto strParameters = "-no-remote -CreateProfile \"" + strProfile + " " + ::string(ppathsystem->native_path(pathProfileFolder)) + "\"";

      ::property_set set;

      int iExitCode = 0;

      launch_node(this)->shell_execute_and_wait(pathExecutable, strParameters, pathExecutable.folder(), DISPLAY_DEFAULT, ::veru::time(180, 0), set, iExitCode);

   }


   void system::firefox_open_url(::string strUrl, ::string strBrowser, ::string strProfile, ::string strParameters)
   {

      check_profile(strProfile);

      strParameters = "-P \"" + strProfile + "\"";

      if (!strUrl.is_empty())
      {

         strParameters += " -new-tab \"" + browser_url(strUrl) + "\"";

      }

      auto pnode = launch_node(this);

      ::string strExecutable;

      ::string strFolder;

      pnode->get_firefox_installation(strExecutable, strFolder);

      ::file::path pathExecutable(strExecutable);

      ::file::path pathFolder(strFolder);

      if (strExecutable.is_empty() || strFolder.is_empty()
         || launch_path_system(this)->safe_file_kind(pathExecutable) != 5
         || launch_path_system(this)->safe_file_kind(pathFolder) != FILE_KIND_FOLDER)
      {

         throw ::exception(::error_file_not_found, "Firefox is not installed");

      }

      auto strAppData = pnode->get_environment_variable("APPDATA");

      if (strAppData.is_empty())
      {

         throw ::exception(::error_wrong_state, "no roaming folder for the Firefox profile");

      }

      auto pathProfile = ::file::path(strAppData) / "zv8/Firefox/Profile" / strProfile;

      firefox_create_profile(pathExecutable, strProfile, pathProfile);

      start_program(this, pathExecutable, strParameters, pathFolder, DISPLAY_NORMAL);

      if (strBrowser.is_empty())
      {

         return;

      }

      auto pathUser = launch_directory_system(this)->user();

      auto pfilesystem = launch_file_system(this);

      auto put_text = [&](const char * pszName, const ::string & strText)
      {

         pfilesystem->put_contents(pathUser / pszName, ::block(strText.c_str(), strText.length()));

      };

      put_text("browser.txt", strBrowser);

      put_text("browser_path.txt", strExecutable);

      put_text("browser_dir.txt", strFolder);

   }


} // namespace apex
