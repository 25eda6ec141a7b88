#include "veru/user/thread/frame_pacing.h"

#include <gtest/gtest.h>

#include <limits>


namespace
{


   constexpr ::veru::time g_timeSixtieth { 0, 16'666'666 };


} // namespace


TEST(FramePacing, ThePeriodIsTheWholeSecondsAndTheTruncatedNanosecondsOfTheRate)
{

   struct case_t { double dFps; long long iSecond; long long iNanosecond; };

   const case_t cases[] =
   {
      { 60.0, 0, 16'666'666 }, { 30.0, 0, 33'333'333 }, { 0.4, 2, 500'000'000 }, { 1.0, 1, 0 }, { 0.0, 0, 0 }, { -5.0, 0, 0 },
      { ::std::numeric_limits < double >::quiet_NaN(), 0, 0 }, { ::std::numeric_limits < double >::infinity(), 0, 0 },
      { -::std::numeric_limits < double >::infinity(), 0, 0 }, { 1e9, 0, 1 }, { 1e10, 0, 0 },
      { 1e-10, 1'000'000'000, 0 }, { 1e-300, 1'000'000'000, 0 },
      { ::std::numeric_limits < double >::denorm_min(), 1'000'000'000, 0 },
   };

   for (const auto & c : cases)
   {

      auto time = ::user::frame_period(c.dFps);

      EXPECT_EQ(time.m_iSecond, c.iSecond) << c.dFps;
      EXPECT_EQ(time.m_iNanosecond, c.iNanosecond) << c.dFps;
      EXPECT_EQ(::user::pacing_nanoseconds(time), c.iSecond * 1'000'000'000 + c.iNanosecond) << c.dFps;

   }

}


TEST(FramePacing, TheDeadlineIsTheEndOfTheSlotTheElapsedTimeFallsIn)
{

   auto slot = ::user::calculate_frame_slot({ 0, 50'000'000 }, g_timeSixtieth);

   EXPECT_EQ(slot.m_timeFrameStart, ::veru::time(0, 49'999'998));
   EXPECT_EQ(slot.m_timeFrameEnd, ::veru::time(0, 66'666'664));
   EXPECT_EQ(slot.m_timeNextFrame, ::veru::time(0, 66'666'664));
   EXPECT_EQ(slot.m_timeWait, ::veru::time(0, 16'666'664));
   EXPECT_TRUE(slot.m_bWait);

}


TEST(FramePacing, SlotsStayWholeMultiplesOfThePeriodAcrossSeconds)
{

   // 60 periods are 40 ns short of a second, so slot 60 ends before the second's mark.
   auto slot = ::user::calculate_frame_slot({ 1, 0 }, g_timeSixtieth);

   EXPECT_EQ(slot.m_timeFrameStart, ::veru::time(0, 999'999'960));
   EXPECT_EQ(slot.m_timeNextFrame, ::veru::time(1, 16'666'626));

}


TEST(FramePacing, ShortWaitsAreNotMadeAndLongOnesAreCut)
{

   struct case_t { ::veru::time timeElapsed; ::veru::time timePeriod; ::veru::time timeWait; bool bWait; };

   const case_t cases[] =
   {
      // 0.7 ms before the slot's end.
      { { 0, 16'666'666 - 700'000 }, g_timeSixtieth, { 0, 700'000 }, false },
      // Exactly 1 ms is waited.
      { { 0, 15'666'666 }, g_timeSixtieth, { 0, 1'000'000 }, true },
      // On a multiple the deadline is now.
      { { 0, 33'333'332 }, g_timeSixtieth, { 0, 0 }, false },
      // 1.5 s before the end of a 2 s slot: 0.5 s.
      { { 0, 500'000'000 }, { 2, 0 }, { 0, 500'000'000 }, true },
      // 1 s exactly is not cut, and a wait of a whole period is not made.
      { { 1, 0 }, { 2, 0 }, { 1, 0 }, true },
      { { 0, 0 }, { 0, 500'000'000 }, { 0, 0 }, false },
   };

   for (const auto & c : cases)
   {

      auto slot = ::user::calculate_frame_slot(c.timeElapsed, c.timePeriod);

      EXPECT_EQ(slot.m_timeWait, c.timeWait) << c.timeElapsed.m_iSecond << " s " << c.timeElapsed.m_iNanosecond << " ns";
      EXPECT_EQ(slot.m_bWait, c.bWait) << c.timeElapsed.m_iSecond << " s " << c.timeElapsed.m_iNanosecond << " ns";

   }

}


TEST(FramePacing, TheFrameRateCountsTheUpdatesOfTheLastSecondAndOneExactlyASecondOldStays)
{

   const ::veru::time timeNow { 100, 250'000'000 };

   ::std::deque < ::veru::time > timea { timeNow - ::veru::time(1, 500'000'000), timeNow - ::veru::time(1, 0), timeNow - ::veru::time(0, 500'000'000) };

   EXPECT_EQ(::user::remove_frames_before_last_second(timea, timeNow), 2);

   ASSERT_EQ(timea.size(), 2u);

   EXPECT_EQ(timea.front(), ::veru::time(99, 250'000'000));

   EXPECT_EQ(::user::remove_frames_before_last_second(timea, ::veru::time(105, 250'000'001)), 0);

}


TEST(FramePacing, AFrameStandsForTheSlotItBeganInOrTheNextWhenLessThan1MsBeforeIt)
{

   struct case_t { ::veru::time timeElapsed; ::veru::time timePeriod; ::veru::time timeSlot; };

   const case_t cases[] =
   {
      { { 0, 20'000'000 }, g_timeSixtieth, { 0, 16'666'666 } },
      { { 0, 33'333'332 }, g_timeSixtieth, { 0, 33'333'332 } },
      // 1 ms before slot 2 exactly: no wait is made for it, so the frame is slot 2's.
      { { 0, 32'333'332 }, g_timeSixtieth, { 0, 33'333'332 } },
      { { 0, 32'333'331 }, g_timeSixtieth, { 0, 16'666'666 } },
      { { 0, 999'999'000 }, { 1, 0 }, { 1, 0 } },
      // Without a period every instant is a slot of its own.
      { { 3, 5 }, { 0, 0 }, { 3, 5 } },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::user::frame_slot_begun(c.timeElapsed, c.timePeriod), c.timeSlot) << c.timeElapsed.m_iSecond << " s " << c.timeElapsed.m_iNanosecond << " ns";

   }

}


TEST(FramePacing, NoDeadlineFallsBeforeTheSlotAfterTheLastFrames)
{

   struct case_t { const char * pszCase; ::veru::time timeElapsed; ::veru::time timePeriod; ::veru::time timeSlotDrawn; ::veru::time timeNextFrame; ::veru::time timeWait; bool bWait; };

   const case_t cases[] =
   {
      { "no frame yet", { 0, 20'000'000 }, g_timeSixtieth, { -1, 0 }, { 0, 33'333'332 }, { 0, 13'333'332 }, true },
      { "the last frame in an earlier slot", { 0, 20'000'000 }, g_timeSixtieth, { 0, 0 }, { 0, 33'333'332 }, { 0, 13'333'332 }, true },
      { "the last frame in this slot", { 0, 20'000'000 }, g_timeSixtieth, { 0, 16'666'666 }, { 0, 33'333'332 }, { 0, 13'333'332 }, true },
      // Begun 0.7 ms before slot 2, the frame stood for it: the next one waits for slot 3, a
      // whole period and more away.
      { "the last frame for the coming slot", { 0, 32'633'332 }, g_timeSixtieth, { 0, 33'333'332 }, { 0, 49'999'998 }, { 0, 17'366'666 }, true },
      { "on the slot's start", { 0, 33'333'332 }, g_timeSixtieth, { 0, 33'333'332 }, { 0, 49'999'998 }, { 0, 16'666'666 }, true },
      { "a long period cut", { 0, 999'999'000 }, { 2, 0 }, { 2, 0 }, { 4, 0 }, { 0, 500'000'000 }, true },
      { "1 s exactly is not cut", { 1, 0 }, { 1, 0 }, { 1, 0 }, { 2, 0 }, { 1, 0 }, true },
      { "1 ms exactly is waited", { 0, 5'000'000 }, { 0, 1'000'000 }, { 0, 5'000'000 }, { 0, 6'000'000 }, { 0, 1'000'000 }, true },
      { "under 1 ms is not", { 0, 5'000'000 }, { 0, 900'000 }, { 0, 5'000'000 }, { 0, 5'900'000 }, { 0, 900'000 }, false },
      { "no period", { 0, 20'000'000 }, { 0, 0 }, { 0, 20'000'000 }, { 0, 0 }, { 0, 0 }, false },
   };

   for (const auto & c : cases)
   {

      auto slot = ::user::calculate_next_frame_slot(c.timeElapsed, c.timePeriod, c.timeSlotDrawn);

      EXPECT_EQ(slot.m_timeNextFrame, c.timeNextFrame) << c.pszCase;
      EXPECT_EQ(slot.m_timeWait, c.timeWait) << c.pszCase;
      EXPECT_EQ(slot.m_bWait, c.bWait) << c.pszCase;
      // Without a period nothing is computed.
      const bool bPaced = c.timePeriod > ::veru::time();

      EXPECT_EQ(::user::pacing_nanoseconds(slot.m_timeWaitEnd), bPaced ? ::user::pacing_nanoseconds(c.timeElapsed) + ::user::pacing_nanoseconds(c.timeWait) : 0) << c.pszCase;

   }

}


TEST(FramePacing, AWaitIsRoundedUpToWholeMilliseconds)
{

   struct case_t { ::veru::time time; unsigned int uMilliseconds; };

   const case_t cases[] = { { { 0, 16'666'666 }, 17 }, { { 0, 16'000'000 }, 16 }, { { 0, 1 }, 1 }, { { 0, 999'999'999 }, 1000 }, { { 2, 0 }, 2000 }, { { 0, 0 }, 0 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::user::whole_milliseconds_up(c.time).wait_milliseconds(), c.uMilliseconds) << c.time.m_iSecond << " s " << c.time.m_iNanosecond << " ns";

   }

}
