#include "veru/datetime/posix_time.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/string/string.h"

#include <ctime>


namespace
{


   constexpr int FORMAT_BUFFER = 128;


   int day_of_year(const ::broken_down_time & broken_down_time)
   {

      ::broken_down_time broken_down_timeDay;

      broken_down_timeDay.m_iDay = broken_down_time.m_iDay;
      broken_down_timeDay.m_iMonth = broken_down_time.m_iMonth;
      broken_down_timeDay.m_iYear = broken_down_time.m_iYear;

      ::broken_down_time broken_down_timeNewYear;

      broken_down_timeNewYear.m_iDay = 1;
      broken_down_timeNewYear.m_iYear = broken_down_time.m_iYear;

      return (int) ((broken_down_time_to_seconds(broken_down_timeDay) - broken_down_time_to_seconds(broken_down_timeNewYear)) / 86'400);

   }


   // Weeks of an ISO 8601 year: 53 when it begins on a Thursday, or on a Wednesday in a leap year.
   int iso_weeks_in_year(long long iYear)
   {

      // The weekday (0 = Sunday) of the year's 31 December.
      auto year_end_weekday = [](long long i) { return (i + i / 4 - i / 100 + i / 400) % 7; };

      return year_end_weekday(iYear) == 4 || year_end_weekday(iYear - 1) == 3 ? 53 : 52;

   }


   struct iso_week
   {

      long long m_iYear;
      int m_iWeek;

   };


   // Weeks start on Monday; week 1 holds the year's first Thursday.
   iso_week iso_week_of(const ::tm & tm)
   {

      long long iYear = tm.tm_year + 1900LL;

      int iWeekdayFromMonday = (tm.tm_wday + 6) % 7 + 1;

      int iWeek = (tm.tm_yday + 1 - iWeekdayFromMonday + 10) / 7;

      if (iWeek < 1)
      {

         return { iYear - 1, iso_weeks_in_year(iYear - 1) };

      }

      if (iWeek > iso_weeks_in_year(iYear))
      {

         return { iYear + 1, 1 };

      }

      return { iYear, iWeek };

   }


   // The Windows run time's strftime lacks the ISO week fields (%G, %g, %V) and answers
   // nothing for a format that holds them: they are written here, the rest is its own.
   ::string with_iso_week_fields(const char * pszFormat, const ::tm & tm)
   {

      ::string str;

      for (auto p = pszFormat; *p; p++)
      {

         if (p[0] != '%' || p[1] == '\0')
         {

            str += p[0];

            continue;

         }

         p++;

         if (*p != 'G' && *p != 'g' && *p != 'V')
         {

            str.append(p - 1, 2);

            continue;

         }

         auto isoweek = iso_week_of(tm);

         ::string strField;

         if (*p == 'G')
         {

            strField.format("%lld", isoweek.m_iYear);

         }
         else if (*p == 'g')
         {

            strField.format("%02lld", isoweek.m_iYear % 100);

         }
         else
         {

            strField.format("%02d", isoweek.m_iWeek);

         }

         str += strField;

      }

      return str;

   }


   // Every field strftime reads, as the run time's UTC conversion fills them: the day
   // of the year feeds %j, %U, %W, %V, %G and %g, the weekday those and %a, %w.
   ::tm utc_tm(const ::broken_down_time & broken_down_time)
   {

      ::tm tm{};

      tm.tm_sec = broken_down_time.m_iSecond;
      tm.tm_min = broken_down_time.m_iMinute;
      tm.tm_hour = broken_down_time.m_iHour;
      tm.tm_mday = broken_down_time.m_iDay;
      tm.tm_mon = broken_down_time.m_iMonth;
      tm.tm_year = broken_down_time.m_iYear - 1900;
      tm.tm_wday = broken_down_time.m_iWeekday;
      tm.tm_yday = day_of_year(broken_down_time);
      tm.tm_isdst = 0;

#if defined(__GLIBC__)

      // Without its own zone %Z would name the local zone of a UTC calendar.
      tm.tm_gmtoff = 0;
      tm.tm_zone = "GMT";

#endif

      return tm;

   }


} // namespace


::string format_posix_time(const char * pszFormat, ::posix_time time, long long iShift)
{

   if (!pszFormat || !*pszFormat)
   {

      return {};

   }

   auto broken_down_time = seconds_to_broken_down_time(time, 0, iShift);

   if (broken_down_time.m_iDay == 0)
   {

      return {};

   }

   auto tm = utc_tm(broken_down_time);

   auto strFormat = with_iso_week_fields(pszFormat, tm);

   char sz[FORMAT_BUFFER];

   auto iLength = ::strftime(sz, sizeof(sz), strFormat.c_str(), &tm);

   if (iLength == 0 || iLength >= FORMAT_BUFFER)
   {

      return {};

   }

   return ::string(sz, (long long) iLength);

}


::posix_time posix_time_from_fields(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, long long iShift)
{

   // The month taken down to 0-based in 64 bits: the lowest int month has no int below it.
   return calendar_fields_to_seconds(iYear, (long long) iMonth - 1, iDay, iHour, iMinute, iSecond) - iShift;

}
