#include "veru/function/pixel_rows.h"

#include "veru/function/memory_routines.h"
#include "veru/object/pointer.h"


namespace
{


   // A byte stride in whole pixels, rounded down.
   long long stride_in_pixels(int iStride)
   {

      long long i = iStride;

      return i >= 0 ? i / 4 : -((-i + 3) / 4);

   }


   long long source_step(int iWidth, int iSourceStride)
   {

      return iSourceStride <= 0 ? (long long) iWidth : stride_in_pixels(iSourceStride);

   }


} // namespace


void copy_pixel_rows(unsigned int * pDestination, int iWidth, int iHeight, int iDestinationStride, const unsigned int * pSource, int iSourceStride)
{

   // A block without rows or columns copies nothing (two negative counts must not make a positive size).
   if (iWidth <= 0 || iHeight <= 0 || ::is_null(pDestination) || ::is_null(pSource))
   {

      return;

   }

   long long iRowSize = (long long) iWidth * 4;

   if (iDestinationStride == iSourceStride && iDestinationStride == iRowSize)
   {

      ::memory_copy(pDestination, pSource, (long long) iHeight * iRowSize);

      return;

   }

   auto iDestinationStep = stride_in_pixels(iDestinationStride);

   auto iSourceStep = source_step(iWidth, iSourceStride);

   for (int iRow = 0; iRow < iHeight; iRow++)
   {

      ::memory_copy(pDestination, pSource, iRowSize);

      pDestination += iDestinationStep;

      pSource += iSourceStep;

   }

}


void copy_pixel_rows_bottom_up(unsigned int * pDestination, int iWidth, int iHeight, int iDestinationStride, const unsigned int * pSource, int iSourceStride)
{

   if (iWidth <= 0 || iHeight <= 0 || ::is_null(pDestination) || ::is_null(pSource))
   {

      return;

   }

   long long iRowSize = (long long) iWidth * 4;

   auto iDestinationStep = stride_in_pixels(iDestinationStride);

   auto iSourceStep = source_step(iWidth, iSourceStride);

   pDestination += (iHeight - 1) * iDestinationStep;

   for (int iRow = 0; iRow < iHeight; iRow++)
   {

      ::memory_copy(pDestination, pSource, iRowSize);

      pDestination -= iDestinationStep;

      pSource += iSourceStep;

   }

}
