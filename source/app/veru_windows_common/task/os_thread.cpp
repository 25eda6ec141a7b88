#include "veru/task/os_thread.h"

#include <windows.h>


namespace os_thread
{


   bool create(start_routine proutine, void * pParameter, unsigned int uStackSize, unsigned int uCreationFlags, void * pSecurityAttributes, void ** phThread, unsigned long long * puThreadId)
   {

      DWORD dwThreadId = 0;

      auto hThread = ::CreateThread((LPSECURITY_ATTRIBUTES) pSecurityAttributes, uStackSize, (LPTHREAD_START_ROUTINE) (void *) proutine, pParameter, uCreationFlags, &dwThreadId);

      *phThread = hThread;

      *puThreadId = hThread ? dwThreadId : 0;

      return hThread != nullptr;

   }


   void close_handle(void * hThread)
   {

      if (hThread)
      {

         ::CloseHandle((HANDLE) hThread);

      }

   }


   void * current_handle()
   {

      return ::GetCurrentThread();

   }


   unsigned long long current_id()
   {

      return ::GetCurrentThreadId();

   }


   unsigned long long current_process_id()
   {

      return ::GetCurrentProcessId();

   }


   bool set_affinity_mask(void * hThread, unsigned int uMask)
   {

      return ::SetThreadAffinityMask((HANDLE) hThread, uMask) != 0;

   }


   void set_locale_utf8()
   {

      ::SetThreadLocale(65001);

   }


   void set_console_output_utf8()
   {

      ::SetConsoleOutputCP(65001);

   }


} // namespace os_thread
