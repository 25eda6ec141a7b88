#pragma once


namespace collection
{

   // The bucket table in a block the allocator answered for uBucketCount buckets and the count;
   // a refused block (null) raises an error instead of being written.
   void ** bucket_table_in_block(void * pBlock, unsigned int uBucketCount);

} // namespace collection
