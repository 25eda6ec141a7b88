#pragma once


namespace node_windows
{


   // The priority class for a framework priority (50 normal, as for threads).
   unsigned int process_priority_class(int iPriority);

   // Walks of an affinity mask from bit 0 up: the highest set bit (-1 when none), the number
   // of set bits, and the mask of the n-th set bit (0 when there are not that many).
   int affinity_highest_index(unsigned long long uMask);
   int affinity_count(unsigned long long uMask);
   unsigned long long affinity_bit(unsigned long long uMask, int iIndex);


} // namespace node_windows
