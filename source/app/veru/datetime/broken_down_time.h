#pragma once


// The UTC calendar parts of a time.
struct broken_down_time
{

   int m_iWeekday = 0;              // 0 = Sunday .. 6 = Saturday
   long long m_iNanosecond = 0;
   int m_iSecond = 0;
   int m_iMinute = 0;
   int m_iHour = 0;
   int m_iDay = 0;                  // 1 .. 31
   int m_iMonth = 0;                // 0 = January .. 11 = December
   int m_iYear = 0;                 // full year

};


// {seconds, zone shift in seconds}.
struct shifted_time
{

   long long m_iSecond = 0;
   long long m_iShift = 0;

};


// The calendar of seconds + shift. Totals the conversion accepts run
// from -43200 to 32536850399 (1969-12-31 12:00:00 to 3001-01-19 21:59:59 UTC);
// outside them every part is 0 and the year is 1900.
::broken_down_time seconds_to_broken_down_time(long long iSecond, long long iNanosecond, long long iShift);

// As above for the pair's sum, nanosecond 0.
::broken_down_time shifted_time_to_broken_down_time(const ::shifted_time & shiftedtime);

// Seconds since 1970 UTC of the calendar parts (weekday and nanosecond ignored).
// Months outside 0-11 carry into the year; day, hour, minute and second are
// counted through without range checks. Never fails.
long long broken_down_time_to_seconds(const ::broken_down_time & broken_down_time);

// As above from parts of any value, month 0 = January: a month before the first or after the
// last int one still counts through.
long long calendar_fields_to_seconds(long long iYear, long long iMonth, long long iDay, long long iHour, long long iMinute, long long iSecond);
