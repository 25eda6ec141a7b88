#include "veru/task/thread_attributes/thread_name.h"

#include <pthread.h>


void * current_thread_handle()
{

   return (void *) ::pthread_self();

}
