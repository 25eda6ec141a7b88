#include "string_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringBuffer, GetBufferOnASharedBlockLeavesTheOtherSharersUnchanged)
{
   string str("shared text", 11);
   string strOther(str);
   ASSERT_EQ(reference_count_of(str), 2);
   char * p = str.get_buffer(6);
   EXPECT_NE(p, strOther.m_begin);
   EXPECT_EQ(str.length(), 6);
   EXPECT_STREQ(str.c_str(), "shared") << "min(length, n) characters are kept";
   EXPECT_EQ(str.m_erange, 2u);
   p[0] = 'S';
   EXPECT_STREQ(strOther.c_str(), "shared text");
   EXPECT_EQ(reference_count_of(strOther), 1);
   EXPECT_EQ(reference_count_of(str), 1);
}

TEST(StringBuffer, GetBufferOfASoleOwnerWithRoomReusesTheBlock)
{
   string str("abcdef", 6);
   const char * pText = str.m_begin;
   char * p = str.get_buffer(3);
   EXPECT_EQ(p, pText);
   EXPECT_STREQ(str.c_str(), "abc");
   EXPECT_EQ(str.m_erange, 3u) << "flags unchanged when the block is reused";
}

TEST(StringBuffer, GrowthBitDoublesRequestsFrom0x4000Characters)
{
   struct case_t { long long n; long long iRequestedCharacters; };
   const case_t cases[] = { { 0x3ffe, 0x3fff }, { 0x3fff, 0x8000 }, { 0x5000, 0xa002 } };
   for (const auto & c : cases)
   {
      string str("x", 1);
      str.m_erange |= e_range_growth;
      str.get_buffer(c.n);
      EXPECT_EQ(requested_bytes_of(str), c.iRequestedCharacters + 16) << "n = " << c.n;
      EXPECT_EQ(str.m_erange, 2u) << "the growth bit is lost with the reallocation";
   }
}

TEST(StringBuffer, WithoutGrowthBitRequestsAreExact)
{
   string str("x", 1);
   str.get_buffer(0x3fff);
   EXPECT_EQ(requested_bytes_of(str), 0x4000 + 16);
}

TEST(StringBuffer, AllocateBufferCopiesFromALiteralWithoutReleasingIt)
{
   string str("literal");
   char * p = str.get_buffer(4);
   EXPECT_STREQ(p, "lite");
   EXPECT_EQ(str.m_erange, 2u);
   EXPECT_EQ(reference_count_of(str), 1);
}

TEST(StringBuffer, GetBufferForOverwriteThenSetLength)
{
   string str;
   char * p = str.get_buffer_for_overwrite(10);
   EXPECT_EQ(str.m_erange, 2u);
   std::memcpy(p, "abc", 4);
   str.set_length(-1);
   EXPECT_EQ(str.length(), 3);
   EXPECT_STREQ(str.c_str(), "abc");
   str.set_length(2);
   EXPECT_STREQ(str.c_str(), "ab");
}

TEST(StringBuffer, GetBufferForOverwriteOnASharedBlockDoesNotTouchTheSharers)
{
   string str("keep me", 7);
   string strOther(str);
   char * p = str.get_buffer_for_overwrite(3);
   std::memcpy(p, "new", 3);
   str.set_length(3);
   EXPECT_STREQ(str.c_str(), "new");
   EXPECT_STREQ(strOther.c_str(), "keep me");
}

TEST(StringBuffer, WideGetBufferForOverwriteHasRoomForNCharactersAndTheNul)
{
   wstring wstr;
   wd16_character * p = wstr.get_buffer_for_overwrite(5);
   EXPECT_EQ(p[5], 0);
   EXPECT_EQ(wstr.length(), 5);
   EXPECT_EQ(requested_bytes_of(wstr), 6 * 2 + 16);
   EXPECT_GE(wstr.heap_data()->character_capacity(), 6);
}
