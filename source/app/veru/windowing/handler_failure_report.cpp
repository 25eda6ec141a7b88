#include "veru/windowing/handler_failure_report.h"

#include "veru/exception/exit_exception.h"
#include "veru/platform/application.h"
#include "veru/thread/thread.h"
#include "veru/user/interaction/interaction.h"


namespace windowing
{


   bool report_handler_failure(::user::interaction * puserinteraction, const ::exception & exception, ::message::message * pmessage)
   {

      if (dynamic_cast < const ::exit_exception * >(&exception))
      {

         return false;

      }

      auto pthread = dynamic_cast < ::thread * >(puserinteraction->get_app());

      if (!pthread)
      {

         return false;

      }

      try
      {

         pthread->report_thread_exception(exception, pmessage);

      }
      catch (const ::exception & exceptionReport)
      {

         puserinteraction->trace_error_format("the failure report of window message %u failed: %s", pmessage ? (unsigned int) pmessage->m_emessage : 0u, exceptionReport.m_strMessage.c_str());

      }

      return true;

   }


} // namespace windowing
