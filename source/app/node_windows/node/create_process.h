#pragma once


#include "veru/file/path.h"
#include "veru/shell/shell.h"
#include "veru/string/string.h"
#include "veru/task/time.h"
#include "veru_windows_common/operating_system/inherited_handle_list.h"

#include <windows.h>

#include <functional>


namespace veru_windows
{


   // One child process: its three standard streams on pipes (or none), its command text
   // turned into a program and a command line, its start, and a wait that hands every line
   // it writes to a trace callback under the callback's time-out. One object per child.
   class create_process :
      virtual public ::particle
   {
   public:


      // The program and the command line CreateProcessW receives.
      struct command_form
      {

         ::string m_strApplication;
         ::string m_strCommandLine;

      };


      STARTUPINFOEXW m_startupinfoex;
      PROCESS_INFORMATION m_processinformation;
      ::veru_windows_common::inherited_handle_list m_handlelist;
      long long m_iPipeSize;
      HANDLE m_hOutputRead;
      HANDLE m_hOutputWrite;
      HANDLE m_hErrorRead;
      HANDLE m_hErrorWrite;
      HANDLE m_hInputRead;
      HANDLE m_hInputWrite;
      SECURITY_ATTRIBUTES m_securityattributes;
      ::veru::time m_timeStart;
      ::string m_strError;
      ::string m_strOutput;
      int m_iResult;
      unsigned int m_uExitCode;
      unsigned int m_uCreationFlags;
      ::file::path m_pathWorkingDirectory;
      int m_iDisplay;
      // Where the interpreter's and PowerShell's paths come from: the node.
      ::veru::shell * m_pshell;


      create_process();
      ~create_process() override;


      void initialize(::particle * pparticleOwner) override;

      void create_stdout_pipe();
      void create_stderr_pipe();
      void create_stdin_pipe();
      void prepare_startup_info();
      // Throws a plain exception when the child cannot start, after printing why.
      void create_child(const ::scoped_string & scopedstrCommand);
      // The result is the exit code once the child ended (259 too), else -1. Throws when the
      // callback's time-out passed; the child is never ended here.
      void wait_process(const ::veru::trace_function & tracefunction);


      // SW_SHOWNORMAL for a positive display other than iconic, and for undefined; SW_HIDE
      // for every other.
      static int show_command(int iDisplay);

      // The interpreter and PowerShell paths with backslashes. A first word counts as a
      // program only when the predicate says so; an empty one throws.
      static command_form command_form_of(const ::scoped_string & scopedstrCommand, const ::string & strPowershell, const ::string & strInterpreter, const std::function < bool(const ::string &) > & functionExists);

      // Only an absolute path of an existing file: a word resolved against the current
      // folder could run a file planted there.
      static bool is_absolute_existing_file(const ::string & strPath);

      // Hands out the complete lines of the text and removes them; with the final flag the
      // rest too. The flag of a line is true when a carriage return no line feed followed
      // ended it.
      static void consume_lines(::string & str, bool bFinal, const std::function < void(const ::string &, bool) > & functionLine);


   protected:


      // The parent's end is the read end when the child writes.
      void create_pipe(HANDLE & hRead, HANDLE & hWrite, bool bParentReads);
      // True when the pass read anything of either pipe.
      bool drain_once(const ::veru::trace_function & tracefunction);
      bool read_available(HANDLE hRead, ::string & str);
      void hand_lines(::string & str, bool bFinal, int iLevel, const ::veru::trace_function & tracefunction);
      bool timed_out(const ::veru::trace_function & tracefunction, ::veru::time & timeElapsed);
      static void close_handle(HANDLE & h);


   };


} // namespace veru_windows
