#include "veru/parallel/processor.h"

#include <sched.h>


namespace operating_system
{


   // The first 64 processors, as far as the Windows mask reaches.
   unsigned long long process_affinity_mask()
   {

      cpu_set_t cpuset;

      CPU_ZERO(&cpuset);

      if (::sched_getaffinity(0, sizeof(cpuset), &cpuset) != 0)
      {

         return 0;

      }

      unsigned long long uMask = 0;

      for (int i = 0; i < 64; i++)
      {

         if (CPU_ISSET(i, &cpuset))
         {

            uMask |= 1ull << i;

         }

      }

      return uMask;

   }


} // namespace operating_system
