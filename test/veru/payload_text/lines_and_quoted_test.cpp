#include "veru/exception/parsing_exception.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/string_begins_ci.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>


TEST(LinesAndQuoted, AddLines_EveryBreakStyle)
{

   struct lines_case { const char * m_pszText; bool m_bKeepEndings; const char * m_pszJoined; long long m_iCount; };

   const lines_case casea[] =
   {
      {"a\nb\n", false, "a|b|", 3}, {"a\r\nb", false, "a|b", 2}, {"a\rb\nc", false, "a|b|c", 3},
      {"a\n\nb", false, "a||b", 3}, {"a\n\nb", true, "a\n|\n|b", 3}, {"", false, "", 1}, {"a\n\rb", false, "a||b", 3},
   };

   for (auto & c : casea)
   {

      ::string_array stra;

      stra.add_lines(c.m_pszText, c.m_bKeepEndings);

      EXPECT_EQ(stra.get_count(), c.m_iCount) << "text: " << c.m_pszText;

      EXPECT_STREQ(stra.join("|").c_str(), c.m_pszJoined) << "text: " << c.m_pszText;

   }

}


TEST(LinesAndQuoted, ConsumeQuotedValue_EscapesAndCursor)
{

   ::scoped_string scopedstr("\"a\\\"b\" rest");

   EXPECT_STREQ(scopedstr.consume_quoted_value().c_str(), "a\"b");

   EXPECT_EQ(std::string(scopedstr.m_begin, (size_t) scopedstr.length()), " rest");

   ::scoped_string scopedstrSingle("'it''s'");

   EXPECT_STREQ(scopedstrSingle.consume_quoted_value().c_str(), "it");

   EXPECT_EQ(std::string(scopedstrSingle.m_begin, (size_t) scopedstrSingle.length()), "'s'");

   ::scoped_string scopedstrKept("\"a\\nb\"");

   EXPECT_EQ(scopedstrKept.consume_quoted_value().length(), 4) << "the backslash before n stays";

   ::scoped_string scopedstrRead("'ab' c");

   ::string strRead;

   EXPECT_TRUE(scopedstrRead.read_quoted(strRead));

   EXPECT_STREQ(strRead.c_str(), "ab");

   EXPECT_EQ(std::string(scopedstrRead.m_begin, (size_t) scopedstrRead.length()), " c");

}


TEST(LinesAndQuoted, ConsumeQuotedValue_ErrorTexts)
{

   struct error_case { const char * m_pszText; const char * m_pszError; };

   const error_case casea[] = { {"\"open", "Quote character is required here, premature end"}, {"open", "Quote character is required here"} };

   for (auto & c : casea)
   {

      ::scoped_string scopedstr(c.m_pszText);

      try
      {

         scopedstr.consume_quoted_value();

         ADD_FAILURE() << "no exception for " << c.m_pszText;

      }
      catch (const ::parsing_exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), c.m_pszError) << "text: " << c.m_pszText;

      }

   }

   ::scoped_string scopedstrNull;

   EXPECT_THROW(scopedstrNull.consume_quoted_value(), ::parsing_exception) << "a null range";

}


TEST(LinesAndQuoted, StringBeginsCi_CaseAndNullTexts)
{

   struct prefix_case { const char * m_pszText; const char * m_pszPrefix; bool m_bBegins; };

   const prefix_case casea[] =
   {
      {"Content-Type: x", "content-type", true}, {"Content-Type: x", nullptr, true}, {"", "a", false},
      {nullptr, "a", false}, {nullptr, "", true}, {"ab", "abc", false}, {"abc", "ABD", false},
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::string_begins_ci(c.m_pszText, c.m_pszPrefix), c.m_bBegins)
         << "text: " << (c.m_pszText ? c.m_pszText : "(null)") << " prefix: " << (c.m_pszPrefix ? c.m_pszPrefix : "(null)");

   }

}


TEST(LinesAndQuoted, AssignAtomOne_IsIdAtomOne)
{

   ::payload payload = ::string("partly read");

   payload.assign_atom_one();

   ASSERT_EQ(payload.get_type(), e_payload_atom);

   EXPECT_EQ(payload.m_atom.m_etype, 0);

   EXPECT_EQ(payload.m_atom.m_iId, 1);

}
