#include "text_test_support.h"

#include "veru/text/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, ConvertsToExactlyTheMeasuredUnits)
{
   struct case_t { const char * name; unsigned int uCodePage; std::string bytes; std::vector < unsigned int > units; };
   const case_t cases[] = {
      { "utf-8 ascii", 65001, "abc", { 0x61, 0x62, 0x63 } },
      { "utf-8 emoji", 65001, "\xF0\x9F\x98\x80", { 0xD83D, 0xDE00 } },
      { "1252 one unit per byte", 1252, "\xE9\x80\x9F", { 0xE9, 0x20AC, 0x178 } },
      { "1252 single byte", 1252, "A", { 0x41 } },
      { "utf-8 keeps counted NUL bytes", 65001, std::string("a\0b", 3), { 0x61, 0, 0x62 } },
      { "1252 keeps counted NUL bytes", 1252, std::string("a\0b", 3), { 0x61, 0, 0x62 } },
   };
   for (const auto & c : cases)
   {
      ::wstring wstr = wstring_from_code_page(c.uCodePage, ::scoped_string(c.bytes.data(), (long long) c.bytes.size()));
      EXPECT_EQ(units_of(wstr), c.units) << c.name;
      EXPECT_EQ((unsigned) wstr.c_str()[wstr.length()], 0u) << c.name << ": NUL at the length";
   }
}

TEST(CodePage, EmptyTextAndUnknownCodePageGiveTheEmptyString)
{
   EXPECT_TRUE(wstring_from_code_page(65001, ::scoped_string("")).is_empty());
   EXPECT_TRUE(wstring_from_code_page(10, ::scoped_string("abc")).is_empty()) << "code page 10 is not a converter";
}
