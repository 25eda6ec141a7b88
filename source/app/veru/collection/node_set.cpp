#include "veru/collection/node_set.h"
#include "veru/collection/bucket_table_block.h"

#include "veru/exception/throw_exception.h"

#include <new>


namespace collection
{


   void ** bucket_table_in_block(void * pBlock, unsigned int uBucketCount)
   {

      auto puBlock = (unsigned long long *) pBlock;

      if (!puBlock)
      {

         ::throw_exception(::error_bad_argument);

      }

      puBlock[0] = uBucketCount;

      return (void **) (puBlock + 1);

   }


   void ** allocate_bucket_table(unsigned int uBucketCount)
   {

      return bucket_table_in_block(::operator new(sizeof(unsigned long long) * (1ull + uBucketCount), std::nothrow), uBucketCount);

   }


   void free_bucket_table(void ** ppBucket)
   {

      ::operator delete((unsigned long long *) ppBucket - 1);

   }


} // namespace collection
