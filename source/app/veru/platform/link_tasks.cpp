#include "veru/platform/link_tasks.h"

#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/task/time.h"


namespace platform
{


   void link_tasks::add(::task * ptask)
   {

      if (!ptask)
      {

         return;

      }

      std::lock_guard lock(m_mutex);

      m_taska.push_back(ptask);

   }


   void link_tasks::wait()
   {

      std::vector < ::pointer < ::task > > taska;

      {

         std::lock_guard lock(m_mutex);

         taska.swap(m_taska);

      }

      // A shell that hangs must not keep the program from ending.
      for (auto & ptask : taska)
      {

         ::platform::wait_for_task_end(ptask, ::veru::time(30, 0));

      }

   }


} // namespace platform
