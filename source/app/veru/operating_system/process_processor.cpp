#include "veru/operating_system/process_processor.h"

#include "veru/operating_system/process_thread.h"
#include "veru/string/string.h"


operating_system::department::process_processor::process_processor() = default;


operating_system::department::process_processor::~process_processor() = default;


void operating_system::department::process_processor::run(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue, ::string * pstrOutput, bool bElevated)
{

   m_iCallerValue = iCallerValue;

   m_bElevated = bElevated;

   m_pthread = ::pointer < ::operating_system::department::process_thread >::initialize_new(this, new ::operating_system::department::process_thread());

   m_pthread->prepare(scopedstrCommandLine, timeTimeout, &m_bTimedOut, pstrOutput, bElevated);

   m_pthread->m_pbFailed = &m_bFailed;

   m_pthread->m_pbTimedOut = &m_bTimedOut;

   m_pthread->m_phappeningDone = &m_happeningDone;

   // The thread reports the child's status straight into this record, so the status
   // operations answer what the child did (a run that never filled it read as success).
   m_pthread->m_pexitstatus = &m_exitstatus;

   m_pthread->run();

   m_pthread.release();

}
