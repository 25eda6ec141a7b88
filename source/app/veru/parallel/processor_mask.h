#pragma once


// Bit arithmetic shared by the platform twins of processor.h.
namespace parallelization
{


   int count_set_bits(unsigned long long uMask);

   // The mask of the index-th set bit of uMask, counting from 0; 0 when there is none.
   unsigned long long nth_set_bit_mask(unsigned long long uMask, int iIndex);


} // namespace parallelization
