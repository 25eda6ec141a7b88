#include "veru/user/thread/frame_pacing.h"

#include <algorithm>
#include <cmath>


namespace user
{


   namespace
   {


      constexpr long long g_iNanosecondsPerSecond = 1'000'000'000LL;
      constexpr long long g_iNanosecondsPerMillisecond = 1'000'000LL;
      // Waits shorter than this are not made.
      constexpr ::veru::time g_timeShortestWait { 0, g_iNanosecondsPerMillisecond };
      constexpr ::veru::time g_timeLongestWait { 1, 0 };
      constexpr ::veru::time g_timeCutWait { 0, 500'000'000 };
      // About 31 years: the nanoseconds of a longer period, and of a slot or two past any
      // elapsed time, would not fit in 64 bits.
      constexpr double g_dLongestPeriod = 1e9;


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

      const double dPeriod = ::std::min(1.0 / dFps, g_dLongestPeriod);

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

      if (slot.m_timeWait > g_timeLongestWait)
      {

         slot.m_timeWait = g_timeCutWait;

      }

      slot.m_timeWaitEnd = pacing_time(iElapsed + pacing_nanoseconds(slot.m_timeWait));

      slot.m_bWait = slot.m_timeWait >= g_timeShortestWait && slot.m_timeWait < timePeriod;

      return slot;

   }


   ::veru::time frame_slot_begun(const ::veru::time & timeElapsed, const ::veru::time & timePeriod)
   {

      const long long iPeriod = pacing_nanoseconds(timePeriod);

      if (iPeriod <= 0)
      {

         return timeElapsed;

      }

      const long long iBegun = pacing_nanoseconds(timeElapsed) + g_iNanosecondsPerMillisecond;

      return pacing_time(iBegun / iPeriod * iPeriod);

   }


   frame_slot calculate_next_frame_slot(const ::veru::time & timeElapsed, const ::veru::time & timePeriod, const ::veru::time & timeSlotDrawn)
   {

      auto slot = calculate_frame_slot(timeElapsed, timePeriod);

      const long long iPeriod = pacing_nanoseconds(timePeriod);

      const long long iNextSlot = pacing_nanoseconds(timeSlotDrawn) + iPeriod;

      if (iPeriod <= 0 || pacing_nanoseconds(slot.m_timeNextFrame) >= iNextSlot)
      {

         return slot;

      }

      slot.m_timeNextFrame = pacing_time(iNextSlot);

      slot.m_timeWait = slot.m_timeNextFrame - timeElapsed;

      if (slot.m_timeWait > g_timeLongestWait)
      {

         slot.m_timeWait = g_timeCutWait;

      }

      slot.m_timeWaitEnd = pacing_time(pacing_nanoseconds(timeElapsed) + pacing_nanoseconds(slot.m_timeWait));

      slot.m_bWait = slot.m_timeWait >= g_timeShortestWait;

      return slot;

   }


   ::veru::time whole_milliseconds_up(const ::veru::time & time)
   {

      const long long iPart = time.m_iNanosecond % g_iNanosecondsPerMillisecond;

      if (iPart == 0)
      {

         return time;

      }

      return ::veru::time(time.m_iSecond, time.m_iNanosecond - iPart + g_iNanosecondsPerMillisecond) - ::veru::time();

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
