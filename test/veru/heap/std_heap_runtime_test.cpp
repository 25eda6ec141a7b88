#include "heap_test_support.h"

#include "veru/heap/memory.h"

#include <gtest/gtest.h>

using ::heap_test::counting_allocator;
using ::heap_test::header_byte;
using ::heap_test::is_aligned;

namespace
{

   // A heap whose pools were never started: the state of every heap while the management is built.
   class HeapWithoutPools : public ::testing::Test
   {
   protected:

      counting_allocator m_allocator;
      ::heap::std_heap m_heap;

      void SetUp() override
      {
         m_heap.initialize(&m_allocator, ::heap::e_heap_spare);
      }

   };

   enum enum_entry { e_entry_aligned, e_entry_debug_aligned, e_entry_unaligned, e_entry_unaligned_system };

} // namespace

TEST_F(HeapWithoutPools, EachEntryTakesItsRawBlockFromItsOwnAllocator)
{
   struct case_t { enum_entry eentry; unsigned char uchMethod; bool bSystem; const char * pszName; };
   const case_t cases[] =
   {
      {e_entry_aligned, ::heap::e_method_runtime_aligned, false, "allocate_aligned"},
      {e_entry_debug_aligned, ::heap::e_method_system_aligned, true, "allocate_debug_aligned"},
      {e_entry_unaligned, ::heap::e_method_runtime_unaligned, false, "allocate_unaligned"},
      {e_entry_unaligned_system, ::heap::e_method_system_unaligned, true, "allocate_unaligned_system"},
   };
   for (const auto & c : cases)
   {
      int iSystemBefore = m_allocator.m_iAllocateCount;
      memsize sizeActual = 0;
      void * p = nullptr;
      switch (c.eentry)
      {
      case e_entry_aligned: p = m_heap.allocate_aligned(10, &sizeActual, 0); break;
      case e_entry_debug_aligned: p = m_heap.allocate_debug_aligned(10, &sizeActual, 0, nullptr, 0, 0); break;
      case e_entry_unaligned: p = m_heap.allocate_unaligned(10, &sizeActual); break;
      case e_entry_unaligned_system: p = m_heap.allocate_unaligned_system(10, &sizeActual); break;
      }
      ASSERT_NE(p, nullptr) << c.pszName;
      EXPECT_EQ(header_byte(p, 30), c.uchMethod) << c.pszName;
      EXPECT_EQ(header_byte(p, 31), ::heap::e_heap_spare) << c.pszName;
      EXPECT_EQ(m_allocator.m_iAllocateCount - iSystemBefore, c.bSystem ? 1 : 0) << c.pszName;
      EXPECT_GE(sizeActual, 10) << c.pszName;
      m_heap.free(p);
   }
}

TEST_F(HeapWithoutPools, RuntimeBlocksReportTheirRawBytesAsUsable)
{
   memsize sizeActual = 0;
   void * p = m_heap.allocate_aligned(10, &sizeActual, 0);
   EXPECT_TRUE(is_aligned(p, 32));
   EXPECT_EQ(sizeActual, 10 + 71 - header_byte(p, 32));
   m_heap.free(p);

   p = m_heap.allocate_unaligned(10, &sizeActual);
   EXPECT_EQ(sizeActual, 18);
   EXPECT_EQ(header_byte(p, 32), 32);
   m_heap.free(p);
}

TEST_F(HeapWithoutPools, DebugAllocationFromTheSystemAllocatorIsZeroFilled)
{
   auto p = static_cast<unsigned char *>(m_heap.allocate_debug(300, 0, nullptr, 0));
   for (int i = 0; i < 300; i++)
   {
      ASSERT_EQ(p[i], 0) << "byte " << i;
   }
   m_heap.free(p);
}

TEST_F(HeapWithoutPools, ReallocationKeepsPayloadAndMethodForEveryEntry)
{
   struct case_t { enum_entry eentry; memsize sizeNew; const char * pszName; };
   const case_t cases[] =
   {
      {e_entry_aligned, 5000, "allocate_aligned grows"},
      {e_entry_aligned, 20, "allocate_aligned shrinks"},
      {e_entry_debug_aligned, 5000, "allocate_debug_aligned grows"},
      {e_entry_unaligned, 5000, "allocate_unaligned grows"},
      {e_entry_unaligned_system, 5000, "allocate_unaligned_system grows"},
   };
   for (const auto & c : cases)
   {
      unsigned char * p = nullptr;
      switch (c.eentry)
      {
      case e_entry_aligned: p = static_cast<unsigned char *>(m_heap.allocate_aligned(100, nullptr, 0)); break;
      case e_entry_debug_aligned: p = static_cast<unsigned char *>(m_heap.allocate_debug_aligned(100, nullptr, 0, nullptr, 0, 0)); break;
      case e_entry_unaligned: p = static_cast<unsigned char *>(m_heap.allocate_unaligned(100, nullptr)); break;
      case e_entry_unaligned_system: p = static_cast<unsigned char *>(m_heap.allocate_unaligned_system(100, nullptr)); break;
      }
      for (int i = 0; i < 100; i++)
      {
         p[i] = static_cast<unsigned char>(i);
      }
      auto uchMethod = header_byte(p, 30);

      auto q = static_cast<unsigned char *>(m_heap.reallocate(p, c.sizeNew));

      ASSERT_NE(q, nullptr) << c.pszName;
      EXPECT_EQ(header_byte(q, 30), uchMethod) << c.pszName;
      EXPECT_EQ(m_heap.size(q), c.sizeNew) << c.pszName;
      if (::heap::is_aligned_method(uchMethod))
      {
         EXPECT_TRUE(is_aligned(q, 32)) << c.pszName;
      }
      memsize sizeKept = c.sizeNew < 100 ? c.sizeNew : 100;
      for (memsize i = 0; i < sizeKept; i++)
      {
         ASSERT_EQ(q[i], i) << c.pszName << " byte " << i;
      }
      m_heap.free(q);
   }
}

TEST_F(HeapWithoutPools, BlocksMadeBeforeThePoolsAreStillFreedAfterThem)
{
   void * pRuntime = m_heap.allocate(100);
   void * pSystem = m_heap.allocate_debug(100, 0, nullptr, 0);

   m_heap.start_pools();

   void * pGrown = m_heap.reallocate(pRuntime, 200);
   EXPECT_EQ(header_byte(pGrown, 30), ::heap::e_method_runtime_aligned);
   int iFreeBefore = m_allocator.m_iFreeCount;
   m_heap.free(pSystem);
   EXPECT_EQ(m_allocator.m_iFreeCount, iFreeBefore + 1);
   m_heap.free(pGrown);
   void * pPooled = m_heap.allocate(10);
   EXPECT_EQ(header_byte(pPooled, 30), ::heap::e_method_pool_aligned);
   m_heap.free(pPooled);
}


TEST_F(HeapWithoutPools, ItsMemoryFaceStartsThePoolsAndFreesThroughTheHeap)
{

   ::heap::memory memory;

   memory.set_heap(&m_heap);

   memory.start_pools();

   ASSERT_NE(m_heap.m_ptable, nullptr);

   void * p = memory.allocate_debug(10, 0, nullptr, 0);

   ASSERT_NE(p, nullptr);

   EXPECT_EQ(header_byte(p, 30), ::heap::e_method_pool_debug_aligned);

   memory.free_debug(p, 0);

   // The heap is this test's own: its class hands the freed block out again.
   EXPECT_EQ(memory.allocate_debug(10, 0, nullptr, 0), p);

   memory.free_debug(p, 0);

}

TEST_F(HeapWithoutPools, AlignmentsTheHeaderCanRecordAreKeptAndLargerOnesRefusedBeforeAndAfterThePools)
{
   for (bool bPools : {false, true})
   {
      if (bPools)
      {
         m_heap.start_pools();
      }
      for (memsize iAlign : {64, 128})
      {
         void * p = m_heap.allocate_aligned(100, nullptr, iAlign);
         ASSERT_NE(p, nullptr) << iAlign;
         EXPECT_TRUE(is_aligned(p, static_cast<std::uintptr_t>(iAlign))) << iAlign << (bPools ? " pools" : "");
         std::memset(p, 0x5a, 100);
         m_heap.free(p);
      }
      for (memsize iAlign : {129, 256, 4096})
      {
         EXPECT_THROW(m_heap.allocate_aligned(10, nullptr, iAlign), ::exception) << iAlign << (bPools ? " pools" : "");
         EXPECT_THROW(m_heap.allocate_debug_aligned(10, nullptr, 0, nullptr, 0, iAlign), ::exception) << iAlign;
      }
   }
   EXPECT_THROW(::heap::allocate_runtime_block(10, 256, nullptr), ::exception);
}
