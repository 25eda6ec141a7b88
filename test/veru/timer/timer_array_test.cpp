#include "timer_test_support.h"

#include "veru/exception/exception.h"
#include "veru/object/critical_section_lock.h"

#include <gtest/gtest.h>


namespace
{


   // Sets a timer from inside the first kill of a deletion pass, as a notification might.
   class timer_test_probing_array :
      public ::veru::timer_array
   {
   public:


      std::atomic < bool > m_bProbe{ false };
      bool m_bSetDuringPass = true;
      bool m_bAcceptedDuringPass = true;


      bool kill_timer(unsigned long long uTimer) override
      {

         if (m_bProbe.exchange(false))
         {

            m_bSetDuringPass = set_timer(this, 6, { 60, 0 }, {}, true);

            m_bAcceptedDuringPass = accepts_timers();

         }

         return ::veru::timer_array::kill_timer(uTimer);

      }


   };


} // namespace


TEST(TimerArray, PeriodicTimerNotifiesTheOwnerOnItsOwnThreadUntilKilled)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = timer_test::new_array(powner);

   // A period of 0 still sleeps a millisecond per cycle.
   ASSERT_TRUE(ptimerarray->set_timer(powner, 1, { 0, 0 }, {}, true));

   ASSERT_TRUE(timer_test::poll_until([&]() { return powner->count(1) >= 5; }));

   auto ptimer = powner->m_ptimera[1];

   EXPECT_EQ(timer_test::find_timer(ptimerarray, 1).m_p, ptimer.m_p) << "still in the map while periodic";

   EXPECT_EQ(powner->m_iThreadSerial.load(), dynamic_cast < ::task * >(ptimer.m_p)->m_iThreadSerial);

   EXPECT_NE(powner->m_iThreadSerial.load(), ::current_thread_serial());

   EXPECT_TRUE(ptimerarray->kill_timer(1));

   EXPECT_EQ(ptimerarray->m_maptimer.get_count(), 0);

   ASSERT_TRUE(timer_test::wait_thread_end(ptimer));

   EXPECT_TRUE(ptimer->m_pcallback.is_null()) << "the ended timer let go of the array";

   ptimerarray->finalize();

}


TEST(TimerArray, OneShotTimerFiresOnceAndLeavesTheMap)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = timer_test::new_array(powner);

   ASSERT_TRUE(ptimerarray->set_timer(powner, 2, { 0, 20'000'000 }, {}, false));

   // The map under the array's lock: the timer's thread erases the fired timer.
   ASSERT_TRUE(timer_test::poll_until([&]() { ::critical_section_lock lock(&ptimerarray->m_pcriticalsection); return powner->count(2) >= 1 && ptimerarray->m_maptimer.is_empty(); }));

   ASSERT_TRUE(timer_test::wait_thread_end(powner->m_ptimera[2]));

   EXPECT_EQ(powner->count(2), 1);

   EXPECT_TRUE(ptimerarray->kill_timer(2));

   EXPECT_TRUE(ptimerarray->m_maptimer.is_empty());

   ptimerarray->finalize();

}


TEST(TimerArray, SettingAnIdAgainStopsTheOldTimerAndRecordsTheNewOne)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = timer_test::new_array(powner);

   std::atomic < int > iOld{ 0 };

   std::atomic < int > iNew{ 0 };

   ASSERT_TRUE(ptimerarray->set_timer(powner, 3, { 0, 5'000'000 }, timer_test::make_procedure([&]() { iOld++; }), true));

   ASSERT_TRUE(timer_test::poll_until([&]() { return iOld >= 1; }));

   auto ptimerOld = timer_test::find_timer(ptimerarray, 3);

   ASSERT_TRUE(ptimerarray->set_timer(powner, 3, { 0, 5'000'000 }, timer_test::make_procedure([&]() { iNew++; }), true));

   auto ptimerNew = timer_test::find_timer(ptimerarray, 3);

   EXPECT_EQ(ptimerarray->m_maptimer.get_count(), 1);

   EXPECT_NE(ptimerNew.m_p, ptimerOld.m_p);

   // The old timer forgets only itself: the id's entry is the new one's.
   ptimerarray->forget_timer(ptimerOld);

   EXPECT_EQ(timer_test::find_timer(ptimerarray, 3).m_p, ptimerNew.m_p);

   ASSERT_TRUE(timer_test::wait_thread_end(ptimerOld));

   int iOldFinal = iOld;

   ASSERT_TRUE(timer_test::poll_until([&]() { return iNew >= 3; }));

   EXPECT_EQ(iOld.load(), iOldFinal);

   EXPECT_EQ(powner->count(3), 0) << "a procedure replaces the callback";

   ptimerarray->finalize();

   ASSERT_TRUE(timer_test::wait_thread_end(ptimerNew));

}


TEST(TimerArray, ThrowingNotificationDoesNotStopAPeriodicTimer)
{

   struct case_t { const char * m_pszWhere; bool m_bProcedure; };

   const case_t casea[] = { { "procedure", true }, { "owner", false } };

   for (auto & c : casea)
   {

      auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

      auto ptimerarray = timer_test::new_array(powner);

      std::atomic < int > iCalls{ 0 };

      auto throwing = [&]() { iCalls++; throw ::exception(::error_failed, "notification failed"); };

      powner->m_functionReaction = [&](::timer *) { throwing(); };

      ::procedure procedure = c.m_bProcedure ? timer_test::make_procedure(throwing) : ::procedure();

      ASSERT_TRUE(ptimerarray->set_timer(powner, 4, { 0, 2'000'000 }, procedure, true)) << c.m_pszWhere;

      auto ptimer = timer_test::find_timer(ptimerarray, 4);

      EXPECT_TRUE(timer_test::poll_until([&]() { return iCalls >= 3; })) << c.m_pszWhere;

      ptimerarray->finalize();

      ASSERT_TRUE(timer_test::wait_thread_end(ptimer)) << c.m_pszWhere;

   }

}


TEST(TimerArray, KilledTimerEndsWithoutFiringAgain)
{

   struct case_t { const char * m_pszWhere; bool m_bFromNotification; };

   const case_t casea[] = { { "from its notification", true }, { "from another thread while it sleeps", false } };

   for (auto & c : casea)
   {

      auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

      auto ptimerarray = timer_test::new_array(powner);

      if (c.m_bFromNotification)
      {

         powner->m_functionReaction = [&](::timer * ptimer) { ptimerarray->kill_timer(ptimer->m_uTimer); };

      }

      // Five slices: a kill soon after the first firing comes well before the next one is due.
      ASSERT_TRUE(ptimerarray->set_timer(powner, 5, { 0, 500'000'000 }, {}, true)) << c.m_pszWhere;

      ASSERT_TRUE(timer_test::poll_until([&]() { return powner->count(5) >= 1; })) << c.m_pszWhere;

      if (!c.m_bFromNotification)
      {

         EXPECT_TRUE(ptimerarray->kill_timer(5)) << c.m_pszWhere;

      }

      ASSERT_TRUE(timer_test::wait_thread_end(powner->m_ptimera[5])) << c.m_pszWhere;

      EXPECT_EQ(powner->count(5), 1) << c.m_pszWhere;

      EXPECT_TRUE(ptimerarray->m_maptimer.is_empty()) << c.m_pszWhere;

      ptimerarray->finalize();

   }

}


TEST(TimerArray, TimerSetFromAOneShotNotificationOutlivesTheOneShot)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = timer_test::new_array(powner);

   powner->m_functionReaction = [&](::timer * ptimer)
   {

      if (ptimer->m_uTimer == 1)
      {

         ptimerarray->set_timer(powner, 2, { 0, 2'000'000 }, {}, true);

      }

   };

   ASSERT_TRUE(ptimerarray->set_timer(powner, 1, { 0, 2'000'000 }, {}, false));

   ASSERT_TRUE(timer_test::poll_until([&]() { return powner->count(1) >= 1; }));

   ASSERT_TRUE(timer_test::wait_thread_end(powner->m_ptimera[1]));

   int iSecond = powner->count(2);

   EXPECT_TRUE(timer_test::poll_until([&]() { return powner->count(2) >= iSecond + 3; }));

   auto ptimerSecond = timer_test::find_timer(ptimerarray, 2);

   ptimerarray->finalize();

   ASSERT_TRUE(timer_test::wait_thread_end(ptimerSecond));

}


TEST(TimerArray, SetTimerDuringDeleteAllIsRefusedAndTheArrayAcceptsAgainAfterwards)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = ::pointer < timer_test_probing_array >::adopt(new timer_test_probing_array);

   ptimerarray->m_pcallbackOwner = powner.m_p;

   ASSERT_TRUE(ptimerarray->set_timer(powner, 5, { 60, 0 }, {}, true));

   auto ptimerFirst = timer_test::find_timer(ptimerarray, 5);

   ptimerarray->m_bProbe = true;

   ptimerarray->delete_all_timers();

   EXPECT_FALSE(ptimerarray->m_bSetDuringPass);

   EXPECT_FALSE(ptimerarray->m_bAcceptedDuringPass);

   EXPECT_TRUE(ptimerarray->m_maptimer.is_empty());

   EXPECT_TRUE(ptimerarray->accepts_timers());

   ASSERT_TRUE(ptimerarray->create_timer(powner, 7, { 60, 0 }, {}, true));

   auto ptimerLater = timer_test::find_timer(ptimerarray, 7);

   ptimerarray->finalize();

   ASSERT_TRUE(timer_test::wait_thread_end(ptimerFirst));

   ASSERT_TRUE(timer_test::wait_thread_end(ptimerLater));

}


TEST(TimerArray, DestroyedArrayRefusesTimersAndALateFiringMissesTheOwner)
{

   auto powner = ::pointer < timer_test::owner >::adopt(new timer_test::owner);

   auto ptimerarray = timer_test::new_array(powner);

   ASSERT_TRUE(ptimerarray->set_timer(powner, 4, { 60, 0 }, {}, true));

   auto ptimer = timer_test::find_timer(ptimerarray, 4);

   ptimerarray->finalize();

   EXPECT_TRUE(ptimerarray->m_maptimer.is_empty());

   EXPECT_FALSE(ptimerarray->accepts_timers());

   EXPECT_FALSE(ptimerarray->set_timer(powner, 4, { 0, 1'000'000 }, {}, true));

   EXPECT_FALSE(ptimerarray->create_timer(powner, 4, { 0, 1'000'000 }, {}, true));

   EXPECT_TRUE(ptimerarray->m_maptimer.is_empty()) << "a refused timer is not recorded";

   ASSERT_TRUE(timer_test::wait_thread_end(ptimer));

   ptimerarray->handle_timer(ptimer);

   EXPECT_EQ(powner->count(4), 0);

}
