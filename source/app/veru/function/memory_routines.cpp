#include "veru/function/memory_routines.h"

#include "veru/object/pointer.h"

#include <cstring>


void * memory_copy(void * pDestination, const void * pSource, long long iCount)
{

   if (::is_null(pDestination) || ::is_null(pSource))
   {

      return nullptr;

   }

   if (iCount > 0 && pDestination != pSource)
   {

      ::memcpy(pDestination, pSource, (size_t) iCount);

   }

   return pDestination;

}


int memory_compare(const void * pFirst, const void * pSecond, long long iCount)
{

   if (iCount <= 0 || ::is_null(pFirst))
   {

      return iCount > 0 && ::is_set(pSecond) ? -1 : 0;

   }

   if (::is_null(pSecond))
   {

      return 1;

   }

   int iCompare = ::memcmp(pFirst, pSecond, (size_t) iCount);

   return iCompare < 0 ? -1 : (iCompare > 0 ? 1 : 0);

}


const void * memory_find(const void * pBuffer, long long iBufferSize, const void * pPattern, long long iPatternSize)
{

   if (::is_null(pBuffer) || ::is_null(pPattern) || iPatternSize <= 0 || iPatternSize > iBufferSize)
   {

      return nullptr;

   }

   auto pbBuffer = (const unsigned char *) pBuffer;

   auto pbPattern = (const unsigned char *) pPattern;

   for (long long i = 0; i <= iBufferSize - iPatternSize; i++)
   {

      if (pbBuffer[i] == pbPattern[0] && ::memcmp(pbBuffer + i, pbPattern, (size_t) iPatternSize) == 0)
      {

         return pbBuffer + i;

      }

   }

   return nullptr;

}
