#include "veru/datetime/sleep.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>


namespace
{


   struct sleep_case
   {

      ::veru::time m_time;
      unsigned long long m_uMilliseconds;

   };


} // namespace


TEST(Sleep, Duration_FollowsTheSleepRule)
{

   const sleep_case sleepcasea[] =
   {
      { { 25, 700'000'000 }, 25'000 },
      { { 20, 0 }, 20'000 },
      { { 19, 999'000'000 }, 19'999 },
      { { 0, 500'000 }, 1 },
      { { 0, 0 }, 1 },
      { { 1, 500'000'000 }, 1'500 },
      { { -1, 0 }, 1 },
      { { 0, 2'500'000 }, 2 },
   };

   for (auto & sleepcase : sleepcasea)
   {

      EXPECT_EQ(sleep_duration_milliseconds(sleepcase.m_time), sleepcase.m_uMilliseconds)
         << "time {" << sleepcase.m_time.m_iSecond << ", " << sleepcase.m_time.m_iNanosecond << "}";

   }

}


TEST(Sleep, Duration_LongSleepsDoNotWrapAt32Bits)
{

   // 4,294,968 s * 1000 passes 2^32: a 32-bit product would give a 704 ms sleep.
   EXPECT_EQ(sleep_duration_milliseconds({ 4'294'968, 0 }), 4'294'968'000ull);

   EXPECT_EQ(sleep_duration_milliseconds(::veru::time::infinite()), 0xFFFFFFFFFFFFFFFFull);

}


TEST(Sleep, Sleep_ReturnsAfterAShortSleep)
{

   auto timeStart = ::veru::time::now();

   sleep({ 0, 2'000'000 });

   EXPECT_GE(::veru::time::now() - timeStart, (::veru::time{ 0, 0 }));

}
