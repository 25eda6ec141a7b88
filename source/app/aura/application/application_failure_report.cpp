#include "aura/application/application.h"

#include "veru/diagnostic/output_error_message.h"
#include "veru/exception/exception.h"
#include "veru/message/message.h"


namespace aura
{


   namespace
   {


      constexpr unsigned int PAINT_MESSAGE = 15;
      // The two statuses a user is shown: the others are the program's own to deal with.
      constexpr long long REPORTED_FAILURE_STATUS = (long long) (int) 0x80000009u;
      constexpr long long REPORTED_WARNING_STATUS = (long long) (int) 0x8000003Fu;
      constexpr int REPORTED_FAILURE_STYLE = 0x1030;
      constexpr int REPORTED_WARNING_STYLE = 0x40;


   } // namespace


   void application::report_thread_exception(const ::exception & exception, ::message::message * pmessage)
   {

      if (!pmessage)
      {

         throw ::exception(::error_bad_argument);

      }

      // Whatever the user is shown, the failure is never lost without a trace.
      trace_error_format("window message %u failed with status 0x%08llx: %s", (unsigned int) pmessage->m_emessage, (unsigned long long) exception.m_estatus.as_i64() & 0xffffffffull, exception.m_strMessage.c_str());

      if (pmessage->m_emessage == ::e_message_create)
      {

         pmessage->m_lresult = -1;

         return;

      }

      if (pmessage->m_emessage == PAINT_MESSAGE)
      {

         pmessage->m_lresult = 0;

         return;

      }

      const char * pszTitle = "Internal Failure";

      pmessage->m_lresult = 0;

      if (pmessage->m_emessage == ::e_message_command)
      {

         pmessage->m_lresult = 1;

         if (pmessage->m_lparam == 0)
         {

            pszTitle = "Command Failure";

         }

      }

      const auto iStatus = exception.m_estatus.as_i64();

      if (iStatus == REPORTED_FAILURE_STATUS)
      {

         report_failure(exception, REPORTED_FAILURE_STYLE, pszTitle);

      }
      else if (iStatus == REPORTED_WARNING_STATUS)
      {

         report_failure(exception, REPORTED_WARNING_STYLE, pszTitle);

      }

   }


   void application::report_failure(const ::exception & exception, int, const ::scoped_string & scopedstrTitle)
   {

      ::string strTitle(scopedstrTitle);

      ::output_error_message(strTitle + " : " + exception.m_strMessage, strTitle);

   }


} // namespace aura
