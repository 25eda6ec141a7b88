#include "veru/scan/line_feed.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

   struct fed_line { std::string strLine; bool bCarriageReturn; };

   std::vector < fed_line > feed(::string & str, bool bFinal)
   {
      std::vector < fed_line > lines;
      feed_lines(str, bFinal, [&lines](const ::scoped_string & scopedstr, bool bCarriageReturn)
      {
         lines.push_back({ std::string(scopedstr.m_begin, (size_t) scopedstr.length()), bCarriageReturn });
      });
      return lines;
   }

}

TEST(LineFeed, CompleteLinesGoNowTheRestWaits)
{
   ::string str("one\ntwo");
   auto lines = feed(str, false);
   ASSERT_EQ(lines.size(), 1u);
   EXPECT_EQ(lines[0].strLine, "one");
   EXPECT_STREQ(str.c_str(), "two");
   lines = feed(str, true);
   ASSERT_EQ(lines.size(), 1u);
   EXPECT_EQ(lines[0].strLine, "two");
   EXPECT_STREQ(str.c_str(), "") << "the final call consumes the rest";
}

TEST(LineFeed, BreakKinds)
{
   ::string str("a\r\nb\rc\n\nd\r");
   auto lines = feed(str, false);
   ASSERT_EQ(lines.size(), 5u);
   const fed_line expected[] = { { "a", false }, { "b", true }, { "c", false }, { "", false }, { "d", true } };
   for (size_t i = 0; i < 5; i++)
   {
      EXPECT_EQ(lines[i].strLine, expected[i].strLine) << i;
      EXPECT_EQ(lines[i].bCarriageReturn, expected[i].bCarriageReturn) << i;
   }
   EXPECT_STREQ(str.c_str(), "");
}

TEST(LineFeed, NoBreak)
{
   ::string str("partial");
   EXPECT_TRUE(feed(str, false).empty());
   EXPECT_STREQ(str.c_str(), "partial");
   ::string strEmpty;
   EXPECT_TRUE(feed(strEmpty, true).empty());
}

TEST(LineFeed, ToCrlfLineEndings)
{
   struct case_t { const char * psz; const char * pszExpected; };
   const case_t cases[] = {
      { "a\nb", "a\r\nb" }, { "a\r\nb", "a\r\nb" }, { "a\n\rb", "a\r\nb" }, { "a\rb", "a\r\nb" },
      { "a\r\n\r\nb", "a\r\n\r\nb" }, { "\n\n", "\r\n\r\n" }, { "", "" }, { "plain", "plain" },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(to_crlf_line_endings(c.psz), ::scoped_string(c.pszExpected)) << ::testing::PrintToString(std::string(c.psz));
   }
}
