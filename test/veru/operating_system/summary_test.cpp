#include "veru/operating_system/summary.h"

#include <gtest/gtest.h>


TEST(OperatingSystemSummary, NewRecord_NineteenEmptyTextsAndZeroIntegers)
{

   ::operating_system::summary summary;

   for (int i = 1; i <= ::operating_system::summary::TEXT_COUNT; i++)
   {

      EXPECT_TRUE(summary.text(i).is_empty()) << i;

   }

   EXPECT_EQ(summary.m_iValue, 0);
   EXPECT_EQ(summary.m_iValue2, 0);

}


TEST(OperatingSystemSummary, Text_TwelveIsTheSystemNameAndOutsideRangeThrows)
{

   ::operating_system::summary summary;

   summary.text(12) = "windows";
   summary.text(13) = "after";

   EXPECT_EQ(summary.m_strSystem, "windows");
   EXPECT_EQ(summary.m_str13, "after");

   EXPECT_ANY_THROW(summary.text(0));
   EXPECT_ANY_THROW(summary.text(20));

}
