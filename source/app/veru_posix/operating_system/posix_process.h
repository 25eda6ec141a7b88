#pragma once


#include "veru/operating_system/process.h"


namespace veru_posix
{


   class posix_pipe;


   // A child started with posix_spawnp from the arguments of its command line.
   class posix_process :
      virtual public ::operating_system::process
   {
   public:


      int m_iProcessId = -1;
      bool m_bExited = false;
      ::pointer < ::veru_posix::posix_pipe > m_ppipeOut;


      posix_process();
      ~posix_process() override;


      bool create_child_process(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrDirectory, int iPriority) override;
      bool has_exited() override;
      bool wait_for_exit(const ::veru::time & timeTimeout) override;
      ::operating_system::pipe * out_pipe() override;


   };


} // namespace veru_posix
