#pragma once


#include "veru/task/time.h"

#include <deque>


namespace user
{


   // Where a graphics thread stands in its frame slots, all times counted from its start:
   // frame slots are whole multiples of the period, so a late frame does not shift later ones.
   class frame_slot
   {
   public:


      ::veru::time m_timeFrameStart;
      ::veru::time m_timeFrameEnd;
      ::veru::time m_timeNextFrame;
      // What is left to wait for the deadline after the cuts below.
      ::veru::time m_timeWait;
      // The elapsed time at which that wait ends.
      ::veru::time m_timeWaitEnd;
      // Waits under 1 ms and waits not shorter than the period are not made.
      bool m_bWait = false;


   };


   // Seconds * 1e9 + nanoseconds.
   long long pacing_nanoseconds(const ::veru::time & time);

   // 1 / fps as whole seconds and the nanoseconds of the fraction, truncated (60 gives
   // 16,666,666 ns); a rate not above zero (or NaN) gives the zero time, as does one so high
   // that its period is under 1 ns; a period over 1e9 s is held there.
   ::veru::time frame_period(double dFps);

   // The slot of elapsed time E for period P; a wait over 1 s is cut to 0.5 s.
   frame_slot calculate_frame_slot(const ::veru::time & timeElapsed, const ::veru::time & timePeriod);

   // The start of the slot a frame begun at elapsed time E stands for: the one E falls in, or the
   // next when E is less than 1 ms before it (no wait is made for that 1 ms). With no period, E.
   ::veru::time frame_slot_begun(const ::veru::time & timeElapsed, const ::veru::time & timePeriod);

   // The slot of elapsed time E when the last frame stood for the slot starting at timeSlotDrawn:
   // at most one frame begins per slot, so the deadline is not before the slot after that one,
   // and a wait moved there is made whatever its length.
   frame_slot calculate_next_frame_slot(const ::veru::time & timeElapsed, const ::veru::time & timePeriod, const ::veru::time & timeSlotDrawn);

   // The platform waits whole milliseconds and cuts the rest: the wait rounded up to them, so
   // that it does not end before its deadline.
   ::veru::time whole_milliseconds_up(const ::veru::time & time);

   // Drops from the front the screen updates more than 1 s older than now (one exactly 1 s old
   // stays) and answers how many remain: the measured frame rate.
   long long remove_frames_before_last_second(::std::deque < ::veru::time > & timeaFrame, const ::veru::time & timeNow);


} // namespace user
