#include "veru/scan/number_format.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

TEST(NumberFormat, PadTwoDigits)
{
   struct case_t { const char * psz; const char * pszExpected; };
   const case_t cases[] = { { "", "00" }, { "7", "07" }, { "12", "12" }, { "123", "123" } };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(pad_two_digits(::string(c.psz)).c_str(), c.pszExpected) << '"' << c.psz << '"';
   }
}

TEST(NumberFormat, MaskedAndRepeatedText)
{
   EXPECT_STREQ(masked_text(3).c_str(), "***");
   EXPECT_STREQ(masked_text(0).c_str(), "");
   EXPECT_STREQ(masked_text(-2).c_str(), "");
   EXPECT_STREQ(repeated_character('x', 4).c_str(), "xxxx");
   EXPECT_STREQ(repeated_character('x', 0).c_str(), "");
   EXPECT_STREQ(repeated_character('x', -1).c_str(), "");
}

TEST(NumberFormat, UpperCaseCopyLeavesTheOriginal)
{
   ::string str("Mixed Case 1");
   ::string strShared(str);
   ::string strUpper = upper_case_copy(str);
   EXPECT_STREQ(strUpper.c_str(), "MIXED CASE 1");
   EXPECT_STREQ(str.c_str(), "Mixed Case 1");
   EXPECT_STREQ(strShared.c_str(), "Mixed Case 1");
   EXPECT_STREQ(upper_case_copy(::string()).c_str(), "");
}

TEST(NumberFormat, TimeFromSeconds)
{
   struct case_t { double dSeconds; double dExtra; long long iSecond; long long iNanosecond; };
   const case_t cases[] = {
      { 0.0, 0.0, 0, 0 },
      { 1.5, 0.0, 1, 500000000 },
      { 2.5, 700000000.0, 3, 200000000 },
      { 10.0, 250.0, 10, 250 },
      // Negative times keep their nanoseconds in [0, 1e9).
      { -1.5, 0.0, -2, 500000000 },
      { 0.0, -250.0, -1, 999999750 },
   };
   for (const auto & c : cases)
   {
      ::veru::time time = time_from_seconds(c.dSeconds, c.dExtra);
      EXPECT_EQ(time.m_iSecond, c.iSecond) << c.dSeconds << " + " << c.dExtra << " ns";
      EXPECT_EQ(time.m_iNanosecond, c.iNanosecond) << c.dSeconds << " + " << c.dExtra << " ns";
   }
}
