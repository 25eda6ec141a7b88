#include "veru/text/string_buffer.h"

#include <gtest/gtest.h>

TEST(TextStringBuffer, WriteAppendsToTheString)
{
   ::string str("ab");
   string_reference_buffer buffer(str);
   buffer.write("cd", 2);
   buffer.write(::scoped_string("e"));
   EXPECT_STREQ(str.c_str(), "abcde");
   EXPECT_EQ(buffer.get_size(), 5);
   EXPECT_EQ(buffer.set_size(1), 5) << "set_size changes nothing";
   EXPECT_STREQ(str.c_str(), "abcde");
}

TEST(TextStringBuffer, TakingBackACharacterCutsOnlyAMatchingLastCharacter)
{
   string_buffer buffer;
   buffer.write("a,", 2);
   EXPECT_FALSE(buffer.take_back_char(';'));
   EXPECT_STREQ(buffer.m_str.c_str(), "a,") << "a mismatch changes nothing";
   EXPECT_TRUE(buffer.take_back_char(','));
   EXPECT_STREQ(buffer.m_str.c_str(), "a");
   buffer.put_back_byte('a');
   EXPECT_TRUE(buffer.is_empty());
   EXPECT_FALSE(buffer.take_back_char('a')) << "nothing to take back";
}

TEST(TextStringBuffer, HasNoPositionAndCannotBeRead)
{
   string_buffer buffer;
   buffer.write("abc", 3);
   EXPECT_EQ(buffer.get_position(), -1000);
   EXPECT_EQ(buffer.translate(1, ::file::seek_begin), -1000);
   char sz[4];
   EXPECT_ANY_THROW(buffer.read(sz, 3));
   EXPECT_STREQ(buffer.m_str.c_str(), "abc");
}

TEST(TextStringBuffer, OwnedStringStartsEmptyAndMarkedForGrowth)
{
   string_buffer buffer;
   EXPECT_TRUE(buffer.is_empty());
   EXPECT_EQ(buffer.m_pstr, &buffer.m_str);
   EXPECT_TRUE((buffer.m_str.m_erange & e_range_growth) != 0);
}
