#include "veru/task/os_thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <new>


namespace os_thread
{


   namespace
   {


      struct start
      {

         start_routine m_proutine;
         void * m_pParameter;

      };


      void * posix_start(void * p)
      {

         auto pstart = (start *) p;

         auto proutine = pstart->m_proutine;

         auto pParameter = pstart->m_pParameter;

         delete pstart;

         proutine(pParameter);

         return nullptr;

      }


   } // namespace


   // The POSIX twin has no creation flags or security attributes; threads run detached.
   bool create(start_routine proutine, void * pParameter, unsigned int uStackSize, unsigned int uCreationFlags, void * pSecurityAttributes, void ** phThread, unsigned long long * puThreadId)
   {

      *phThread = nullptr;

      *puThreadId = 0;

      auto pstart = new (std::nothrow) start{ proutine, pParameter };

      if (!pstart)
      {

         return false;

      }

      ::pthread_attr_t attr;

      ::pthread_attr_init(&attr);

      ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);

      if (uStackSize > 0)
      {

         ::pthread_attr_setstacksize(&attr, uStackSize);

      }

      ::pthread_t pthread{};

      auto iError = ::pthread_create(&pthread, &attr, &posix_start, pstart);

      ::pthread_attr_destroy(&attr);

      if (iError != 0)
      {

         delete pstart;

         return false;

      }

      // The id is known only on the thread itself; a non-zero stand-in marks the start.
      *phThread = (void *) pthread;

      *puThreadId = (unsigned long long) pthread;

      return true;

   }


   void close_handle(void * hThread)
   {

   }


   void * current_handle()
   {

      return (void *) ::pthread_self();

   }


   unsigned long long current_process_id()
   {

      return (unsigned long long) ::getpid();

   }


   unsigned long long current_id()
   {

      return (unsigned long long) ::pthread_self();

   }


   bool set_affinity_mask(void * hThread, unsigned int uMask)
   {

      ::cpu_set_t cpuset;

      CPU_ZERO(&cpuset);

      for (int i = 0; i < 32; i++)
      {

         if (uMask & (1u << i))
         {

            CPU_SET(i, &cpuset);

         }

      }

      return ::pthread_setaffinity_np((::pthread_t) hThread, sizeof(cpuset), &cpuset) == 0;

   }


   void set_locale_utf8()
   {

   }


   // Terminals take UTF-8 as they are.
   void set_console_output_utf8()
   {

   }


} // namespace os_thread
