#include "veru/scan/text_cut.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

TEST(TextCut, HeadBefore)
{
   struct case_t { const char * psz; const char * pszSeparator; const char * pszExpected; };
   const case_t cases[] = {
      { "a=b=c", "=", "a" }, { "abc", "=", "abc" }, { "abc", "", "abc" }, { "", "=", "" }, { "=x", "=", "" }, { "a::b", "::", "a" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(head_before(::string(c.psz), c.pszSeparator).c_str(), c.pszExpected) << c.psz << " at " << c.pszSeparator;
   }
}

TEST(TextCut, TakeHead)
{
   ::string str("key: value: more");
   EXPECT_STREQ(take_head(str, ": ").c_str(), "key");
   EXPECT_STREQ(str.c_str(), "value: more");
   ::string strNone("plain");
   EXPECT_STREQ(take_head(strNone, ":").c_str(), "");
   EXPECT_STREQ(strNone.c_str(), "plain");
}

TEST(TextCut, TakeLine)
{
   struct case_t { const char * psz; const char * pszLine; const char * pszRest; };
   const case_t cases[] = {
      { "a\r\nb", "a", "b" }, { "a", "a", "" }, { "a\nb\nc", "a", "b\nc" }, { "a\rb", "a", "b" },
      { "a\n\rb", "a", "\rb" }, { "\nb", "", "b" }, { "", "", "" },
   };
   for (const auto & c : cases)
   {
      ::string str(c.psz);
      EXPECT_STREQ(take_line(str).c_str(), c.pszLine) << c.psz;
      EXPECT_STREQ(str.c_str(), c.pszRest) << c.psz;
   }
}

TEST(TextCut, FirstCharacter)
{
   EXPECT_STREQ(first_character("\xC3\xA9t\xC3\xA9").c_str(), "\xC3\xA9");
   EXPECT_STREQ(first_character("abc").c_str(), "a");
   EXPECT_STREQ(first_character("").c_str(), "");
   EXPECT_STREQ(first_character("\xC3").c_str(), "") << "a cut character cannot be decoded";
   EXPECT_STREQ(first_character("\xC0\xAF").c_str(), "") << "an overlong form cannot be decoded";
}

TEST(TextCut, StripQuotes)
{
   struct case_t { const char * psz; bool bStripped; const char * pszExpected; };
   const case_t cases[] = {
      { "\"'a b'\"", true, "a b" }, { "'x'", true, "x" }, { "\"x'", false, "\"x'" }, { "\"", false, "\"" },
      { "\"\"", true, "" }, { "plain", false, "plain" },
   };
   for (const auto & c : cases)
   {
      ::string str(c.psz);
      EXPECT_EQ(strip_quotes(str), c.bStripped) << c.psz;
      EXPECT_STREQ(str.c_str(), c.pszExpected) << c.psz;
   }
}

TEST(TextCut, StripEnclosingRemovesOnePair)
{
   ::string str("[x]");
   EXPECT_FALSE(strip_enclosing(str, '['));
   EXPECT_STREQ(str.c_str(), "[x]") << "first and last must both be the character";
   ::string strStars("**x**");
   EXPECT_TRUE(strip_enclosing(strStars, '*'));
   EXPECT_STREQ(strStars.c_str(), "*x*");
}

TEST(TextCut, Decorate)
{
   EXPECT_STREQ(decorate("v", "(", ")", "none").c_str(), "(v)");
   EXPECT_STREQ(decorate("v", "", "", "none").c_str(), "v");
   EXPECT_STREQ(decorate("", "(", ")", "none").c_str(), "none");
   EXPECT_STREQ(decorate("", "(", ")", "").c_str(), "");
}

TEST(TextCut, LastIndexOf)
{
   EXPECT_EQ(last_index_of("a.b.c", "."), 3);
   EXPECT_EQ(last_index_of("a.b.c", "x"), -1);
   EXPECT_EQ(last_index_of("abc", ""), 3) << "an empty text is found at the end";
   EXPECT_EQ(last_index_of("abab", "ab"), 2);
   EXPECT_EQ(last_index_of("", "a"), -1);
}

TEST(TextCut, NearestPosition)
{
   struct case_t { long long iA; long long iB; long long iExpected; };
   const case_t cases[] = { { 3, 5, 3 }, { 5, 3, 3 }, { -1, 4, 4 }, { 4, -1, 4 }, { -1, -2, -2 }, { 0, 0, 0 } };
   for (const auto & c : cases)
   {
      EXPECT_EQ(nearest_position(c.iA, c.iB), c.iExpected) << c.iA << ", " << c.iB;
   }
}
