#if defined(_WIN32)

#include "fault_frames.h"


namespace
{


   struct counted_destruction
   {

      int * m_piDestroyed;

      ~counted_destruction() { (*m_piDestroyed)++; }

   };


} // namespace


namespace fault_frames
{


   __attribute__((noinline)) int divide(int iNumerator, int iDenominator)
   {

      volatile int iVolatile = iDenominator;

      return iNumerator / iVolatile;

   }


   __attribute__((noinline)) int read_through(const int * p)
   {

      return *(const volatile int *) p;

   }


   __attribute__((noinline)) int divide_holding(int iNumerator, int iDenominator, int * piDestroyed)
   {

      counted_destruction destruction{ piDestroyed };

      volatile int iVolatile = iDenominator;

      return iNumerator / iVolatile;

   }


} // namespace fault_frames

#endif
