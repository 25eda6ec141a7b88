#include "veru/datetime/datetime.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/exception/not_implemented.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"
#include "veru/regular_expression/regular_expression.h"
#include "veru/regular_expression/result.h"
#include "veru/scan/code_point_walk.h"
#include "veru/scan/unicode_class.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"


namespace datetime
{


   namespace
   {


      // A day/month pair such as "5/3". The look-aheads keep "5/31" from being cut to "5/3"
      // and a three-part date such as "5/3/2024" from being read as a pair.
      constexpr const char * DAY_MONTH_PATTERN = "^\\s*((\\d+)\\s*/\\s*(\\d+))((\\d|$)?(?!\\d)(?!/))";


      struct column_field
      {

         const char * m_pszKey;
         int m_iStartYearFirst;
         int m_iStartDayFirst;
         int m_iWidth;

      };


      const column_field g_columnfielda[] =
      {
         { "year", 0, 6, 4 },
         { "month", 5, 3, 2 },
         { "day", 8, 0, 2 },
         { "hour", 11, 11, 2 },
         { "minute", 14, 14, 2 },
         { "second", 17, 17, 2 },
      };


      ::string date_trimmed(const ::scoped_string & scopedstr)
      {

         ::string str(scopedstr);

         str.trim();

         return str;

      }


      void split_columns(const ::scoped_string & scopedstr, ::property_set & set, bool bYearFirst)
      {

         auto str = date_trimmed(scopedstr);

         long long iLength = str.length();

         for (auto & field : g_columnfielda)
         {

            long long iStart = bYearFirst ? field.m_iStartYearFirst : field.m_iStartDayFirst;

            long long iWidth = field.m_iWidth;

            if (iLength < iStart + iWidth)
            {

               set.set_property(field.m_pszKey, ::payload(0));

               continue;

            }

            const char * p = str.m_begin + iStart;

            const char * pEnd = p + iWidth;

            while (p < pEnd && *p == '0')
            {

               p++;

            }

            set.set_property(field.m_pszKey, ::payload(::string(p, pEnd - p)));

         }

      }


      int field(const ::property_set & set, const char * pszKey)
      {

         auto pproperty = set.find_property(pszKey);

         return pproperty ? pproperty->as_int() : 0;

      }


      ::posix_time time_from_set(const ::property_set & set, long long iShift)
      {

         return posix_time_from_fields(field(set, "year"), field(set, "month"), field(set, "day"),
            field(set, "hour"), field(set, "minute"), field(set, "second"), iShift);

      }


      bool is_span_white_space(unsigned int uCodePoint)
      {

         return uCodePoint == ' ' || uCodePoint == '\t' || uCodePoint == '\n' || uCodePoint == '\f' || uCodePoint == '\r'
            || (uCodePoint <= 0xFFFF && ::unicode_is_separator(uCodePoint));

      }


      // The leading ASCII digits; anything else counts 0.
      int leading_number(const ::string & str)
      {

         long long i = 0;

         for (const char * p = str.m_begin; p < str.m_end && *p >= '0' && *p <= '9'; p++)
         {

            i = i * 10 + (*p - '0');

            if (i > 0x7FFFFFFF)
            {

               return 0x7FFFFFFF;

            }

         }

         return (int) i;

      }


      bool unit_is(const ::text::context * pcontext, const ::string & strUnit, std::initializer_list < const char * > listWord, std::initializer_list < const char * > listId)
      {

         for (auto pszWord : listWord)
         {

            if (::string::equals_c_string(strUnit, pszWord))
            {

               return true;

            }

         }

         if (!pcontext || !pcontext->m_ptable)
         {

            return false;

         }

         for (auto pszId : listId)
         {

            if (pcontext->m_ptable->matches(pcontext, pszId, strUnit))
            {

               return true;

            }

         }

         return false;

      }


      ::datetime::result span_term(const ::text::context * pcontext, const ::string & strNumber, const ::string & strUnit)
      {

         auto result = ::datetime::result::span();

         int iNumber = leading_number(strNumber);

         if (unit_is(pcontext, strUnit, { "day", "days", "dia", "dias" }, { "calendar:day", "calendar:days" }))
         {

            result.m_iDay = iNumber;

         }
         else if (unit_is(pcontext, strUnit, { "week", "weeks" }, { "calendar:week", "calendar:weeks" }))
         {

            // Saturated like the number itself: a typed count of weeks must not overflow the days.
            result.m_iDay = iNumber > 0x7FFFFFFF / 7 ? 0x7FFFFFFF : iNumber * 7;

         }
         else if (unit_is(pcontext, strUnit, { "hour", "hours", "hora", "horas" }, { "calendar:hour" }))
         {

            result.m_iHour = iNumber;

         }
         else if (unit_is(pcontext, strUnit, { "year", "years" }, { "calendar:year", "calendar:years" }))
         {

            result.m_iYear = iNumber;

         }
         else if (unit_is(pcontext, strUnit, { "now" }, { "calendar:now" }))
         {

            throw ::exception(error_failed, "now cannot be span");

         }
         else if (!::string::equals_ci_c_string(strUnit, "UTC"))
         {

            throw ::not_implemented();

         }

         return result;

      }


      ::platform::system * date_process_system()
      {

         auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

         if (!psystem)
         {

            throw ::exception(error_wrong_state, "no system to compile regular expressions");

         }

         return psystem;

      }


      ::posix_time today_midnight(const ::veru::time & timeShift)
      {

         auto broken_down_time = seconds_to_broken_down_time(::veru::time::now().m_iSecond, 0, timeShift.m_iSecond);

         broken_down_time.m_iHour = 0;
         broken_down_time.m_iMinute = 0;
         broken_down_time.m_iSecond = 0;

         return broken_down_time_to_seconds(broken_down_time);

      }


   } // namespace


   void datetime::split_year_first(const ::scoped_string & scopedstr, ::property_set & set)
   {

      split_columns(scopedstr, set, true);

   }


   void datetime::split_day_first(const ::scoped_string & scopedstr, ::property_set & set)
   {

      split_columns(scopedstr, set, false);

   }


   ::datetime::result datetime::parse_span(const ::text::context * pcontext, const ::scoped_string & scopedstr)
   {

      auto str = date_trimmed(scopedstr) + " ";

      auto result = ::datetime::result::span();

      ::string strNumber;

      ::string strUnit;

      int iSign = 0;

      for (const char * p = str.m_begin; p < str.m_end;)
      {

         auto step = ::step_utf8_code_point(p, str.m_end);

         unsigned int u = step.m_uCodePoint;

         if (is_span_white_space(u))
         {

            if (iSign != 0 && !strNumber.is_empty() && !strUnit.is_empty())
            {

               auto term = span_term(pcontext, strNumber, strUnit);

               result = iSign > 0 ? ::datetime::result::add(result, term) : ::datetime::result::subtract(result, term);

               strNumber.clear();

               strUnit.clear();

               iSign = 0;

            }

         }
         else if (u == '+' || u == '-')
         {

            iSign = u == '+' ? 1 : -1;

            strNumber.clear();

         }
         else if (u <= 0xFFFF && ::unicode_is_digit(u))
         {

            strNumber.append(p, step.m_iUnits);

         }
         else if (u <= 0xFFFF && ::unicode_is_letter(u))
         {

            strUnit.append(p, step.m_iUnits);

         }

         p += step.m_iUnits;

      }

      return result;

   }


   bool datetime::parse_fixed_form(const ::string & str, ::posix_time & time, long long & iConsumed)
   {

      long long iLength = str.length();

      auto at = [&](long long i) { return str.m_begin[i]; };

      ::property_set set;

      if (iLength >= 16 && (at(4) == '-' || at(4) == ':') && (at(7) == '-' || at(7) == ':') && at(10) == ' ' && at(13) == ':')
      {

         split_year_first(str, set);

         ::string strZone = iLength > 19 ? date_trimmed(::scoped_string(str.m_begin + 19, iLength - 19)) : ::string();

         auto pSpace = (const char *) __builtin_memchr(strZone.m_begin, ' ', (unsigned long long) strZone.length());

         if (pSpace)
         {

            strZone = ::string(strZone.m_begin, pSpace - strZone.m_begin);

         }

         time = time_from_set(set, 0);

         if (!::string::equals_ci_c_string(strZone, "UTC") && !::string::equals_ci_c_string(strZone, "GMT"))
         {

            // The zone's offset at that local time, not at some fixed date.
            time -= local_time_shift(time - local_time_shift(time).m_iSecond).m_iSecond;

         }

         iConsumed = 20;

         return true;

      }

      if (iLength >= 10 && at(4) == '-' && at(7) == '-')
      {

         split_year_first(str, set);

      }
      else if (iLength >= 10 && at(2) == '/' && at(5) == '/')
      {

         split_day_first(str, set);

      }
      else
      {

         return false;

      }

      time = time_from_set(set, 0);

      iConsumed = 11;

      return true;

   }


   bool datetime::parse_keyword(const ::text::context * pcontext, ::string & str, const ::veru::time & timeShift, ::posix_time & time)
   {

      auto eat = [&](const char * pszWord, const char * pszId)
      {

         long long iWord = (long long) __builtin_strlen(pszWord);

         // The English word exactly, case and all; a translation ignoring case.
         if (str.length() >= iWord && __builtin_memcmp(str.m_begin, pszWord, (unsigned long long) iWord) == 0)
         {

            str = ::string(str.m_begin + iWord, str.length() - iWord);

            return true;

         }

         return pcontext && pcontext->m_ptable && pcontext->m_ptable->begins_ci_eat(pcontext, pszId, str);

      };

      if (eat("today", "calendar:today"))
      {

         time = today_midnight(timeShift);

      }
      else if (eat("tomorrow", "calendar:tomorrow"))
      {

         time = today_midnight(timeShift) + 86'400;

      }
      else if (eat("yesterday", "calendar:yesterday"))
      {

         time = today_midnight(timeShift) - 86'400;

      }
      else if (eat("now", "calendar:now"))
      {

         time = ::veru::time::now().m_iSecond;

      }
      else
      {

         return false;

      }

      return true;

   }


   bool datetime::parse_day_month(const ::string & str, int & iAmbiguityIndex, int & iAmbiguityCount, const ::veru::time & timeShift, ::posix_time & time)
   {

      auto presult = date_process_system()->create_regular_expression(DAY_MONTH_PATTERN)->match(str);

      if (!presult || presult->get_count() <= 4)
      {

         return false;

      }

      int a = leading_number(presult->get_match(2));

      int b = leading_number(presult->get_match(3));

      auto now = ::veru::time::now().m_iSecond;

      auto broken_down_timeNow = seconds_to_broken_down_time(now, 0, timeShift.m_iSecond);

      int iYear = broken_down_timeNow.m_iYear;

      int iReadings = 0;

      bool bMonthFirst = false;

      if (a != b && a >= 1 && a <= 12)
      {

         if (b < 1)
         {

            return false;

         }

         if (b <= days_in_month(iYear, a))
         {

            bMonthFirst = true;

            iReadings = 1;

         }

      }

      bool bDayFirst = b >= 1 && b <= 12 && a > 0 && a <= days_in_month(iYear, b);

      if (bDayFirst)
      {

         iReadings++;

      }

      if (iReadings == 0)
      {

         return false;

      }

      time = now;

      int iMonth = 0;

      int iDay = 0;

      if (iReadings == 1)
      {

         iMonth = bMonthFirst ? a : b;

         iDay = bMonthFirst ? b : a;

      }
      else if (iAmbiguityIndex % 2 == 0)
      {

         iMonth = a;

         iDay = b;

      }
      else if (iAmbiguityIndex > 0)
      {

         iMonth = b;

         iDay = a;

      }

      if (iMonth != 0)
      {

         auto time1 = posix_time_from_fields(iYear, iMonth, iDay, broken_down_timeNow.m_iHour, broken_down_timeNow.m_iMinute, broken_down_timeNow.m_iSecond, 0);

         auto parts = seconds_to_broken_down_time(time1, 0, timeShift.m_iSecond);

         time = posix_time_from_fields(parts.m_iYear, parts.m_iMonth + 1, parts.m_iDay, 0, 0, 0, 0);

      }

      iAmbiguityIndex /= iReadings;

      iAmbiguityCount *= iReadings;

      return true;

   }


   ::datetime::result datetime::parse(const ::text::context * pcontext, const ::scoped_string & scopedstr, int & iAmbiguityIndex, int & iAmbiguityCount, const ::veru::time & timeShift)
   {

      auto str = date_trimmed(scopedstr) + " ";

      ::posix_time time = 0;

      long long iConsumed = 0;

      bool bFound = parse_fixed_form(str, time, iConsumed) || parse_keyword(pcontext, str, timeShift, time);

      if (!bFound)
      {

         bFound = parse_day_month(str, iAmbiguityIndex, iAmbiguityCount, timeShift, time);

      }

      if (!bFound)
      {

         return parse_span(pcontext, str);

      }

      auto date = ::datetime::result::from_posix_time(time);

      ::string strRest = iConsumed < str.length() ? ::string(str.m_begin + iConsumed, str.length() - iConsumed) : ::string();

      if (date_trimmed(strRest).is_empty())
      {

         return date;

      }

      return ::datetime::result::add(date, parse_span(pcontext, strRest));

   }


   ::posix_time datetime::to_posix_time(const ::text::context * pcontext, const ::scoped_string & scopedstr, int iAmbiguityCount, const ::veru::time & timeShift)
   {

      if (date_trimmed(scopedstr).is_empty())
      {

         return 0;

      }

      int iAmbiguityIndex = 0;

      auto result = parse(pcontext, scopedstr, iAmbiguityIndex, iAmbiguityCount, timeShift);

      if (result.m_bSpan)
      {

         return ::veru::time::now().m_iSecond + result.span_seconds();

      }

      return result.date_seconds();

   }


} // namespace datetime
