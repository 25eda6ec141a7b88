#include "veru/exception/encoding_exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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
      { "\"\\\xc3\xa9\"", "\\\xc3\xa9", "" },
      { "'\xe2\x80\x99' x", "\xe2\x80\x99", " x" },
      { "\"\xf0\x9f\x98\x80\\\"\"", "\xf0\x9f\x98\x80\"", "" },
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
      // The non-throwing reader refuses the same texts and leaves the cursor too.
      string strValue("kept");
      EXPECT_FALSE(scoped_string(c.psz).read_quoted(strValue)) << c.psz;
      EXPECT_STREQ(strValue.c_str(), "kept") << c.psz;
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

TEST(ScopedStringQuoted, QuietParsingGivesTheEmptyValueInsteadOfThrowing)
{
   struct case_t { const char * psz; long long iStop; };
   const case_t cases[] = {
      { "open", 0 },
      { "", 0 },
      { "\"open", 5 },
      { "'open\"", 6 },
      { "\"ends in \\", 10 },
   };
   quiet_parsing_scope quiet;
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.psz);
      const char * pBegin = scopedstr.m_begin;
      string strValue;
      EXPECT_NO_THROW(strValue = scopedstr.consume_quoted_value()) << c.psz;
      EXPECT_TRUE(strValue.is_empty()) << c.psz;
      EXPECT_EQ(scopedstr.m_begin - pBegin, c.iStop) << "the cursor stays where reading stopped: " << c.psz;
   }
   scoped_string scopedstrClosed("'v' tail");
   EXPECT_STREQ(scopedstrClosed.consume_quoted_value().c_str(), "v") << "a closed value reads as usual";
   EXPECT_STREQ(scopedstrClosed.c_str(), " tail");
}

TEST(ScopedStringQuoted, QuietParsingEndsWithItsScope)
{
   {
      quiet_parsing_scope quiet;
   }
   scoped_string scopedstr("\"open");
   EXPECT_THROW(scopedstr.consume_quoted_value(), parsing_exception);
}

TEST(ScopedStringQuoted, NulInsideACharacterThrowsTheEncodingException)
{
   const char sz[] = "\"a\xe2\x82";
   string strMessage;
   scoped_string scopedstr(sz);
   try
   {
      scopedstr.consume_quoted_value();
   }
   catch (const encoding_exception & exception)
   {
      strMessage = exception.m_strMessage;
   }
   EXPECT_STREQ(strMessage.c_str(), "premature end of utf8 encoded string (3)");
}

TEST(ScopedStringQuoted, RangeEndingInsideACharacterIsAPrematureEnd)
{
   // No NUL follows the range: the three-byte character is cut after its lead byte.
   const char a[] = { '"', 'a', '\xe2', '\x82', '\xac', '"' };
   scoped_string scopedstr(a, 3);
   string strMessage;
   try
   {
      scopedstr.consume_quoted_value();
   }
   catch (const parsing_exception & exception)
   {
      strMessage = exception.m_strMessage;
   }
   EXPECT_STREQ(strMessage.c_str(), "Quote character is required here, premature end");
   scoped_string scopedstrWhole(a, 6);
   EXPECT_STREQ(scopedstrWhole.consume_quoted_value().c_str(), "a\xe2\x82\xac");
   EXPECT_EQ(scopedstrWhole.m_begin, a + 6);
   // Over bytes that end where the range ends nothing past them is read (a sanitised build tells).
   // From malloc, which the sanitiser watches byte by byte.
   std::unique_ptr < char, decltype(&::free) > pExact((char *) ::malloc(3), &::free);
   ::memcpy(pExact.get(), "\"a\xe2", 3);
   scoped_string scopedstrExact(pExact.get(), 3);
   EXPECT_THROW(scopedstrExact.consume_quoted_value(), parsing_exception);
   scoped_string scopedstrRead(pExact.get(), 3);
   string strValue;
   EXPECT_FALSE(scopedstrRead.read_quoted(strValue));
}
