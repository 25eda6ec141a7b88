#include "veru/parallel/processor_mask.h"


namespace parallelization
{


   int count_set_bits(unsigned long long uMask)
   {

      int iCount = 0;

      for (; uMask != 0; uMask &= uMask - 1)
      {

         iCount++;

      }

      return iCount;

   }


   unsigned long long nth_set_bit_mask(unsigned long long uMask, int iIndex)
   {

      if (iIndex < 0)
      {

         return 0;

      }

      for (; uMask != 0; uMask &= uMask - 1, iIndex--)
      {

         if (iIndex == 0)
         {

            return uMask & (~uMask + 1);

         }

      }

      return 0;

   }


} // namespace parallelization
