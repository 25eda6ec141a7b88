#pragma once


#include "veru/string/string_fwd.h"


namespace operating_system
{


   // Raw results of the operating-system waits (the Win32 values).
   enum enum_wait_result : unsigned int
   {
      e_wait_result_object_0 = 0,
      e_wait_result_abandoned_0 = 0x80,
      e_wait_result_io_completion = 0xC0,
      e_wait_result_timeout = 0x102,
      e_wait_result_failed = 0xFFFFFFFF,
   };


   // The wait-all flag of msg_wait_for_multiple_objects.
   constexpr unsigned int e_message_wait_all = 1;


   // A manual-reset event, not signalled; a name joins the process's event of that
   // name. Null on failure.
   void * create_event(const wd16_character * pwszName);
   bool set_event(void * hEvent);
   bool reset_event(void * hEvent);
   void close_event(void * hEvent);


   unsigned int wait_for_single_object(void * h, unsigned int uMilliseconds);
   unsigned int wait_for_multiple_objects(unsigned int uCount, void * const * phandle, bool bWaitAll, unsigned int uMilliseconds);

   // Also wakes for window-message input of the calling thread (uWakeMask: QS_ bits).
   unsigned int message_wait_for_multiple_objects(unsigned int uCount, void * const * phandle, unsigned int uMilliseconds, unsigned int uWakeMask, unsigned int uFlags);


} // namespace operating_system
