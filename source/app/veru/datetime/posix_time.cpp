#include "veru/datetime/posix_time.h"
#include "veru/datetime/broken_down_time.h"
#include "veru/string/string.h"

#include <ctime>


namespace
{


   constexpr int FORMAT_BUFFER = 128;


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

   ::tm tm{};

   tm.tm_sec = broken_down_time.m_iSecond;
   tm.tm_min = broken_down_time.m_iMinute;
   tm.tm_hour = broken_down_time.m_iHour;
   tm.tm_mday = broken_down_time.m_iDay;
   tm.tm_mon = broken_down_time.m_iMonth;
   tm.tm_year = broken_down_time.m_iYear - 1900;
   tm.tm_wday = broken_down_time.m_iWeekday;

   char sz[FORMAT_BUFFER];

   auto iLength = ::strftime(sz, sizeof(sz), pszFormat, &tm);

   if (iLength == 0 || iLength >= FORMAT_BUFFER)
   {

      return {};

   }

   return ::string(sz, (long long) iLength);

}


::posix_time posix_time_from_fields(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, long long iShift)
{

   ::broken_down_time broken_down_time;

   broken_down_time.m_iSecond = iSecond;
   broken_down_time.m_iMinute = iMinute;
   broken_down_time.m_iHour = iHour;
   broken_down_time.m_iDay = iDay;
   broken_down_time.m_iMonth = iMonth - 1;
   broken_down_time.m_iYear = iYear;

   return broken_down_time_to_seconds(broken_down_time) - iShift;

}
