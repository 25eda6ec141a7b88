#include "veru/windowing/placement_log.h"

#include <gtest/gtest.h>

#include <climits>


namespace
{


   // A log on a clock the test moves by hand.
   class stepped_placement_log :
      public ::windowing::placement_log
   {
   public:


      ::veru::time m_timeNow{ 1'000, 500 };


      ::veru::time clock_now() override { return m_timeNow; }


      void advance(long long iSecond, long long iNanosecond)
      {

         m_timeNow.m_iSecond += iSecond;

         m_timeNow.m_iNanosecond += iNanosecond;

         if (m_timeNow.m_iNanosecond >= 1'000'000'000)
         {

            m_timeNow.m_iNanosecond -= 1'000'000'000;

            m_timeNow.m_iSecond++;

         }

      }


   };


} // namespace


TEST(PlacementLog, RecentCornerAndSizeOfAnyEntryAreKnown)
{

   stepped_placement_log log;

   EXPECT_FALSE(log.has_recent_point({ 10, 20 }));
   EXPECT_FALSE(log.has_recent_size({ 100, 200 }));

   log.add({ 10, 20, 110, 220 });

   EXPECT_TRUE(log.has_recent_point({ 10, 20 }));
   EXPECT_TRUE(log.has_recent_size({ 100, 200 }));
   EXPECT_FALSE(log.has_recent_point({ 20, 10 }));
   EXPECT_FALSE(log.has_recent_size({ 200, 100 }));

   log.add({ 500, 500, 600, 700 });

   EXPECT_TRUE(log.has_recent_size({ 100, 200 }));
   ASSERT_EQ(2u, log.m_itema.size());
   EXPECT_EQ(500, log.m_itema.front().m_rectangle.left);

   // A rectangle across the whole range has a width no 32-bit size has: none wraps onto it.
   log.add({ INT_MIN, INT_MIN, INT_MAX, INT_MAX });

   EXPECT_FALSE(log.has_recent_size({ -1, -1 }));
   EXPECT_TRUE(log.has_recent_point({ INT_MIN, INT_MIN }));

}


TEST(PlacementLog, AnEntryExactlyThreeSecondsOldStaysAndOneNanosecondMoreGoes)
{

   stepped_placement_log log;

   log.add({ 10, 20, 110, 220 });

   log.advance(3, 0);

   EXPECT_TRUE(log.has_recent_point({ 10, 20 }));
   EXPECT_EQ(1u, log.m_itema.size());

   log.advance(0, 1);

   EXPECT_FALSE(log.has_recent_size({ 100, 200 }));
   EXPECT_TRUE(log.m_itema.empty());

   log.add({ 10, 20, 110, 220 });

   log.advance(3, 1);

   log.remove_expired();

   EXPECT_TRUE(log.m_itema.empty()) << "let go of without a question";

}


TEST(PlacementLog, AddingLetsExpiredEntriesGoWithoutAQuery)
{

   stepped_placement_log log;

   for (int i = 0; i < 100; i++)
   {

      log.add({ i, i, i + 10, i + 10 });

      log.advance(1, 0);

   }

   // Entries of the last three seconds and the one just added.
   EXPECT_EQ(4u, log.m_itema.size());
   EXPECT_EQ(99, log.m_itema.front().m_rectangle.left);
   EXPECT_EQ(96, log.m_itema.back().m_rectangle.left);

}


TEST(PlacementLog, AfterTheClockIsSetBackTheEntriesLoggedBeforeNoLongerCountAsRecent)
{

   stepped_placement_log log;

   for (int i = 0; i < 1000; i++)
   {

      log.add({ i, 0, i + 100, 100 });

   }

   log.advance(-3600, 0);

   EXPECT_FALSE(log.has_recent_point({ 999, 0 })) << "the newest entry before the step";

   EXPECT_TRUE(log.m_itema.empty());

   log.add({ 5, 5, 105, 105 });

   EXPECT_TRUE(log.has_recent_point({ 5, 5 })) << "an entry logged after the step";

   log.advance(0, 1);

   EXPECT_TRUE(log.has_recent_size({ 100, 100 }));

}
