#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
   std::string cursor_text_of(const scoped_string & scopedstr)
   {
      return scopedstr.is_empty() ? std::string() : std::string(scopedstr.m_begin, scopedstr.m_end);
   }
}

TEST(ScopedStringTrimRange, DropsBlanksAtOneEndWithoutCopying)
{
   struct case_t { const char * psz; const char * pszRight; const char * pszLeft; };
   const case_t cases[] = {
      { " \t a b \r\n", " \t a b", "a b \r\n" },
      { "ab", "ab", "ab" },
      { " \t\r\n", "", "" },
      { "", "", "" },
   };
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.psz);
      auto scopedstrRight = scoped_string::trim_right_range(scopedstr);
      auto scopedstrLeft = scoped_string::trim_left_range(scopedstr);
      EXPECT_EQ(cursor_text_of(scopedstrRight), c.pszRight) << "\"" << c.psz << "\"";
      EXPECT_EQ(cursor_text_of(scopedstrLeft), c.pszLeft) << "\"" << c.psz << "\"";
      if (!scopedstrRight.is_empty())
      {
         EXPECT_EQ(scopedstrRight.m_begin, scopedstr.m_begin) << "a view, not a copy: \"" << c.psz << "\"";
      }
   }
}

TEST(ScopedStringTrimRange, FlagsFollowTheMovedEnds)
{
   string str(" heap text ", 11);
   scoped_string scopedstr(str);
   auto scopedstrLeft = scoped_string::trim_left_range(scopedstr);
   EXPECT_EQ(scopedstrLeft.m_erange & e_range_heap, 0u) << "a moved begin no longer starts the block";
   EXPECT_NE(scopedstrLeft.m_erange & e_range_terminated, 0u);
   auto scopedstrRight = scoped_string::trim_right_range(scopedstr);
   EXPECT_EQ(scopedstrRight.m_erange & (e_range_terminated | e_range_heap), 0u) << "no NUL follows the shorter text";
   string strCopy(scopedstrRight);
   EXPECT_STREQ(strCopy.c_str(), " heap text") << "a string made from it copies the characters";
   EXPECT_STREQ(scopedstrRight.c_str(), " heap text") << "c_str copies the unterminated view";
   EXPECT_STREQ(str.c_str(), " heap text ");
}

TEST(ScopedStringConsumeToken, TakesTheTextBeforeTheSeparatorsAndSkipsTheirRun)
{
   struct case_t { const char * psz; const char * pszSeparators; const char * pszToken; const char * pszRest; };
   const case_t cases[] = {
      { "key = value", " =", "key", "value" },
      { "open file.txt", " ", "open", "file.txt" },
      { "whole", " ", "whole", "" },
      { " lead", " ", "", "lead" },
      { "", " ", "", "" },
      { "a,,b", ",", "a", "b" },
      { "abc", "", "abc", "" },
   };
   for (const auto & c : cases)
   {
      scoped_string scopedstr(c.psz);
      string strToken = scopedstr.consume_token(c.pszSeparators);
      EXPECT_STREQ(strToken.c_str(), c.pszToken) << "\"" << c.psz << "\" at \"" << c.pszSeparators << "\"";
      EXPECT_EQ(cursor_text_of(scopedstr), c.pszRest) << "\"" << c.psz << "\" at \"" << c.pszSeparators << "\"";
   }
}

TEST(ScopedStringConsumeToken, OwningCursorKeepsAnOwnedRest)
{
   scoped_string scopedstr(u"name value");
   ASSERT_NE(scopedstr.m_erange & e_range_owning, 0u) << "a converted text is owned";
   EXPECT_STREQ(scopedstr.consume_token(" ").c_str(), "name");
   EXPECT_EQ(cursor_text_of(scopedstr), "value");
   EXPECT_NE(scopedstr.m_erange & e_range_owning, 0u) << "the rest is released with the cursor";
   EXPECT_STREQ(scopedstr.consume_token(" ").c_str(), "value");
   EXPECT_TRUE(scopedstr.is_empty());
}
