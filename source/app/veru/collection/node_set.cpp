#include "veru/collection/node_set.h"

#include "veru/exception/throw_exception.h"

#include <new>


namespace collection
{


   void ** allocate_bucket_table(unsigned int uBucketCount)
   {

      auto puBlock = (unsigned long long *) ::operator new(sizeof(unsigned long long) * (1ull + uBucketCount), std::nothrow);

      if (!puBlock)
      {

         ::throw_exception(::error_bad_argument);

      }

      puBlock[0] = uBucketCount;

      return (void **) (puBlock + 1);

   }


   void free_bucket_table(void ** ppBucket)
   {

      ::operator delete((unsigned long long *) ppBucket - 1);

   }


} // namespace collection
