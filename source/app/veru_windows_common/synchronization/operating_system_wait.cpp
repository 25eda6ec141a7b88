#include "veru/synchronization/operating_system_wait.h"

#include <windows.h>


namespace operating_system
{


   void * create_event(const wd16_character * pwszName)
   {

      return ::CreateEventW(nullptr, TRUE, FALSE, pwszName);

   }


   bool set_event(void * hEvent)
   {

      return ::SetEvent((HANDLE) hEvent) != FALSE;

   }


   bool reset_event(void * hEvent)
   {

      return ::ResetEvent((HANDLE) hEvent) != FALSE;

   }


   void close_event(void * hEvent)
   {

      ::CloseHandle((HANDLE) hEvent);

   }


   unsigned int wait_for_single_object(void * h, unsigned int uMilliseconds)
   {

      return ::WaitForSingleObjectEx((HANDLE) h, uMilliseconds, FALSE);

   }


   unsigned int wait_for_multiple_objects(unsigned int uCount, void * const * phandle, bool bWaitAll, unsigned int uMilliseconds)
   {

      return ::WaitForMultipleObjects(uCount, (const HANDLE *) phandle, bWaitAll ? TRUE : FALSE, uMilliseconds);

   }


   unsigned int message_wait_for_multiple_objects(unsigned int uCount, void * const * phandle, unsigned int uMilliseconds, unsigned int uWakeMask, unsigned int uFlags)
   {

      return ::MsgWaitForMultipleObjectsEx(uCount, (const HANDLE *) phandle, uMilliseconds, uWakeMask, uFlags);

   }


} // namespace operating_system
