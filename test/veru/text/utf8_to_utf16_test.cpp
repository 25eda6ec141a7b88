#include "text_test_support.h"

#include "veru/text/utf8_to_utf16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
   struct utf8_case_t { const char * name; std::string bytes; long long iCount; std::vector < unsigned int > units; long long iResult; };

   // Converts with the measured length, the way the strings do, and checks
   // the two agree and the NUL follows.
   void check_conversion(const utf8_case_t & c)
   {
      long long iLength = utf8_to_utf16_length(c.bytes.data(), c.iCount);
      EXPECT_EQ(iLength, (long long) c.units.size()) << c.name;
      std::vector < wd16_character > buffer((std::size_t) iLength + 1, (wd16_character) 0x5555);
      long long iResult = utf8_to_utf16(buffer.data(), c.bytes.data(), c.iCount);
      EXPECT_EQ(iResult, c.iResult) << c.name;
      EXPECT_EQ(units_of(buffer.data(), iLength), c.units) << c.name;
      EXPECT_EQ((unsigned) buffer[(std::size_t) iLength], 0u) << c.name << ": the NUL follows";
   }
}

TEST(Utf8ToUtf16, WellFormedTextConvertsExactly)
{
   const utf8_case_t cases[] = {
      { "ascii", "AB", -1, { 0x41, 0x42 }, 2 },
      { "two bytes", "\xC3\xA9", -1, { 0xE9 }, 1 },
      { "three bytes", "\xE2\x82\xAC", -1, { 0x20AC }, 1 },
      { "U+1F600 as a pair", "\xF0\x9F\x98\x80", -1, { 0xD83D, 0xDE00 }, 2 },
      { "U+10FFFF", "\xF4\x8F\xBF\xBF", -1, { 0xDBFF, 0xDFFF }, 2 },
      { "stops at NUL within the count", std::string("a\0b", 3), 3, { 0x61 }, 1 },
      { "count bounds the text", "abc", 2, { 0x61, 0x62 }, 2 },
      { "count of 0", "abc", 0, {}, 0 },
   };
   for (const auto & c : cases)
   {
      check_conversion(c);
   }
}

TEST(Utf8ToUtf16, MalformedBytesBecomeOneReplacementEachAndConversionGoesOn)
{
   const utf8_case_t cases[] = {
      { "E2 82 cut by the count", "\xE2\x82", 2, { 0xFFFD, 0xFFFD }, 2 },
      { "E2 82 cut by the NUL", "\xE2\x82", -1, { 0xFFFD, 0xFFFD }, 2 },
      { "overlong slash C0 AF", "\xC0\xAF" "x", -1, { 0xFFFD, 0xFFFD, 0x78 }, 3 },
      { "overlong slash E0 80 AF", "\xE0\x80\xAF", -1, { 0xFFFD, 0xFFFD, 0xFFFD }, 3 },
      { "overlong NUL C0 80", "\xC0\x80" "a", -1, { 0xFFFD, 0xFFFD, 0x61 }, 3 },
      { "continuation not 10xxxxxx hides no ASCII", "\xC3" "/", -1, { 0xFFFD, 0x2F }, 2 },
      { "stray continuation", "\x80" "a", -1, { 0xFFFD, 0x61 }, 2 },
      { "FE and FF", "\xFE\xFF", -1, { 0xFFFD, 0xFFFD }, 2 },
      { "overlong six-byte form FC 80..", "\xFC\x80\x80\x80\x80\x80", -1,
        { 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD }, 6 },
   };
   for (const auto & c : cases)
   {
      check_conversion(c);
   }
}

TEST(Utf8ToUtf16, CodePointsUtf16CannotCarryReportMinusOneYetStayInStep)
{
   const utf8_case_t cases[] = {
      { "encoded surrogate ED A0 80", "\xED\xA0\x80", -1, { 0xFFFD }, -1 },
      { "surrogate inside text", "a\xED\xB0\x80" "b", -1, { 0x61, 0xFFFD, 0x62 }, -1 },
      { "above 0x10FFFF", "\xF4\x90\x80\x80" "z", -1, { 0xFFFD, 0x7A }, -1 },
      { "six-byte form of 0x7FFFFFFF", "\xFD\xBF\xBF\xBF\xBF\xBF", -1, { 0xFFFD }, -1 },
   };
   for (const auto & c : cases)
   {
      check_conversion(c);
   }
}

TEST(Utf8ToUtf16, NullTextGivesNothing)
{
   EXPECT_EQ(utf8_to_utf16_length(nullptr, 5), 0);
   wd16_character wch = 0x41;
   EXPECT_EQ(utf8_to_utf16(&wch, nullptr, 5), 0);
   EXPECT_EQ((unsigned) wch, 0u);
}

TEST(Utf8ToUtf16, WideStringFromUtf8IsDefinedAfterARejectedCodePoint)
{
   // The string's own conversion, measured and converted as one, must hold
   // defined units where a surrogate was encoded.
   const char * psz = "a\xED\xA0\x80" "b";
   long long iUnits = utf8_to_utf16_length(psz, -1);
   ::wstring wstr;
   utf8_to_utf16(wstr.get_buffer_for_overwrite(iUnits), psz, -1);
   wstr.set_length(iUnits);
   EXPECT_EQ(units_of(wstr), (std::vector < unsigned int > { 0x61, 0xFFFD, 0x62 }));
}
