#pragma once


#include <compare>


namespace veru
{


   // A time span or instant {seconds, nanoseconds}. It lives in namespace veru
   // because a global `time` would be hidden by the C library's ::time().
   class time
   {
   public:


      long long m_iSecond = 0;
      long long m_iNanosecond = 0;


      static constexpr long long INFINITE_SECONDS = 9223372036854775807LL;


      constexpr time() = default;
      constexpr time(long long iSecond, long long iNanosecond) : m_iSecond(iSecond), m_iNanosecond(iNanosecond) {}


      static constexpr time infinite() { return { INFINITE_SECONDS, 0 }; }


      constexpr bool is_infinite() const { return m_iSecond == INFINITE_SECONDS; }


      // The current UTC instant; throws the text "timespec_get failed!!" when the clock cannot be read.
      static time now();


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
