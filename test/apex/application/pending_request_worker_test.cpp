#include "../system/apex_system_fixture.h"

#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   struct queued_record
   {

      long long m_iSecond;
      long long m_iA;
      bool m_bHandled;

      bool operator == (const queued_record &) const = default;

   };


   // The worker's waits move a clock instead of sleeping; the application is ready from
   // m_iReadySecond on. Forks are counted and run nothing: the test runs the worker itself.
   class worker_clocked_application :
      public ::apex::application
   {
   public:

      long long m_iSecond = 0;
      long long m_iReadySecond = 12;
      int m_iForks = 0;
      std::vector < queued_record > m_recorda;

      bool pending_request_sleep(const ::veru::time & time) override
      {
         EXPECT_EQ(time.m_iNanosecond, 0) << "whole seconds";
         m_iSecond += time.m_iSecond;
         m_bHandlingEnabled = m_iSecond >= m_iReadySecond;
         return true;
      }

      void fork_pending_request_worker() override { m_iForks++; }

      void queue_request(long long iStatus, ::particle * pparticle, long long iA, long long iB) override
      {
         if (m_iSecond > 0)
         {
            m_recorda.push_back({ m_iSecond, iA, m_bHandlingEnabled });
         }
         ::apex::application::queue_request(iStatus, pparticle, iA, iB);
      }

      void queue(long long iA)
      {
         queue_request(e_status_pending_request, nullptr, iA, 0);
      }

   };


   struct pending_worker_fixture
   {

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < worker_clocked_application > m_papplication = ::pointer < worker_clocked_application >::adopt(new worker_clocked_application());

   };


} // namespace


TEST(ApexPendingRequestWorker, RecordsCycleEveryFiveSecondsUntilTheApplicationIsReadyThenAllAreHandledAndTheWorkerEnds)
{

   pending_worker_fixture fixture;

   auto papplication = fixture.m_papplication;

   for (long long i : { 1, 2, 3 })
   {
      papplication->queue(i);
   }

   ASSERT_EQ(papplication->m_pendingrequesta.get_count(), 3);

   EXPECT_EQ(papplication->m_iForks, 0) << "before the first request the request starts the worker";

   papplication->m_bFirstRequest = true;

   papplication->m_bPendingRequestWorker = true;

   papplication->run_pending_request_worker();

   const std::vector < queued_record > recordaExpected =
   {
      { 5, 1, false }, { 10, 2, false }, { 15, 3, true }, { 20, 1, true }, { 25, 2, true },
   };

   EXPECT_EQ(papplication->m_recorda, recordaExpected);

   EXPECT_TRUE(papplication->m_pendingrequesta.is_empty());

   EXPECT_EQ(papplication->m_iForks, 0) << "records the running worker re-queues start no second one";

   EXPECT_FALSE(papplication->m_bPendingRequestWorker) << "the worker ended";

   EXPECT_EQ(papplication->m_iSecond, 25) << "at once once the list is empty, with no wait more";

}


TEST(ApexPendingRequestWorker, ARecordAppendedAfterTheWorkerEndedStartsItAgainButNotTwice)
{

   pending_worker_fixture fixture;

   auto papplication = fixture.m_papplication;

   papplication->m_bFirstRequest = true;

   papplication->queue(7);

   EXPECT_EQ(papplication->m_iForks, 1) << "a record with no worker running starts one";

   papplication->queue(8);

   EXPECT_EQ(papplication->m_iForks, 1) << "while it runs, no second worker";

   papplication->m_iReadySecond = 0;

   papplication->run_pending_request_worker();

   EXPECT_TRUE(papplication->m_pendingrequesta.is_empty());

   papplication->m_bHandlingEnabled = false;

   papplication->queue(9);

   EXPECT_EQ(papplication->m_iForks, 2) << "the ended worker is started again";

   papplication->queue_request(0, nullptr, 10, 0);

   EXPECT_EQ(papplication->m_pendingrequesta.get_count(), 1) << "only records of the pending status wait";

}
