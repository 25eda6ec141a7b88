#include "veru/veru/veru.h"
#include "veru/veru/process_objects.h"
#include "veru/veru/process_start_time.h"

#include "veru/collection/array.h"
#include "veru/heap/management.h"
#include "veru/matter/matter.h"
#include "veru/task/os_thread.h"
#include "veru/task/time.h"

#include <cstdlib>
#include <ctime>

::veru::veru * process_veru = nullptr;

::platform::platform * process_platform = nullptr;

namespace
{

   ::veru::time g_timeProcessStart;

   ::array_non_particle < ::matter * > * g_pmatteraProcess = nullptr;

   // One failing deletion must not keep the others alive.
   template < typename TYPE >
   void delete_in_isolation(TYPE * p)
   {
      try
      {
         delete p;
      }
      catch (...)
      {
      }
   }

   void delete_process_objects()
   {
      auto pmattera = g_pmatteraProcess;
      if (!pmattera)
      {
         return;
      }
      for (auto pmatter : *pmattera)
      {
         delete_in_isolation(pmatter);
      }
      g_pmatteraProcess = nullptr;
      delete_in_isolation(pmattera);
   }

} // namespace

::veru::time process_start_time()
{
   return g_timeProcessStart;
}

void add_process_object(::matter * pmatter)
{
   if (!g_pmatteraProcess)
   {
      g_pmatteraProcess = new ::array_non_particle < ::matter * >();
   }
   g_pmatteraProcess->add(pmatter);
}

long long process_object_count()
{
   return g_pmatteraProcess ? g_pmatteraProcess->size() : 0;
}

namespace veru
{

   veru::veru()
   {
      if (!process_veru)
      {
         process_veru = this;
         g_timeProcessStart = ::veru::time::now();
      }
      // A later root shares the process's one management (made with the first).
      m_pheapmanagement = ::heap::management::create(this);
      if (m_pheapmanagement)
      {
         m_pheapmanagement->start_pools();
      }
      std::srand(static_cast<unsigned int>(std::time(nullptr)));
      ::os_thread::set_locale_utf8();
      ::os_thread::set_console_output_utf8();
   }

   // The heap management outlives the root: blocks freed later still find their heaps.
   veru::~veru()
   {
      if (process_veru != this)
      {
         return;
      }
      delete_process_objects();
      if (m_pheapmanagement)
      {
         m_pheapmanagement->m_bFinished = true;
      }
      process_veru = nullptr;
   }

   ::platform::platform * veru::get_platform()
   {
      return process_platform;
   }

} // namespace veru
