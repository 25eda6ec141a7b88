#pragma once


#include "veru/file/path.h"
#include "veru/shell/shell.h"


namespace integration
{


   // The folders and texts of one build of an outside source package, and the shell
   // commands that build it; the operating system's implementation runs them.
   class context :
      virtual public ::veru::shell
   {
   public:


      ::file::path m_pathBase;
      ::file::path m_pathOperatingSystem;
      ::file::path m_pathStorage;
      ::file::path m_pathPrefix;
      ::file::path m_pathProjectDir;
      ::file::path m_pathSource;
      ::file::path m_pathBuild;
      ::string m_strPlatform;
      ::string m_strStagePlatform;
      ::string m_strConfiguration;


      context();
      ~context() override;


      // The build and source folders below the base for the platform and configuration.
      virtual void prepare_folders(const ::scoped_string & scopedstrName);
      virtual void prepare_build_environment();
      // "%PROJECT_DIR%" and "%PLATFORM%", in place.
      virtual void substitute_variables(::string & str);
      virtual void substitute_library_variables(::string & str);
      virtual int git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      virtual int bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      virtual int bash_command_no_login(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      // The command's exit code; -1 when it cannot be run.
      virtual int posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction);
      virtual ::string posix_path(const ::scoped_string & scopedstrPath);
      virtual void set_msys(bool bMsys);

      // A non-zero exit code is shown to the user and thrown, the command's secrets starred out.
      int run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay) override;


      // "Command :\n\"<command>\"\n\nFailed with code : \"<code>\"".
      static ::string command_failure_text(const ::scoped_string & scopedstrCommandLine, int iExitCode);


   protected:


      virtual void create_folder(const ::file::path & path);


   };


} // namespace integration
