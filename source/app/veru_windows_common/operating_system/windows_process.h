#pragma once


#include "veru/operating_system/process.h"


namespace veru_windows_common
{


   class windows_pipe;


   // A child made with CreateProcessW from a command line rebuilt argument by argument.
   class windows_process :
      virtual public ::operating_system::process
   {
   public:


      void * m_hProcess = nullptr;
      ::pointer < ::veru_windows_common::windows_pipe > m_ppipeOut;


      windows_process();
      ~windows_process() override;


      bool create_child_process(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrDirectory, int iPriority) override;
      bool has_exited() override;
      bool wait_for_exit(const ::veru::time & timeTimeout) override;
      ::operating_system::pipe * out_pipe() override;
      bool synchronous_elevated_run(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut) override;


   protected:


      void store_exit_code();


   };


} // namespace veru_windows_common
