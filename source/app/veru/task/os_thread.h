#pragma once


// The operating-system thread services the task needs; implemented per platform.
namespace os_thread
{


   using start_routine = unsigned int (*)(void * pParameter);


   // Starts a thread; false when the system refuses. pSecurityAttributes may be null.
   bool create(start_routine proutine, void * pParameter, unsigned int uStackSize, unsigned int uCreationFlags, void * pSecurityAttributes, void ** phThread, unsigned long long * puThreadId);

   // Lets go of the handle create() gave.
   void close_handle(void * hThread);

   // The pseudo-handle of the calling thread (valid only on that thread).
   void * current_handle();

   unsigned long long current_id();

   // The calling process's id.
   unsigned long long current_process_id();

   // False when the system refuses the mask.
   bool set_affinity_mask(void * hThread, unsigned int uMask);

   // Thread texts are UTF-8.
   void set_locale_utf8();

   // The console shows what the process writes as UTF-8.
   void set_console_output_utf8();


} // namespace os_thread
