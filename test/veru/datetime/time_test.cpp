#include "veru/task/time.h"

#include <gtest/gtest.h>


namespace
{


   struct wait_case
   {

      ::veru::time m_time;
      unsigned int m_uMilliseconds;

   };


} // namespace


TEST(Time, WaitMilliseconds_TruncateAndCapAtInfinite)
{

   const wait_case waitcasea[] =
   {
      { { 0, 999'999 }, 0 },
      { { 0, 1'000'000 }, 1 },
      { { 1, 500'000'000 }, 1500 },
      { { 0, 0 }, 0 },
      { { 4'294'967, 294'000'000 }, 4'294'967'294u },
      { { 4'294'967, 295'000'000 }, 0xFFFFFFFFu },
      { { 10'000'000, 0 }, 0xFFFFFFFFu },
      { ::veru::time::infinite(), 0xFFFFFFFFu },
   };

   for (auto & waitcase : waitcasea)
   {

      EXPECT_EQ(waitcase.m_time.wait_milliseconds(), waitcase.m_uMilliseconds)
         << "time {" << waitcase.m_time.m_iSecond << ", " << waitcase.m_time.m_iNanosecond << "}";

   }

}


TEST(Time, Difference_BorrowsASecondForNegativeNanoseconds)
{

   auto time = ::veru::time{ 5, 100 } - ::veru::time{ 2, 200 };

   EXPECT_EQ(time.m_iSecond, 2);

   EXPECT_EQ(time.m_iNanosecond, 999'999'900);

}


TEST(Time, NowInNanoseconds_ReadsTheSameClockAsNow)
{

   auto timeBefore = ::veru::time::now();

   auto iNanoseconds = ::veru::time::now_in_nanoseconds();

   auto timeAfter = ::veru::time::now();

   EXPECT_GE(iNanoseconds, timeBefore.m_iSecond * 1'000'000'000LL + timeBefore.m_iNanosecond);

   EXPECT_LE(iNanoseconds, timeAfter.m_iSecond * 1'000'000'000LL + timeAfter.m_iNanosecond);

   // Well after 2020-01-01: the clock counts from 1970 UTC.
   EXPECT_GT(timeBefore.m_iSecond, 1'577'836'800LL);

}
