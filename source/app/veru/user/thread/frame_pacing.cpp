#include "veru/user/thread/frame_pacing.h"

#include <cmath>


namespace user
{


   namespace
   {


      constexpr long long g_iNanosecondsPerSecond = 1'000'000'000LL;


      ::veru::time pacing_time(long long iNanoseconds)
      {

         return ::veru::time(0, iNanoseconds) - ::veru::time();

      }


   } // namespace


   long long pacing_nanoseconds(const ::veru::time & time)
   {

      return time.m_iSecond * g_iNanosecondsPerSecond + time.m_iNanosecond;

   }


   ::veru::time frame_period(double dFps)
   {

      if (!(dFps > 0.0))
      {

         return {};

      }

      const double dPeriod = 1.0 / dFps;

      return { (long long) ::std::floor(dPeriod), (long long) (::std::fmod(dPeriod, 1.0) * 1'000'000'000.0) };

   }


   frame_slot calculate_frame_slot(const ::veru::time & timeElapsed, const ::veru::time & timePeriod)
   {

      frame_slot slot;

      const long long iPeriod = pacing_nanoseconds(timePeriod);

      if (iPeriod <= 0)
      {

         return slot;

      }

      const long long iElapsed = pacing_nanoseconds(timeElapsed);

      const auto iSlot = (long long) ::std::floor((double) iElapsed / (double) iPeriod);

      slot.m_timeFrameStart = pacing_time(iSlot * iPeriod);

      slot.m_timeFrameEnd = pacing_time(iSlot * iPeriod + iPeriod);

      const long long iIntoSlot = pacing_nanoseconds(timeElapsed - slot.m_timeFrameStart);

      const auto iSlotsToDeadline = (long long) ::std::ceil((double) iIntoSlot / (double) iPeriod);

      slot.m_timeNextFrame = pacing_time(iSlot * iPeriod + iSlotsToDeadline * iPeriod);

      slot.m_timeWait = slot.m_timeNextFrame - timeElapsed;

      if (slot.m_timeWait > ::veru::time(1, 0))
      {

         slot.m_timeWait = { 0, 500'000'000 };

      }

      slot.m_bWait = slot.m_timeWait >= ::veru::time(0, 1'000'000) && slot.m_timeWait < timePeriod;

      return slot;

   }


   long long remove_frames_before_last_second(::std::deque < ::veru::time > & timeaFrame, const ::veru::time & timeNow)
   {

      while (!timeaFrame.empty() && timeNow - timeaFrame.front() > ::veru::time(1, 0))
      {

         timeaFrame.pop_front();

      }

      return (long long) timeaFrame.size();

   }


} // namespace user
