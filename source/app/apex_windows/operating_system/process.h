#pragma once


#include "veru_windows_common/operating_system/windows_process.h"


namespace apex_windows
{


   // The command line with its program quoted when it is unquoted, holds blanks and names
   // an existing file: CreateProcessW would otherwise try "C:\Program" first.
   ::string quoted_program_command_line(const ::scoped_string & scopedstrCommandLine);


   // A child started from a command line, piped through the pair of anonymous pipes: the
   // child inherits only its own two ends, and the parent's output end never blocks.
   class process :
      virtual public ::veru_windows_common::windows_process
   {
   public:


      void * m_hThread = nullptr;


      process();
      ~process() override;


      bool start(const ::scoped_string & scopedstrCommandLine, bool bPiped, const ::scoped_string & scopedstrFolder, int iPriority) override;


   protected:


      bool prepare_pipes();
      void close_child_ends();


   };


} // namespace apex_windows
