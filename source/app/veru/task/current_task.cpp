#include "veru/task/current_task.h"
#include "veru/exception/exception.h"
#include "veru/task/os_thread.h"
#include "veru/task/task.h"
#include "veru/task/thread_record.h"


::task * current_task()
{

   return ::thread_record::current().m_ptaskCurrent;

}


void set_current_task(::task * ptask)
{

   ::thread_record::current().m_ptaskCurrent = ptask;

}


void set_task(::task * ptask)
{

   if (ptask && ptask->m_uThreadId != ::os_thread::current_id())
   {

      throw ::exception(::error_failed, {}, {}, -2);

   }

   set_current_task(ptask);

}
