#include "veru/platform/system.h"

#include "veru/datetime/posix_time.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/file/stdio_file.h"
#include "veru/handler/request.h"
#include "veru/operating_system/module_path.h"
#include "veru/payload_text/url_context.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/veru/process_start_time.h"
#include "veru/property/property_set.h"
#include "veru/synchronization/mutex.h"
#include "veru/string_array/string_array.h"
#include "veru/task/os_thread.h"
#include "veru/task/time.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif


namespace platform
{


   namespace
   {


      // Runs whose dump and instance files are kept; older ones are removed at start.
      constexpr ::collection::count KEPT_RUN_COUNT = 16;


      // Environment names whose values are secrets often enough not to be written out.
      bool is_sensitive_name(::string strName)
      {

         strName.make_upper();

         for (auto pszWord : { "TOKEN", "SECRET", "PASS", "KEY", "CREDENTIAL", "AUTH" })
         {

            if (::strstr(strName.c_str(), pszWord))
            {

               return true;

            }

         }

         return false;

      }


      ::string redacted_entry(const ::string & strEntry)
      {

         // "=C:=C:\\" style entries start with "=": the name is what follows up to the next one.
         auto pszBegin = strEntry.c_str();

         auto pszEqual = ::strchr(*pszBegin == '=' ? pszBegin + 1 : pszBegin, '=');

         if (!pszEqual)
         {

            return strEntry;

         }

         ::string strName(pszBegin, (long long) (pszEqual - pszBegin));

         if (!is_sensitive_name(strName))
         {

            return strEntry;

         }

         return strName + "=(redacted)";

      }


      template < typename CHARACTER >
      ::string joined_environment(CHARACTER ** ppenvironment)
      {

         ::string strText;

         for (auto pp = ppenvironment; pp && *pp; pp++)
         {

            if (pp != ppenvironment)
            {

               strText += "\n";

            }

            strText += redacted_entry(::string(*pp));

         }

         return strText;

      }


      // The clock's failure is the clock's own exception ("timespec_get failed!!").
      ::posix_time current_posix_time()
      {

         return (::posix_time) ::veru::time::now().m_iSecond;

      }


      // Level by level from the first missing one: the directory service's creation tests
      // each level by a caught exception, which Wine cannot unwind under a debugger.
      void make_missing_folders(const ::file::path & path)
      {

         ::string_array straMissing;

         for (auto pathLevel = path; !pathLevel.is_empty() && ::file_attributes(pathLevel) == ::e_file_attribute_invalid; pathLevel = pathLevel.folder())
         {

            straMissing.add(pathLevel);

            if (::string(pathLevel.folder()) == ::string(pathLevel))
            {

               break;

            }

         }

         for (auto i = straMissing.get_count() - 1; i >= 0; i--)
         {

            ::create_single_folder(straMissing[i]);

#ifndef _WIN32
            ::chmod(straMissing[i].c_str(), 0700);
#endif

         }

      }


      ::std::filesystem::path native_path(const ::string & str)
      {

         return ::std::filesystem::path(::std::u8string((const char8_t *) str.c_str(), (size_t) str.length()));

      }


      // The newest files whose names end with the suffix stay; the others go, and so do the
      // folders they leave empty. Never throws: this runs on the start-up road.
      void keep_newest_files(const ::file::path & pathFolder, const char * pszSuffix, ::collection::count iKeep)
      {

         ::std::error_code errorcode;

         auto pathRoot = native_path(pathFolder);

         ::std::u8string strSuffix((const char8_t *) pszSuffix);

         ::std::vector < ::std::filesystem::path > patha;

         for (::std::filesystem::recursive_directory_iterator it(pathRoot, errorcode), end; !errorcode && it != end; it.increment(errorcode))
         {

            if (it->is_regular_file(errorcode) && it->path().filename().u8string().ends_with(strSuffix))
            {

               patha.push_back(it->path());

            }

         }

         if ((::collection::count) patha.size() <= iKeep)
         {

            return;

         }

         // The names begin with the time, so their order is the order of the runs.
         ::std::sort(patha.begin(), patha.end());

         for (size_t i = 0; i + (size_t) iKeep < patha.size(); i++)
         {

            ::std::filesystem::remove(patha[i], errorcode);

            for (auto pathParent = patha[i].parent_path(); pathParent != pathRoot && pathParent.has_relative_path(); pathParent = pathParent.parent_path())
            {

               if (!::std::filesystem::is_empty(pathParent, errorcode) || errorcode || !::std::filesystem::remove(pathParent, errorcode))
               {

                  break;

               }

            }

         }

      }


   } // namespace


   ::string system::command_line_dump_text()
   {

      ::string strText = get_argument(0) + " ";

      for (int i = 1; i < m_argc; i++)
      {

         if (i > 1)
         {

            strText += "\n";

         }

         strText += get_argument(i);

      }

      return strText;

   }


   ::string system::environment_dump_text()
   {

      if (m_wenvp)
      {

         return joined_environment(m_wenvp);

      }

      return joined_environment(m_envp);

   }


   ::string system::dump_file_stem(::posix_time time, long long iZoneShift, unsigned long long uProcessId)
   {

      auto strTime = ::format_posix_time("%Y-%m-%d_%H-%M-%S", time, iZoneShift);

      strTime.replace("/", "-");

      strTime.replace("/", "_");

      ::string strStem;

      strStem.format("%s-pid%llu", strTime.c_str(), uProcessId);

      return strStem;

   }


   ::string system::instance_file_stem(::posix_time time, unsigned long long uProcessId)
   {

      ::string strStem;

      strStem.format("%s_%llu", ::format_posix_time("%Y-%m-%d_%H-%M-%S", time, 0).c_str(), uProcessId);

      return strStem;

   }


   // The texts are diagnostics: a folder that cannot take them is traced, and the start goes on.
   void system::write_private_text(const ::file::path & path, const ::string & strText)
   {

      try
      {

         make_missing_folders(path.folder());

         // Made owner-only first, then filled: the texts may hold what other users must not read.
         ::create_new_file(path);

         ::stdio_file file;

         file.open(path, "wb", ::file::e_stdio_share_deny_write);

         file.write(strText.c_str(), strText.length());

         file.close();

      }
      catch (const ::exception & exception)
      {

         trace_error_format("platform::system: \"%s\" could not be written: %s", path.c_str(), exception.m_strMessage.c_str());

      }

   }


   void system::create_node_mutex()
   {

      if (m_pmutexSystem || !m_pfactoryProcess->has_factory_item(::factory::key_of < ::mutex >()))
      {

         return;

      }

      ::factory::__øconstruct(this, m_pfactoryProcess, m_pmutexSystem);

   }


   void system::start_system()
   {

      initialize_system();

   }


   void system::initialize_system()
   {

      if (m_papplication)
      {

         m_papplication->properties().merge(&system_properties());

      }

      process_command_line();

   }


   void system::process_command_line()
   {

      if (m_bCommandLineProcessed)
      {

         return;

      }

      m_bCommandLineProcessed = true;

      // The platform flag is never set in this program: every default that reads its
      // negation is true (session 0 at start among them).
      if (m_papplication)
      {

         m_papplication->set_default_flags(false);

      }

      m_pfactoryProcess->enter_lock();

      m_pfactoryProcess->add_factory_item < ::request, ::request >();

      m_pfactoryProcess->leave_lock();

      defer_new_member(this, m_purlcontext);

      datetime();

      // Made again: the operating-system component has joined the factory since the first ones.
      create_file_services();

      hand_over_start();

      // Its folders hang below the roaming folder: without one they would land in the current folder.
      if (m_pdirectorysystem->roaming_app_data().is_empty() == false)
      {

         m_pdirectorysystem->init_system();

      }

      set_matter_lookup_modes();

      write_dump_files();

      write_instance_files();

   }


   // The node keeps the system task's start event; the file service gets the start time.
   void system::hand_over_start()
   {

      auto ptask = system_task_part();

      if (m_pnode && ptask)
      {

         m_pnode->m_phappeningSystemStart = ptask->m_phappeningInitialization;

      }

      m_timeStart = ::process_start_time();

      if (m_pfilesystem)
      {

         m_pfilesystem->set_system_start_time(m_timeStart);

      }

   }


   unsigned long long system::process_identifier()
   {

      auto iProcessIdentifier = m_pnode ? m_pnode->current_process_identifier() : -1;

      return iProcessIdentifier >= 0 ? (unsigned long long) iProcessIdentifier : ::os_thread::current_process_id();

   }


   // No maker's resource service is configured, so lookups never go remote; an executable that
   // carries its resource archive answers them from it, any other from the local matter folder.
   // The application's file context is asked: it is made after the operating system's joined.
   void system::set_matter_lookup_modes()
   {

      m_pdirectorysystem->m_bRemoteMatter = false;

      auto pfilecontext = m_papplication ? m_papplication->get_file_context() : nullptr;

      m_pdirectorysystem->m_bArchiveMatter = pfilecontext && !pfilecontext->resource_block().is_empty();

   }


   void system::write_dump_files()
   {

      auto strAppId = m_papplication ? m_papplication->m_strAppId : ::string();

      auto pathHome = m_pdirectorysystem->home();

      if (strAppId.is_empty() || pathHome.is_empty())
      {

         return;

      }

      auto time = current_posix_time();

      auto strStem = dump_file_stem(time, ::operating_system::local_zone_offset(time), process_identifier());

      auto pathFolder = pathHome / "application" / strAppId;

      write_private_text(pathFolder / (strStem + "-command_line.txt"), command_line_dump_text());

      write_private_text(pathFolder / (strStem + "-environment_variables.txt"), environment_dump_text());

      keep_newest_files(pathFolder, "-command_line.txt", KEPT_RUN_COUNT);

      keep_newest_files(pathFolder, "-environment_variables.txt", KEPT_RUN_COUNT);

   }


   void system::write_instance_files()
   {

      auto strAppId = m_papplication ? m_papplication->m_strAppId : ::string();

      auto pathRoaming = m_pdirectorysystem ? m_pdirectorysystem->roaming_app_data() : ::file::path();

      if (strAppId.is_empty() || pathRoaming.is_empty())
      {

         return;

      }

      auto strStem = instance_file_stem(current_posix_time(), process_identifier());

      auto pathFolder = pathRoaming / strAppId / "instance";

      write_private_text(pathFolder / (strStem + "_command_line.txt"), m_strCommandLine);

      write_private_text(pathFolder / (strStem + "_executable.txt"), ::operating_system::module_file_path(nullptr));

      keep_newest_files(pathFolder, "_command_line.txt", KEPT_RUN_COUNT);

      keep_newest_files(pathFolder, "_executable.txt", KEPT_RUN_COUNT);

   }


} // namespace platform
