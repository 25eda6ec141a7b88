#include "veru/task/time.h"

#include "veru/exception/exception.h"

#include <chrono>
#include <ctime>


namespace veru
{


   time time::now()
   {

#if defined(TIME_UTC)

      ::timespec timespec{};

      if (::timespec_get(&timespec, TIME_UTC) != TIME_UTC)
      {

         // A bare text would pass every catch of the framework and end the program.
         throw ::exception(::error_failed, "timespec_get failed!!");

      }

      return { (long long) timespec.tv_sec, (long long) timespec.tv_nsec };

#else

      // The msvcrt run time of the windows lane has no timespec_get.
      auto iNanosecond = (long long) std::chrono::duration_cast < std::chrono::nanoseconds >(std::chrono::system_clock::now().time_since_epoch()).count();

      return time{ 0, 0 } - time{ -(iNanosecond / 1'000'000'000LL), -(iNanosecond % 1'000'000'000LL) };

#endif

   }


   long long time::now_in_nanoseconds()
   {

      auto timeNow = now();

      return timeNow.m_iSecond * 1'000'000'000LL + timeNow.m_iNanosecond;

   }


} // namespace veru
