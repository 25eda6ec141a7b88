#pragma once


#include "veru/datetime/result.h"
#include "veru/department/department.h"
#include "veru/task/time.h"


class property_set;
namespace text { class context; }


namespace datetime
{


   // Days of the month 1-12 (Gregorian leap years); -1 for any other month.
   int days_in_month(int iYear, int iMonth);

   // The local zone's shift at that instant, daylight saving included.
   ::veru::time local_time_shift(::posix_time time);


   // The date and time department: texts of dates, times and durations, and date expressions.
   // No state of its own; a null text context translates nothing.
   class datetime :
      public ::veru::department
   {
   public:


      datetime();
      ~datetime() override;


      virtual ::string result_text(const ::text::context * pcontext, const ::datetime::result & result, const ::veru::time & timeShift);

      // Signed terms such as "+ 3 days - 2 hours"; throws "now cannot be span" and not_implemented.
      virtual ::datetime::result parse_span(const ::text::context * pcontext, const ::scoped_string & scopedstr);

      // Fixed forms, keywords and day/month pairs, each optionally followed by a span.
      virtual ::datetime::result parse(const ::text::context * pcontext, const ::scoped_string & scopedstr, int & iAmbiguityIndex, int & iAmbiguityCount, const ::veru::time & timeShift);

      // How long before the reference the time lies.
      virtual ::string relative_text(const ::text::context * pcontext, ::posix_time timeReference, ::posix_time time, const ::veru::time & timeShift);

      virtual ::string seconds_text(long long iSeconds);

      // Empty for a rejected time, an empty format or a result of 128 characters or more.
      virtual ::string strftime_text(const char * pszFormat, ::posix_time time, const ::veru::time & timeShift);

      virtual ::string nanoseconds_text(long long iNanoseconds);

      virtual ::string duration_text(const ::veru::time & timeDuration);


      // The name of month 1-12, translated when the context's table has it.
      ::string month_name(const ::text::context * pcontext, int iMonth);

      // 0 for a blank text; a span counts from now.
      ::posix_time to_posix_time(const ::text::context * pcontext, const ::scoped_string & scopedstr, int iAmbiguityCount, const ::veru::time & timeShift);

      static void split_year_first(const ::scoped_string & scopedstr, ::property_set & set);
      static void split_day_first(const ::scoped_string & scopedstr, ::property_set & set);


   protected:


      bool parse_fixed_form(const ::string & str, ::posix_time & time, long long & iConsumed);
      bool parse_keyword(const ::text::context * pcontext, ::string & str, const ::veru::time & timeShift, ::posix_time & time);
      bool parse_day_month(const ::string & str, int & iAmbiguityIndex, int & iAmbiguityCount, const ::veru::time & timeShift, ::posix_time & time);


   };


} // namespace datetime
