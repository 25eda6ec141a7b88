#include "veru_windows_common/datetime/file_time.h"

#include <climits>


namespace veru_windows_common
{


   namespace
   {


      constexpr long long TICKS_1601_TO_1970 = 116444736000000000LL;
      constexpr long long TICKS_PER_SECOND = 10'000'000LL;


   } // namespace


   ::veru::time time_from_file_time(unsigned long long uTicks)
   {

      auto iTicks = (long long) uTicks - TICKS_1601_TO_1970;

      auto iSecond = iTicks / TICKS_PER_SECOND;

      auto iRemainder = iTicks % TICKS_PER_SECOND;

      if (iRemainder < 0)
      {

         iRemainder += TICKS_PER_SECOND;

         iSecond--;

      }

      return { iSecond, iRemainder * 100 };

   }


   unsigned long long file_time_from_time(const ::veru::time & time)
   {

      // {5 s, -1 ns} is the instant {4 s, 999999999 ns}.
      auto iSecond = time.m_iSecond + time.m_iNanosecond / 1'000'000'000LL;

      auto iNanosecond = time.m_iNanosecond % 1'000'000'000LL;

      if (iNanosecond < 0)
      {

         iNanosecond += 1'000'000'000LL;

         iSecond--;

      }

      return (unsigned long long) ((iSecond * TICKS_PER_SECOND) + TICKS_1601_TO_1970 + iNanosecond / 100);

   }


   bool checked_file_time_from_time(const ::veru::time & time, unsigned long long & uTicks)
   {

      // Floor division, as above: {5 s, -1 ns} falls in the tick before 5 s.
      const __int128 iNanoseconds = (__int128) time.m_iSecond * 1'000'000'000LL + time.m_iNanosecond;

      const __int128 iTicks = (iNanoseconds >= 0 ? iNanoseconds / 100 : -((-iNanoseconds + 99) / 100)) + TICKS_1601_TO_1970;

      if (iTicks < 1 || iTicks > (__int128) LLONG_MAX)
      {

         return false;

      }

      uTicks = (unsigned long long) iTicks;

      return true;

   }


} // namespace veru_windows_common
