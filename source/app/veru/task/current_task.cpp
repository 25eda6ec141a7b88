#include "veru/task/current_task.h"


namespace
{


   thread_local ::task * t_ptaskCurrent = nullptr;


} // namespace


::task * current_task()
{

   return t_ptaskCurrent;

}


void set_current_task(::task * ptask)
{

   t_ptaskCurrent = ptask;

}
