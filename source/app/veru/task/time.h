#pragma once


#include <compare>


namespace veru
{


   // A time span or instant {seconds, nanoseconds}; as an instant it counts from
   // 1970-01-01 00:00:00 UTC. It lives in namespace veru because a global `time`
   // would be hidden by the C library's ::time().
   class time
   {
   public:


      long long m_iSecond = 0;
      long long m_iNanosecond = 0;


      static constexpr long long INFINITE_SECONDS = 9223372036854775807LL;

      // The Win32 INFINITE wait.
      static constexpr unsigned int INFINITE_MILLISECONDS = 0xFFFFFFFFu;


      constexpr time() = default;
      constexpr time(long long iSecond, long long iNanosecond) : m_iSecond(iSecond), m_iNanosecond(iNanosecond) {}


      static constexpr time infinite() { return { INFINITE_SECONDS, 0 }; }


      constexpr bool is_infinite() const { return m_iSecond == INFINITE_SECONDS; }


      // The current UTC instant; raises exception "timespec_get failed!!" when the clock cannot be read.
      static time now();

      // The same clock as seconds * 1e9 + nanoseconds.
      static long long now_in_nanoseconds();


      // The milliseconds every operating-system wait takes for this time:
      // seconds * 1000 + nanoseconds / 1e6, truncating; 0xFFFFFFFF (INFINITE)
      // from there up. Negative times, which callers never pass, wait 0 ms.
      constexpr unsigned int wait_milliseconds() const
      {

         if (m_iSecond < 0 || (m_iSecond == 0 && m_iNanosecond < 1'000'000LL))
         {

            return 0;

         }

         // Beyond this many seconds the product alone passes INFINITE (and 64 bits would overflow).
         if (m_iSecond > 4'294'967LL)
         {

            return INFINITE_MILLISECONDS;

         }

         long long iMilliseconds = m_iSecond * 1000LL + m_iNanosecond / 1'000'000LL;

         if (iMilliseconds < 0)
         {

            return 0;

         }

         if (iMilliseconds >= (long long) INFINITE_MILLISECONDS)
         {

            return INFINITE_MILLISECONDS;

         }

         return (unsigned int) iMilliseconds;

      }


      // Normalised so that 0 <= nanoseconds < 1000000000, borrowing from the seconds.
      constexpr time operator -(const time & time) const
      {

         long long iSecond = m_iSecond - time.m_iSecond;

         long long iNanosecond = m_iNanosecond - time.m_iNanosecond;

         while (iNanosecond < 0)
         {

            iNanosecond += 1'000'000'000LL;

            iSecond--;

         }

         while (iNanosecond >= 1'000'000'000LL)
         {

            iNanosecond -= 1'000'000'000LL;

            iSecond++;

         }

         return { iSecond, iNanosecond };

      }


      // Seconds first, then nanoseconds.
      constexpr auto operator <=>(const time &) const = default;


      time elapsed() const { return now() - *this; }


   };


} // namespace veru
