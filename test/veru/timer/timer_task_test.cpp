#include "timer_test_support.h"

#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <atomic>


namespace
{


   class timer_test_refusing_owner :
      public ::timer_callback
   {
   public:


      bool accepts_timers() override { return false; }


   };


} // namespace


TEST(TimerPeriodSleep, WholeSlicesThenWholeMillisecondsAtLeastOne)
{

   struct case_t { ::veru::time m_timePeriod; double m_dSliceCount; unsigned int m_uRemainderMilliseconds; };

   const case_t casea[] =
   {
      { { 0, 0 }, 0, 1 },
      { { 0, 500'000 }, 0, 1 },
      { { 0, 50'000'000 }, 0, 50 },
      { { 0, 100'000'000 }, 1, 1 },
      { { 0, 250'000'000 }, 2, 50 },
      { { 1, 234'567'890 }, 12, 34 },
      { { 0, 1'500'000'000 }, 15, 1 },
   };

   for (auto & c : casea)
   {

      auto periodsleep = ::timer_period_sleep::of_period(c.m_timePeriod);

      EXPECT_EQ(periodsleep.m_dSliceCount, c.m_dSliceCount) << c.m_timePeriod.m_iSecond << " s " << c.m_timePeriod.m_iNanosecond << " ns";

      EXPECT_EQ(periodsleep.m_uRemainderMilliseconds, c.m_uRemainderMilliseconds) << c.m_timePeriod.m_iSecond << " s " << c.m_timePeriod.m_iNanosecond << " ns";

   }

}


TEST(TimerTask, StartedTimerAndItsTaskAreNamedAfterTheIdsLow32BitsSigned)
{

   struct case_t { unsigned long long m_uTimer; const char * m_pszName; };

   const case_t casea[] = { { 10039, "uTimer-10039" }, { 0x100000005ull, "uTimer-5" }, { 0xFFFFFFFFull, "uTimer--1" } };

   for (auto & c : casea)
   {

      auto ptimertask = ::pointer < ::timer_task >::adopt(new ::timer_task);

      ptimertask->initialize_timer(nullptr, nullptr, c.m_uTimer, timer_test::make_procedure([]() {}), nullptr);

      ptimertask->start_timer({ 60, 0 }, true);

      EXPECT_TRUE(ptimertask->has_running_thread()) << c.m_pszName;

      EXPECT_EQ(std::string(ptimertask->get_text().c_str()), c.m_pszName);

      EXPECT_EQ(std::string(ptimertask->m_id.as_string().c_str()), c.m_pszName);

      EXPECT_EQ(std::string(ptimertask->m_strThreadName.c_str()), c.m_pszName);

      ptimertask->stop_timer();

      ASSERT_TRUE(timer_test::wait_thread_end(ptimertask)) << c.m_pszName;

      EXPECT_FALSE(ptimertask->has_flag(e_flag_running)) << c.m_pszName;

      EXPECT_TRUE(ptimertask->has_flag(e_flag_finalized)) << c.m_pszName;

   }

}


TEST(TimerTask, CallbackThatRefusesTimersGetsNoThreadAndAStopDestroysAtOnce)
{

   auto powner = ::pointer < timer_test_refusing_owner >::adopt(new timer_test_refusing_owner);

   auto ptimertask = ::pointer < ::timer_task >::adopt(new ::timer_task);

   ptimertask->m_pcallback = powner.m_p;

   ptimertask->initialize_timer(powner, nullptr, 3, {}, nullptr);

   ptimertask->start_timer({ 0, 10'000'000 }, true);

   EXPECT_EQ(ptimertask->m_hThread, nullptr);

   EXPECT_FALSE(ptimertask->has_flag(e_flag_running));

   EXPECT_TRUE(ptimertask->m_strName.is_empty());

   ptimertask->stop_timer();

   EXPECT_TRUE(ptimertask->has_flag(e_flag_finalized));

   EXPECT_TRUE(ptimertask->m_pcallback.is_null());

   // A callback that says nothing of its own accepts them; the timer takes its context.
   ::platform::application application;

   auto pcallbackPlain = ::pointer < ::timer_callback >::adopt(new ::timer_callback);

   pcallbackPlain->m_pcontext = &application;

   auto ptimertaskAccepted = ::pointer < ::timer_task >::adopt(new ::timer_task);

   ptimertaskAccepted->m_pcallback = pcallbackPlain;

   ptimertaskAccepted->initialize_timer(pcallbackPlain, nullptr, 4, {}, nullptr);

   EXPECT_EQ(ptimertaskAccepted->m_pcontext, &application);

   ptimertaskAccepted->start_timer({ 60, 0 }, true);

   EXPECT_TRUE(ptimertaskAccepted->has_running_thread());

   ptimertaskAccepted->stop_timer();

   ASSERT_TRUE(timer_test::wait_thread_end(ptimertaskAccepted));

}


TEST(TimerTask, ALongPeriodWaitsOutAllItsSlicesWhileAShortOneFiresManyTimes)
{

   std::atomic < int > iShort{ 0 };

   std::atomic < int > iLong{ 0 };

   auto ptimertaskShort = ::pointer < ::timer_task >::adopt(new ::timer_task);

   auto ptimertaskLong = ::pointer < ::timer_task >::adopt(new ::timer_task);

   ptimertaskShort->initialize_timer(nullptr, nullptr, 1, timer_test::make_procedure([&]() { iShort++; }), nullptr);

   ptimertaskLong->initialize_timer(nullptr, nullptr, 2, timer_test::make_procedure([&]() { iLong++; }), nullptr);

   ptimertaskLong->start_timer({ 3600, 0 }, false);

   ptimertaskShort->start_timer({ 0, 5'000'000 }, true);

   // Sixty short periods are three slices of the long one at the least.
   ASSERT_TRUE(timer_test::poll_until([&]() { return iShort >= 60; }));

   EXPECT_EQ(iLong.load(), 0);

   ptimertaskShort->stop_timer();

   ptimertaskLong->stop_timer();

   ASSERT_TRUE(timer_test::wait_thread_end(ptimertaskShort));

   ASSERT_TRUE(timer_test::wait_thread_end(ptimertaskLong));

}
