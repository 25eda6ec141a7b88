#include "veru/integration/context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_system.h"
#include "veru/message_box/message_box.h"
#include "veru/operating_system/command_line.h"
#include "veru/platform/node.h"


namespace integration
{


   context::context()
   {

   }


   context::~context()
   {

   }


   void context::create_folder(const ::file::path & path)
   {

      auto pnode = ::platform::system_node();

      auto pdirectorysystem = pnode ? pnode->node_directory_system() : nullptr;

      if (!pdirectorysystem)
      {

         throw ::exception(::error_failed, "no directory system to create \"" + ::string(path.c_str()) + "\"");

      }

      pdirectorysystem->create(path);

   }


   void context::prepare_folders(const ::scoped_string &)
   {

      m_pathBuild = m_pathBase / m_strPlatform / m_strConfiguration / "build";

      m_pathSource = m_pathBase / m_strPlatform / m_strConfiguration / "source";

   }


   void context::prepare_build_environment()
   {

      if (!m_pathPrefix.is_empty())
      {

         create_folder(m_pathPrefix);

      }

   }


   void context::substitute_variables(::string & str)
   {

      str.replace(::string(m_pathProjectDir.c_str()), "%PROJECT_DIR%");

      str.replace(m_strPlatform, "%PLATFORM%");

   }


   void context::substitute_library_variables(::string & str)
   {

      substitute_variables(str);

   }


   int context::git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
   {

      return bash_command(scopedstrCommand, timeTimeout);

   }


   int context::bash_command(const ::scoped_string &, const ::veru::time &)
   {

      throw ::interface_only();

   }


   int context::bash_command_no_login(const ::scoped_string &, const ::veru::time &)
   {

      throw ::interface_only();

   }


   int context::posix_shell_command(const ::scoped_string &, ::enum_posix_shell, const ::veru::trace_function &)
   {

      return -1;

   }


   ::string context::posix_path(const ::scoped_string & scopedstrPath)
   {

      return scopedstrPath;

   }


   void context::set_msys(bool)
   {

      throw ::interface_only();

   }


   ::string context::command_failure_text(const ::scoped_string & scopedstrCommandLine, int iExitCode)
   {

      ::string strCode;

      strCode.format("%d", iExitCode);

      return "Command :\n\"" + ::operating_system::redacted_command_text(scopedstrCommandLine) + "\"\n\nFailed with code : \"" + strCode + "\"";

   }


   int context::run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay)
   {

      auto iExitCode = ::veru::shell::run_command_with_timeout(scopedstrCommandLine, timeTimeout, pathFolder, iDisplay);

      if (iExitCode == 0)
      {

         return 0;

      }

      auto strText = command_failure_text(scopedstrCommandLine, iExitCode);

      auto pmessagebox = ::create_message_box(this, strText, "Command failed", ::e_message_box_icon_error, {}, nullptr);

      if (pmessagebox)
      {

         pmessagebox->run();

      }

      throw ::exception(::error_failed, strText);

   }


} // namespace integration
