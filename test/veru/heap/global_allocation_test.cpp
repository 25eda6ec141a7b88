#include "heap_test_support.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/heap/allocator.h"
#include "veru/heap/heap_index.h"
#include "veru/heap/management.h"
#include "veru/heap/typed_memory.h"
#include "veru/veru/veru.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

using ::thrown_test::thrown_message;
using ::heap_test::aligned_class_of;
using ::heap_test::header_byte;
using ::heap_test::header_size_low;
using ::heap_test::heap0_has_pools;
using ::heap_test::is_aligned;

TEST(HeapManagement, RootObjectMadeFiveHeapsAndTheSystemAllocator)
{
   ASSERT_NE(process_veru, nullptr);
   ASSERT_EQ(process_veru->m_pheapmanagement, ::heap::get_management());
   for (int i = 0; i < ::heap::heap_count; i++)
   {
      auto pmemory = ::heap::get_memory(i);
      ASSERT_NE(pmemory, nullptr) << "heap " << i;
      EXPECT_EQ(pmemory->m_pheap->m_uchIndex, i) << "heap " << i;
      EXPECT_TRUE(pmemory->is_usable()) << "heap " << i;
   }
   EXPECT_TRUE(::heap::get_system_allocator()->is_usable());
   EXPECT_EQ(::heap::get_memory(5), nullptr);
}

TEST(HeapManagement, PoolsAreActiveUnlessEveryBlockGoesToTheSystemAllocator)
{
#if VERU_HEAP_SYSTEM_ALLOCATOR
   EXPECT_FALSE(heap0_has_pools());
#else
   EXPECT_TRUE(heap0_has_pools());
#endif
}

TEST(GlobalOperatorNew, OneByteAfterStartUpIsAHeap0BlockWithItsHeader)
{
   void * p = ::operator new(1);

   EXPECT_TRUE(is_aligned(p, 32));
   EXPECT_EQ(header_byte(p, 31), 0);
   EXPECT_EQ(header_byte(p, 30), heap0_has_pools() ? ::heap::e_method_pool_aligned : ::heap::e_method_runtime_aligned);
   EXPECT_EQ(header_byte(p, 29), 32);
   EXPECT_EQ(header_size_low(p), 1u);
   ::operator delete(p);
   if (!heap0_has_pools())
   {
      return;
   }
   // The freed block heads its class's free list: the class is what heap 0 reports for it.
   memsize sizeActual = 0;
   void * q = ::heap::get_memory(0)->allocate_aligned(1, &sizeActual, 0);
   EXPECT_EQ(q, p);
   EXPECT_EQ(aligned_class_of(q, sizeActual), 128);
   memory_free(q);
}

TEST(GlobalOperatorNew, EveryFormAllocatesFromHeap0AtItsAlignment)
{
   struct alignas(64) wide { char m_ch[100]; };
   struct case_t { void * p; std::uintptr_t uAlign; const char * pszForm; };
   const case_t cases[] =
   {
      {new int(5), 32, "new"},
      {new int[7], 32, "new[]"},
      {new (std::nothrow) int(5), 32, "nothrow new"},
      {new (std::nothrow) int[7], 32, "nothrow new[]"},
      {new wide, 64, "aligned new"},
      {new wide[3], 64, "aligned new[]"},
      {new (std::nothrow) wide, 64, "nothrow aligned new"},
      {new (std::nothrow) wide[3], 64, "nothrow aligned new[]"},
      {::operator new(10, std::align_val_t(128)), 128, "operator new aligned 128"},
      {::operator new(10, std::align_val_t(8)), 32, "operator new aligned 8"},
   };
   for (const auto & c : cases)
   {
      ASSERT_NE(c.p, nullptr) << c.pszForm;
      EXPECT_TRUE(is_aligned(c.p, c.uAlign)) << c.pszForm;
      EXPECT_EQ(header_byte(c.p, 31), 0) << c.pszForm;
      EXPECT_EQ(header_byte(c.p, 29), c.uAlign) << c.pszForm;
   }
   delete static_cast<int *>(cases[0].p);
   delete[] static_cast<int *>(cases[1].p);
   ::operator delete(cases[2].p, std::nothrow);
   ::operator delete[](cases[3].p, std::nothrow);
   delete static_cast<wide *>(cases[4].p);
   delete[] static_cast<wide *>(cases[5].p);
   ::operator delete(cases[6].p, std::align_val_t(64), std::nothrow);
   ::operator delete[](cases[7].p, std::align_val_t(64), std::nothrow);
   ::operator delete(cases[8].p, 10, std::align_val_t(128));
   ::operator delete(cases[9].p, std::align_val_t(8));
   // The sized array forms give their blocks back too (the leak check fails a block kept).
   ::operator delete[](::operator new[](10), 10);
   ::operator delete[](::operator new[](10, std::align_val_t(64)), 10, std::align_val_t(64));
}

TEST(GlobalOperatorNew, ZeroBytesGiveDistinctBlocks)
{
   void * p = ::operator new(0);
   void * q = ::operator new(0);
   EXPECT_NE(p, q);
   ::operator delete(p, static_cast<std::size_t>(0));
   ::operator delete(q, static_cast<std::size_t>(0));
}

TEST(GlobalOperatorNew, ImpossibleRequestThrowsBadAllocAndNothrowFormGivesNull)
{
   const std::size_t sizeHuge = static_cast<std::size_t>(-1) / 2;
   void * p = nullptr;
   EXPECT_THROW(p = ::operator new(sizeHuge), std::bad_alloc);
   EXPECT_THROW(p = ::operator new[](sizeHuge), std::bad_alloc);
   EXPECT_THROW(p = ::operator new(8, std::align_val_t(4096)), std::bad_alloc) << "alignment beyond the header's byte";
   EXPECT_EQ(p, nullptr);
   EXPECT_EQ(::operator new(sizeHuge, std::nothrow), nullptr);
   EXPECT_EQ(::operator new(8, std::align_val_t(4096), std::nothrow), nullptr);
}

TEST(GlobalOperatorNew, BlockOf4GiBOrMoreKeepsItsWholeSize)
{
   const memsize size = (static_cast<memsize>(1) << 32) + 100;
   void * p = ::operator new(static_cast<std::size_t>(size), std::nothrow);
   if (!p)
   {
      GTEST_SKIP() << "no 4 GiB of address space here";
   }
   EXPECT_EQ(header_size_low(p), 100u);
   EXPECT_EQ(memory_size(p), size);
   // Freed by its 64-bit size: above every class, back to the allocator that made it.
   ::operator delete(p);
}

TEST(GlobalOperatorNew, ThreadsAllocateAndFreeConcurrently)
{
   auto work = [](int iThread)
   {
      std::vector<unsigned char *> blocks;
      for (int iRound = 0; iRound < 2000; iRound++)
      {
         std::size_t size = 1 + static_cast<std::size_t>((iRound * 37 + iThread * 11) % 700);
         auto p = static_cast<unsigned char *>(::operator new(size));
         std::memset(p, iThread, size);
         blocks.push_back(p);
         if (blocks.size() > 50)
         {
            auto q = blocks.front();
            blocks.erase(blocks.begin());
            for (memsize i = 0; i < memory_size(q); i++)
            {
               if (q[i] != iThread)
               {
                  return false;
               }
            }
            ::operator delete(q);
         }
      }
      for (auto q : blocks)
      {
         ::operator delete(q);
      }
      return true;
   };
   bool bOk[4] = {};
   std::vector<std::thread> threads;
   for (int i = 0; i < 4; i++)
   {
      threads.emplace_back([&, i] { bOk[i] = work(i + 1); });
   }
   for (auto & thread : threads)
   {
      thread.join();
   }
   for (int i = 0; i < 4; i++)
   {
      EXPECT_TRUE(bOk[i]) << "thread " << i + 1;
   }
}

TEST(SimpleMemoryFree, RuntimeBlockFromBeforeTheHeapsGoesBackToTheRuntimeAllocator)
{
   memsize sizeActual = 0;
   void * p = ::heap::allocate_runtime_block(10, 32, &sizeActual);

   ASSERT_NE(p, nullptr);
   EXPECT_TRUE(is_aligned(p, 32));
   EXPECT_EQ(header_byte(p, 31), ::heap::runtime_block_index);
   EXPECT_EQ(header_byte(p, 30), 0);
   EXPECT_EQ(header_byte(p, 29), 32);
   EXPECT_EQ(header_size_low(p), 10u);
   EXPECT_EQ(sizeActual, 10 + 71 - header_byte(p, 32));
   // Under the address sanitizer a wrong address here fails the test.
   simple_memory_free(p);

   // A plain run-time block goes back as it is (the leak check fails a block kept).
   free_malloc_block(std::malloc(16));
}

TEST(SimpleMemoryFree, NullLikeAddressesAreIgnored)
{
   simple_memory_free(nullptr);
   simple_memory_free(reinterpret_cast<void *>(0xFFFF));
   memory_free(reinterpret_cast<void *>(0x10));
   EXPECT_EQ(memory_size(reinterpret_cast<void *>(0x1000)), 0);
}

TEST(MemoryAllocate, EachHeapMarksItsBlocks)
{
   for (int i = 0; i < ::heap::heap_count; i++)
   {
      memsize sizeActual = 0;
      void * p = memory_allocate(static_cast<::heap::enum_heap>(i), 24, &sizeActual);
      EXPECT_EQ(header_byte(p, 31), i) << "heap " << i;
      EXPECT_GE(sizeActual, 24) << "heap " << i;
      EXPECT_EQ(memory_size(p), 24) << "heap " << i;
      memory_free(p);
   }
}

TEST(MemoryAllocate, NegativeSizeThrowsTheBadArgumentMessage)
{
   EXPECT_EQ(thrown_message([] { memory_allocate(::heap::e_heap_string, -1); }), "Bad Argument: Negative amount of memory to allocate");
}

TEST(MemoryReallocate, MovesABlockIntoTheRequestedHeapWithItsPayload)
{
   auto p = static_cast<char *>(memory_allocate(::heap::e_heap_default, 6));
   std::memcpy(p, "abcdef", 6);

   auto q = static_cast<char *>(memory_reallocate(::heap::e_heap_string, p, 300));

   EXPECT_EQ(header_byte(q, 31), ::heap::e_heap_string);
   EXPECT_EQ(std::memcmp(q, "abcdef", 6), 0);
   EXPECT_EQ(memory_size(q), 300);

   // An index without a heap gets a run-time copy that keeps the payload.
   auto r = static_cast<char *>(memory_reallocate((::heap::enum_heap) ::heap::heap_count, q, 4));

   EXPECT_EQ(header_byte(r, 31), ::heap::runtime_block_index);
   EXPECT_EQ(std::memcmp(r, "abcd", 4), 0);
   memory_free(r);
}

TEST(MemoryReallocate, NullBlockAllocatesInTheRequestedHeap)
{
   void * p = memory_reallocate(::heap::e_heap_property, nullptr, 16);
   EXPECT_EQ(header_byte(p, 31), ::heap::e_heap_property);
   memory_free(p);
}

TEST(TypedMemory, ArrayStorageComesFromItsHeapWithTheGrantedBytes)
{
   unsigned long long uGranted = 0;
   void * p = ::heap::typed_memory<int, 2>::allocate(40, &uGranted);

   ASSERT_NE(p, nullptr);
   EXPECT_GE(uGranted, 40u);
   EXPECT_EQ(header_byte(p, 31), ::heap::e_heap_array);
   std::memset(p, 1, static_cast<size_t>(uGranted));
   ::heap::typed_memory<int, 2>::free(p);

   // A request past every heap, even one that reads negative as a signed size, gets null.
   using array_memory = ::heap::typed_memory<int, 2>;
   EXPECT_EQ(array_memory::allocate(~0ull, &uGranted), nullptr);
}

TEST(TypedMemory, OperatingSystemStorageComesStraightFromTheSystemAllocator)
{
   unsigned long long uGranted = 0;
   void * p = ::heap::operating_system_typed_memory<void *>::allocate(64, &uGranted);

   ASSERT_NE(p, nullptr);
   EXPECT_GE(uGranted, 64u);
   EXPECT_EQ(::heap::get_system_allocator()->size(p), static_cast<memsize>(uGranted));
   ::heap::operating_system_typed_memory<void *>::free(p);
}

TEST(MemoryAllocate, ExhaustionThrowsNoMemory)
{
   EXPECT_THROW(memory_allocate(::heap::e_heap_default, static_cast<memsize>(1) << 61), ::no_memory);
}

TEST(HeapInterface, DefaultBodiesRaiseInterfaceOnly)
{
   ::heap::heap heap;
   EXPECT_THROW(heap.allocate_aligned(10, nullptr, 0), ::interface_only);
   EXPECT_THROW(heap.allocate_debug_aligned(10, nullptr, 0, nullptr, 0, 0), ::interface_only);
   EXPECT_THROW(heap.allocate_unaligned(10, nullptr), ::interface_only);
   EXPECT_THROW(heap.allocate_unaligned_system(10, nullptr), ::interface_only);
   EXPECT_THROW(heap.allocate_array(2, 5), ::interface_only);
   EXPECT_THROW(heap.allocate(10), ::interface_only);
   EXPECT_THROW(heap.reallocate(nullptr, 10), ::interface_only);
   EXPECT_THROW(heap.free(nullptr), ::interface_only);
   EXPECT_THROW(heap.size(nullptr), ::interface_only);
   EXPECT_THROW(heap.allocate_debug(10, 0, nullptr, 0), ::interface_only);
   EXPECT_THROW(heap.reallocate_debug(nullptr, 10, 0, nullptr, 0), ::interface_only);
   EXPECT_THROW(heap.free_debug(nullptr, 0), ::interface_only);
   EXPECT_THROW(heap.size_debug(nullptr, 0), ::interface_only);
   heap.start_pools();

   // The base's own bodies, reached through a class that adds nothing.
   struct plain_allocator : ::heap::allocator {} allocator;
   EXPECT_THROW(allocator.allocate(10), ::interface_only);
   EXPECT_THROW(allocator.reallocate(nullptr, 10), ::interface_only);
   EXPECT_THROW(allocator.free(nullptr), ::interface_only);
   EXPECT_THROW(allocator.size(nullptr), ::interface_only);
   EXPECT_FALSE(allocator.is_usable());
}

TEST(MemoryReallocate, RuntimeBlockMovesIntoAHeapAndLeavesTheRuntimeAllocator)
{
   auto p = static_cast<char *>(::heap::allocate_runtime_block(3, 32, nullptr));
   std::memcpy(p, "xyz", 3);

   auto q = static_cast<char *>(memory_reallocate(::heap::e_heap_string, p, 64));

   EXPECT_EQ(header_byte(q, 31), ::heap::e_heap_string);
   EXPECT_EQ(std::memcmp(q, "xyz", 3), 0);
   memory_free(q);
}

TEST(SimpleMemoryFree, BlockOfAnIndexWithoutHeapIsKept)
{
   auto p = static_cast<unsigned char *>(::heap::allocate_runtime_block(8, 32, nullptr));
   std::memset(p, 0x66, 8);
   p[-31] = 5;

   simple_memory_free(p);

   EXPECT_EQ(p[7], 0x66) << "still owned by the caller";
   p[-31] = ::heap::runtime_block_index;
   simple_memory_free(p);
}
