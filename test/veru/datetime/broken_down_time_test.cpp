#include "veru/datetime/broken_down_time.h"

#include <gtest/gtest.h>


namespace
{


   struct calendar_case
   {

      long long m_iSecond;
      long long m_iShift;
      ::broken_down_time m_brokendowntime;

   };


   // weekday, nanosecond, second, minute, hour, day, month, year
   ::broken_down_time calendar(int iWeekday, int iSecond, int iMinute, int iHour, int iDay, int iMonth, int iYear)
   {

      return { iWeekday, 0, iSecond, iMinute, iHour, iDay, iMonth, iYear };

   }


   void expect_calendar(const ::broken_down_time & a, const ::broken_down_time & b, long long iInput)
   {

      EXPECT_EQ(a.m_iWeekday, b.m_iWeekday) << "seconds " << iInput;
      EXPECT_EQ(a.m_iNanosecond, b.m_iNanosecond) << "seconds " << iInput;
      EXPECT_EQ(a.m_iSecond, b.m_iSecond) << "seconds " << iInput;
      EXPECT_EQ(a.m_iMinute, b.m_iMinute) << "seconds " << iInput;
      EXPECT_EQ(a.m_iHour, b.m_iHour) << "seconds " << iInput;
      EXPECT_EQ(a.m_iDay, b.m_iDay) << "seconds " << iInput;
      EXPECT_EQ(a.m_iMonth, b.m_iMonth) << "seconds " << iInput;
      EXPECT_EQ(a.m_iYear, b.m_iYear) << "seconds " << iInput;

   }


} // namespace


TEST(BrokenDownTime, SecondsToBrokenDownTime_CalendarPartsAndRange)
{

   const calendar_case calendarcasea[] =
   {
      { 0, 0, calendar(4, 0, 0, 0, 1, 0, 1970) },
      { -43'200, 0, calendar(3, 0, 0, 12, 31, 11, 1969) },
      { -43'201, 0, calendar(0, 0, 0, 0, 0, 0, 1900) },
      { 32'536'850'399LL, 0, calendar(1, 59, 59, 21, 19, 0, 3001) },
      { 32'536'850'400LL, 0, calendar(0, 0, 0, 0, 0, 0, 1900) },
      { 951'782'400LL, 0, calendar(2, 0, 0, 0, 29, 1, 2000) },
      { 0, 3'600, calendar(4, 0, 0, 1, 1, 0, 1970) },
      { -43'200, -1, calendar(0, 0, 0, 0, 0, 0, 1900) },
      { 9'223'372'036'854'775'807LL, 9'223'372'036'854'775'807LL, calendar(0, 0, 0, 0, 0, 0, 1900) },
      { -9'223'372'036'854'775'807LL - 1, -9'223'372'036'854'775'807LL - 1, calendar(0, 0, 0, 0, 0, 0, 1900) },
   };

   for (auto & calendarcase : calendarcasea)
   {

      expect_calendar(seconds_to_broken_down_time(calendarcase.m_iSecond, 0, calendarcase.m_iShift), calendarcase.m_brokendowntime, calendarcase.m_iSecond);

   }

}


TEST(BrokenDownTime, SecondsToBrokenDownTime_CarriesTheNanosecondOver)
{

   EXPECT_EQ(seconds_to_broken_down_time(0, 123'456'789, 0).m_iNanosecond, 123'456'789);

   EXPECT_EQ(seconds_to_broken_down_time(-43'201, 5, 0).m_iNanosecond, 0);

}


TEST(BrokenDownTime, ShiftedTime_ConvertsTheSumWithNanosecondZero)
{

   expect_calendar(shifted_time_to_broken_down_time({ 86'400, -3'600 }), calendar(4, 0, 0, 23, 1, 0, 1970), 86'400);

}


TEST(BrokenDownTime, BrokenDownTimeToSeconds_CountsThroughOutOfRangeParts)
{

   struct seconds_case
   {

      ::broken_down_time m_brokendowntime;
      long long m_iSecond;

   };

   const seconds_case secondscasea[] =
   {
      { calendar(0, 0, 0, 0, 1, 0, 1970), 0 },
      { calendar(0, 59, 59, 23, 31, 11, 1969), -1 },
      { calendar(0, 0, 0, 0, 29, 1, 2000), 951'782'400LL },
      { calendar(0, 0, 0, 0, 1, 12, 1969), 0 },
      { calendar(0, 0, 0, 0, 1, -12, 1971), 0 },
      { calendar(0, 0, 0, 0, 1, -1, 1970), -2'678'400LL },
      { calendar(0, 0, 0, 0, 1, -11, 1971), 2'678'400LL },
      { calendar(0, 0, 0, 0, 1, 2, -400), -865'565LL * 86'400 },
      { calendar(0, 0, 0, 0, 0, 1, 1970), 30LL * 86'400 },
      { calendar(0, 0, 0, 25, 1, 0, 1970), 90'000 },
      { calendar(0, 0, 0, 0, 1, 2, 1900), -2'203'891'200LL },
      { calendar(0, 59, 59, 21, 19, 0, 3001), 32'536'850'399LL },
   };

   for (auto & secondscase : secondscasea)
   {

      auto & b = secondscase.m_brokendowntime;

      EXPECT_EQ(broken_down_time_to_seconds(b), secondscase.m_iSecond)
         << b.m_iYear << "-" << b.m_iMonth << "-" << b.m_iDay << " " << b.m_iHour << ":" << b.m_iMinute << ":" << b.m_iSecond;

   }

}


#if !defined(_WIN32)

#include <ctime>


TEST(BrokenDownTime, SecondsToBrokenDownTime_AgreesWithTheRunTimeCalendar)
{

   for (long long iSecond = -43'200; iSecond < 32'536'850'399LL; iSecond += 7'777'777LL)
   {

      ::time_t t = (::time_t) iSecond;

      ::tm tm{};

      ASSERT_NE(::gmtime_r(&t, &tm), nullptr);

      expect_calendar(seconds_to_broken_down_time(iSecond, 0, 0), calendar(tm.tm_wday, tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_mday, tm.tm_mon, tm.tm_year + 1900), iSecond);

      EXPECT_EQ(broken_down_time_to_seconds(seconds_to_broken_down_time(iSecond, 0, 0)), iSecond);

   }

}

#endif
