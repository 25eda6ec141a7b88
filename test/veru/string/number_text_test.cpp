#include "veru/string/number_text.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

TEST(NumberText, WriteUnsignedInABase)
{
   struct case_t { unsigned long long uValue; int iBase; const char * psz; };
   const case_t cases[] = {
      { 255, 16, "ff" }, { (unsigned long long) -10ll, 10, "-10" }, { 0, 10, "0" }, { 0, 16, "0" },
      { 35, 36, "z" }, { 5, 2, "101" },
      { 0x8000000000000000ull, 10, "-9223372036854775808" },
      { 0x8000000000000000ull, 16, "-8000000000000000" },
   };
   for (const auto & c : cases)
   {
      char sz[80];
      char * psz = sz;
      write_unsigned(c.uValue, psz, c.iBase);
      EXPECT_STREQ(sz, c.psz) << c.uValue << " base " << c.iBase;
      EXPECT_EQ(psz, sz + std::strlen(c.psz)) << "the cursor ends on the NUL";
   }
}

TEST(NumberText, WriteDecimalDigitsLeastSignificantFirst)
{
   char sz[16] = {};
   char * psz = sz;
   write_decimal_digits(1234, psz);
   EXPECT_STREQ(sz, "4321");
   char * pszZero = sz;
   write_decimal_digits(0, pszZero);
   EXPECT_EQ(pszZero, sz) << "0 writes nothing";
}

TEST(NumberText, StringFromInt64)
{
   struct case_t { long long iValue; const char * psz; };
   const case_t cases[] = {
      { 0, "0" }, { 7, "7" }, { -7, "-7" }, { 9223372036854775807ll, "9223372036854775807" },
      { -9223372036854775807ll - 1, "-9223372036854775808" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(string_from_int64(c.iValue).c_str(), c.psz);
   }
}

TEST(NumberText, SignedTexts)
{
   EXPECT_STREQ(signed_text_int(5).c_str(), "+5");
   EXPECT_STREQ(signed_text_int(0).c_str(), "0");
   EXPECT_STREQ(signed_text_int(-5).c_str(), "-5");
   EXPECT_STREQ(signed_text_int(-2147483647 - 1).c_str(), "-2147483648");
   EXPECT_STREQ(signed_text_double(1.5).c_str(), "+1.500000");
   EXPECT_STREQ(signed_text_double(0.0).c_str(), "0.0");
   EXPECT_STREQ(signed_text_double(-0.25).c_str(), "-0.250000");
   EXPECT_STREQ(signed_text_double(std::nan("")).c_str(), "0.0");
}

TEST(NumberText, NumberTextAndHexText)
{
   EXPECT_STREQ(number_text(-12).c_str(), "-12");
   EXPECT_STREQ(number_text(2.5).c_str(), "2.500000");
   const unsigned char a[] = { 0x00, 0xAB, 0x7F };
   EXPECT_STREQ(hex_text(a, 3).c_str(), "00AB7F");
   EXPECT_TRUE(hex_text(a, 0).is_empty());
}
