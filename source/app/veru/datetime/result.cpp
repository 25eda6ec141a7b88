#include "veru/datetime/result.h"
#include "veru/datetime/posix_time.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/exception/exception.h"


namespace datetime
{


   namespace
   {


      // Typed spans reach the limits of the fields ("+ 2147483647 days" twice): sums are
      // taken in 64 bits and the field saturates instead of overflowing.
      int saturated_field(long long i)
      {

         return i > 2147483647LL ? 2147483647 : (i < -2147483648LL ? (int) -2147483648LL : (int) i);

      }


      // Carries seconds into minutes, minutes into hours and hours into days; divisions
      // truncate, so fields keep the sign of their sum.
      void carry_clock(result & r, long long iSecond, long long iMinute, long long iHour, long long iDay)
      {

         r.m_iSecond = (int) (iSecond % 60);

         iMinute += iSecond / 60;

         r.m_iMinute = (int) (iMinute % 60);

         iHour += iMinute / 60;

         r.m_iHour = (int) (iHour % 24);

         r.m_iDay = saturated_field(iDay + iHour / 24);

      }


      long long sum(int a, int b) { return (long long) a + b; }

      long long difference(int a, int b) { return (long long) a - b; }


   } // namespace


   result result::span()
   {

      result r;

      r.m_bSpan = true;

      return r;

   }


   result result::from_posix_time(::posix_time time)
   {

      auto broken_down_time = seconds_to_broken_down_time(time, 0, 0);

      result r;

      r.m_iYear = broken_down_time.m_iYear;
      r.m_iMonth = broken_down_time.m_iMonth + 1;
      r.m_iDay = broken_down_time.m_iDay;
      r.m_iHour = broken_down_time.m_iHour;
      r.m_iMinute = broken_down_time.m_iMinute;
      r.m_iSecond = broken_down_time.m_iSecond;

      return r;

   }


   result result::add(const result & a, const result & b)
   {

      if (!a.m_bSpan && !b.m_bSpan)
      {

         throw ::exception(error_failed, "cannot add two dates");

      }

      if (a.m_bSpan && b.m_bSpan)
      {

         auto r = span();

         carry_clock(r, sum(a.m_iSecond, b.m_iSecond), sum(a.m_iMinute, b.m_iMinute), sum(a.m_iHour, b.m_iHour), sum(a.m_iDay, b.m_iDay));

         r.m_iMonth = saturated_field(sum(a.m_iMonth, b.m_iMonth));

         r.m_iYear = saturated_field(sum(a.m_iYear, b.m_iYear));

         return r;

      }

      const result & date = a.m_bSpan ? b : a;

      const result & span = a.m_bSpan ? a : b;

      return from_posix_time(date.date_seconds() + span.span_seconds());

   }


   result result::subtract(const result & a, const result & b)
   {

      if (a.m_bSpan && !b.m_bSpan)
      {

         throw ::exception(error_failed, "cannot subtract a date from a span");

      }

      if (!a.m_bSpan && b.m_bSpan)
      {

         return from_posix_time(a.date_seconds() - b.span_seconds());

      }

      auto r = span();

      carry_clock(r, difference(a.m_iSecond, b.m_iSecond), difference(a.m_iMinute, b.m_iMinute), difference(a.m_iHour, b.m_iHour), difference(a.m_iDay, b.m_iDay));

      if (a.m_bSpan)
      {

         r.m_iMonth = saturated_field(difference(a.m_iMonth, b.m_iMonth));

         r.m_iYear = saturated_field(difference(a.m_iYear, b.m_iYear));

         return r;

      }

      // Two dates: borrows with months of 31 days.
      int iDay = r.m_iDay;

      r.m_iDay = iDay % 31;

      long long iMonth = difference(a.m_iMonth, b.m_iMonth) + iDay / 31;

      r.m_iMonth = (int) (iMonth % 12);

      r.m_iYear = saturated_field(difference(a.m_iYear, b.m_iYear) + iMonth / 12);

      return r;

   }


   long long result::span_seconds() const
   {

      auto iDays = (long long) (m_iMonth * 1461.0 / 48.0 + m_iDay + m_iYear * 1461.0 * 0.25);

      return ((iDays * 24 + m_iHour) * 60 + m_iMinute) * 60 + m_iSecond;

   }


   ::posix_time result::date_seconds() const
   {

      return posix_time_from_fields(m_iYear, m_iMonth, m_iDay, m_iHour, m_iMinute, m_iSecond, 0);

   }


} // namespace datetime
