#include "heap_test_support.h"

#include "veru/heap/plex_heap_alloc.h"
#include "veru/heap/plex_heap_alloc_array.h"

#include <gtest/gtest.h>

#include <iterator>

using ::thrown_test::thrown_message;
using ::thrown_test::thrown_status;
using ::heap_test::aligned_class_of;
using ::heap_test::counting_allocator;
using ::heap_test::header_byte;
using ::heap_test::header_size_low;
using ::heap_test::heap0_has_pools;
using ::heap_test::is_aligned;
using ::heap_test::unaligned_class_of;

namespace
{

   // A heap of its own with pools started, in either lane, over a watched system allocator.
   class PooledHeap : public ::testing::Test
   {
   protected:

      counting_allocator m_allocator;
      ::heap::std_heap m_heap;

      void SetUp() override
      {
         m_heap.initialize(&m_allocator, ::heap::e_heap_spare);
         m_heap.start_pools();
      }

   };

} // namespace

TEST_F(PooledHeap, TableHoldsItsSizeClassesInAscendingOrder)
{
   const memsize sizea[] = { 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 24576, 32768, 49152, 65536,
      131072, 262144, 524288, 1048576, 2097152, 4194304, 8388608, 16777216 };
   ASSERT_EQ(m_heap.m_ptable->m_iCount, (long long) std::size(sizea));
   for (size_t i = 0; i < std::size(sizea); i++)
   {
      EXPECT_EQ(m_heap.m_ptable->m_palloca[i]->m_iBlockSize, sizea[i]) << "class " << i;
   }

   // A table that goes gives back the chunks of every class, the largest included.
   counting_allocator allocator;
   {
      ::heap::std_heap heap;
      heap.initialize(&allocator, ::heap::e_heap_spare);
      heap.start_pools();
      heap.free(heap.allocate(1));
      heap.free(heap.allocate(16777216 - 71));
   }
   EXPECT_EQ(allocator.m_iFreeCount, allocator.m_iAllocateCount);
}

TEST_F(PooledHeap, AlignedPayloadLandsInTheFirstClassThatHoldsHeaderAndSlack)
{
   struct case_t { memsize size; memsize sizeClass; };
   const case_t cases[] = { {0, 128}, {1, 128}, {57, 128}, {58, 256}, {185, 256}, {186, 512}, {1000, 2048}, {16777216 - 71, 16777216} };
   for (const auto & c : cases)
   {
      memsize sizeActual = 0;
      void * p = m_heap.allocate_aligned(c.size, &sizeActual, 0);
      ASSERT_NE(p, nullptr) << c.size;
      EXPECT_TRUE(is_aligned(p, 32)) << c.size;
      EXPECT_EQ(aligned_class_of(p, sizeActual), c.sizeClass) << c.size;
      EXPECT_EQ(header_byte(p, 31), ::heap::e_heap_spare) << c.size;
      EXPECT_EQ(header_byte(p, 30), ::heap::e_method_pool_aligned) << c.size;
      EXPECT_EQ(header_byte(p, 29), 32) << c.size;
      EXPECT_EQ(header_size_low(p), c.size) << c.size;
      m_heap.free(p);
   }
}

TEST_F(PooledHeap, UnalignedPayloadSitsRightAfterItsHeaderInTheSmallestFittingClass)
{
   struct case_t { memsize size; memsize sizeClass; };
   const case_t cases[] = { {1, 64}, {24, 64}, {25, 128}, {88, 128}, {89, 256} };
   for (const auto & c : cases)
   {
      memsize sizeActual = 0;
      void * p = m_heap.allocate_unaligned(c.size, &sizeActual);
      ASSERT_NE(p, nullptr) << c.size;
      EXPECT_EQ(unaligned_class_of(sizeActual), c.sizeClass) << c.size;
      EXPECT_EQ(header_byte(p, 32), 32) << c.size;
      EXPECT_EQ(header_byte(p, 30), ::heap::e_method_pool_unaligned) << c.size;
      EXPECT_EQ(header_byte(p, 29), 0) << c.size << ": an unaligned block records no alignment";
      EXPECT_EQ(m_heap.size(p), c.size) << c.size;
      m_heap.free(p);
   }
}

TEST_F(PooledHeap, FreedBlockIsHandedOutAgainZeroFilled)
{
   memsize sizeActual = 0;
   auto p = static_cast<unsigned char *>(m_heap.allocate(100, &sizeActual));
   std::memset(p, 0xAB, static_cast<size_t>(sizeActual));
   m_heap.free(p);

   auto q = static_cast<unsigned char *>(m_heap.allocate(150));

   ASSERT_EQ(q, p);
   for (memsize i = 0; i < sizeActual; i++)
   {
      ASSERT_EQ(q[i], 0) << "byte " << i;
   }
   m_heap.free(q);
}

TEST_F(PooledHeap, ClassTakesOneChunkForAllItsBlocks)
{
   // The 256-byte class holds 128 blocks per chunk.
   int iChunksBefore = m_allocator.m_iAllocateCount;
   void * pa[129];
   for (int i = 0; i < 128; i++)
   {
      pa[i] = m_heap.allocate(100);
   }
   EXPECT_EQ(m_allocator.m_iAllocateCount, iChunksBefore + 1);
   pa[128] = m_heap.allocate(100);
   EXPECT_EQ(m_allocator.m_iAllocateCount, iChunksBefore + 2);
   for (auto p : pa)
   {
      m_heap.free(p);
   }
   EXPECT_EQ(m_allocator.m_iFreeCount, 0) << "chunks stay with the class";
}

TEST_F(PooledHeap, ReallocatingWithinOneClassKeepsTheAddress)
{
   void * p = m_heap.allocate(60);
   std::memset(p, 0x5A, 60);

   void * q = m_heap.reallocate(p, 150);

   EXPECT_EQ(q, p);
   EXPECT_EQ(m_heap.size(q), 150);
   EXPECT_EQ(static_cast<unsigned char *>(q)[59], 0x5A);
   m_heap.free(q);
}

TEST_F(PooledHeap, GrowingAcrossClassesKeepsThePayloadAndFreesTheOldBlock)
{
   auto p = static_cast<unsigned char *>(m_heap.allocate(50));
   for (int i = 0; i < 50; i++)
   {
      p[i] = static_cast<unsigned char>(i + 1);
   }

   auto q = static_cast<unsigned char *>(m_heap.reallocate(p, 1000));

   ASSERT_NE(q, p);
   EXPECT_TRUE(is_aligned(q, 32));
   EXPECT_EQ(m_heap.size(q), 1000);
   EXPECT_EQ(header_byte(q, 30), ::heap::e_method_pool_aligned);
   for (int i = 0; i < 50; i++)
   {
      ASSERT_EQ(q[i], i + 1) << "byte " << i;
   }
   EXPECT_EQ(m_heap.allocate(50), p) << "the old block went back to its class";
   m_heap.free(p);
   m_heap.free(q);
}

TEST_F(PooledHeap, ShrinkingAcrossClassesKeepsTheLeadingBytes)
{
   auto p = static_cast<unsigned char *>(m_heap.allocate(3000));
   std::memset(p, 0x11, 3000);

   auto q = static_cast<unsigned char *>(m_heap.reallocate(p, 10));

   EXPECT_EQ(m_heap.size(q), 10);
   for (int i = 0; i < 10; i++)
   {
      ASSERT_EQ(q[i], 0x11) << "byte " << i;
   }
   m_heap.free(q);
}

TEST_F(PooledHeap, UnalignedBlockGrowsWithItsPayload)
{
   auto p = static_cast<unsigned char *>(m_heap.allocate_unaligned(20, nullptr));
   std::memset(p, 0x33, 20);

   auto q = static_cast<unsigned char *>(m_heap.reallocate(p, 500));

   EXPECT_EQ(header_byte(q, 32), 32);
   EXPECT_EQ(header_byte(q, 30), ::heap::e_method_pool_unaligned);
   EXPECT_EQ(header_byte(q, 29), 0);
   EXPECT_EQ(m_heap.size(q), 500);
   EXPECT_EQ(q[19], 0x33);
   m_heap.free(q);
}

TEST_F(PooledHeap, ReallocatingNullAllocates)
{
   void * p = m_heap.reallocate(nullptr, 40);

   ASSERT_NE(p, nullptr);
   EXPECT_EQ(m_heap.size(p), 40);
   EXPECT_EQ(header_byte(p, 30), ::heap::e_method_pool_debug_aligned);
   m_heap.free(p);
}

TEST_F(PooledHeap, RawSizeAboveTheLargestClassGoesToTheSystemAllocatorAndBack)
{
   const memsize size = 16777216 - 71 + 1;
   int iAllocateBefore = m_allocator.m_iAllocateCount;

   void * p = m_heap.allocate(size);

   ASSERT_NE(p, nullptr);
   EXPECT_EQ(m_allocator.m_iAllocateCount, iAllocateBefore + 1);
   auto raw = static_cast<unsigned char *>(p) - header_byte(p, 32);
   EXPECT_EQ(m_allocator.m_pLastAllocated, raw);
   int iFreeBefore = m_allocator.m_iFreeCount;
   m_heap.free(p);
   EXPECT_EQ(m_allocator.m_iFreeCount, iFreeBefore + 1);
   EXPECT_EQ(m_allocator.m_pLastFreed, raw);

   // With nothing left in the system allocator the heap answers null.
   m_allocator.m_bRefuse = true;
   EXPECT_EQ(m_heap.allocate(size), nullptr);
   m_allocator.m_bRefuse = false;

   // A count times a size past 64 bits is refused, not wrapped into a small block.
   EXPECT_EQ(m_heap.allocate_array(memsize(1) << 62, 8), nullptr);
}

TEST_F(PooledHeap, LargeUnalignedBlockIsResizedBySystemAllocatorWithGrownPartZeroed)
{
   const memsize size = 16777216;
   auto p = static_cast<unsigned char *>(m_heap.allocate_unaligned(size, nullptr));
   ASSERT_NE(p, nullptr);
   std::memset(p, 0x77, size);

   auto q = static_cast<unsigned char *>(m_heap.reallocate(p, size + 4096));

   ASSERT_NE(q, nullptr);
   EXPECT_EQ(m_allocator.m_iReallocateCount, 1);
   EXPECT_EQ(q[size - 1], 0x77);
   EXPECT_EQ(q[size], 0);
   EXPECT_EQ(q[size + 4095], 0);
   m_heap.free(q);
}

TEST_F(PooledHeap, NegativeSizesThrowTheBadArgumentMessage)
{
   const char * pszExpected = "Bad Argument: Negative amount of memory to allocate";
   void * p = m_heap.allocate(10);
   EXPECT_EQ(thrown_message([&] { m_heap.allocate_aligned(-1, nullptr, 0); }), pszExpected) << "allocate_aligned";
   EXPECT_EQ(thrown_message([&] { m_heap.allocate_unaligned(-1, nullptr); }), pszExpected) << "allocate_unaligned";
   EXPECT_EQ(thrown_message([&] { m_heap.allocate_unaligned_system(-1, nullptr); }), pszExpected) << "allocate_unaligned_system";
   EXPECT_EQ(thrown_message([&] { m_heap.allocate_debug(-5, 0, nullptr, 0); }), pszExpected) << "allocate_debug";
   EXPECT_EQ(thrown_message([&] { m_heap.reallocate(p, -1); }), pszExpected) << "reallocate";
   EXPECT_EQ(m_heap.size(p), 10) << "the block survives a refused resize";
   m_heap.free(p);
}

TEST_F(PooledHeap, UnknownMethodByteOnReallocationThrowsUnexpected)
{
   auto p = static_cast<unsigned char *>(m_heap.allocate(10));
   p[-30] = 0x40;

   EXPECT_EQ(thrown_status([&] { m_heap.reallocate(p, 20); }), error_unexpected);

   p[-30] = ::heap::e_method_pool_aligned;
   m_heap.free(p);
}

TEST_F(PooledHeap, FreeIgnoresAddressesUpTo1023)
{
   int iFreeBefore = m_allocator.m_iFreeCount;
   m_heap.free(reinterpret_cast<void *>(1023));
   m_heap.free(nullptr);
   EXPECT_EQ(m_allocator.m_iFreeCount, iFreeBefore);
   EXPECT_EQ(m_heap.size(nullptr), 0);
}

TEST_F(PooledHeap, BlockOfAnotherHeapIsReallocatedIntoThisOne)
{
   auto p = static_cast<unsigned char *>(memory_allocate(::heap::e_heap_string, 40));
   std::memset(p, 0x42, 40);

   auto q = static_cast<unsigned char *>(m_heap.reallocate(p, 80));

   ASSERT_NE(q, nullptr);
   EXPECT_EQ(header_byte(q, 31), ::heap::e_heap_spare);
   EXPECT_EQ(m_heap.size(q), 80);
   EXPECT_EQ(q[0], 0x42);
   EXPECT_EQ(q[39], 0x42);
   m_heap.free(q);
}

TEST_F(PooledHeap, BlockOfAnotherHeapIsFreedByItsOwnHeap)
{
   void * p = memory_allocate(::heap::e_heap_array, 40);

   m_heap.free(p);

   if (heap0_has_pools())
   {
      EXPECT_EQ(memory_allocate(::heap::e_heap_array, 40), p) << "heap 2 got its block back";
      memory_free(p);
   }
}
