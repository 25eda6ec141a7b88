#include "memory_test_support.h"
#include "../file/file_test_support.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/memory/read_only_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>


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

   ::read_only_memory memoryNegative(bytes, -5);

   EXPECT_EQ(memoryNegative.size(), 0);
   EXPECT_EQ(memoryNegative.data(), bytes);

}


TEST(ReadOnlyMemory, WritesIntoTheOwnersBytesAreRefused)
{

   struct case_write { const char * m_pszName; std::function < void(::read_only_memory &) > m_function; memsize m_iSizeAfter; };

   unsigned char bytesFile[] = { 'f', 'i', 'l', 'e' };

   ::memory_file file(bytesFile, 4);

   byte_source_file stream("stream");

   const case_write casewritea[] =
   {
      { "assign", [](::read_only_memory & memory) { memory.assign("xy", 2); }, 5 },
      { "assign block", [](::read_only_memory & memory) { memory.assign_block(memory_of("x")); }, 5 },
      { "erase at the start", [](::read_only_memory & memory) { memory.erase(0, 1); }, 5 },
      { "erase in the middle", [](::read_only_memory & memory) { memory.erase(2); }, 5 },
      { "remove prefix", [](::read_only_memory & memory) { memory.remove_prefix(memory_of("ab")); }, 5 },
      { "append within the bytes", [](::read_only_memory & memory) { memory.set_size(3); memory.append("z", 1); }, 3 },
      { "from hex", [](::read_only_memory & memory) { memory.from_hex("4142"); }, 5 },
      { "read from a file", [&](::read_only_memory & memory) { file.seek_to_begin(); memory.read_from(&file); }, 5 },
      { "append from a stream", [&](::read_only_memory & memory) { memory.set_size(1); stream.m_iPosition = 0; memory.append_from(&stream, 2); }, 1 },
   };

   for (auto & casewrite : casewritea)
   {

      unsigned char bytes[] = { 'a', 'b', 'c', 'd', 'e' };

      ::read_only_memory memory(bytes, 5);

      EXPECT_EQ(::thrown_test::thrown_status([&]() { casewrite.m_function(memory); }), ::error_not_supported) << casewrite.m_pszName;

      EXPECT_EQ(std::string((const char *) bytes, 5), "abcde") << casewrite.m_pszName;

      EXPECT_EQ(memory.data(), bytes) << casewrite.m_pszName;

      EXPECT_EQ(memory.size(), casewrite.m_iSizeAfter) << casewrite.m_pszName;

   }

   // Writing nothing stays allowed.
   unsigned char bytes[] = { 'a', 'b' };

   ::read_only_memory memory(bytes, 2);

   memory.append("", 0);
   memory.erase(5, 1);
   memory.set_size(1);

   EXPECT_EQ(memory.size(), 1);
   EXPECT_EQ(std::string((const char *) bytes, 2), "ab");

}
