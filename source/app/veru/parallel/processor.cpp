#include "veru/parallel/processor.h"
#include "veru/parallel/processor_mask.h"


namespace operating_system
{


   unsigned int processor_count()
   {

      return (unsigned int) ::parallelization::count_set_bits(process_affinity_mask());

   }


   unsigned long long processor_affinity_mask(int iIndex)
   {

      return ::parallelization::nth_set_bit_mask(process_affinity_mask(), iIndex);

   }


} // namespace operating_system
