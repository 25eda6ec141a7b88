#include "veru/task/thread_attributes/wait_for_handle.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"
#include "veru/synchronization/operating_system_wait.h"
#include "veru/task/time.h"


bool wait_for_handle(void * hHandle, const ::veru::time & time)
{

   if (!hHandle)
   {

      throw_plain_exception();

   }

   auto uResult = operating_system::wait_for_single_object(hHandle, time.wait_milliseconds());

   if (uResult == operating_system::e_wait_result_object_0)
   {

      return true;

   }

   if (uResult == operating_system::e_wait_result_timeout)
   {

      return false;

   }

   throw_windows_last_error("WaitForSingleObjectEx WAIT_FAILED");

}


::veru::time default_timeout()
{

   return { 15, 0 };

}
