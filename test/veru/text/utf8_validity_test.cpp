#include "text_test_support.h"

#include "veru/exception/encoding_exception.h"
#include "veru/text/utf8_next_character.h"
#include "veru/text/utf8_validity.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Utf8Validity, AcceptsOnlyWellFormedUtf8)
{
   struct case_t { const char * name; std::string bytes; bool bValid; };
   const case_t cases[] = {
      { "empty", "", true },
      { "ascii", "plain/path.txt", true },
      { "two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true },
      { "NUL inside the range", std::string("a\0b", 3), true },
      { "U+10FFFF", "\xF4\x8F\xBF\xBF", true },
      { "encoded surrogate ED A0 80", "\xED\xA0\x80", false },
      { "encoded low surrogate ED B0 80", "\xED\xB0\x80", false },
      { "overlong slash C0 AF", "\xC0\xAF", false },
      { "overlong three-byte E0 80 AF", "\xE0\x80\xAF", false },
      { "overlong four-byte F0 80 80 AF", "\xF0\x80\x80\xAF", false },
      { "above 0x10FFFF", "\xF4\x90\x80\x80", false },
      { "five-byte form", "\xF8\x88\x80\x80\x80", false },
      { "cut at the end", "ab\xE2\x82", false },
      { "bad continuation", "\xC3\x28", false },
      { "stray continuation", "\xBF", false },
      { "Latin-1 e acute", "caf\xE9", false },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(is_valid_utf8(c.bytes.data(), (long long) c.bytes.size()), c.bValid) << c.name;
   }
}

TEST(Utf8Validity, ScopedStringAndNulBoundedForms)
{
   EXPECT_TRUE(is_valid_utf8(::scoped_string("\xC3\xA9")));
   EXPECT_FALSE(is_valid_utf8(::scoped_string("\xC0\xAF")));
   EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80", -1));
}

TEST(EnsureUtf8, ValidOrEmptyTextIsReturnedAsItIs)
{
   const char * psz = "d\xC3\xA9j\xC3\xA0";
   ::string str(psz, (long long) std::strlen(psz));
   ::string strEnsured = ensure_utf8(str);
   EXPECT_EQ(strEnsured.begin(), str.begin()) << "the same block, no conversion";
   EXPECT_TRUE(ensure_utf8(::string()).is_empty());
}

TEST(EnsureUtf8, LegacyTextIsReadAsCodePage1252)
{
   struct case_t { const char * name; const char * legacy; const char * utf8; };
   const case_t cases[] = {
      { "e acute", "caf\xE9", "caf\xC3\xA9" },
      { "euro sign 0x80", "\x80" "5", "\xE2\x82\xAC" "5" },
      { "quotes 0x93 0x94", "\x93q\x94", "\xE2\x80\x9Cq\xE2\x80\x9D" },
   };
   for (const auto & c : cases)
   {
      ::string str = ensure_utf8(::string(c.legacy));
      EXPECT_STREQ(str.c_str(), c.utf8) << c.name;
   }
}

TEST(Utf8NextCharacter, StepsOverOneCharacter)
{
   struct case_t { const char * name; const char * psz; long long iStep; };
   const case_t cases[] = {
      { "ascii", "ab", 1 },
      { "two bytes", "\xC3\xA9x", 2 },
      { "three bytes", "\xE2\x82\xAC", 3 },
      { "four bytes", "\xF0\x9F\x98\x80", 4 },
      { "stray continuation counts one", "\x80x", 1 },
      { "lead before ASCII stops at the ASCII", "\xE2/x", 1 },
      { "NUL does not advance", "", 0 },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(utf8_next_character(c.psz) - c.psz, c.iStep) << c.name;
   }
   EXPECT_EQ(utf8_next_character(nullptr), nullptr);
}

TEST(Utf8NextCharacter, NulInsideACharacterThrowsNamingTheMissingByte)
{
   struct case_t { std::string bytes; const char * message; };
   const case_t cases[] = {
      { std::string("\xC3\0", 2), "premature end of utf8 encoded string (2)" },
      { std::string("\xE2\x82\0", 3), "premature end of utf8 encoded string (3)" },
      { std::string("\xF0\x9F\x98\0", 4), "premature end of utf8 encoded string (4)" },
      { std::string("\xF8\x88\x80\x80\0", 5), "premature end of utf8 encoded string (5)" },
      { std::string("\xFC\x84\x80\x80\x80\0", 6), "premature end of utf8 encoded string (6)" },
   };
   for (const auto & c : cases)
   {
      try
      {
         utf8_next_character(c.bytes.c_str());
         ADD_FAILURE() << "no exception for " << c.message;
      }
      catch (const encoding_exception & e)
      {
         EXPECT_STREQ(e.m_strMessage.c_str(), c.message);
      }
   }
}
