#include "veru/task/thread_attributes/thread_description.h"
#include "veru/string/string.h"

#include <pthread.h>


// POSIX twin: the description is the thread's own name, kept per thread for
// reading back in full (the system keeps only 15 bytes).
namespace
{


   thread_local ::string t_strDescription;


} // namespace


void set_thread_description(void * hThread, const ::scoped_string & scopedstrName)
{

   if ((::pthread_t) hThread == ::pthread_self())
   {

      t_strDescription = scopedstrName;

   }

}


::string get_thread_description(void * hThread)
{

   if ((::pthread_t) hThread == ::pthread_self())
   {

      return t_strDescription;

   }

   return {};

}


void set_current_thread_name(const ::scoped_string & scopedstrName)
{

   t_strDescription = scopedstrName;

}


::string get_current_thread_description()
{

   return t_strDescription;

}
