#include "veru/heap/critical_section.h"

#include <windows.h>

#include <cstdlib>

struct critical_section
{
   CRITICAL_SECTION m_criticalsection;
};

void new_critical_section(::critical_section ** pp)
{
   auto p = static_cast<::critical_section *>(std::malloc(sizeof(::critical_section)));
   if (p)
   {
      ::InitializeCriticalSection(&p->m_criticalsection);
   }
   *pp = p;
}

void delete_critical_section(::critical_section *& p)
{
   if (!p)
   {
      return;
   }
   ::DeleteCriticalSection(&p->m_criticalsection);
   std::free(p);
   p = nullptr;
}

void enter_critical_section(::critical_section * p)
{
   if (p)
   {
      ::EnterCriticalSection(&p->m_criticalsection);
   }
}

bool try_enter_critical_section(::critical_section * p)
{
   return p && ::TryEnterCriticalSection(&p->m_criticalsection);
}

void leave_critical_section(::critical_section * p)
{
   if (p)
   {
      ::LeaveCriticalSection(&p->m_criticalsection);
   }
}
