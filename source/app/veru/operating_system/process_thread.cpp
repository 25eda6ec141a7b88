#include "veru/operating_system/process_thread.h"

#include "veru/factory/construct.h"
#include "veru/operating_system/pipe.h"
#include "veru/operating_system/process.h"
#include "veru/synchronization/happening.h"


namespace
{


   constexpr ::veru::time g_timePoll { 0, 100'000'000 };


} // namespace


operating_system::department::process_thread::process_thread() = default;


operating_system::department::process_thread::~process_thread() = default;


void operating_system::department::process_thread::prepare(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, bool * pbTimedOut, ::string * pstrOutput, bool bElevated)
{

   m_strCommandLine = scopedstrCommandLine;

   ::factory::__øconstruct(this, ::factory::process_factory(), m_pprocess);

   m_pstrOutput = pstrOutput;

   m_timeOut = timeTimeout.is_infinite() ? ::veru::time() : timeTimeout;

   m_pbTimedOut = pbTimedOut;

   m_bElevated = bElevated;

   m_pbFailed = nullptr;

}


bool operating_system::department::process_thread::run()
{

   if (m_bElevated)
   {

      run_elevated();

   }
   else
   {

      run_watched();

   }

   set_done();

   return true;

}


void operating_system::department::process_thread::run_elevated()
{

   bool bTimedOut = false;

   if (m_pprocess->synchronous_elevated_run(m_strCommandLine, has_time_out() ? m_timeOut : ::veru::time::infinite(), &bTimedOut))
   {

      if (m_pexitstatus)
      {

         *m_pexitstatus = m_pprocess->m_exitstatus;

      }

      return;

   }

   if (bTimedOut && m_pbTimedOut)
   {

      *m_pbTimedOut = true;

   }

   if (!bTimedOut && m_pbFailed)
   {

      *m_pbFailed = true;

   }

   set_status(bTimedOut ? ::error_wait_timeout : ::error_failed);

}


void operating_system::department::process_thread::run_watched()
{

   if (!m_pprocess->create_child_process(m_strCommandLine, true, "", -1))
   {

      if (m_pbFailed)
      {

         *m_pbFailed = true;

      }

      set_status(::error_failed);

      return;

   }

   m_timeStart = ::veru::time::now();

   while (!m_pprocess->has_exited())
   {

      // Read even when nobody keeps the text: a full pipe would stall the child.
      append_output(read_output());

      if (has_timed_out())
      {

         if (m_pbTimedOut)
         {

            *m_pbTimedOut = true;

         }

         // The child is left running with the output so far; draining the pipe of a
         // child that keeps writing would never end.
         set_status(::error_wait_timeout);

         return;

      }

      ::task_sleep(g_timePoll);

   }

   if (m_pexitstatus)
   {

      *m_pexitstatus = m_pprocess->m_exitstatus;

   }

   while (task_get_run())
   {

      auto str = read_output();

      if (str.is_empty())
      {

         break;

      }

      append_output(str);

   }

}


::string operating_system::department::process_thread::read_output()
{

   auto ppipe = m_pprocess->out_pipe();

   if (!ppipe)
   {

      return {};

   }

   return ppipe->read();

}


void operating_system::department::process_thread::append_output(const ::string & str)
{

   if (m_pstrOutput)
   {

      *m_pstrOutput += str;

   }

}


bool operating_system::department::process_thread::has_time_out() const
{

   return m_timeOut.m_iSecond != 0 || m_timeOut.m_iNanosecond != 0;

}


bool operating_system::department::process_thread::has_timed_out() const
{

   return has_time_out() && m_timeStart.elapsed() > m_timeOut;

}


void operating_system::department::process_thread::set_status(::enum_status estatus)
{

   if (m_pexitstatus)
   {

      m_pexitstatus->m_estatus = estatus;

   }

}


void operating_system::department::process_thread::set_done()
{

   if (m_phappeningDone)
   {

      m_phappeningDone->set_happening();

   }

}
