#include "veru/platform/system.h"

#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/task.h"
#include "veru/task/thread_map.h"


namespace platform
{


   ::critical_section * system::system_lock()
   {

      return ::thread_map::critical_section();

   }


   ::thread_map_record * system::thread_storage(unsigned long long uThreadId)
   {

      return ::thread_map::find_thread(uThreadId);

   }


   ::pointer < ::task > system::thread_storage_locked(unsigned long long uThreadId)
   {

      auto pcriticalsection = system_lock();

      ::critical_section_lock lock(&pcriticalsection);

      auto precord = thread_storage(uThreadId);

      return precord ? precord->m_ptask : ::pointer < ::task >();

   }


   bool system::has_task_for_thread(unsigned long long uThreadId)
   {

      return thread_storage_locked(uThreadId).is_set();

   }


   ::mutex * system::system_mutex()
   {

      return m_pmutexSystem;

   }


} // namespace platform
