#pragma once


#include "veru/object/particle.h"
#include "veru/operating_system/bidirectional_pipe.h"
#include "veru/operating_system/exit_status.h"


namespace veru { class time; }


namespace operating_system
{


   class pipe;


   // A child process, made through the factory by the operating system's component.
   // The command line is split into arguments by split_arguments and started without
   // any shell: quote an argument that holds blanks.
   class process :
      virtual public ::particle
   {
   public:


      ::operating_system::exit_status m_exitstatus;
      ::operating_system::bidirectional_pipe m_pipe;
      bool m_bPiped = false;
      int m_iProcessIdentifier = 0;


      process();
      ~process() override;


      // False when the child cannot be started (no program, unbalanced quotes, empty text).
      // Piped: the child's standard output goes to out_pipe(). An empty directory keeps
      // the caller's; priority -1 keeps the default.
      virtual bool create_child_process(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrDirectory, int iPriority);

      // Starts the command line as given (its program quoted when it holds blanks). Piped:
      // the child's standard input is m_pipe's input pipe, its output and error the output
      // pipe. An empty folder keeps the caller's. The priority is a thread priority (50 normal).
      virtual bool start(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrFolder, int iPriority);

      // True once the child ended; m_exitstatus then holds its exit code.
      virtual bool has_exited();

      // True when the child ended within the time-out; one that is not positive waits for ever.
      virtual bool wait_for_exit(const ::veru::time & timeTimeout);

      virtual bool write_input(const ::scoped_string & scopedstr);

      // What the piped child wrote since the last read; empty when nothing waits.
      virtual ::string read_output();

      // Null unless the child was started piped.
      virtual ::operating_system::pipe * out_pipe();

      // Runs elevated and waits up to the time-out (the infinite time: no limit). True when the
      // child exited (m_exitstatus filled); false when it could not start or timed out
      // (*pbTimedOut set). Only for an explicit action of the user.
      virtual bool synchronous_elevated_run(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut);
      // Runs the command line elevated, waiting up to the time-out; true when the program ended
      // within it (*pbTimedOut, when given, says whether it did not). False here.
      virtual bool run_elevated(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut);
      // Reserved; false here.
      virtual bool process_reserved();


   };


} // namespace operating_system
