#include "veru/task/task_handler.h"
#include "veru/task/task.h"
#include "veru/task/thread_record.h"
#include "veru/task/thread_attributes/thread_name.h"


task_handler::~task_handler() = default;


void task_handler::task_prefix(::task * ptask)
{

}


long long task_handler::run_task()
{

   ::pointer < ::task > ptask(static_cast < ::pointer < ::task > && >(m_ptask));

   task_prefix(ptask.m_p);

   ptask->thread_proc();

   // The reference create_thread took for the thread.
   ptask->release();

   ptask.release();

   auto strDescription = ::get_current_thread_name();

   trace_debug_format("Going to call task suffix for task \"%s\" (%llu)", strDescription.c_str(), (unsigned long long) ::current_thread_serial());

   return task_suffix();

}


long long task_handler::task_suffix()
{

   return 0;

}
