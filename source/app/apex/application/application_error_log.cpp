#include "apex/application/application.h"

#include "veru/datetime/datetime.h"
#include "veru/datetime/posix_time.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/memory/block.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/task/time.h"


namespace apex
{


   namespace
   {


      constexpr const char * ERROR_LOG_SUFFIX = "_log_error.txt";

      constexpr const char * ERROR_LOG_TIME_FORMAT = "%Y-%m-%d %H:%M:%S";

      // Process-wide: only the first request opens the log.
      int g_iErrorLogShown = 0;


      ::string error_log_time_text()
      {

         // The clock's failure is the clock's own exception ("timespec_get failed!!").
         auto time = (::posix_time) ::veru::time::now().m_iSecond;

         auto psystem = ::platform::current_system();

         auto pdatetime = psystem ? psystem->datetime() : nullptr;

         return pdatetime ? pdatetime->strftime_text(ERROR_LOG_TIME_FORMAT, time, {}) : ::format_posix_time(ERROR_LOG_TIME_FORMAT, time, 0);

      }


   } // namespace


   // Empty without a data folder: never a bare name that lands beside the program.
   ::file::path application::error_log_path()
   {

      // The data folder is named by the id: one that would leave the roaming folder gives none.
      if (!m_strAppId.is_empty() && !is_relative_folder_path(m_strAppId))
      {

         return {};

      }

      auto pathFolder = app_data_folder();

      if (pathFolder.is_empty())
      {

         return {};

      }

      return pathFolder / (::file_path_name(get_file_context()->module_path()) + ERROR_LOG_SUFFIX);

   }


   void application::log_error(const ::scoped_string & scopedstrText, bool bShow)
   {

      auto path = error_log_path();

      if (path.is_empty())
      {

         return;

      }

      auto strLine = error_log_time_text() + " " + ::string(scopedstrText) + "\n";

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         // One append-only write per line: another process's lines never overwrite these.
         get_file_system()->append_whole(path, ::block(strLine.c_str(), strLine.length()));

      }

      if (bShow)
      {

         show_error_log();

      }

   }


   void application::show_error_log()
   {

      auto path = error_log_path();

      if (g_iErrorLogShown++ != 0)
      {

         return;

      }

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (pnode)
      {

         pnode->shell_open(path, "", "");

      }

   }


   ::file::path application::application_executable_path()
   {

      return module_folder() / (application_executable_name() + application_executable_extension());

   }


   ::string application::application_executable_extension()
   {

      return ".exe";

   }


   ::string application::application_executable_name()
   {

      auto strName = m_strAppId;

      strName.replace("_", "-");

      strName.replace("_", "/");

      return "static_" + strName;

   }


   ::string application::application_id()
   {

      return m_strAppId;

   }


} // namespace apex
