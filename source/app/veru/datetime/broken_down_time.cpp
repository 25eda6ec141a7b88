#include "veru/datetime/broken_down_time.h"



namespace
{


   constexpr long long FIRST_CONVERTIBLE_SECOND = -43'200LL;
   constexpr long long LAST_CONVERTIBLE_SECOND = 32'536'850'399LL;


   // {year, month 1-12, day} of a day count from 1970-01-01, Gregorian.
   struct civil_date
   {

      long long m_iYear;
      int m_iMonth;
      int m_iDay;

   };


   civil_date civil_from_days(long long iDays)
   {

      iDays += 719'468LL;

      long long iEra = (iDays >= 0 ? iDays : iDays - 146'096LL) / 146'097LL;

      long long iDayOfEra = iDays - iEra * 146'097LL;

      long long iYearOfEra = (iDayOfEra - iDayOfEra / 1'460 + iDayOfEra / 36'524 - iDayOfEra / 146'096) / 365;

      long long iDayOfYear = iDayOfEra - (365 * iYearOfEra + iYearOfEra / 4 - iYearOfEra / 100);

      long long iMonthIndex = (5 * iDayOfYear + 2) / 153;

      int iDay = (int) (iDayOfYear - (153 * iMonthIndex + 2) / 5 + 1);

      int iMonth = (int) (iMonthIndex < 10 ? iMonthIndex + 3 : iMonthIndex - 9);

      return { iYearOfEra + iEra * 400 + (iMonth <= 2 ? 1 : 0), iMonth, iDay };

   }


   ::broken_down_time rejected_time()
   {

      ::broken_down_time broken_down_time;

      broken_down_time.m_iYear = 1900;

      return broken_down_time;

   }


   // Days from 1970-01-01 to the first of the month (month 1-12), Gregorian.
   long long days_from_civil(long long iYear, long long iMonth)
   {

      iYear -= iMonth <= 2 ? 1 : 0;

      long long iEra = (iYear >= 0 ? iYear : iYear - 399) / 400;

      long long iYearOfEra = iYear - iEra * 400;

      long long iDayOfYear = (153 * (iMonth + (iMonth > 2 ? -3 : 9)) + 2) / 5;

      long long iDayOfEra = iYearOfEra * 365 + iYearOfEra / 4 - iYearOfEra / 100 + iDayOfYear;

      return iEra * 146'097LL + iDayOfEra - 719'468LL;

   }


} // namespace


::broken_down_time seconds_to_broken_down_time(long long iSecond, long long iNanosecond, long long iShift)
{

   long long iTotal = 0;

   // The range of the Windows run time's gmtime_s, kept on every platform; a sum past the 64-bit
   // range lies outside it too.
   if (__builtin_add_overflow(iSecond, iShift, &iTotal) || iTotal < FIRST_CONVERTIBLE_SECOND || iTotal > LAST_CONVERTIBLE_SECOND)
   {

      return rejected_time();

   }

   // Computed here rather than by the run time's gmtime: run times differ on where their range ends.
   long long iDays = iTotal >= 0 ? iTotal / 86'400LL : -((-iTotal + 86'399LL) / 86'400LL);

   long long iSecondOfDay = iTotal - iDays * 86'400LL;

   auto civildate = civil_from_days(iDays);

   ::broken_down_time broken_down_time;

   // 1970-01-01 was a Thursday.
   broken_down_time.m_iWeekday = (int) (((iDays % 7) + 11) % 7);
   broken_down_time.m_iNanosecond = iNanosecond;
   broken_down_time.m_iSecond = (int) (iSecondOfDay % 60);
   broken_down_time.m_iMinute = (int) (iSecondOfDay / 60 % 60);
   broken_down_time.m_iHour = (int) (iSecondOfDay / 3'600);
   broken_down_time.m_iDay = civildate.m_iDay;
   broken_down_time.m_iMonth = civildate.m_iMonth - 1;
   broken_down_time.m_iYear = (int) civildate.m_iYear;

   return broken_down_time;

}


::broken_down_time shifted_time_to_broken_down_time(const ::shifted_time & shiftedtime)
{

   return seconds_to_broken_down_time(shiftedtime.m_iSecond, 0, shiftedtime.m_iShift);

}


long long broken_down_time_to_seconds(const ::broken_down_time & broken_down_time)
{

   return calendar_fields_to_seconds(broken_down_time.m_iYear, broken_down_time.m_iMonth, broken_down_time.m_iDay, broken_down_time.m_iHour, broken_down_time.m_iMinute, broken_down_time.m_iSecond);

}


long long calendar_fields_to_seconds(long long iYear, long long iMonth, long long iDay, long long iHour, long long iMinute, long long iSecond)
{

   if (iMonth > 11)
   {

      iYear += iMonth / 12;

      iMonth %= 12;

   }
   else if (iMonth < 0)
   {

      long long iYearsBack = (-iMonth + 11) / 12;

      iYear -= iYearsBack;

      iMonth += iYearsBack * 12;

   }

   long long iDays = days_from_civil(iYear, iMonth + 1) + iDay - 1;

   return iDays * 86'400LL + iHour * 3'600LL + iMinute * 60LL + iSecond;

}
