#pragma once


#include "veru/collection/array.h"
#include "veru/function/function.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/task/time.h"


namespace file { class path; }


enum enum_posix_shell : int
{

   e_posix_shell_git_bash = 1,
   e_posix_shell_msys2 = 2,

};


namespace veru
{


   // Receives each line a command prints: its trace level, its text, and whether the line ends
   // with a carriage return instead of a line feed. A time-out it carries applies to the command.
   using trace_function = ::function < void(int, const ::string &, bool) >;


   // Runs command lines and captures what they print; the operating-system nodes start the
   // processes. Commands and names never reach a shell unquoted.
   class shell :
      virtual public ::object
   {
   public:


      ::veru::shell * m_pshellImplementation;


      shell();
      ~shell() override;


      virtual int find_command(const ::scoped_string & scopedstrCommand);
      // False for a name outside letters, digits and "._+-": such a name is never looked up.
      virtual bool has_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell);
      // -1 when the command line cannot be built or run.
      virtual int run_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction);
      // A leading "posix://" or "msys2://" (any case) chooses the shell and leaves the command.
      virtual bool posix_shell_scheme(::enum_posix_shell & eposixshell, ::string & strCommand);
      // Three look-ups and installs at most, 3, 6 and 9 s apart; then an exception.
      virtual bool defer_install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction);
      virtual void install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction);
      virtual ::string command_package_name(const ::scoped_string & scopedstrCommand);
      virtual int launch_posix_shell_command(const ::scoped_string & scopedstrCommand);
      // Splits the text in place into the array (which grows as needed), then a null entry;
      // answers the count. A truncated UTF-8 sequence throws encoding_exception.
      virtual int split_command_line(::array_non_particle < char * > & pszaArgument, char * pszCommandLine);
      virtual int run_command(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction);
      virtual int run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay);
      // The back-end runs the command; a shell that is its own implementation has none.
      virtual int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path & pathFolder, int iDisplay);
      virtual ::string get_output(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout);
      virtual int get_command_output(::string & strOutput, const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout);
      virtual ::string get_command_output_text(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout);
      virtual int get_posix_shell_command_output(::string & strOutput, const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::time & timeTimeout);
      virtual ::string get_posix_shell_command_output_text(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::time & timeTimeout);
      virtual void forward_shell_operation();
      virtual void launch_command_line(const ::scoped_string & scopedstrCommandLine, const ::file::path & pathFolder, int iDisplay);
      virtual ::file::path powershell_path();
      virtual ::file::path command_interpreter_path();
      virtual void on_shell_hook();


      // The interpreter's command line: the shell's bash, "-l", "-c" and the command, each one
      // argument by the Windows quoting rules, so the command cannot end its own argument.
      static ::string posix_shell_command_line(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell);

      // Letters, digits and "._+-", 1 to 64 of them, not starting with "-": what a command or
      // package name may be.
      static bool is_safe_command_name(const ::scoped_string & scopedstrName);


   protected:


      // The pause before the next look-up after an install attempt.
      virtual void sleep_before_retry(const ::veru::time & time);


   };


} // namespace veru
