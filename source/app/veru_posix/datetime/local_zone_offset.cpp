#include "veru/datetime/posix_time.h"

#include <ctime>


namespace operating_system
{


   long long local_zone_offset(::posix_time time)
   {

      ::time_t t = (::time_t) time;

      ::tm tm{};

      if (!::localtime_r(&t, &tm))
      {

         return 0;

      }

      return tm.tm_gmtoff;

   }


} // namespace operating_system
