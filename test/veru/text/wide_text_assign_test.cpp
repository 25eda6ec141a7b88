#include "text_test_support.h"

#include "veru/text/code_page.h"

#include <gtest/gtest.h>

TEST(WideTextAssign, NulTerminatedWideTextIsMeasuredUpToTheNul)
{
   string str;
   str.construct_from_wide_c_string(u"a\u00e9");
   EXPECT_STREQ(str.c_str(), "a\xc3\xa9");

   string strAssigned("old");
   strAssigned.assign_wide_c_string(U"\U0001F600");
   EXPECT_STREQ(strAssigned.c_str(), "\xf0\x9f\x98\x80");

   strAssigned.assign_wide_c_string((const char16_t *) nullptr);
   EXPECT_TRUE(strAssigned.is_empty());

   string strNull;
   strNull.construct_from_wide_c_string((const wchar_t *) nullptr);
   EXPECT_TRUE(strNull.is_empty());
}

TEST(WideTextAssign, ScopedWideTextReplacesOrClearsTheString)
{
   auto units = wide_units({ 0x41, 0xE9 });
   string str("old");
   EXPECT_TRUE(str.assign_from_wide(::scoped_wstring(units.data(), (long long) units.size())));
   EXPECT_STREQ(str.c_str(), "A\xc3\xa9");

   EXPECT_TRUE(str.assign_from_wide(::scoped_wstring(units.data(), 0)));
   EXPECT_TRUE(str.is_empty());
}

TEST(WideTextAssign, Utf8IsAssignedToAWideString)
{
   const std::vector < unsigned int > unitsExpected = { 0x61, 0xD83D, 0xDE00 };

   ::wstring wstr = wstring_from_code_page(65001, "x");
   wstr.assign_from_utf8("a\xf0\x9f\x98\x80", 5);
   EXPECT_EQ(units_of(wstr), unitsExpected);

   ::wstring wstrScoped;
   wstrScoped.assign_from_utf8(::scoped_string("a\xf0\x9f\x98\x80"));
   EXPECT_EQ(units_of(wstrScoped), unitsExpected);

   wstr.assign_from_utf8("", 0);
   EXPECT_TRUE(wstr.is_empty());
   wstrScoped.assign_from_utf8(::scoped_string(""));
   EXPECT_TRUE(wstrScoped.is_empty());
}
