#include "veru/parallel/processor.h"

#include <windows.h>


namespace operating_system
{


   unsigned long long process_affinity_mask()
   {

      DWORD_PTR uProcessMask = 0;

      DWORD_PTR uSystemMask = 0;

      if (!::GetProcessAffinityMask(::GetCurrentProcess(), &uProcessMask, &uSystemMask))
      {

         return 0;

      }

      return uProcessMask;

   }


} // namespace operating_system
