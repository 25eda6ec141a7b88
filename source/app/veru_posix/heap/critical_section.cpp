#include "veru/heap/critical_section.h"

#include <cstdlib>
#include <pthread.h>

struct critical_section
{
   pthread_mutex_t m_mutex;
};

void new_critical_section(::critical_section ** pp)
{
   auto p = static_cast<::critical_section *>(std::malloc(sizeof(::critical_section)));
   if (p)
   {
      pthread_mutexattr_t attr;
      pthread_mutexattr_init(&attr);
      pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
      pthread_mutex_init(&p->m_mutex, &attr);
      pthread_mutexattr_destroy(&attr);
   }
   *pp = p;
}

void delete_critical_section(::critical_section *& p)
{
   if (!p)
   {
      return;
   }
   pthread_mutex_destroy(&p->m_mutex);
   std::free(p);
   p = nullptr;
}

void enter_critical_section(::critical_section * p)
{
   if (p)
   {
      pthread_mutex_lock(&p->m_mutex);
   }
}

bool try_enter_critical_section(::critical_section * p)
{
   return p && pthread_mutex_trylock(&p->m_mutex) == 0;
}

void leave_critical_section(::critical_section * p)
{
   if (p)
   {
      pthread_mutex_unlock(&p->m_mutex);
   }
}
