#include "string_test_support.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>

TEST(StringFormat, FormatReplacesTheText)
{
   string str("old text", 8);
   EXPECT_TRUE(str.format("%d-%s-%lld", 42, "x", 1234567890123ll));
   EXPECT_STREQ(str.c_str(), "42-x-1234567890123");
   EXPECT_EQ(str.length(), 18);
   EXPECT_TRUE(str.format("%s", ""));
   EXPECT_EQ(str.length(), 0);
}

TEST(StringFormat, AppendFormatGrowsByTheFormattedLength)
{
   string str("n=");
   EXPECT_TRUE(str.append_format("%05d", 7));
   EXPECT_TRUE(str.append_format(", %s", "more"));
   EXPECT_STREQ(str.c_str(), "n=00007, more");
}

TEST(StringFormat, FormatOfASharedStringLeavesTheSharersUnchanged)
{
   string str("shared", 6);
   string strOther(str);
   str.format("%s!", "new");
   EXPECT_STREQ(str.c_str(), "new!");
   EXPECT_STREQ(strOther.c_str(), "shared");
}

TEST(StringFormat, NullFormatThrowsBadArgumentAndLeavesTheStringUnchanged)
{
   string str("unchanged", 9);
   const char * pText = str.m_begin;
   const char * pszNull = nullptr;
   for (int iAppend = 0; iAppend < 2; iAppend++)
   {
      long long iStatus = 0;
      try
      {
         iAppend ? str.append_format(pszNull) : str.format(pszNull);
      }
      catch (const ::exception & exception)
      {
         iStatus = exception.m_estatus.as_i64();
      }
      EXPECT_EQ((unsigned long long) iStatus, 0xFFFFFFFF800007D2ull) << (iAppend ? "append_format" : "format");
      EXPECT_EQ(str.m_begin, pText);
      EXPECT_STREQ(str.c_str(), "unchanged");
   }
}

// A wide character with no multibyte form makes the run time's measure fail.
TEST(StringFormat, FailedMeasureLeavesTheStringUnchanged)
{
   const char * pszFormat = "%lc";
   wint_t wchInvalid = (wint_t) 0xD800;
   if (std::snprintf(nullptr, 0, pszFormat, wchInvalid) >= 0)
   {
      GTEST_SKIP() << "this run time formats a lone surrogate";
   }
   string str("unchanged", 9);
   EXPECT_FALSE(str.append_format(pszFormat, wchInvalid));
   EXPECT_STREQ(str.c_str(), "unchanged");
   EXPECT_EQ(str.length(), 9);
   EXPECT_FALSE(str.format(pszFormat, wchInvalid));
   EXPECT_STREQ(str.c_str(), "unchanged");
}
