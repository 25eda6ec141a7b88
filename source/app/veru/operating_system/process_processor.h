#pragma once


#include "veru/object/object.h"
#include "veru/operating_system/department.h"
#include "veru/synchronization/happening.h"


// The record of one run: the child's outcome as its thread object reports it.
class operating_system::department::process_processor :
   public ::object
{
public:


   ::manual_reset_happening m_happeningDone;
   bool m_bFailed = false;
   bool m_bTimedOut = false;
   long long m_iCallerValue = 0;
   ::pointer < ::operating_system::department::process_thread > m_pthread;
   ::operating_system::exit_status m_exitstatus;
   bool m_bElevated = false;


   process_processor();
   ~process_processor() override;


   // Runs the command line on the calling thread and fills the flags and m_exitstatus.
   virtual void run(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue, ::string * pstrOutput, bool bElevated);


};
