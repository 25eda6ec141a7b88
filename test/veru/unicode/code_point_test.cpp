#include "veru/string/string.h"
#include "veru/unicode/code_point.h"

#include <gtest/gtest.h>

#include <cstring>


TEST(CodePoint, UnicodeCharToUtf8_EncodesByLength)
{

   struct code_point_case { unsigned int m_uCodePoint; int m_iBytes; const char * m_pszBytes; };

   const code_point_case codepointcasea[] =
   {
      { 0x41, 1, "\x41" },
      { 0xE9, 2, "\xC3\xA9" },
      { 0x20AC, 3, "\xE2\x82\xAC" },
      { 0xD800, 3, "\xED\xA0\x80" },
      { 0xFFFF, 3, "\xEF\xBF\xBF" },
      { 0x1F600, 4, "\xF0\x9F\x98\x80" },
      { 0x10FFFF, 4, "\xF4\x8F\xBF\xBF" },
      { 0, 0, "" },
      { 0x110000, -1, "" },
   };

   for (auto & codepointcase : codepointcasea)
   {

      char sz[8] = "zzzzzzz";

      EXPECT_EQ(unicode_char_to_utf8(sz, codepointcase.m_uCodePoint), codepointcase.m_iBytes) << "U+" << std::hex << codepointcase.m_uCodePoint;

      auto iWritten = codepointcase.m_iBytes > 0 ? codepointcase.m_iBytes : 0;

      EXPECT_EQ(std::memcmp(sz, codepointcase.m_pszBytes, (std::size_t) iWritten), 0) << "U+" << std::hex << codepointcase.m_uCodePoint;

      EXPECT_EQ(sz[iWritten], 'z') << "wrote past the code point U+" << std::hex << codepointcase.m_uCodePoint;

   }

}


TEST(CodePoint, Utf32ToUtf8_EncodesTheWholeTextUpToNulOrTheFirstInvalidCodePoint)
{

   struct text_case { const char32_t * m_pwsz; const char * m_pszUtf8; };

   const text_case textcasea[] =
   {
      { U"", "" },
      { U"a\u20ACb\U0001F600", "a\xE2\x82\xAC" "b\xF0\x9F\x98\x80" },
      { U"ab\x110000z", "ab" },
   };

   for (auto & textcase : textcasea)
   {

      char sz[32];

      std::memset(sz, 'z', sizeof(sz));

      auto iBytes = utf32_to_utf8(sz, textcase.m_pwsz);

      EXPECT_EQ(iBytes, (long long) std::strlen(textcase.m_pszUtf8)) << textcase.m_pszUtf8;

      EXPECT_STREQ(sz, textcase.m_pszUtf8);

   }

}


TEST(CodePoint, StringFromUtf32_HoldsTheEncodedTextAndNullGivesEmpty)
{

   EXPECT_STREQ(string_from_utf32(U"\u20AC\U0001F600").c_str(), "\xE2\x82\xAC\xF0\x9F\x98\x80");

   EXPECT_EQ(string_from_utf32(U"x\x110000y").length(), 1);

   EXPECT_TRUE(string_from_utf32(nullptr).is_empty());

   EXPECT_TRUE(string_from_utf32(U"").is_empty());

}
