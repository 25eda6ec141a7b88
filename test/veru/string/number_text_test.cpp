#include "veru/string/number_text.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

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

TEST(NumberText, DoubleTextIsFixedWithSixDecimals)
{
   struct case_t { double d; const char * pszText; };
   const case_t cases[] = {
      { 0.0, "0.000000" },
      { -0.0, "-0.000000" },
      { 1.0 / 3.0, "0.333333" },
      { 2.0 / 3.0, "0.666667" },
      { 1e-7, "0.000000" },
      { -1234567.125, "-1234567.125000" },
      { 1e20, "100000000000000000000.000000" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(number_text(c.d).c_str(), c.pszText) << c.pszText;
   }
   EXPECT_EQ(number_text(1.7976931348623157e308).length(), 309 + 7) << "the largest double fits";
}

TEST(NumberText, DoubleTextUsesAPointUnderADecimalCommaLocale)
{
   const std::string strFormer = std::setlocale(LC_NUMERIC, nullptr);
   const char * pszComma = nullptr;
   for (auto psz : { "de_DE.UTF-8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252", "German" })
   {
      if (std::setlocale(LC_NUMERIC, psz))
      {
         pszComma = psz;
         break;
      }
   }
   if (!pszComma)
   {
      GTEST_SKIP() << "no decimal-comma locale here";
   }
   const string str = number_text(1.5);
   const string strSigned = signed_text_double(-2.25);
   std::setlocale(LC_NUMERIC, strFormer.c_str());
   EXPECT_STREQ(str.c_str(), "1.500000") << "locale " << pszComma;
   EXPECT_STREQ(strSigned.c_str(), "-2.250000") << "locale " << pszComma;
}
