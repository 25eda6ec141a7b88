#include "veru/platform/node.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/function/callable_function.h"
#include "veru/platform/application.h"
#include "veru/platform/application_records.h"
#include "veru/platform/held_services.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"

#include <cstdlib>
#include <string_view>

#if defined(_WIN32)
#include "veru/operating_system/module_path.h"
#else
#include <filesystem>
#endif


namespace platform
{


   namespace
   {


      ::file::path running_executable_path()
      {

#if defined(_WIN32)
         return ::operating_system::module_file_path(nullptr);
#else
         std::error_code errorcode;

         auto path = std::filesystem::read_symlink("/proc/self/exe", errorcode);

         return errorcode ? ::file::path() : ::file::path(path.string().c_str());
#endif

      }


   } // namespace


   ::string cleaned_application_id(const ::scoped_string & scopedstrAppId)
   {

      std::string_view strv(scopedstrAppId.begin(), (size_t) scopedstrAppId.size());

      auto iSlash = strv.find('/');

      auto iOpen = iSlash == std::string_view::npos ? iSlash : strv.find('(', iSlash + 1);

      auto iClose = iOpen == std::string_view::npos ? iOpen : strv.find(')', iOpen + 1);

      if (iClose == std::string_view::npos)
      {

         return scopedstrAppId;

      }

      ::string strAppId(scopedstrAppId);

      strAppId.erase((long long) iOpen, (long long) (iClose - iOpen + 1));

      return strAppId;

   }


   ::string installation_record_segment(const ::scoped_string & scopedstrExecutable)
   {

      std::string_view strv(scopedstrExecutable.begin(), (size_t) scopedstrExecutable.size());

      auto iSeparator = strv.find_last_of("/\\");

      ::string strFolder(strv.data(), iSeparator == std::string_view::npos ? 0 : (long long) iSeparator);

      strFolder.replace("", ":");

      return strFolder;

   }


   ::int64_array examined_module_list(::string_array & straLine, const ::function < long long(const ::string & strPath, long long iProcessIdentifier) > & functionMatch)
   {

      ::int64_array iaProcessIdentifier;

      while (true)
      {

         if (straLine.size() >= 33)
         {

            straLine.erase(0, 16);

         }

         for (auto & strLine : straLine)
         {

            if (strLine.is_empty())
            {

               continue;

            }

            ::string_array straPart;

            straPart.explode(strLine, "|");

            if (straPart.size() < 2)
            {

               continue;

            }

            long long iProcessIdentifier = (long) ::strtol(straPart[1].c_str(), nullptr, 10);

            auto iMatch = functionMatch(straPart[0], iProcessIdentifier);

            if (iMatch >= 0)
            {

               iaProcessIdentifier.add(iMatch);

            }

         }

         if (iaProcessIdentifier.size() >= 1 || straLine.size() < 33)
         {

            return iaProcessIdentifier;

         }

      }

   }


   ::directory_system * node::node_directory_system()
   {

      auto papplication = dynamic_cast < ::platform::application * >(get_context());

      if (papplication && papplication->get_directory_system())
      {

         return papplication->get_directory_system();

      }

      auto psystem = ::platform::current_system();

      return psystem ? psystem->directory_system() : nullptr;

   }


   ::file_system * node::node_file_system()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->file_system() : nullptr;

   }


   ::int64_array node::module_list_process_identifiers(const ::scoped_string & scopedstrModule)
   {

      auto pdirectorysystem = node_directory_system();

      auto pfilesystem = node_file_system();

      if (!pdirectorysystem || !pfilesystem)
      {

         return {};

      }

      ::string_array straLine;

      straLine.add_lines(pfilesystem->safe_as_string(pdirectorysystem->roaming_app_data() / scopedstrModule / "module_list.txt"));

      auto ppathsystem = ::platform::held_path_system();

      return examined_module_list(straLine, ::function_of < long long(const ::string &, long long) >([this, ppathsystem](const ::string & strPath, long long iProcessIdentifier) -> long long
      {

         auto pathModule = process_identifier_module_path(iProcessIdentifier);

         try
         {

            ::file::path pathListed(strPath);

            bool bSame = pathModule.length() == pathListed.length() && ::string_order_ci(pathModule.c_str(), pathListed.c_str(), pathModule.length()) == 0;

            if (pathModule.is_empty() || !(bSame || (ppathsystem && ppathsystem->is_same_real_path(pathModule, pathListed))))
            {

               return -1;

            }

         }
         catch (const ::exception &)
         {

            // A path that cannot be resolved names no running module.
            return -1;

         }

         return iProcessIdentifier;

      }));

   }


   ::file::path node::integration_folder()
   {

      auto pdirectorysystem = node_directory_system();

      return (pdirectorysystem ? pdirectorysystem->home() : ::file::path()) / "integration/_____";

   }


   bool node::is_application_installed(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, ::string & strInstalled, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6)
   {

      auto pfilesystem = node_file_system();

      strInstalled = pfilesystem ? pfilesystem->safe_as_string(application_installation_folder(pathExecutable, scopedstr2, scopedstr3, scopedstr4, scopedstr5, scopedstr6) / "installed.txt") : ::string();

      return !strInstalled.is_empty();

   }


   void node::set_application_installed(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, const ::scoped_string & scopedstrInstalled, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6)
   {

      auto pfilesystem = node_file_system();

      if (!pfilesystem)
      {

         throw ::exception(::error_wrong_state, "node: no file service for the installation record");

      }

      pfilesystem->put_contents(application_installation_folder(pathExecutable, scopedstr2, scopedstr3, scopedstr4, scopedstr5, scopedstr6) / "installed.txt", ::block(scopedstrInstalled.begin(), scopedstrInstalled.size()));

   }


   ::file::path node::application_installation_folder(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6)
   {

      auto pdirectorysystem = node_directory_system();

      auto pathRoaming = pdirectorysystem ? pdirectorysystem->roaming_app_data() : ::file::path();

      return pathRoaming / "zv8" / "appdata" / installation_record_segment(pathExecutable) / scopedstr2 / scopedstr3 / scopedstr4 / scopedstr5 / scopedstr6;

   }


   ::file::path node::application_path(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration)
   {

      auto pathLastRun = get_last_run_application_path(scopedstrAppId);

      auto pfilesystem = node_file_system();

      if (!pathLastRun.is_empty() && pfilesystem && pfilesystem->exists(pathLastRun))
      {

         return pathLastRun;

      }

      auto pdirectorysystem = node_directory_system();

      if (!pdirectorysystem)
      {

         return {};

      }

      return pdirectorysystem->store_build_folder(scopedstrAppId, scopedstrPlatform, scopedstrConfiguration) / identifier_text(scopedstrAppId);

   }


   ::file::path node::get_last_run_application_path_file(const ::scoped_string & scopedstrAppId)
   {

      auto pdirectorysystem = node_directory_system();

      auto pathRoaming = pdirectorysystem ? pdirectorysystem->roaming_app_data() : ::file::path();

      auto strAppId = cleaned_application_id(scopedstrAppId);

      // Without the user's folder the record has no place: not the folder the program started in;
      // nor has an id that is no plain folder path.
      if (pathRoaming.is_empty() || !::platform::system::is_loadable_application_id(strAppId))
      {

         return {};

      }

      auto pathFile = pathRoaming / strAppId / "last_run_path.txt";

      trace_information_format("node::get_last_run_application_path_file pathFile:%s", pathFile.c_str());

      return pathFile;

   }


   ::file::path node::get_last_run_application_path(const ::scoped_string & scopedstrAppId)
   {

      auto pfilesystem = node_file_system();

      if (!pfilesystem)
      {

         return {};

      }

      auto pathFile = get_last_run_application_path_file(scopedstrAppId);

      if (pathFile.is_empty())
      {

         return {};

      }

      return ::file::path(pfilesystem->safe_as_string(pathFile));

   }


   void node::set_last_run_application_path_file(const ::scoped_string & scopedstrAppId)
   {

      auto pfilesystem = node_file_system();

      if (!pfilesystem)
      {

         throw ::exception(::error_wrong_state, "node: no file service for the last-run record");

      }

      auto path = running_executable_path();

      trace_information_format("node::set_last_run_application_path_file path:%s", path.c_str());

      auto pathFile = get_last_run_application_path_file(scopedstrAppId);

      if (pathFile.is_empty())
      {

         trace_warning_format("node::set_last_run_application_path_file: no roaming folder, no record");

         return;

      }

      pfilesystem->put_contents(pathFile, ::block(path.c_str(), path.length()));

   }


   ::file::path node::application_binary_path(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName, bool bStatic)
   {

      auto pdirectorysystem = node_directory_system();

      ::string strFile = ::string(scopedstrGroup) + "_" + ::string(scopedstrName);

      strFile.replace("_", "-");

      strFile = (bStatic ? "static_" : "shared_") + strFile + ".exe";

      return (pdirectorysystem ? pdirectorysystem->home() : ::file::path()) / "application" / scopedstrGroup / scopedstrName / "binary" / strFile;

   }


   ::file::path node::application_binary_path_by_id(const ::scoped_string & scopedstrAppId, bool bStatic)
   {

      ::string_array straPart;

      straPart.explode(scopedstrAppId, "/", true);

      if (straPart.size() != 2)
      {

         throw ::exception((::enum_status) -2, "node: an application id of the form group/name was expected");

      }

      return application_binary_path(straPart[0], straPart[1], bStatic);

   }


   ::file::path node::application_executable_path(::string & strAppId)
   {

      auto pathLastRun = get_last_run_application_path(strAppId);

      if (!pathLastRun.is_empty())
      {

         return pathLastRun;

      }

      strAppId.replace("_", "-");

      strAppId.replace("_", "/");

      return ::file::path("C:\\veru\\time\\x64\\basis\\" + strAppId + ".exe");

   }


} // namespace platform
