#include "memory_test_support.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>


TEST(MemoryEdit, Erase_CountsNegativeStartAndCountFromTheEnd)
{

   struct case_t { memsize iStart; memsize iCount; const char * pszExpected; };

   const case_t cases[] =
   {
      { -3, 2, "abcf" },
      { 1, 2, "adef" },
      { 1, -1, "a" },
      { 2, -2, "abf" },
      { 4, 10, "abcd" },
      { 0, 0, "abcdef" },
      { 6, 1, "abcdef" },
      { -10, 2, "abcdef" },
   };

   for (const auto & c : cases)
   {
      auto memory = memory_of("abcdef");
      memory.erase(c.iStart, c.iCount);
      EXPECT_EQ(bytes_of(memory), c.pszExpected) << "erase(" << c.iStart << ", " << c.iCount << ")";
   }

}


TEST(MemoryEdit, RemovePrefixAndSuffix)
{

   struct case_t { const char * pszAffix; bool bPrefix; bool bExpected; const char * pszExpected; };

   const case_t cases[] =
   {
      { "", true, true, "abc" },
      { "ab", true, true, "c" },
      { "bc", true, false, "abc" },
      { "abcd", true, false, "abc" },
      { "", false, true, "abc" },
      { "bc", false, true, "a" },
      { "ab", false, false, "abc" },
      { "zabc", false, false, "abc" },
   };

   for (const auto & c : cases)
   {
      auto memory = memory_of("abc");
      ::block block(c.pszAffix, (memsize) ::strlen(c.pszAffix));
      bool bResult = c.bPrefix ? memory.remove_prefix(block) : memory.remove_suffix(block);
      EXPECT_EQ(bResult, c.bExpected) << (c.bPrefix ? "prefix " : "suffix ") << c.pszAffix;
      EXPECT_EQ(bytes_of(memory), c.pszExpected) << (c.bPrefix ? "prefix " : "suffix ") << c.pszAffix;
   }

}


TEST(MemoryEdit, Find)
{

   struct case_t { const char * pszText; memsize iStart; memsize iExpected; };

   const case_t cases[] =
   {
      { "c", 0, 2 },
      { "c", 3, 5 },
      { "ca", 0, 2 },
      { "ca", 3, -1 },
      { "", 0, -1 },
      { "a", 6, -1 },
      { "abcabcx", 0, -1 },
      { "bca", 0, 1 },
      { "z", 0, -1 },
   };

   auto memory = memory_of("abcabc");

   for (const auto & c : cases)
   {
      ::block block(c.pszText, (memsize) ::strlen(c.pszText));
      EXPECT_EQ(memory.find(block, c.iStart), c.iExpected) << "find \"" << c.pszText << "\" from " << c.iStart;
   }

}


TEST(MemoryEdit, AppendAndAssign)
{

   ::memory memory;

   memory.append("ab", 2);
   memory.append("cd", 2);
   memory.append("zz", 0);
   memory.append("zz", -1);

   EXPECT_EQ(bytes_of(memory), "abcd");

   memory.assign("xyz", 3);

   EXPECT_EQ(bytes_of(memory), "xyz");

   ::memory memoryOther;

   memoryOther.assign_block(memory);

   EXPECT_EQ(bytes_of(memoryOther), "xyz");

}


TEST(MemoryEdit, GetTextRange)
{

   struct case_t { memsize iOffset; memsize iCount; const char * pszExpected; };

   const case_t cases[] =
   {
      { 0, 3, "abc" },
      { 2, 10, "cdef" },
      { -2, 1, "e" },
      { -2, -1, "ef" },
      { 1, -2, "bcde" },
      { 6, 1, "" },
      { 7, 1, "" },
      { 0, 0, "" },
      { -10, 2, "" },
   };

   auto memory = memory_of("abcdef");

   for (const auto & c : cases)
   {
      EXPECT_EQ(text_of(memory.get_text_range(c.iOffset, c.iCount)), c.pszExpected) << "range(" << c.iOffset << ", " << c.iCount << ")";
   }

}


TEST(MemoryEdit, ToSz_KeepsEveryByteThatFitsBeforeTheTerminator)
{

   struct case_t { memsize iCapacity; const char * pszExpected; };

   // The text keeps its last byte: room for the NUL comes out of the buffer.
   const case_t cases[] =
   {
      { 10, "abc" },
      { 4, "abc" },
      { 3, "ab" },
      { 1, "" },
   };

   auto memory = memory_of("abc");

   for (const auto & c : cases)
   {
      char sz[16];
      ::memset(sz, 'X', sizeof(sz));
      memory.to_sz(sz, c.iCapacity);
      EXPECT_STREQ(sz, c.pszExpected) << "capacity " << c.iCapacity;
   }

   char szUntouched[4] = { 'X', 'X', 'X', 0 };

   memory.to_sz(szUntouched, 0);

   EXPECT_STREQ(szUntouched, "XXX");

}


TEST(MemoryEdit, ToSz_NullBufferOrData_ThrowsWithItsMessage)
{

   auto memory = memory_of("abc");

   try
   {
      memory.to_sz(nullptr, 10);
      FAIL() << "null buffer";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(text_of(exception.m_strMessage), "memory::to_sz sz is null");
   }

   ::memory memoryEmpty;

   char sz[4];

   try
   {
      memoryEmpty.to_sz(sz, 4);
      FAIL() << "null data";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(text_of(exception.m_strMessage), "memory::to_sz data() is null");
   }

}
