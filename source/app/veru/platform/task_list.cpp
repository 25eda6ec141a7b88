#include "veru/platform/task_list.h"

#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/task/time.h"


namespace platform
{


   void task_list::add(::task * ptask)
   {

      if (!ptask)
      {

         return;

      }

      std::lock_guard lock(m_mutex);

      m_taska.push_back(ptask);

   }


   void task_list::wait()
   {

      std::vector < ::pointer < ::task > > taska;

      {

         std::lock_guard lock(m_mutex);

         taska.swap(m_taska);

      }

      // A task that hangs must not keep its owner from ending.
      for (auto & ptask : taska)
      {

         ::platform::wait_for_task_end(ptask, ::veru::time(30, 0));

      }

   }


} // namespace platform
