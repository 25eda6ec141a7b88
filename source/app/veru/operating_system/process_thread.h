#pragma once


#include "veru/operating_system/department.h"
#include "veru/task/time.h"
#include "veru/thread/thread.h"


namespace operating_system { class process; }


// Drives one child process from the caller's thread (no thread of its own is started).
class operating_system::department::process_thread :
   public ::thread
{
public:


   ::string m_strCommandLine;
   ::pointer < ::operating_system::process > m_pprocess;
   ::string * m_pstrOutput = nullptr;
   ::happening * m_phappeningDone = nullptr;
   ::veru::time m_timeOut;
   ::veru::time m_timeStart;
   bool * m_pbFailed = nullptr;
   bool * m_pbTimedOut = nullptr;
   ::operating_system::exit_status * m_pexitstatus = nullptr;
   bool m_bElevated = false;


   process_thread();
   ~process_thread() override;


   // Makes the process object through the factory; the infinite time-out means none.
   virtual void prepare(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut, ::string * pstrOutput, bool bElevated);

   bool run() override;


protected:


   void run_elevated();
   void run_watched();
   ::string read_output();
   void append_output(const ::string & str);
   bool has_time_out() const;
   bool has_timed_out() const;
   void set_status(::enum_status estatus);
   void set_done();


};
