#include "memory_test_support.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>


TEST(MemoryGrowth, ViewGrowingBeyondItsBytes_CopiesIntoOwnedStorage)
{

   unsigned char abOutside[10];

   for (int i = 0; i < 10; i++)
   {
      abOutside[i] = (unsigned char) ('0' + i);
   }

   ::memory memory(abOutside, abOutside + 10);

   EXPECT_FALSE(memory.m_bOwn);
   EXPECT_TRUE(memory.m_bCopyBeforeGrowth);
   EXPECT_EQ(memory.m_iViewMarker, 1);
   EXPECT_EQ(memory.m_iCapacity, 10);

   memory.set_size(11);

   EXPECT_TRUE(memory.m_bOwn);
   EXPECT_FALSE(memory.m_bCopyBeforeGrowth);
   EXPECT_EQ(memory.m_iCapacity, 11 + 4096);
   EXPECT_NE(memory.data(), abOutside);
   EXPECT_EQ(memory.size(), 11);
   EXPECT_EQ(::memcmp(memory.data(), abOutside, 10), 0);

   for (int i = 0; i < 10; i++)
   {
      EXPECT_EQ(abOutside[i], '0' + i) << "outside byte " << i;
   }

}


TEST(MemoryGrowth, SetSizeZeroOnView_ResetsToStartAndKeepsOutsideBytes)
{

   unsigned char abOutside[4] = { 1, 2, 3, 4 };

   ::memory memory(abOutside, abOutside + 4);

   memory.set_size(0);

   EXPECT_EQ(memory.data(), abOutside);
   EXPECT_EQ(memory.end(), abOutside);
   EXPECT_EQ(memory.m_pbStorage, abOutside);
   EXPECT_FALSE(memory.m_bOwn);

   memory.set_size(3);

   EXPECT_EQ(memory.data(), abOutside) << "within the capacity the view stays over the outside bytes";
   EXPECT_EQ(memory.size(), 3);

}


TEST(MemoryGrowth, RepeatedAppends_ReallocateOncePerAllocationAddition)
{

   ::memory memory;

   memory.append("a", 1);

   auto pbFirst = memory.m_pbStorage;

   EXPECT_EQ(memory.m_iCapacity, 1 + 4096);

   for (int i = 1; i < 4097; i++)
   {
      memory.append("a", 1);
   }

   EXPECT_EQ(memory.m_pbStorage, pbFirst) << "4097 bytes fit the first block";
   EXPECT_EQ(memory.size(), 4097);

   memory.append("b", 1);

   EXPECT_EQ(memory.size(), 4098);
   EXPECT_EQ(memory.m_iCapacity, 4098 + 4096);
   EXPECT_EQ(memory.data()[4097], 'b');
   EXPECT_EQ(memory.data()[0], 'a');

}


TEST(MemoryGrowth, ShrinkingKeepsTheBlock)
{

   auto memory = memory_of("abcdef");

   auto pbStorage = memory.m_pbStorage;

   auto iCapacity = memory.m_iCapacity;

   memory.set_size(2);

   EXPECT_EQ(memory.m_pbStorage, pbStorage);
   EXPECT_EQ(memory.m_iCapacity, iCapacity);
   EXPECT_EQ(bytes_of(memory), "ab");

}


TEST(MemoryGrowth, NoReallocation_GrowsByCopying)
{

   ::memory memory;

   memory.m_bNoReallocation = true;

   memory.append("xy", 2);

   EXPECT_EQ(memory.reallocate_storage(memory.m_pbStorage, 10000), nullptr);

   memory.set_size(10000);

   EXPECT_EQ(memory.size(), 10000);
   EXPECT_EQ(memory.data()[0], 'x');
   EXPECT_EQ(memory.data()[1], 'y');
   EXPECT_EQ(memory.m_iCapacity, 10000 + 4096);

}


TEST(MemoryGrowth, NegativeReserve_Throws)
{

   ::memory memory;

   EXPECT_THROW(memory.reserve(-1), ::exception);

   memory.reserve(0);

   EXPECT_EQ(memory.m_pbStorage, nullptr) << "reserve(0) allocates nothing";

}


TEST(MemoryGrowth, CapacityOverflow_ThrowsAndKeepsState)
{

   auto memory = memory_of("abc");

   EXPECT_THROW(memory.reserve(0x7fffffffffffffffLL - 10), ::exception);

   EXPECT_EQ(bytes_of(memory), "abc");

}


TEST(MemoryGrowth, CompactMovesSkippedLeadingBytesOnGrowth)
{

   auto memory = memory_of("abcdef");

   memory.m_begin += 2;

   memory.compact();

   EXPECT_EQ(memory.data(), memory.m_pbStorage);
   EXPECT_EQ(bytes_of(memory), "cdef");

}


TEST(MemoryGrowth, AppendOfItsOwnBytes_SurvivesGrowth)
{

   ::memory memory;

   memory.m_iAllocationAddition = 0;

   memory.append("abc", 3);

   memory.append(memory.data(), memory.size());

   EXPECT_EQ(bytes_of(memory), "abcabc");

   memory.assign(memory.data() + 3, 3);

   EXPECT_EQ(bytes_of(memory), "abc");

}


TEST(MemoryGrowth, CopyAndMove_CopyOwnsMoveTakesOver)
{

   auto memory = memory_of("hello");

   ::memory memoryCopy(memory);

   EXPECT_NE(memoryCopy.data(), memory.data());
   EXPECT_EQ(bytes_of(memoryCopy), "hello");
   EXPECT_EQ(memoryCopy.m_pmemory, &memoryCopy);

   auto pbData = memory.data();

   ::memory memoryMoved(std::move(memory));

   EXPECT_EQ(memoryMoved.data(), pbData);
   EXPECT_EQ(memoryMoved.m_pmemory, &memoryMoved);
   EXPECT_EQ(memory.data(), nullptr);
   EXPECT_EQ(memory.size(), 0);

   ::memory memoryAssigned;

   memoryAssigned = memoryMoved;

   EXPECT_EQ(bytes_of(memoryAssigned), "hello");
   EXPECT_NE(memoryAssigned.data(), memoryMoved.data());

   // Moved onto itself, a memory keeps its bytes.
   auto & memorySame = memoryMoved;

   memoryMoved = std::move(memorySame);

   EXPECT_EQ(bytes_of(memoryMoved), "hello");

}


TEST(MemoryGrowth, ToMemory_MovesAViewAndCopiesOwnedBytes)
{

   unsigned char abOutside[3] = { 'x', 'y', 'z' };

   ::memory memoryView(abOutside, abOutside + 3);

   ::memory memoryMoved = memoryView.to_memory();

   EXPECT_EQ(memoryMoved.data(), abOutside);
   EXPECT_EQ(memoryView.size(), 0);
   EXPECT_EQ(memoryView.m_pbStorage, nullptr);

   auto memoryOwned = memory_of("abc");

   ::memory memoryCopied = memoryOwned.to_memory();

   EXPECT_NE(memoryCopied.data(), memoryOwned.data());
   EXPECT_EQ(bytes_of(memoryCopied), "abc");
   EXPECT_EQ(bytes_of(memoryOwned), "abc");

}


TEST(MemoryGrowth, CloneCopiesAndTextLengthCountsTheTerminator)
{

   auto memory = memory_of("abc");

   auto p = memory.clone();

   auto pmemory = dynamic_cast < ::memory * >(p.get());

   ASSERT_NE(pmemory, nullptr);
   EXPECT_EQ(bytes_of(*pmemory), "abc");
   EXPECT_NE(pmemory->data(), memory.data());
   EXPECT_EQ(pmemory->m_countReference, 1);
   EXPECT_EQ(memory.get_zero_b(), 4);

}
