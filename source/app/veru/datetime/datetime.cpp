#include "veru/datetime/datetime.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/string_array/string_array.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"
#include <limits>


namespace datetime
{


   namespace
   {


      const char * const g_pszaWeekday[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };

      const char * const g_pszaMonth[] = { "January", "February", "March", "April", "May", "June", "July",
         "August", "September", "October", "November", "December" };


      ::string formatted(const char * pszFormat, long long i)
      {

         ::string str;

         str.format(pszFormat, i);

         return str;

      }


      // "a", "a and b", "a, b and c".
      ::string join_words(const ::string_array & straWord)
      {

         auto c = straWord.get_count();

         if (c <= 0)
         {

            return {};

         }

         if (c == 1)
         {

            return straWord.element_at(0);

         }

         return straWord.join(", ", 0, c - 1) + " and " + straWord.last();

      }


      void add_span_word(::string_array & straWord, int iCount, const char * pszSingular, const char * pszPlural)
      {

         if (iCount == 0)
         {

            return;

         }

         ::string str;

         str.format(iCount == 1 || iCount == -1 ? pszSingular : pszPlural, iCount);

         straWord.add(str);

      }


      ::string span_text(const ::datetime::result & result)
      {

         ::string_array straWord;

         add_span_word(straWord, result.m_iYear, "%d year", "%d years");
         add_span_word(straWord, result.m_iMonth, "%d month", "%d months");
         add_span_word(straWord, result.m_iDay, "%d day", "%d days");
         add_span_word(straWord, result.m_iHour, "%d hour", "%d hours");
         add_span_word(straWord, result.m_iMinute, "%d minute", "%d minutes");
         add_span_word(straWord, result.m_iSecond, "%d second", "%d seconds");

         return join_words(straWord);

      }


   } // namespace


   int days_in_month(int iYear, int iMonth)
   {

      if (iMonth == 2)
      {

         bool bLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;

         return bLeap ? 29 : 28;

      }

      if (iMonth == 4 || iMonth == 6 || iMonth == 9 || iMonth == 11)
      {

         return 30;

      }

      if (iMonth >= 1 && iMonth <= 12)
      {

         return 31;

      }

      return -1;

   }


   ::veru::time local_time_shift(::posix_time time)
   {

      return { ::operating_system::local_zone_offset(time), 0 };

   }


   datetime::datetime()
   {

   }


   datetime::~datetime()
   {

   }


   ::string datetime::month_name(const ::text::context * pcontext, int iMonth)
   {

      if (pcontext && pcontext->m_ptable)
      {

         ::string strId;

         strId.format("datetimestr_month[%d]", iMonth - 1);

         ::string strName;

         if (pcontext->m_ptable->get(strName, pcontext, ::atom(strId)) && !strName.is_empty())
         {

            return strName;

         }

      }

      if (iMonth < 1 || iMonth > 12)
      {

         return {};

      }

      return g_pszaMonth[iMonth - 1];

   }


   ::string datetime::result_text(const ::text::context * pcontext, const ::datetime::result & result, const ::veru::time & timeShift)
   {

      if (result.m_bSpan)
      {

         return span_text(result);

      }

      auto time = result.date_seconds();

      auto broken_down_time = seconds_to_broken_down_time(time, 0, timeShift.m_iSecond);

      auto strText = strftime_text("%Y-", time, timeShift) + month_name(pcontext, broken_down_time.m_iMonth + 1);

      if (broken_down_time.m_iSecond != 0)
      {

         return strText + strftime_text("-%d %H:%M:%S", time, timeShift);

      }

      if (broken_down_time.m_iHour == 0 && broken_down_time.m_iMinute == 0)
      {

         return strText + strftime_text("-%d", time, timeShift);

      }

      return strText + strftime_text("-%d %H:%M", time, timeShift);

   }


   ::string datetime::relative_text(const ::text::context * pcontext, ::posix_time timeReference, ::posix_time time, const ::veru::time & timeShift)
   {

      // Times at the ends of the range are more than 292 billion years apart: the distance saturates.
      long long iElapsed = 0;

      if (__builtin_sub_overflow(timeReference, time, &iElapsed))
      {

         iElapsed = time < 0 ? std::numeric_limits < long long >::max() : std::numeric_limits < long long >::min();

      }

      if (iElapsed <= 59)
      {

         return formatted("%llds", iElapsed);

      }

      long long iMinutes = iElapsed / 60;

      if (iMinutes <= 59)
      {

         if (iMinutes <= 2)
         {

            return formatted(iMinutes == 1 ? "1m %llds" : "2m %llds", iElapsed - 60 * iMinutes);

         }

         return formatted("%lldm", iMinutes);

      }

      long long iHours = iElapsed / 3600;

      if (iHours <= 24)
      {

         if (iHours <= 2)
         {

            return formatted(iHours == 1 ? "1h %lldm" : "2h %lldm", iMinutes - 60 * iHours);

         }

         return formatted("%lldh", iHours);

      }

      auto broken_down_timeReference = seconds_to_broken_down_time(timeReference, 0, timeShift.m_iSecond);

      auto broken_down_time = seconds_to_broken_down_time(time, 0, timeShift.m_iSecond);

      ::string_array straWord;

      if (broken_down_timeReference.m_iYear != broken_down_time.m_iYear)
      {

         straWord.add(formatted("%04lld", broken_down_time.m_iYear));

         straWord.add(month_name(pcontext, broken_down_time.m_iMonth + 1));

      }
      else if (broken_down_timeReference.m_iMonth != broken_down_time.m_iMonth)
      {

         straWord.add(month_name(pcontext, broken_down_time.m_iMonth + 1));

      }

      if (iHours < 48)
      {

         straWord.add(::string("Yesterday"));

      }
      else if (iHours < 144)
      {

         straWord.add(::string(g_pszaWeekday[broken_down_time.m_iWeekday]));

      }
      else
      {

         straWord.add(formatted("%lldd", broken_down_time.m_iDay));

      }

      ::string strClock;

      strClock.format("&nbsp;%02d:%02d:%02d", broken_down_time.m_iHour, broken_down_time.m_iMinute, broken_down_time.m_iSecond);

      return straWord.join("-") + strClock;

   }


   ::string datetime::seconds_text(long long iSeconds)
   {

      ::string str;

      if (iSeconds < 60)
      {

         str.format("%llds", iSeconds);

         return str;

      }

      long long iMinutes = iSeconds / 60;

      if (iMinutes < 60)
      {

         str.format("%lld minutes %llds", iMinutes, iSeconds % 60);

         return str;

      }

      long long iHours = iMinutes / 60;

      if (iHours < 24)
      {

         str.format("%lld hours %lld minutes %llds", iHours, iMinutes % 60, iSeconds % 60);

         return str;

      }

      str.format("%lld days %lld hours %lld minutes %llds", iHours / 24, iHours % 24, iMinutes % 60, iSeconds % 60);

      return str;

   }


   ::string datetime::strftime_text(const char * pszFormat, ::posix_time time, const ::veru::time & timeShift)
   {

      return format_posix_time(pszFormat, time, timeShift.m_iSecond);

   }


   ::string datetime::nanoseconds_text(long long iNanoseconds)
   {

      ::string str;

      if (iNanoseconds > 1'000'000LL)
      {

         str.format("%0.6f ms", (double) iNanoseconds / 1'000'000.0);

      }
      else if (iNanoseconds > 1'000LL)
      {

         str.format("%0.3f \xCE\xBCs", (double) iNanoseconds / 1'000.0);

      }
      else
      {

         // Greek eta, not the letter n: the unit is written "ηs".
         str.format("%d \xCE\xB7s", (int) iNanoseconds);

      }

      return str;

   }


   ::string datetime::duration_text(const ::veru::time & timeDuration)
   {

      long long iSeconds = timeDuration.m_iSecond;

      ::string_array straWord;

      auto add_count = [&](long long iCount, const char * pszFormat)
      {

         if (iCount > 0)
         {

            straWord.add(formatted(pszFormat, iCount));

         }

      };

      add_count(iSeconds / 86'400, "%lld day(s)");
      add_count(iSeconds / 3'600 % 24, "%lld hour(s)");
      add_count(iSeconds / 60 % 60, "%lld minute(s)");
      add_count(iSeconds % 60, "%lld second(s)");

      if (timeDuration.m_iNanosecond > 0)
      {

         straWord.add(nanoseconds_text(timeDuration.m_iNanosecond));

      }

      return join_words(straWord);

   }


} // namespace datetime
