#pragma once


#include "veru/integration/context.h"
#include "veru/string_array/string_array_fwd.h"


namespace veru_windows
{


   namespace integration
   {


      // The build-integration context on Windows: Git for Windows or MSYS2 bash runs the
      // commands, and Visual Studio's developer environment is captured into the process.
      class context :
         virtual public ::integration::context
      {
      public:


         bool m_bMsys = false;
         ::string m_strVsVersion;
         ::string m_strVsVars;
         ::string m_strBits;
         ::string m_strVsVarsPlat2;
         ::string m_strLibPlatform;


         context();
         ~context() override;


         // Captures the developer environment vcvarsall.bat leaves and applies it to the process;
         // a failing script (non-zero exit code, or no variable printed) throws and applies nothing.
         virtual void prepare1(const ::scoped_string & scopedstrA, const ::string & strB);
         virtual ::file::path msys_folder();
         // The folder must exist and belong to the administrators or the system.
         virtual void ensure_msys_installed();

         void prepare_folders(const ::scoped_string & scopedstrName) override;
         // x64 or Win32 exactly; any other platform throws before anything is captured.
         void prepare_build_environment() override;
         void substitute_variables(::string & str) override;
         void substitute_library_variables(::string & str) override;
         int git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout) override;
         int bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout) override;
         int bash_command_no_login(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout) override;
         // The first place WHERE lists (the Windows node's look-up).
         bool has_command(const ::scoped_string & scopedstrCommand) override;
         // The build's shell is the login bash.
         int run_shell_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout) override;
         int posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction) override;
         // "C:\" (exactly) becomes "/c/", then every backslash "/".
         ::string posix_path(const ::scoped_string & scopedstrPath) override;
         // The flag is kept even when the check that follows throws.
         void set_msys(bool bMsys) override;

         // The lines a command printed, as name=value assignments applied to the process; with
         // MSYS2 a Path gets MSYS2's tools in front, and CC and PKG_CONFIG_PATH follow it.
         void apply_developer_environment(const ::string_array & straLine);

         // The line bash runs: the program, its options and the command as one word for the
         // shell (quotes in it cannot end it), then the Windows quoting of the whole.
         ::string git_bash_command_line(const ::scoped_string & scopedstrCommand);
         ::string bash_command_line(const ::scoped_string & scopedstrCommand);
         ::string bash_command_no_login_line(const ::scoped_string & scopedstrCommand);
         ::string posix_shell_command_line(const ::scoped_string & scopedstrCommand);


      protected:


         int run_bash_line(const ::scoped_string & scopedstrCommand, const ::scoped_string & scopedstrLine, const ::veru::time & timeTimeout);


      };


   } // namespace integration


} // namespace veru_windows
