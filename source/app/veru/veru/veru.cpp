#include "veru/veru/veru.h"
#include "veru/veru/process_start_time.h"

#include "veru/heap/management.h"
#include "veru/task/os_thread.h"
#include "veru/task/time.h"

#include <cstdlib>
#include <ctime>

::veru::veru * process_veru = nullptr;

::platform::platform * process_platform = nullptr;

namespace
{
   ::veru::time g_timeProcessStart;
}

::veru::time process_start_time()
{
   return g_timeProcessStart;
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
   }

   // The heap management outlives the root: blocks freed later still find their heaps.
   veru::~veru()
   {
      if (process_veru == this)
      {
         process_veru = nullptr;
      }
   }

   ::platform::platform * veru::get_platform()
   {
      return process_platform;
   }

} // namespace veru
