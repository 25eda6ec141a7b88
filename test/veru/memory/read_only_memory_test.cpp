#include "memory_test_support.h"

#include "veru/exception/exception.h"
#include "veru/memory/read_only_memory.h"

#include <gtest/gtest.h>


TEST(ReadOnlyMemory, ReadsTheBytesAndRefusesToGrow)
{

   static const char s_szBytes[] = "\xEF\xBB\xBF" "text";

   ::read_only_memory memory(s_szBytes, 7);

   EXPECT_EQ(text_of(memory.get_string()), "text");
   EXPECT_EQ(text_of(memory.get_text_range(3, 2)), "te");

   memory.set_size(5);

   EXPECT_EQ(memory.size(), 5);
   EXPECT_EQ(memory.data(), (const unsigned char *) s_szBytes);
   EXPECT_THROW(memory.set_size(8), ::exception);
   EXPECT_FALSE(memory.m_bOwn);

}


TEST(ReadOnlyMemory, ViewsTheRangeWithoutOwningIt)
{

   unsigned char bytes[] = { 1, 2, 3, 4, 5 };

   {

      ::read_only_memory memory(bytes, 5);

      EXPECT_EQ(memory.size(), 5);
      EXPECT_EQ(memory.data(), bytes);
      EXPECT_EQ(memory.data()[4], 5);

   }

   EXPECT_EQ(bytes[0], 1);
   EXPECT_EQ(bytes[4], 5);

   ::read_only_memory memoryEmpty(bytes, 0);

   EXPECT_EQ(memoryEmpty.size(), 0);

}
