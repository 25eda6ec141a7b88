#include "veru/atom/atom.h"
#include "veru/exception/parsing_exception.h"
#include "veru/payload_text/quiet_parsing.h"
#include "veru/string/null_safe_strncmp.h"
#include "veru/string/string.h"
#include "veru/string/string_tokenizer.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_to_unicode_char.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > tokens_of(const char * psz, std::initializer_list < const char * > listSeparator)
   {

      ::string_array straSeparator;

      for (auto pszSeparator : listSeparator)
      {

         straSeparator.add(::string(pszSeparator));

      }

      string_tokenizer tokenizer{ ::scoped_string(psz) };

      std::vector < std::string > tokens;

      ::string strToken;

      while (tokenizer.next_token(strToken, straSeparator))
      {

         tokens.emplace_back(strToken.c_str());

      }

      return tokens;

   }


   std::string message_of_consume_quoted(const char * psz)
   {

      ::scoped_string scopedstr(psz);

      try
      {

         scopedstr.consume_quoted();

      }
      catch (const parsing_exception & exception)
      {

         return exception.m_strMessage.c_str();

      }

      return {};

   }


} // namespace


TEST(TextUtilities, ReplaceCountsNonOverlappingOccurrencesFromTheStartIndex)
{

   struct case_t { const char * pszText; const char * pszNew; const char * pszOld; long long iStart; const char * pszExpected; long long iCount; };

   const case_t cases[] =
   {
      { "a\\b\\c", "/", "\\", 0, "a/b/c", 2 },
      { "a\\b\\c", "/", "\\", 2, "a\\b/c", 1 },
      { "aaaa", "b", "aa", 0, "bb", 2 },
      { "abc", "x", "", 0, "abc", 0 },
      { "abc", "x", "z", 0, "abc", 0 },
      { "abab", "", "b", 0, "aa", 2 },
      { "ab", "xyz", "b", 0, "axyz", 1 },
   };

   for (const auto & c : cases)
   {

      ::string str(c.pszText);

      EXPECT_EQ(str.replace(c.pszNew, c.pszOld, c.iStart), c.iCount) << c.pszText << " from " << c.iStart;

      EXPECT_STREQ(str.c_str(), c.pszExpected) << c.pszText << " from " << c.iStart;

   }

   ::string strMixed("Ab-aB-ab");

   EXPECT_EQ(strMixed.replace_ci("x", "AB"), 3) << "letter case aside";

   EXPECT_STREQ(strMixed.c_str(), "x-x-x");

}


TEST(TextUtilities, ReplaceLeavesSharedCopiesAlone)
{

   ::string str(::string("a\\b"));

   ::string strCopy(str);

   str.replace("/", "\\");

   EXPECT_STREQ(strCopy.c_str(), "a\\b");

   EXPECT_STREQ(str.c_str(), "a/b");

}


TEST(TextUtilities, TokensEarliestSeparatorWinsAndEarlierInTheArrayOnATie)
{

   EXPECT_EQ(tokens_of("a;;b", { ";" }), (std::vector < std::string > { "a", "", "b" }));

   EXPECT_EQ(tokens_of("a;;b", { ";;", ";" }), (std::vector < std::string > { "a", "b" }));

   EXPECT_EQ(tokens_of("a,b;c", { ";", "," }), (std::vector < std::string > { "a", "b", "c" }));

   EXPECT_EQ(tokens_of("abc", { ";" }), (std::vector < std::string > { "abc" }));

   EXPECT_TRUE(tokens_of("", { ";" }).empty());

}


TEST(TextUtilities, SkipAnyCharacterInStopsAtTheFirstCharacterOutsideTheSet)
{

   struct case_t { const char * pszText; const char * pszSet; long long iExpected; };

   const case_t cases[] =
   {
      { "  \tx y", " \t", 3 },
      { "   ", " ", 3 },
      { "abc", "", 3 },
      { "", " ", 0 },
      { "abc", "x", 0 },
   };

   for (const auto & c : cases)
   {

      ::scoped_string scopedstr(c.pszText);

      EXPECT_EQ(scopedstr.skip_any_character_in(::scoped_string(c.pszSet)) - scopedstr.m_begin, c.iExpected) << "'" << c.pszText << "' over '" << c.pszSet << "'";

   }

}


TEST(TextUtilities, NullSafeStrncmpOrdersNullTexts)
{

   EXPECT_EQ(null_safe_strncmp(nullptr, nullptr, 3), 0);

   EXPECT_EQ(null_safe_strncmp(nullptr, "a", 3), -1);

   EXPECT_EQ(null_safe_strncmp("a", nullptr, 3), 1);

   EXPECT_EQ(null_safe_strncmp("abc", "abd", 2), 0);

   EXPECT_LT(null_safe_strncmp("abc", "abd", 3), 0);

   EXPECT_EQ(null_safe_strncmp("a", "b", -1), 0) << "a negative count compares nothing";

}


TEST(TextUtilities, Utf8ToUnicodeCharDecodesAndReportsTheBytesUsed)
{

   struct case_t { const char * psz; unsigned int uExpected; int iCount; };

   const case_t cases[] =
   {
      { "\xE2\x82\xAC", 0x20AC, 3 },
      { "\xE2\x82", 0xFFFFFFFF, 3 },
      { "A", 'A', 1 },
      { "\xC3\xA9", 0xE9, 2 },
      { "\xF0\x9F\x98\x80", 0x1F600, 4 },
      { "", 0, 0 },
   };

   for (const auto & c : cases)
   {

      int iCount = -1;

      EXPECT_EQ(utf8_to_unicode_char(c.psz, &iCount), c.uExpected) << ::testing::PrintToString(std::string(c.psz));

      EXPECT_EQ(iCount, c.iCount) << ::testing::PrintToString(std::string(c.psz));

   }

   int iCount = -1;

   EXPECT_EQ(utf8_to_unicode_char(nullptr, &iCount), 0u);

   EXPECT_EQ(iCount, 0);

   EXPECT_EQ(utf8_offset(3), 0x3C82080u);

   EXPECT_EQ(utf8_offset(6), 0xFFFFFFFFu);

}


TEST(TextUtilities, ConsumeQuotedTakesDoubleQuoteOrBackslashWithoutEscapes)
{

   struct case_t { const char * psz; const char * pszRest; };

   const case_t cases[] = { { "\"ab\" x", " x" }, { "\"\"y", "y" }, { "\\a b\\c", "c" }, { "\"a\\\"b", "b" } };

   for (const auto & c : cases)
   {

      ::scoped_string scopedstr(c.psz);

      scopedstr.consume_quoted();

      EXPECT_STREQ(::string(scopedstr).c_str(), c.pszRest) << c.psz;

   }

   EXPECT_EQ(message_of_consume_quoted("'a'"), "Quote character is required here") << "a single quote is no quote here";

   EXPECT_EQ(message_of_consume_quoted("\"open"), "Quote character is required here, premature end");

   quiet_parsing_scope quiet;

   ::scoped_string scopedstr("x");

   scopedstr.consume_quoted();

   EXPECT_STREQ(::string(scopedstr).c_str(), "x") << "quietly, the cursor stays";

}


TEST(TextUtilities, AtomParseQuotedTakesTheTextBetweenTheQuotes)
{

   ::scoped_string scopedstr(" \t\"ab\" rest");

   ::atom atom;

   atom.parse_quoted(scopedstr);

   EXPECT_TRUE(atom.is_text());

   EXPECT_STREQ(atom.as_string().c_str(), "ab");

   EXPECT_STREQ(::string(scopedstr).c_str(), " rest");

   // One character between the quotes, and none.
   ::scoped_string scopedstrOne("\"a\"");

   atom.parse_quoted(scopedstrOne);

   EXPECT_STREQ(atom.as_string().c_str(), "a");

   ::scoped_string scopedstrNone("\"\"");

   atom.parse_quoted(scopedstrNone);

   EXPECT_TRUE(atom.is_text());

   EXPECT_STREQ(atom.as_string().c_str(), "");

   ::scoped_string scopedstrBare("ab");

   EXPECT_THROW(atom.parse_quoted(scopedstrBare), parsing_exception);

   ::atom atomCopy;

   ::atom::copy(::atom("x"), atomCopy);

   EXPECT_STREQ(atomCopy.concatenate_c_string("y").c_str(), "xy");

   EXPECT_STREQ(::atom(7, 42).concatenate_c_string(nullptr).c_str(), "42");

}
