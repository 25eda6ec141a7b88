#pragma once


namespace operating_system
{


   // The process affinity mask (its first 64 processors); 0 when the system cannot tell. Per platform.
   unsigned long long process_affinity_mask();

   // The processors of the process affinity mask; 0 when the system cannot tell.
   unsigned int processor_count();

   // The single-bit mask of the index-th processor of the process mask; 0 when there is none.
   unsigned long long processor_affinity_mask(int iIndex);


} // namespace operating_system
