#include "apex/launcher/app_launcher.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/operating_system/module_path.h"
#include "veru/platform/node.h"
#include "veru/string/text_functions.h"


namespace
{


   bool is_identifier_part(const char * pszBegin, const char * pszEnd)
   {

      bool bDotsOnly = true;

      for (auto psz = pszBegin; psz < pszEnd; psz++)
      {

         const char ch = *psz;

         const bool bAllowed = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.' || ch == '-';

         if (!bAllowed)
         {

            return false;

         }

         bDotsOnly = bDotsOnly && ch == '.';

      }

      return pszEnd > pszBegin && !bDotsOnly;

   }


} // namespace


namespace apex
{


   app_launcher::app_launcher() = default;


   app_launcher::~app_launcher() = default;


   bool app_launcher::is_valid_application_identifier(const ::scoped_string & scopedstrApplicationIdentifier)
   {

      auto pszBegin = scopedstrApplicationIdentifier.begin();

      auto pszEnd = scopedstrApplicationIdentifier.end();

      auto pszSlash = pszBegin;

      while (pszSlash < pszEnd && *pszSlash != '/')
      {

         pszSlash++;

      }

      if (pszSlash >= pszEnd)
      {

         return false;

      }

      return is_identifier_part(pszBegin, pszSlash) && is_identifier_part(pszSlash + 1, pszEnd);

   }


   ::string app_launcher::identifier_file_title(const ::scoped_string & scopedstrApplicationIdentifier)
   {

      ::string str(scopedstrApplicationIdentifier);

      str.replace("_", "-");

      str.replace("_", "/");

      return str;

   }


   void app_launcher::setup(::particle * pparticleOwner, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrApplicationIdentifier)
   {

      if (!is_valid_application_identifier(scopedstrApplicationIdentifier))
      {

         throw ::exception(::error_bad_argument, "app_launcher: not an application identifier");

      }

      initialize(pparticleOwner);

      m_strPlatform = scopedstrPlatform;

      m_strApplicationIdentifier = scopedstrApplicationIdentifier;

   }


   ::string app_launcher::executable_extension()
   {

      return {};

   }


   ::platform::node * app_launcher::launcher_node()
   {

      auto pnode = ::platform::system_node();

      if (!pnode)
      {

         throw ::exception(::error_wrong_state);

      }

      return pnode;

   }


   ::file::path app_launcher::last_run_path()
   {

      return launcher_node()->get_last_run_application_path(m_strApplicationIdentifier);

   }


   ::file::path app_launcher::executable_folder()
   {

      return ::operating_system::module_file_path(nullptr).folder();

   }


   ::file::path app_launcher::store_launcher_path()
   {

      auto pnode = launcher_node();

      auto pdirectorysystem = pnode->node_directory_system();

      if (!pdirectorysystem)
      {

         throw ::exception(::error_wrong_state);

      }

      return pdirectorysystem->store_app_app(m_strPlatform, pnode->configuration_name());

   }


   bool app_launcher::executable_exists(const ::file::path & path)
   {

      auto pfilesystem = launcher_node()->node_file_system();

      return pfilesystem && pfilesystem->exists(path);

   }


   bool app_launcher::is_expected_executable_name(const ::file::path & path)
   {

      auto strName = path.name();

      auto strExtension = executable_extension();

      for (auto strExpected : { identifier_file_title(m_strApplicationIdentifier) + strExtension, ::string("app_app") + strExtension, ::string("app") + strExtension })
      {

         if (strName.length() == strExpected.length() && ::case_insensitive_ends(strName, strExpected))
         {

            return true;

         }

      }

      return false;

   }


   ::string app_launcher::executable_path()
   {

      auto pathLastRun = last_run_path();

      // A last-run record names another program only when it was tampered with.
      if (!pathLastRun.is_empty() && is_expected_executable_name(pathLastRun) && executable_exists(pathLastRun))
      {

         return pathLastRun;

      }

      auto pathProgram = executable_folder() / (identifier_file_title(m_strApplicationIdentifier) + executable_extension());

      if (executable_exists(pathProgram))
      {

         return pathProgram;

      }

      return store_launcher_path();

   }


   ::string app_launcher::parameters()
   {

      return {};

   }


   bool app_launcher::run()
   {

      launcher_node()->open_internet_link(m_strApplicationIdentifier, "", "");

      return true;

   }


} // namespace apex
