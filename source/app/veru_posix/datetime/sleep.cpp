#include "veru/datetime/sleep.h"

#include <cerrno>
#include <ctime>


namespace operating_system
{


   void sleep_milliseconds(unsigned int uMilliseconds)
   {

      ::timespec timespecLeft{ (::time_t) (uMilliseconds / 1000u), (long) (uMilliseconds % 1000u) * 1'000'000L };

      // A signal cuts nanosleep short; go on with what is left.
      while (::nanosleep(&timespecLeft, &timespecLeft) != 0 && errno == EINTR)
      {

      }

   }


} // namespace operating_system
