#include "veru/task/thread_attributes/thread_priority.h"

#include <windows.h>


bool set_thread_priority(void * hThread, int iFrameworkPriority)
{

   return ::SetThreadPriority((HANDLE) hThread, windows_thread_priority(iFrameworkPriority)) != FALSE;

}


int get_thread_priority(void * hThread)
{

   return framework_thread_priority(::GetThreadPriority((HANDLE) hThread));

}
