#include "string_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringErase, RemovesTheClampedRunAsTheTableSays)
{
   struct case_t { long long iStart; long long iCount; const char * pszResult; };
   const case_t cases[] = {
      { 0, 2, "cdef" },
      { 2, 2, "abef" },
      { 4, -1, "abcd" },
      { -3, 2, "cdef" },
      { 3, 100, "abc" },
      { 0, -1, "" },
      { 6, 1, "abcdef" },
      { 100, 1, "abcdef" },
      { 2, 0, "abcdef" },
      { -1, -5, "" },
   };
   for (const auto & c : cases)
   {
      string str("abcdef", 6);
      str.erase(c.iStart, c.iCount);
      EXPECT_STREQ(str.c_str(), c.pszResult) << "start " << c.iStart << " count " << c.iCount;
      EXPECT_EQ(str.length(), (long long) strlen(c.pszResult)) << "start " << c.iStart << " count " << c.iCount;
   }
}

TEST(StringErase, SharedBlockIsCopiedFirst)
{
   string str("shared text", 11);
   string strOther(str);
   str.erase(0, 7);
   EXPECT_STREQ(str.c_str(), "text");
   EXPECT_STREQ(strOther.c_str(), "shared text");
   EXPECT_EQ(reference_count_of(strOther), 1);
}

TEST(StringErase, LiteralIsNeverWrittenTo)
{
   static const char s_szLiteral[] = "literal";
   string str(s_szLiteral);
   str.erase(0, 3);
   EXPECT_STREQ(str.c_str(), "eral");
   EXPECT_STREQ(s_szLiteral, "literal");
   string strEmpty;
   strEmpty.erase(0, 1);
   EXPECT_TRUE(strEmpty.is_empty());
}

TEST(StringCase, MakeLowerAndUpperChangeAsciiLettersOnly)
{
   struct case_t { const char * psz; const char * pszLower; const char * pszUpper; };
   const case_t cases[] = {
      { "MiXeD 12-Z@[`{", "mixed 12-z@[`{", "MIXED 12-Z@[`{" },
      { "\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9", "\xc3\x89T\xc3\xa9" },
      { "", "", "" },
   };
   for (const auto & c : cases)
   {
      string strLower(c.psz);
      strLower.make_lower();
      EXPECT_STREQ(strLower.c_str(), c.pszLower) << c.psz;
      string strUpper(c.psz);
      strUpper.make_upper();
      EXPECT_STREQ(strUpper.c_str(), c.pszUpper) << c.psz;
   }
}

TEST(StringCase, MakeLowerGivesASharedTextItsOwnBlock)
{
   string str("ABC", 3);
   string strOther(str);
   str.make_lower();
   EXPECT_STREQ(str.c_str(), "abc");
   EXPECT_STREQ(strOther.c_str(), "ABC");
   static const char s_szLiteral[] = "XY";
   string strLiteral(s_szLiteral);
   strLiteral.make_lower();
   EXPECT_STREQ(strLiteral.c_str(), "xy");
   EXPECT_STREQ(s_szLiteral, "XY");
   wstring wstr("Wide");
   wstr.make_upper();
   EXPECT_STREQ(string(wstr.c_str()).c_str(), "WIDE") << "wide strings too";
}
