#include "veru/task/thread_attributes/thread_priority.h"


// Native threads stay at the normal priority: the twin only needs the calls to exist.
bool set_thread_priority(void *, int iFrameworkPriority)
{

   return iFrameworkPriority == 50;

}


int get_thread_priority(void *)
{

   return 50;

}
