#include "veru/datetime/posix_time.h"
#include "veru/datetime/broken_down_time.h"

#include <ctime>


namespace operating_system
{


   // The run time's local calendar of the instant, read back as UTC, less the instant.
   long long local_zone_offset(::posix_time time)
   {

      __time64_t t = (__time64_t) time;

      ::tm tm{};

      if (::_localtime64_s(&tm, &t) != 0)
      {

         return 0;

      }

      ::broken_down_time broken_down_time;

      broken_down_time.m_iSecond = tm.tm_sec;
      broken_down_time.m_iMinute = tm.tm_min;
      broken_down_time.m_iHour = tm.tm_hour;
      broken_down_time.m_iDay = tm.tm_mday;
      broken_down_time.m_iMonth = tm.tm_mon;
      broken_down_time.m_iYear = tm.tm_year + 1900;

      return broken_down_time_to_seconds(broken_down_time) - time;

   }


} // namespace operating_system
