#include "veru/exception/parsing_exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

TEST(ScopedStringQuoted, ConsumeQuotedValueResolvesBackslashesAndMovesTheCursor)
{
   struct case_t { const char * psz; const char * pszValue; const char * pszRest; };
   const case_t cases[] = {
      { "'it''s'", "it", "'s'" },
      { "\"a\\\"b\" rest", "a\"b", " rest" },
      { "\"a\\nb\"", "a\\nb", "" },
      { "\"a\\\\b\"x", "a\\b", "x" },
      { "'a\\'b'", "a\\'b", "" },
      { "\"\"", "", "" },
      { "\"\xc3\xa9\"", "\xc3\xa9", "" },
   };
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.psz);
      string strValue = scopedstr.consume_quoted_value();
      EXPECT_STREQ(strValue.c_str(), c.pszValue) << c.psz;
      EXPECT_STREQ(scopedstr.c_str(), c.pszRest) << c.psz;
   }
}

TEST(ScopedStringQuoted, MissingOrUnclosedQuoteThrowsParsingException)
{
   struct case_t { const char * psz; const char * pszMessage; };
   const case_t cases[] = {
      { "open", "Quote character is required here" },
      { "", "Quote character is required here" },
      { "\"open", "Quote character is required here, premature end" },
      { "\"ends in \\", "Quote character is required here, premature end" },
   };
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.psz);
      const char * pBegin = scopedstr.m_begin;
      string strMessage;
      try
      {
         scopedstr.consume_quoted_value();
      }
      catch (const parsing_exception & exception)
      {
         strMessage = exception.m_strMessage;
      }
      EXPECT_STREQ(strMessage.c_str(), c.pszMessage) << c.psz;
      EXPECT_EQ(scopedstr.m_begin, pBegin) << c.psz;
   }
}

TEST(ScopedStringQuoted, CursorOverAHeapStringDropsTheHeapBit)
{
   string str("'v' tail", 8);
   scoped_string scopedstr(str);
   string strValue = scopedstr.consume_quoted_value();
   EXPECT_STREQ(strValue.c_str(), "v");
   EXPECT_EQ(scopedstr.m_erange & e_range_heap, 0u);
   string strRest(scopedstr);
   EXPECT_STREQ(strRest.c_str(), " tail") << "the rest is copied, not shared from a moved begin";
}
