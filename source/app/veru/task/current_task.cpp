#include "veru/task/current_task.h"
#include "veru/task/thread_record.h"


::task * current_task()
{

   return ::thread_record::current().m_ptaskCurrent;

}


void set_current_task(::task * ptask)
{

   ::thread_record::current().m_ptaskCurrent = ptask;

}
