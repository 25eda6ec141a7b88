#include "node_windows/node/process_settings.h"

#include <windows.h>


namespace node_windows
{


   unsigned int process_priority_class(int iPriority)
   {

      if (iPriority < 0 || iPriority == 50)
      {

         return NORMAL_PRIORITY_CLASS;

      }

      if (iPriority <= 1)
      {

         return IDLE_PRIORITY_CLASS;

      }

      if (iPriority < 50)
      {

         return BELOW_NORMAL_PRIORITY_CLASS;

      }

      if (iPriority == 51)
      {

         return ABOVE_NORMAL_PRIORITY_CLASS;

      }

      return iPriority == 52 ? HIGH_PRIORITY_CLASS : REALTIME_PRIORITY_CLASS;

   }


   int affinity_highest_index(unsigned long long uMask)
   {

      int iHighest = -1;

      for (int i = 0; i < 64; i++)
      {

         if (uMask & (1ULL << i))
         {

            iHighest = i;

         }

      }

      return iHighest;

   }


   int affinity_count(unsigned long long uMask)
   {

      int iCount = 0;

      for (int i = 0; i < 64; i++)
      {

         iCount += (uMask >> i) & 1ULL ? 1 : 0;

      }

      return iCount;

   }


   unsigned long long affinity_bit(unsigned long long uMask, int iIndex)
   {

      int iFound = 0;

      for (int i = 0; i < 64; i++)
      {

         if (!(uMask & (1ULL << i)))
         {

            continue;

         }

         if (iFound == iIndex)
         {

            return 1ULL << i;

         }

         iFound++;

      }

      return 0;

   }


} // namespace node_windows
