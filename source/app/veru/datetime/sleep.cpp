#include "veru/datetime/sleep.h"

#include "veru/task/time.h"


namespace
{


   // The longest single operating-system sleep: one below INFINITE.
   constexpr unsigned long long MAXIMUM_SLEEP_SLICE = 0xFFFFFFFEull;

   constexpr unsigned long long MAXIMUM_MILLISECONDS = 0xFFFFFFFFFFFFFFFFull;


} // namespace


unsigned long long sleep_duration_milliseconds(const ::veru::time & time)
{

   if (time.m_iSecond > 20 || (time.m_iSecond == 20 && time.m_iNanosecond >= 0))
   {

      if ((unsigned long long) time.m_iSecond > MAXIMUM_MILLISECONDS / 1000ull)
      {

         return MAXIMUM_MILLISECONDS;

      }

      return (unsigned long long) time.m_iSecond * 1000ull;

   }

   if (time.m_iSecond < 0 || (time.m_iSecond == 0 && time.m_iNanosecond < 1'000'000LL))
   {

      return 1;

   }

   long long iMilliseconds = time.m_iSecond * 1000LL + time.m_iNanosecond / 1'000'000LL;

   return iMilliseconds < 1 ? 1 : (unsigned long long) iMilliseconds;

}


void sleep(const ::veru::time & time)
{

   auto uMilliseconds = sleep_duration_milliseconds(time);

   // Sliced so that a long sleep neither wraps nor turns into an endless one.
   while (uMilliseconds > MAXIMUM_SLEEP_SLICE)
   {

      operating_system::sleep_milliseconds((unsigned int) MAXIMUM_SLEEP_SLICE);

      uMilliseconds -= MAXIMUM_SLEEP_SLICE;

   }

   operating_system::sleep_milliseconds((unsigned int) uMilliseconds);

}
