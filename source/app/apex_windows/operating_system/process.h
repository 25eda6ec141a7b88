#pragma once


#include "veru_windows_common/operating_system/windows_process.h"


namespace apex_windows
{


   // The command line with its program quoted when it is unquoted, holds blanks and names
   // an existing file: CreateProcessW would otherwise try "C:\Program" first.
   ::string quoted_program_command_line(const ::scoped_string & scopedstrCommandLine);


   // The file and the parameters of an elevated run: blanks, tabs and "=" skip before and
   // after the file, which ends at a blank, tab, CR, LF or "=" outside double quotes (the
   // quotes are dropped).
   void elevated_run_words(::string & strFile, ::string & strParameters, const ::scoped_string & scopedstrCommandLine);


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
      // Keeps nothing in the object; the program's exit code is not kept.
      bool run_elevated(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut) override;
      // Always throws here.
      bool process_reserved() override;


   protected:


      bool prepare_pipes();
      void close_child_ends();


   };


} // namespace apex_windows
