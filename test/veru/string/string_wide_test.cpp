#include "string_test_support.h"

#include "veru/string/utf_conversion.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StringWide, Utf16ToUtf8)
{
   struct case_t { const char16_t * pwsz; const char * pszUtf8; };
   const case_t cases[] = {
      { u"abc", "abc" },
      { u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9" },
      { u"\u20ac", "\xe2\x82\xac" },
      { u"\U0001F600", "\xf0\x9f\x98\x80" },
      { u"a\xD800z", "a\xef\xbf\xbdz" },
      { u"\xDC00", "\xef\xbf\xbd" },
      { u"", "" },
   };
   for (const auto & c : cases)
   {
      string str(c.pwsz);
      EXPECT_STREQ(str.c_str(), c.pszUtf8) << c.pszUtf8;
   }
}

TEST(StringWide, Utf32ToUtf8)
{
   struct case_t { const char32_t * pwsz; const char * pszUtf8; };
   const case_t cases[] = {
      { U"abc", "abc" },
      { U"\U0001F600x", "\xf0\x9f\x98\x80x" },
      { U"\x110000", "\xef\xbf\xbd" },
      { U"\xD800", "\xef\xbf\xbd" },
   };
   for (const auto & c : cases)
   {
      string str(c.pwsz);
      EXPECT_STREQ(str.c_str(), c.pszUtf8) << c.pszUtf8;
   }
}

TEST(StringWide, NativeWideCharactersConvertByTheirWidth)
{
   string str(L"\u00e9\u4e2d");
   EXPECT_STREQ(str.c_str(), "\xc3\xa9\xe4\xb8\xad");
   string strCounted(L"abcdef", 3);
   EXPECT_STREQ(strCounted.c_str(), "abc");
   string strAssigned;
   strAssigned.assign_from_wide(u"x\u00e9", -1);
   EXPECT_STREQ(strAssigned.c_str(), "x\xc3\xa9");
}

TEST(StringWide, Utf8ToWideString)
{
   wstring wstr("a\xc3\xa9\xf0\x9f\x98\x80");
   if constexpr (sizeof(wd16_character) == 2)
   {
      ASSERT_EQ(wstr.length(), 4);
      EXPECT_EQ(wstr[0], 'a');
      EXPECT_EQ(wstr[1], 0xE9);
      EXPECT_EQ(wstr[2], 0xD83D);
      EXPECT_EQ(wstr[3], 0xDE00);
      EXPECT_EQ(wstr.c_str()[4], 0);
   }
   string strBack(wstr.c_str(), wstr.length());
   EXPECT_STREQ(strBack.c_str(), "a\xc3\xa9\xf0\x9f\x98\x80") << "the round trip keeps the text";
}

TEST(StringWide, InvalidUtf8BecomesReplacementCharacters)
{
   // Malformed bytes give one U+FFFD each; a well-formed sequence for a surrogate
   // or for a value above 0x10FFFF gives one for the whole sequence.
   struct case_t { const char * pszName; const char * psz; std::vector < unsigned int > units; };
   const case_t cases[] = {
      { "FF", "\xff", { 0xFFFD } },
      { "overlong C0 AF", "\xc0\xaf", { 0xFFFD, 0xFFFD } },
      { "cut E2 82", "\xe2\x82", { 0xFFFD, 0xFFFD } },
      { "surrogate ED A0 80", "\xed\xa0\x80", { 0xFFFD } },
      { "above 0x10FFFF F4 90 80 80", "\xf4\x90\x80\x80", { 0xFFFD } },
      { "a, surrogate, z", "a\xed\xa0\x80z", { 'a', 0xFFFD, 'z' } },
   };
   for (const auto & c : cases)
   {
      wstring wstr(c.psz);
      std::vector < unsigned int > units;
      for (long long i = 0; i < wstr.length(); i++)
      {
         units.push_back((unsigned int) wstr[i]);
      }
      EXPECT_EQ(units, c.units) << c.pszName;
      EXPECT_EQ(wstr.c_str()[wstr.length()], 0) << c.pszName;
   }
}

TEST(StringWide, NulInsideTheCountEndsTheConvertedText)
{
   const char16_t wszUtf16[] = u"ab\0cd";
   const char32_t wszUtf32[] = U"ab\0cd";
   const char szUtf8[] = "ab\0cd";
   EXPECT_STREQ(string(wszUtf16, 5).c_str(), "ab") << "UTF-16";
   EXPECT_EQ(string(wszUtf32, 5).length(), 2) << "UTF-32";
   EXPECT_EQ(wstring(szUtf8, 5).length(), 2) << "UTF-8";
}

TEST(StringWide, NullOrEmptyTextConvertsToTheStaticEmptyString)
{
   const char16_t * pwszNull = nullptr;
   const char32_t * pwszNull32 = nullptr;
   const char * pszNull = nullptr;
   string strFrom16(pwszNull);
   string strFrom32(pwszNull32);
   wstring wstrFromNull(pszNull);
   wstring wstrFromEmpty("");
   EXPECT_EQ(strFrom16.m_erange, 4u);
   EXPECT_EQ(strFrom32.m_erange, 4u);
   EXPECT_EQ(wstrFromNull.m_erange, 4u);
   EXPECT_EQ(wstrFromEmpty.m_erange, 4u);
}

TEST(StringWide, ScopedStringFromWideTextOwnsTheConversion)
{
   scoped_string scopedstr(u"wide");
   EXPECT_EQ(scopedstr.m_erange, 0x8003u);
   EXPECT_STREQ(scopedstr.c_str(), "wide");
   scoped_string scopedstrEmpty(u"");
   EXPECT_EQ(scopedstrEmpty.m_erange, 4u);
}

TEST(StringWide, WideStringHasTheSameCopyOnWriteRules)
{
   wstring wstr("text");
   wstring wstrCopy(wstr);
   EXPECT_EQ(wstr.heap_data()->m_iReferenceCount, 2);
   wstrCopy.append(wstr.c_str(), 2);
   EXPECT_EQ(wstr.heap_data()->m_iReferenceCount, 1);
   EXPECT_EQ(wstrCopy.length(), 6);
   EXPECT_EQ(wstr.length(), 4);
   wstring wstrEmpty;
   EXPECT_EQ(wstrEmpty.m_erange, 4u);
}

TEST(UnicodeToUtf8, WritesOneToFourBytesOrNothingAndItsLengthAgrees)
{
   struct case_t { unsigned int uCodePoint; int iBytes; const char * psz; };
   const case_t cases[] = {
      { 0, 0, "" }, { 0x41, 1, "A" }, { 0x7FF, 2, "\xdf\xbf" }, { 0x800, 3, "\xe0\xa0\x80" }, { 0xFFFF, 3, "\xef\xbf\xbf" },
      { 0x10FFFF, 4, "\xf4\x8f\xbf\xbf" }, { 0x110000, -1, "" },
   };
   for (const auto & c : cases)
   {
      char sz[8] = {};
      EXPECT_EQ(unicode_to_utf8(sz, c.uCodePoint), c.iBytes) << std::hex << c.uCodePoint;
      EXPECT_STREQ(sz, c.psz) << std::hex << c.uCodePoint;
      if (c.iBytes > 0)
      {
         EXPECT_EQ(unicode_utf8_length(c.uCodePoint), c.iBytes) << "length agrees, " << std::hex << c.uCodePoint;
      }
   }
}

TEST(StringWide, MoveAssignedConversionKeepsOwningItsText)
{
   scoped_string scopedstr("view");
   scopedstr = scoped_string(u"converted");
   EXPECT_EQ(scopedstr.m_erange, 0x8003u);
   EXPECT_STREQ(scopedstr.c_str(), "converted");
   scoped_string scopedstrOther;
   scopedstrOther = static_cast < scoped_string && >(scopedstr);
   EXPECT_EQ(scopedstr.m_erange, 0u);
   EXPECT_STREQ(scopedstrOther.c_str(), "converted");
}
