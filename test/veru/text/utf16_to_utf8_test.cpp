#include "text_test_support.h"

#include "veru/text/utf16_to_utf8.h"
#include "veru/text/utf8_to_utf16.h"

#include <gtest/gtest.h>

namespace
{
   std::string utf8_of(const std::vector < wd16_character > & units, long long iCount)
   {
      long long iLength = utf16_to_utf8_length(units.data(), iCount);
      std::string str((std::size_t) iLength + 1, '\x55');
      long long iWritten = utf16_to_utf8(str.data(), units.data(), iCount);
      EXPECT_EQ(iWritten, iLength) << "length and conversion agree";
      EXPECT_EQ(str[(std::size_t) iLength], '\0') << "the NUL follows";
      str.resize((std::size_t) iLength);
      return str;
   }
}

TEST(Utf16ToUtf8, ConvertsEveryWidth)
{
   struct case_t { const char * name; std::vector < wd16_character > units; long long iCount; std::string utf8; };
   const case_t cases[] = {
      { "ascii", wide_units({ 0x41, 0x42 }), -1, "AB" },
      { "two bytes", wide_units({ 0xE9 }), -1, "\xC3\xA9" },
      { "three bytes", wide_units({ 0x20AC }), -1, "\xE2\x82\xAC" },
      { "pair to U+1F600", wide_units({ 0xD83D, 0xDE00 }), -1, "\xF0\x9F\x98\x80" },
      { "pair with the last low surrogate", wide_units({ 0xD83D, 0xDFFF }), -1, "\xF0\x9F\x9F\xBF" },
      { "count bounds", wide_units({ 0x61, 0x62, 0x63 }), 2, "ab" },
      { "NUL ends", wide_units({ 0x61, 0, 0x62 }), 3, "a" },
      { "count 0", wide_units({ 0x61 }), 0, "" },
   };
   for (const auto & c : cases)
   {
      std::vector < wd16_character > units = c.units;
      units.push_back(0);
      std::string str = utf8_of(units, c.iCount);
      EXPECT_EQ(hex_bytes(str.data(), (long long) str.size()), hex_bytes(c.utf8.data(), (long long) c.utf8.size())) << c.name;
   }
}

TEST(Utf16ToUtf8, UnpairedSurrogateBecomesReplacementAndTheRestIsKept)
{
   struct case_t { const char * name; std::vector < wd16_character > units; long long iCount; std::string utf8; };
   const case_t cases[] = {
      { "A, lone high, B", wide_units({ 0x41, 0xD800, 0x42, 0 }), -1, "A\xEF\xBF\xBD" "B" },
      { "lone low", wide_units({ 0xDC00, 0x43, 0 }), -1, "\xEF\xBF\xBD" "C" },
      { "high at the end of the count", wide_units({ 0x41, 0xD83D, 0xDE00 }), 2, "A\xEF\xBF\xBD" },
      { "two highs then low", wide_units({ 0xD83D, 0xD83D, 0xDE00, 0 }), -1, "\xEF\xBF\xBD\xF0\x9F\x98\x80" },
   };
   for (const auto & c : cases)
   {
      std::string str = utf8_of(c.units, c.iCount);
      EXPECT_EQ(hex_bytes(str.data(), (long long) str.size()), hex_bytes(c.utf8.data(), (long long) c.utf8.size())) << c.name;
   }
}

TEST(Utf16ToUtf8, NullTextMeasuresMinusOneAndConvertsToEmpty)
{
   EXPECT_EQ(utf16_to_utf8_length(nullptr, 3), -1);
   char sz[2] = { 'x', 'x' };
   EXPECT_EQ(utf16_to_utf8(sz, nullptr, 3), 0);
   EXPECT_EQ(sz[0], '\0');
}

TEST(Utf16ToUtf8, EmojiRoundTripsThroughUtf16)
{
   const char * psz = "\xF0\x9F\x98\x80";
   wd16_character wsz[3];
   ASSERT_EQ(utf8_to_utf16(wsz, psz, 4), 2);
   EXPECT_EQ(units_of(wsz, 2), (std::vector < unsigned int > { 0xD83D, 0xDE00 }));
   char sz[5];
   ASSERT_EQ(utf16_to_utf8(sz, wsz, 2), 4);
   EXPECT_EQ(hex_bytes(sz, 4), "F0 9F 98 80");
}
