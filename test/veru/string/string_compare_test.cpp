#include "string_test_support.h"

#include <gtest/gtest.h>

TEST(StringCompare, EqualsComparesLengthsFirst)
{
   struct case_t { scoped_string a; scoped_string b; bool bEqual; };
   const case_t cases[] = {
      { scoped_string(), scoped_string(), true },
      { scoped_string(), "", true },
      { "abc", "abc", true },
      { "abc", "abd", false },
      { "abc", "ab", false },
      { scoped_string("a\0b", 3), scoped_string("a\0c", 3), false },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(string::equals(c.a, c.b), c.bEqual) << "lengths " << c.a.length() << ", " << c.b.length();
   }
}

TEST(StringCompare, EqualsCStringNeedsTheNulAtTheStringsLength)
{
   string str("abc", 3);
   EXPECT_TRUE(string::equals_c_string(str, "abc"));
   EXPECT_FALSE(string::equals_c_string(str, "abcd"));
   EXPECT_FALSE(string::equals_c_string(str, "ab"));
   EXPECT_FALSE(string::equals_c_string(str, nullptr));
   EXPECT_TRUE(string::equals_c_string(string(), nullptr));
   string strWithNul("a\0bc", 4);
   EXPECT_FALSE(string::equals_c_string(strWithNul, "a")) << "never read past the text's NUL";
}

TEST(StringCompare, EqualsCaseInsensitiveCString)
{
   string str("Hello", 5);
   EXPECT_TRUE(string::equals_ci_c_string(str, "hELLO"));
   EXPECT_FALSE(string::equals_ci_c_string(str, "hell"));
   EXPECT_FALSE(string::equals_ci_c_string(str, nullptr));
   EXPECT_FALSE(string::equals_ci_c_string(str, ""));
   EXPECT_TRUE(string::equals_ci_c_string(string(), nullptr));
   EXPECT_TRUE(string::equals_ci_c_string(string(), ""));
}

TEST(StringCompare, EqualsScopedStringAndOperators)
{
   string str("abc", 3);
   EXPECT_TRUE(string::equals_scoped_string(str, "abc"));
   EXPECT_TRUE(str == "abc");
   EXPECT_TRUE(str == string("abc", 3));
   EXPECT_FALSE(str == "ab");
   EXPECT_TRUE(scoped_string("abc") == str);
}

TEST(StringCompare, CompareOrdersEmptyFirstThenBytesThenLength)
{
   struct case_t { scoped_string a; scoped_string b; int iOrder; };
   const case_t cases[] = {
      { "", "", 0 }, { "", "a", -1 }, { "a", "", 1 }, { "abc", "abd", -1 },
      { "ab", "abc", -1 }, { "abc", "ab", 1 }, { "abc", "abc", 0 }, { "\xe9", "z", 1 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(string::compare(c.a, c.b), c.iOrder) << c.a.length() << " vs " << c.b.length();
   }
   EXPECT_TRUE(string("a") < string("b"));
}

TEST(StringCompare, ThreeWayOrdersOverACount)
{
   EXPECT_EQ(string_order("abc", "abd", 2), 0);
   EXPECT_EQ(string_order("abc", "abd", 3), -1);
   EXPECT_EQ(string_order("b", "a", 1), 1);
   EXPECT_EQ(string_order_ci("ABC", "abd", 2), 0);
   EXPECT_EQ(string_order_ci("ABC", "abd", 3), -1);
   EXPECT_EQ(string_order_ci("b", "A", 1), 1);
}

TEST(StringCompare, BeginsCaseInsensitive)
{
   struct case_t { const char * psz; const char * pszPrefix; bool bBegins; };
   const case_t cases[] = {
      { "Content-Type", "content-", true }, { "abc", "", true }, { "", "a", false },
      { "ab", "abc", false }, { "abc", "abd", false }, { "[x", "{x", false },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(string::begins_ci(scoped_string(c.psz), scoped_string(c.pszPrefix)), c.bBegins) << c.psz << " / " << c.pszPrefix;
   }
}

TEST(StringCompare, BeginsCaseInsensitiveEatKeepsTheRemainder)
{
   string str("HTTP/1.1", 8);
   EXPECT_TRUE(string::begins_ci_eat(str, scoped_string("http/")));
   EXPECT_STREQ(str.c_str(), "1.1");
   EXPECT_FALSE(string::begins_ci_eat(str, scoped_string("2")));
   EXPECT_STREQ(str.c_str(), "1.1");
   EXPECT_TRUE(string::begins_ci_eat(str, scoped_string("1.1")));
   EXPECT_TRUE(str.is_empty());
   string strWhole("abc", 3);
   EXPECT_TRUE(string::begins_ci_eat(strWhole, scoped_string("")));
   EXPECT_STREQ(strWhole.c_str(), "abc") << "an empty prefix takes nothing";
}

TEST(StringCompare, FindReturnsTheFirstMatchOrNull)
{
   scoped_string scopedstr("abcabc");
   EXPECT_EQ(scopedstr.find(scoped_string("ca")), scopedstr.m_begin + 2);
   EXPECT_EQ(scopedstr.find(scoped_string("abc")), scopedstr.m_begin);
   EXPECT_EQ(scopedstr.find(scoped_string("abd")), nullptr);
   EXPECT_EQ(scopedstr.find(scoped_string("abcabcd")), nullptr);
   EXPECT_EQ(scoped_string().find(scoped_string("a")), nullptr);
}

TEST(StringCompare, EmptinessFollowsTheNullConvention)
{
   struct case_t { const char * pBegin; const char * pEnd; bool bEmpty; };
   const char * psz = "xyz";
   const char * pszNul = "\0a";
   const case_t cases[] = {
      { nullptr, nullptr, true }, { (const char *) 0xFFFF, (const char *) 0x10005, true },
      { psz, psz, true }, { psz + 2, psz, true }, { pszNul, pszNul + 2, true }, { psz, psz + 1, false },
   };
   for (const auto & c : cases)
   {
      const_string_range < const char * > range(c.pBegin, c.pEnd, 0);
      EXPECT_EQ(range.is_empty(), c.bEmpty) << (const void *) c.pBegin << " " << (const void *) c.pEnd;
   }
}

TEST(StringConcatenate, ConcatenateSharesWhenOneSideIsEmpty)
{
   string str("heap", 4);
   string strResult = string::concatenate(string(), str);
   EXPECT_EQ(strResult.m_begin, str.m_begin);
   EXPECT_EQ(reference_count_of(str), 2);
   string strEmpty = string::concatenate(string(), scoped_string());
   EXPECT_EQ(strEmpty.m_erange, 4u);
   string strBoth = string::concatenate(str, scoped_string("-tail"));
   EXPECT_STREQ(strBoth.c_str(), "heap-tail");
   EXPECT_EQ(strBoth.m_erange, 3u);
}

TEST(StringConcatenate, CStringFormsAndOperators)
{
   string str("mid", 3);
   EXPECT_STREQ(string::concatenate_c_string(str, "-end").c_str(), "mid-end");
   EXPECT_STREQ(string::concatenate_c_string(str, nullptr).c_str(), "mid");
   EXPECT_STREQ(string::concatenate_c_string_left("start-", str).c_str(), "start-mid");
   EXPECT_STREQ(string::concatenate_c_string_left(nullptr, str).c_str(), "mid");
   EXPECT_STREQ(("<" + str + ">").c_str(), "<mid>");
   const char * psz = "[";
   EXPECT_STREQ((psz + str + scoped_string("]")).c_str(), "[mid]");
   EXPECT_STREQ((str + str).c_str(), "midmid");
}
