#pragma once

#include "apex_windows/node/node.h"

#include "veru/platform/system.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <mutex>
#include <vector>


namespace apex_windows_test
{


   // The node with the tasks of its shell calls kept, for the test to wait for their end.
   class task_keeping_node :
      public ::apex_windows::node
   {
   public:


      std::mutex m_mutexTasks;
      std::vector < ::pointer < ::task > > m_taska;


      ::pointer < ::task > shell_call_task(const ::function < void() > & procedure) override
      {

         auto ptask = ::apex_windows::node::shell_call_task(procedure);

         std::lock_guard lock(m_mutexTasks);

         m_taska.push_back(ptask);

         return ptask;

      }


      bool tasks_ended()
      {

         for (auto & ptask : m_taska)
         {

            if (!::platform::wait_for_task_end(ptask, ::veru::time(30, 0)))
            {

               return false;

            }

         }

         return true;

      }


   };


} // namespace apex_windows_test
