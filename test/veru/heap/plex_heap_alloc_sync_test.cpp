#include "heap_test_support.h"

#include "veru/heap/plex_heap_alloc.h"
#include "veru/heap/plex_heap_alloc_sync.h"

#include <gtest/gtest.h>

#include <thread>

using ::thrown_test::thrown_status;
using ::heap_test::counting_allocator;

TEST(PlexHeapAllocSync, SmallRequestsAreRaisedToTheLeastUsableBlock)
{
   counting_allocator allocator;
   auto psync = ::plex_heap_alloc_sync::create(&allocator, 3, 1);

   EXPECT_EQ(psync->m_uBlockSize, 8u);
   EXPECT_EQ(psync->m_uBlocksPerChunk, 4u);
   ::plex_heap_alloc_sync::destroy(psync);
}

TEST(PlexHeapAllocSync, ChunkBlocksAreHandedOutFromTheLastOneDown)
{
   counting_allocator allocator;
   auto psync = ::plex_heap_alloc_sync::create(&allocator, 64, 4);

   auto p1 = static_cast<unsigned char *>(psync->alloc());
   auto p2 = static_cast<unsigned char *>(psync->alloc());

   auto pchunk = static_cast<unsigned char *>(allocator.m_pLastAllocated);
   EXPECT_EQ(p1, pchunk + 8 + 3 * 64);
   EXPECT_EQ(p2, pchunk + 8 + 2 * 64);
   ::plex_heap_alloc_sync::destroy(psync);
   EXPECT_EQ(allocator.m_iFreeCount, 1) << "destroying the pool gives its chunk back";
   EXPECT_EQ(allocator.m_pLastFreed, pchunk);
}

TEST(PlexHeapAllocSync, PoolWithoutBlocksPerChunkRaisesBadArgument)
{
   counting_allocator allocator;
   auto psync = ::plex_heap_alloc_sync::create(&allocator, 64, 4);
   psync->m_uBlocksPerChunk = 0;

   EXPECT_EQ(thrown_status([&] { psync->alloc(); }), error_bad_argument);

   ::plex_heap_alloc_sync::destroy(psync);
}

TEST(PlexHeapAllocSync, TwoThreadsTakeAndGiveBackBlocksOfOnePool)
{
   counting_allocator allocator;
   auto psync = ::plex_heap_alloc_sync::create(&allocator, 64, 4);

   auto churn = [psync]()
   {
      for (int i = 0; i < 2000; i++)
      {
         auto p = static_cast<unsigned char *>(psync->alloc());
         p[8] = 1;
         psync->free(p);
      }
   };

   std::thread thread1(churn);
   std::thread thread2(churn);
   thread1.join();
   thread2.join();

   ::plex_heap_alloc_sync::destroy(psync);
   EXPECT_EQ(allocator.m_iFreeCount, allocator.m_iAllocateCount) << "every chunk comes back";
}

TEST(PlexHeapAlloc, IgnoresNullLikeBlocksAndGivesItsChunksBack)
{
   counting_allocator allocator;
   ::plex_heap_alloc alloc(&allocator, 64, 4);

   alloc.free(reinterpret_cast<void *>(0x2000));

   void * p = alloc.alloc();
   EXPECT_NE(p, reinterpret_cast<void *>(0x2000));
   alloc.free(p);

   alloc.free_chunks();
   EXPECT_EQ(allocator.m_iFreeCount, 1);
}
