#include "veru/platform/node.h"

#include "veru/datetime/sleep.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/exception/interface_only.h"
#include "veru/trace/trace_statement.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/platform/held_services.h"
#include "veru/platform/system.h"
#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/mutex.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <cstdio>
#include <cstdlib>


namespace platform
{


   namespace
   {


      bool same_text_ignoring_case(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB)
      {

         return scopedstrA.size() == scopedstrB.size() && ::string_order_ci(scopedstrA.begin(), scopedstrB.begin(), scopedstrA.size()) == 0;

      }


      ::string named_object_text(const char * pszFormat, const ::scoped_string & scopedstrName)
      {

         ::string strName(scopedstrName);

         for (auto psz : { ".", "-", "/" })
         {

            strName.replace("_", psz);

         }

         ::string str;

         str.format(pszFormat, strName.c_str());

         return str;

      }


      ::string named_object_atom_text(const char * pszPrefix, const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrAtom)
      {

         return named_object_text(pszPrefix, scopedstrName) + ", atom:" + ::string(scopedstrAtom);

      }


#if defined(_WIN32)
      constexpr const char * PATH_LIST_SEPARATOR = ";";
#else
      constexpr const char * PATH_LIST_SEPARATOR = ":";
#endif


   } // namespace


   ::int64_array node::process_identifiers()
   {

      throw ::interface_only("this is an interface");

   }


   ::file::path node::process_identifier_module_path(long long iProcessIdentifier)
   {

      throw ::interface_only("this is an interface");

   }


   ::file::path_array node::process_identifier_modules_paths(long long iProcessIdentifier)
   {

      ::fputs("node::process_identifier_modules_paths THROW INTERFACE ONLY\n", stdout);

      throw ::interface_only("this is an interface");

   }


   ::file::path_array node::modules_paths()
   {

      ::file::path_array pathaModule;

      for (auto iProcessIdentifier : process_identifiers())
      {

         trace_information_format("processidentifier=%lld", iProcessIdentifier);

         for (auto & path : process_identifier_modules_paths(iProcessIdentifier))
         {

            bool bHeld = false;

            for (auto & pathHeld : pathaModule)
            {

               if (same_text_ignoring_case(pathHeld, path))
               {

                  bHeld = true;

                  break;

               }

            }

            if (!bHeld)
            {

               pathaModule.add(path);

            }

         }

      }

      return pathaModule;

   }


   ::int64_array node::module_path_process_identifiers(const ::scoped_string & scopedstrPath)
   {

      ::int64_array iaProcessIdentifier;

      ::file::path path(scopedstrPath);

      for (auto iProcessIdentifier : process_identifiers())
      {

         if (same_text_ignoring_case(process_identifier_module_path(iProcessIdentifier), path))
         {

            iaProcessIdentifier.add(iProcessIdentifier);

         }

      }

      return iaProcessIdentifier;

   }


   ::string node::module_title(const ::scoped_string & scopedstrPath)
   {

      auto pszBegin = scopedstrPath.begin();

      auto pszEnd = scopedstrPath.end();

      for (auto psz = pszBegin; psz < pszEnd; psz++)
      {

         if (*psz == '\\' || *psz == '/')
         {

            pszBegin = psz + 1;

         }

      }

      auto pszTitleEnd = pszBegin;

      while (pszTitleEnd < pszEnd && *pszTitleEnd != '.')
      {

         pszTitleEnd++;

      }

      return ::string(pszBegin, pszTitleEnd - pszBegin);

   }


   ::int64_array node::title_processes_identifiers(const ::scoped_string & scopedstrTitle)
   {

      ::int64_array iaProcessIdentifier;

      for (auto iProcessIdentifier : process_identifiers())
      {

         if (same_text_ignoring_case(module_title(process_identifier_module_path(iProcessIdentifier)), scopedstrTitle))
         {

            iaProcessIdentifier.add(iProcessIdentifier);

         }

      }

      return iaProcessIdentifier;

   }


   void node::terminate_processes_by_title(const ::scoped_string & scopedstrTitle)
   {

      constexpr int iPassesWithNothingNew = 3;

      auto iCurrentProcess = current_process_identifier();

      ::int64_array iaEnded;

      for (int iIdle = 0; ; )
      {

         ::int64_array iaLeft;

         bool bNew = false;

         for (auto iProcessIdentifier : title_processes_identifiers(scopedstrTitle))
         {

            if (iProcessIdentifier == iCurrentProcess)
            {

               continue;

            }

            iaLeft.add(iProcessIdentifier);

            if (!iaEnded.contains(iProcessIdentifier))
            {

               iaEnded.add(iProcessIdentifier);

               bNew = true;

            }

            terminate_process(iProcessIdentifier);

         }

         if (iaLeft.is_empty())
         {

            return;

         }

         iIdle = bNew ? 0 : iIdle + 1;

         if (iIdle >= iPassesWithNothingNew)
         {

            ::trace_statement statement(tracer());

            statement.m_etracelevel = ::e_trace_level_warning;

            statement << "terminate_processes_by_title: " << ::string(scopedstrTitle) << ": " << (long long) iaLeft.size() << " process(es) would not end";

            return;

         }

         sleep_between_termination_passes();

      }

   }


   bool node::terminate_process(long long)
   {

      throw ::interface_only();

   }


   void node::sleep_between_termination_passes()
   {

      ::sleep({ 0, 200'000'000 });

   }


   bool node::shutdown(bool)
   {

      throw ::interface_only();

   }


   long long node::reboot()
   {

      throw ::interface_only();

   }


   long long node::processes(::file::path_array & patha, ::int64_array & iaProcessIdentifier)
   {

      iaProcessIdentifier = process_identifiers();

      patha.set_size(iaProcessIdentifier.size());

      for (long long i = 0; i < iaProcessIdentifier.size(); i++)
      {

         patha[i] = process_identifier_module_path(iaProcessIdentifier[i]);

      }

      return iaProcessIdentifier.size();

   }


   long long node::current_process_identifier()
   {

      return -1;

   }


   bool node::are_modules_in_use(const ::file::path_array & patha)
   {

      auto ppathsystem = ::platform::held_path_system();

      for (auto & pathSystem : modules_paths())
      {

         trace_information_format("pathSystem : %s", pathSystem.c_str());

         for (auto & path : patha)
         {

            if (ppathsystem ? ppathsystem->is_same_real_path(pathSystem, path) : same_text_ignoring_case(pathSystem, path))
            {

               return true;

            }

         }

      }

      return false;

   }


   bool node::are_layer_libraries_in_use(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName)
   {

      auto pdirectorysystem = node_directory_system();

      auto pathBinary = (pdirectorysystem ? pdirectorysystem->home() : ::file::path()) / "application" / scopedstrGroup / scopedstrName / "binary";

      ::file::path_array patha;

      for (auto pszLayer : { "veru", "apex", "aqua", "aura" })
      {

         patha.add(pathBinary / library_file_name(pszLayer));

      }

      return are_modules_in_use(patha);

   }


   bool node::are_layer_libraries_in_use_2(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName)
   {

      return are_layer_libraries_in_use(scopedstrGroup, scopedstrName);

   }


   ::string node::library_file_name(const ::scoped_string & scopedstrName)
   {

      throw ::interface_only("this is an interface");

   }


   ::string node::library_suffix()
   {

      throw ::interface_only("this is an interface");

   }


   ::string node::native_path(const ::scoped_string & scopedstrPath)
   {

      return scopedstrPath;

   }


   ::string node::get_environment_variable(const ::scoped_string & scopedstrName)
   {

      return {};

   }


   ::string node::expand_environment_variables(const ::scoped_string & scopedstr)
   {

      return scopedstr;

   }


   void node::set_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue)
   {

      throw ::interface_only("this is an interface");

   }


   bool node::is_wayland()
   {

      return !get_environment_variable("WAYLAND_DISPLAY").is_empty();

   }


   // The list separator is the platform's: ";" on Windows, where drive letters hold ":".
   ::file::path node::find_in_path(const ::scoped_string & scopedstrName)
   {

      auto pszPath = ::getenv("PATH");

      auto pfilesystem = node_file_system();

      if (!pszPath || !*pszPath || !pfilesystem)
      {

         return ::file::path(scopedstrName);

      }

      ::string_array straFolder;

      straFolder.explode(pszPath, PATH_LIST_SEPARATOR);

      for (auto & strFolder : straFolder)
      {

         if (strFolder.is_empty())
         {

            continue;

         }

         auto path = ::file::path(strFolder) / scopedstrName;

         if (pfilesystem->exists(path))
         {

            return path;

         }

      }

      return ::file::path(scopedstrName);

   }


   ::file::path node::memory_map_file_path(const ::scoped_string & scopedstrName)
   {

      auto pdirectorysystem = node_directory_system();

      auto pathFolder = pdirectorysystem ? pdirectorysystem->memory_map_folder() : ::file::path();

      return pathFolder / (::string(scopedstrName) + ".filememorymap");

   }


   ::string node::local_named_object_name(const ::scoped_string & scopedstrName)
   {

      return named_object_text("Local\\%s", scopedstrName);

   }


   ::string node::local_named_object_atom_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrAtom)
   {

      return named_object_atom_text("Local\\%s", scopedstrName, scopedstrAtom);

   }


   ::string node::global_named_object_name(const ::scoped_string & scopedstrName)
   {

      return named_object_text("Global\\%s", scopedstrName);

   }


   ::string node::global_named_object_atom_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrAtom)
   {

      return named_object_atom_text("Global\\%s", scopedstrName, scopedstrAtom);

   }


   ::pointer < ::mutex > node::create_mutex()
   {

      ::pointer < ::mutex > pmutex;

      auto pfactory = ::factory::process_factory();

      if (!pfactory || !pfactory->has_factory_item(::factory::key_of < ::mutex >()))
      {

         return pmutex;

      }

      ::factory::__øconstruct(this, pfactory, pmutex);

      return pmutex;

   }


   ::pointer < ::mutex > node::create_install_mutex_by_name(long long iA, const ::scoped_string & scopedstrName)
   {

      return {};

   }


   ::pointer < ::mutex > node::create_local_named_mutex(::particle *, bool, const ::scoped_string &, ::security_attributes *)
   {

      return {};

   }


   ::string node::install_mutex_name(const ::scoped_string & scopedstrT, const ::scoped_string & scopedstrU)
   {

      return "::zv8::account::vestrel::install::" + ::string(scopedstrT) + "::install_mutex" + ::string(scopedstrU);

   }


   ::pointer < ::mutex > node::create_install_mutex(long long iA, const ::scoped_string & scopedstrT, const ::scoped_string & scopedstrU)
   {

      return create_install_mutex_by_name(iA, install_mutex_name(scopedstrT, scopedstrU));

   }


   ::string node::build_configuration()
   {

      return "release";

   }


   ::string node::configuration_name()
   {

      return is_release_build() ? "release" : "debug";

   }


   int node::is_release_build()
   {

      return 1;

   }


   ::string node::build_platform()
   {

      return "x64";

   }


   ::string node::platform_name(const ::scoped_string & scopedstrPlatform)
   {

      ::string str(scopedstrPlatform);

      str.make_lower();

      if (str == "x86" || str == "win32")
      {

         return "Win32";

      }

      if (str == "amd64")
      {

         return "x64";

      }

      return str;

   }


   ::string node::static_library_name(const ::scoped_string & scopedstrName)
   {

      ::string str(scopedstrName);

      str.replace("_", "-");

      str.replace("_", "/");

      return "static_" + str;

   }


   ::string node::get_audio_implementation_name()
   {

      return "alsa";

   }


   ::string node::get_audio_mixer_implementation_name()
   {

      return "alsa";

   }


   ::string node::get_music_midi_implementation_name()
   {

      return "alsa";

   }


   ::string node::nano_component_implementation(const ::scoped_string & scopedstrComponent)
   {

      ::string strComponent(scopedstrComponent);

      if (strComponent == "nano_archive")
      {

         return "libarchive";

      }

      if (strComponent == "nano_http")
      {

         return "wininet";

      }

      if (strComponent == "nano_user")
      {

         return ::windowing_toolkit_name(::current_windowing_toolkit());

      }

      return {};

   }


   int node::processor_count()
   {

      return 1;

   }


   int node::processor_affinity_count()
   {

      return -1;

   }


   int node::worker_processor_count(bool bAll)
   {

      auto iCount = processor_count();

      if (bAll)
      {

         return iCount;

      }

      auto iThreeQuarters = (3 * iCount) / 4;

      if (iCount - 1 > 1)
      {

         return iCount - 1;

      }

      return iThreeQuarters >= 1 ? 1 : iThreeQuarters;

   }


   ::string node::character_set_name(int iCharacterSet)
   {

      if (m_mapCharacterSetName.is_empty())
      {

         load_character_set_names();

      }

      return m_mapCharacterSetName[iCharacterSet];

   }


   void node::load_character_set_names()
   {

   }


   ::string node::line_end_text()
   {

      return "\n";

   }


   long long node::ensure_developer_mode()
   {

      if (developer_mode_enabled())
      {

         return 21;

      }

      enable_developer_mode(true);

      return 1;

   }


   bool node::developer_mode_enabled()
   {

      throw ::interface_only("this is an interface");

   }


   void node::enable_developer_mode(bool bEnable)
   {

      throw ::interface_only("this is an interface");

   }


   bool node::has_shared_folder(long long iA, long long iB, long long iC)
   {

      if (!m_bSharedFolderChecked)
      {

         discover_shared_folder(iA, iB, iC);

      }

      return m_bHasSharedFolder;

   }


   void node::discover_shared_folder(long long iA, long long iB, long long iC)
   {

      m_bSharedFolderChecked = true;

      m_bHasSharedFolder = false;

   }


   ::string_array node::tool_folders_in_path(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, const ::scoped_string & scopedstr)
   {

      return {};

   }


   ::string_array node::tool_folders_in_path_of(const ::scoped_string & scopedstr)
   {

      return tool_folders_in_path({}, {}, scopedstr);

   }


} // namespace platform
