#include "veru/synchronization/operating_system_wait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>


// Events of the native lane: one process-wide lock and condition serve every
// event, so a wait on several events is a plain predicate wait.
namespace
{


   struct posix_event
   {

      bool m_bSignaled = false;
      int m_iReferences = 1;
      std::vector < char16_t > m_wchaName;

   };


   // Never destroyed: a task still running as the process exits sets and waits for events
   // after the static objects' destructors have run.
   std::mutex & event_mutex()
   {

      static auto * s_pmutex = new std::mutex;

      return *s_pmutex;

   }


   std::condition_variable & event_condition()
   {

      static auto * s_pcondition = new std::condition_variable;

      return *s_pcondition;

   }


   std::vector < posix_event * > & named_events()
   {

      static std::vector < posix_event * > s_eventa;

      return s_eventa;

   }


   std::vector < char16_t > name_units(const char16_t * pwsz)
   {

      std::vector < char16_t > wcha;

      for (; *pwsz; pwsz++)
      {

         wcha.push_back(*pwsz);

      }

      return wcha;

   }


   bool are_signaled(void * const * phandle, unsigned int uCount, bool bWaitAll, unsigned int & uIndex)
   {

      for (unsigned int u = 0; u < uCount; u++)
      {

         bool bSignaled = ((posix_event *) phandle[u])->m_bSignaled;

         if (!bWaitAll && bSignaled)
         {

            uIndex = u;

            return true;

         }

         if (bWaitAll && !bSignaled)
         {

            return false;

         }

      }

      uIndex = 0;

      return bWaitAll && uCount > 0;

   }


} // namespace


namespace operating_system
{


   void * create_event(const wd16_character * pwszName)
   {

      std::lock_guard lock(event_mutex());

      if (!pwszName || !*pwszName)
      {

         return new posix_event;

      }

      auto wchaName = name_units(pwszName);

      for (auto pevent : named_events())
      {

         if (pevent->m_wchaName == wchaName)
         {

            pevent->m_iReferences++;

            return pevent;

         }

      }

      auto pevent = new posix_event;

      pevent->m_wchaName = wchaName;

      named_events().push_back(pevent);

      return pevent;

   }


   bool set_event(void * hEvent)
   {

      {

         std::lock_guard lock(event_mutex());

         ((posix_event *) hEvent)->m_bSignaled = true;

      }

      event_condition().notify_all();

      return true;

   }


   bool reset_event(void * hEvent)
   {

      std::lock_guard lock(event_mutex());

      ((posix_event *) hEvent)->m_bSignaled = false;

      return true;

   }


   void close_event(void * hEvent)
   {

      std::lock_guard lock(event_mutex());

      auto pevent = (posix_event *) hEvent;

      if (--pevent->m_iReferences > 0)
      {

         return;

      }

      auto & eventa = named_events();

      for (auto it = eventa.begin(); it != eventa.end(); ++it)
      {

         if (*it == pevent)
         {

            eventa.erase(it);

            break;

         }

      }

      delete pevent;

   }


   unsigned int wait_for_multiple_objects(unsigned int uCount, void * const * phandle, bool bWaitAll, unsigned int uMilliseconds)
   {

      std::unique_lock lock(event_mutex());

      unsigned int uIndex = 0;

      auto predicate = [&]() { return are_signaled(phandle, uCount, bWaitAll, uIndex); };

      if (uMilliseconds == 0xFFFFFFFFu)
      {

         event_condition().wait(lock, predicate);

         return e_wait_result_object_0 + uIndex;

      }

      if (!event_condition().wait_for(lock, std::chrono::milliseconds(uMilliseconds), predicate))
      {

         return e_wait_result_timeout;

      }

      return e_wait_result_object_0 + uIndex;

   }


   unsigned int wait_for_single_object(void * h, unsigned int uMilliseconds)
   {

      return wait_for_multiple_objects(1, &h, false, uMilliseconds);

   }


   // The native lane has no window-message queue: only the objects can wake the wait.
   unsigned int message_wait_for_multiple_objects(unsigned int uCount, void * const * phandle, unsigned int uMilliseconds, unsigned int uWakeMask, unsigned int uFlags)
   {

      return wait_for_multiple_objects(uCount, phandle, (uFlags & e_message_wait_all) != 0, uMilliseconds);

   }


} // namespace operating_system
