#include "string_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringAssign, AssignCharsWithMinusOneTakesTheWholeCString)
{
   string str;
   str.assign_chars("whole text", -1);
   EXPECT_STREQ(str.c_str(), "whole text");
   str.assign_chars("whole text", -3);
   EXPECT_STREQ(str.c_str(), "whole te") << "-3 drops two characters";
}

TEST(StringAssign, ResolvedCountOfZeroOrLessGivesTheStaticEmptyText)
{
   struct case_t { const char * p; long long iCount; };
   const case_t cases[] = { { "abc", 0 }, { "abc", -4 }, { "", -1 }, { nullptr, -1 }, { nullptr, 5 } };
   for (const auto & c : cases)
   {
      string str("before", 6);
      str.assign_chars(c.p, c.iCount);
      EXPECT_EQ(str.m_erange, 4u) << "count " << c.iCount;
      EXPECT_EQ(str.m_begin, string::static_empty_text()) << "count " << c.iCount;
   }
}

TEST(StringAssign, EmbeddedNulKeepsTheBytesAfterIt)
{
   const char a[] = { 'a', 0, 'b', 'c' };
   string str;
   str.assign_chars(a, 4);
   ASSERT_EQ(str.length(), 4);
   EXPECT_EQ(std::memcmp(str.c_str(), a, 4), 0);
   str.append(a, 4);
   ASSERT_EQ(str.length(), 8);
   EXPECT_EQ(std::memcmp(str.c_str() + 4, a, 4), 0);
   string strCopy(str.c_str(), 8);
   EXPECT_EQ(std::memcmp(strCopy.c_str(), a, 4), 0);
}

TEST(StringAssign, AssigningAStringThatSharesTheBlockKeepsTheCount)
{
   string str("abc", 3);
   string strOther(str);
   ASSERT_EQ(reference_count_of(str), 2);
   strOther = str;
   EXPECT_EQ(reference_count_of(str), 2);
   str = str;
   EXPECT_EQ(reference_count_of(str), 2);
}

TEST(StringAssign, AssignDropsTheOldBlockAndSharesTheNewOne)
{
   string strA("first", 5);
   string strKeep(strA);
   string strB("second", 6);
   strA = strB;
   EXPECT_EQ(reference_count_of(strKeep), 1);
   EXPECT_EQ(reference_count_of(strB), 2);
   EXPECT_EQ(strA.m_begin, strB.m_begin);
}

TEST(StringAssign, MoveAssignTakesTheFieldsAndZeroesTheSource)
{
   string str("abc", 3);
   string strTarget("old", 3);
   const char * pText = str.m_begin;
   strTarget = static_cast < string && >(str);
   EXPECT_EQ(strTarget.m_begin, pText);
   EXPECT_EQ(str.m_begin, nullptr);
   EXPECT_EQ(str.m_erange, 0u);
   EXPECT_TRUE(str.is_empty());
}

TEST(StringAssign, ClearGivesTheStaticEmptyText)
{
   string str("abc", 3);
   string strOther(str);
   str.clear();
   EXPECT_EQ(str.m_erange, 4u);
   EXPECT_EQ(reference_count_of(strOther), 1);
}

TEST(StringAssign, AssignFromAViewOfItsOwnText)
{
   string str("hello world", 11);
   str = scoped_string(str.m_begin + 6, 5);
   EXPECT_STREQ(str.c_str(), "world");
   string strSelf("abcdef", 6);
   strSelf.assign_chars(strSelf.m_begin + 2, 3);
   EXPECT_STREQ(strSelf.c_str(), "cde");
}

TEST(StringAssign, AppendExtendsASoleOwnerInPlaceWhenItHasRoom)
{
   string str;
   str.get_buffer(64);
   str.set_length(0);
   const char * pText = str.m_begin;
   for (int i = 0; i < 10; i++)
   {
      str.append("ab");
   }
   EXPECT_EQ(str.m_begin, pText);
   EXPECT_EQ(str.length(), 20);
}

TEST(StringAppend, AppendToSharedOrLiteralStringsLeavesTheOthersUnchanged)
{
   string strLiteral("lit");
   strLiteral.append("eral");
   EXPECT_STREQ(strLiteral.c_str(), "literal");
   string str("abc", 3);
   string strOther(str);
   str += "def";
   EXPECT_STREQ(str.c_str(), "abcdef");
   EXPECT_STREQ(strOther.c_str(), "abc");
   str += 'g';
   EXPECT_STREQ(str.c_str(), "abcdefg");
}

TEST(StringAppend, AppendingItsOwnTextSurvivesTheReallocation)
{
   string str("0123456789", 10);
   for (int i = 0; i < 6; i++)
   {
      str.append(str.m_begin, str.length());
   }
   ASSERT_EQ(str.length(), 640);
   for (long long i = 0; i < 640; i++)
   {
      ASSERT_EQ(str[i], '0' + i % 10) << "at " << i;
   }
}

TEST(StringAppend, NegativeCountMeasuresTheCString)
{
   string str("x", 1);
   str.append("abcd", -2);
   EXPECT_STREQ(str.c_str(), "xabc");
   str.append(nullptr, -1);
   str.append("zz", 0);
   EXPECT_STREQ(str.c_str(), "xabc");
}

TEST(StringTruncate, TruncateAtCasesAndSharedBlocks)
{
   string str("abcdef", 6);
   string strOther(str);
   str.truncate_at(str.m_begin + 3);
   EXPECT_STREQ(str.c_str(), "abc");
   EXPECT_STREQ(strOther.c_str(), "abcdef");
   EXPECT_NE(str.m_begin, strOther.m_begin);
   EXPECT_EQ(str.m_erange, 3u);
   EXPECT_EQ(reference_count_of(strOther), 1);

   const char * pBegin = str.m_begin;
   str.truncate_at(str.m_begin + 2);
   EXPECT_EQ(str.m_begin, pBegin) << "a sole owner is cut in place";
   EXPECT_STREQ(str.c_str(), "ab");
   str.truncate_at(str.m_end + 1);
   EXPECT_STREQ(str.c_str(), "ab");
   str.truncate_at(str.m_begin);
   EXPECT_EQ(str.m_erange, 4u);

   string strLiteral("literal");
   strLiteral.truncate_at(strLiteral.m_begin + 3);
   EXPECT_STREQ(strLiteral.c_str(), "lit");
   EXPECT_EQ(strLiteral.m_erange, 3u);
}

TEST(StringTrim, TrimRemovesSpacesTabsAndLineBreaksFromBothEnds)
{
   struct case_t { const char * psz; const char * pszExpected; };
   const case_t cases[] = { { " \t a b \r\n", "a b" }, { "ab", "ab" }, { " \n\t", "" }, { "", "" }, { "x ", "x" } };
   for (const auto & c : cases)
   {
      string str(c.psz, (long long) std::strlen(c.psz));
      str.trim();
      EXPECT_STREQ(str.c_str(), c.pszExpected) << "'" << c.psz << "'";
   }
}
