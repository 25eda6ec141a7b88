#include "veru/task/thread_attributes/thread_name.h"

#include <windows.h>


void * current_thread_handle()
{

   return ::GetCurrentThread();

}
