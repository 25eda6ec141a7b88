#pragma once


#include "veru/datetime/posix_time.h"


namespace datetime
{


   // A UTC calendar date-time (month 1-12) or a span of signed field counts.
   class result
   {
   public:


      int m_iYear = 0;
      int m_iMonth = 0;
      int m_iDay = 0;
      int m_iHour = 0;
      int m_iMinute = 0;
      int m_iSecond = 0;
      bool m_bSpan = false;


      static result span();
      static result from_posix_time(::posix_time time);

      // Throws "cannot add two dates".
      static result add(const result & a, const result & b);

      // a - b; throws "cannot subtract a date from a span".
      static result subtract(const result & a, const result & b);

      // A span's length: a month counts 30.4375 days and a year 365.25, the day count truncated.
      long long span_seconds() const;

      // A date's fields read as UTC; out-of-range fields are counted through.
      ::posix_time date_seconds() const;


   };


} // namespace datetime
