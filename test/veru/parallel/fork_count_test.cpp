#include "veru/parallel/fork_count.h"
#include "veru/parallel/counter.h"
#include "veru/parallel/processor.h"
#include "veru/parallel/processor_mask.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"
#include "../task/task_test_support.h"

#include <gtest/gtest.h>

#include <climits>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>


namespace
{


   struct share_record
   {

      long long m_iIndex;
      long long m_iStart;
      long long m_iEnd;
      long long m_iStep;

      bool operator == (const share_record &) const = default;

   };


   // Work that records its arguments and, for one index, throws.
   class recording_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      std::mutex * m_pmutex;
      std::vector < share_record > * m_precorda;
      long long m_iThrowingIndex;


      recording_work(std::mutex * pmutex, std::vector < share_record > * precorda, long long iThrowingIndex) :
         m_pmutex(pmutex), m_precorda(precorda), m_iThrowingIndex(iThrowingIndex) {}


      void operator()(long long iIndex, long long iStart, long long iEnd, long long iStep) override
      {

         {

            std::lock_guard guard(*m_pmutex);

            m_precorda->push_back({ iIndex, iStart, iEnd, iStep });

         }

         if (iIndex == m_iThrowingIndex)
         {

            throw ::exception(::error_failed, "share fails");

         }

      }


   };


   class any_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      std::function < void() > m_function;


      explicit any_work(std::function < void() > function) : m_function(std::move(function)) {}


      void operator()(long long, long long, long long, long long) override { m_function(); }


   };


   struct fork_run
   {

      std::mutex m_mutex;
      std::vector < share_record > m_recorda;
      std::atomic < int > m_iCompletions{ 0 };
      ::pointer_array < ::forking_count_task > m_taska;


      void run(long long iProcessors, long long iStart, long long iEnd, long long iThrowingIndex = -1)
      {

         ::fork_count_function function(::pointer < ::subparticle >::adopt(new recording_work(&m_mutex, &m_recorda, iThrowingIndex)));

         auto procedureCompletion = ::task_test::make_procedure([this] { m_iCompletions++; });

         m_taska = ::parallelization::fork_count(nullptr, iProcessors, iStart, iEnd, function, procedureCompletion);

         for (::collection::index i = 0; i < m_taska.get_count(); i++)
         {

            ASSERT_TRUE(::task_test::wait_thread_end(m_taska[i]));

         }

      }


   };


} // namespace


TEST(ForkCount, ShareCountFollowsProcessorsItemsAndPermission)
{

   struct case_type { long long m_iProcessors; long long m_iStart; long long m_iEnd; bool m_bForbidden; long long m_iShares; };

   const case_type casea[] =
   {
      { 4, 0, 10, false, 4 },
      { 8, 3, 5, false, 2 },
      { 8, 5, 5, false, 1 },
      { 8, 9, 2, false, 1 },
      { 4, 0, 10, true, 1 },
      { 0, 0, 10, false, 1 },
      { 4, LLONG_MIN, LLONG_MAX, false, 4 },
      { 4, -10, LLONG_MAX, false, 4 },
      { 4, LLONG_MAX - 2, LLONG_MAX, false, 2 },
      { 4, LLONG_MAX, LLONG_MIN, false, 1 },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::parallelization::fork_share_count(c.m_iProcessors, c.m_iStart, c.m_iEnd, c.m_bForbidden), c.m_iShares)
         << c.m_iProcessors << " processors, [" << c.m_iStart << ", " << c.m_iEnd << ") forbidden " << c.m_bForbidden;

   }

}


TEST(ForkCount, TenItemsOnFourProcessorsGiveFourInterleavedShares)
{

   fork_run run;

   run.run(4, 100, 110);

   ASSERT_EQ(run.m_recorda.size(), 4u);

   std::vector < share_record > recordaExpected(4);

   for (auto & record : run.m_recorda)
   {

      ASSERT_GE(record.m_iIndex, 0);

      ASSERT_LT(record.m_iIndex, 4);

      recordaExpected[record.m_iIndex] = record;

   }

   for (long long i = 0; i < 4; i++)
   {

      EXPECT_EQ(recordaExpected[i], (share_record{ i, 100 + i, 110, 4 })) << "share " << i;

   }

   EXPECT_EQ(run.m_iCompletions.load(), 1);

}


TEST(ForkCount, SmallEmptyAndReversedRangesLimitTheShares)
{

   struct case_type { long long m_iProcessors; long long m_iStart; long long m_iEnd; size_t m_uShares; };

   const case_type casea[] = { { 8, 0, 2, 2 }, { 8, 7, 7, 1 }, { 8, 7, 3, 1 } };

   for (auto & c : casea)
   {

      fork_run run;

      run.run(c.m_iProcessors, c.m_iStart, c.m_iEnd);

      EXPECT_EQ(run.m_recorda.size(), c.m_uShares) << "[" << c.m_iStart << ", " << c.m_iEnd << ")";

      EXPECT_EQ(run.m_iCompletions.load(), 1) << "[" << c.m_iStart << ", " << c.m_iEnd << ")";

   }

}


TEST(ForkCount, ForbiddingTaskGetsOneShareWithStepOne)
{

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker);

   ptask->m_eflagTask |= ::e_task_flag_inherited;

   auto prun = new fork_run;

   ptask->m_procedure = ::task_test::make_procedure([prun] { prun->run(4, 0, 10); });

   ptask->create_thread(false, {});

   ASSERT_TRUE(::task_test::wait_thread_end(ptask));

   ASSERT_EQ(prun->m_recorda.size(), 1u);

   EXPECT_EQ(prun->m_recorda[0], (share_record{ 0, 0, 10, 1 }));

   EXPECT_EQ(prun->m_iCompletions.load(), 1);

   delete prun;

}


// A completion forking the next pass does so from a share that ends at once: the new shares
// must not be stopped with it.
TEST(ForkCount, SharesForkedByATaskThatEndsKeepRunningUnderTheObjectTheyAreForkedFor)
{

   auto pobjectOwner = ::pointer < ::object >::adopt(new ::object);

   auto ptaskCaller = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker);

   std::atomic < bool > bCallerEndedFirst{ false };

   std::atomic < bool > bRunAfterTheCaller{ false };

   std::atomic < ::object * > pobjectShareParent{ nullptr };

   ::task * ptaskCallerRaw = ptaskCaller.get();

   auto pshares = new ::pointer_array < ::forking_count_task >;

   ::fork_count_function function(::pointer < ::subparticle >::adopt(new any_work([&]
   {
      auto ptaskShare = ::current_task();
      pobjectShareParent = ptaskShare ? ptaskShare->m_pobjectParent.m_p : nullptr;
      for (int i = 0; i < 300 && !bCallerEndedFirst; i++)
      {
         bCallerEndedFirst = !ptaskCallerRaw->m_hThread && ptaskCallerRaw->m_iThreadSerial == 0;
         ::sleep({ 0, 10'000'000 });
      }
      bRunAfterTheCaller = ptaskShare && !ptaskShare->is_finishing() && ptaskShare->task_get_run();
   })));

   ptaskCaller->m_procedure = ::task_test::make_procedure([&]
   {
      *pshares = ::parallelization::fork_count(pobjectOwner.get(), 1, 0, 1, function, {});
   });

   ptaskCaller->create_thread(false, {});

   ASSERT_TRUE(::task_test::wait_thread_end(ptaskCaller));

   ASSERT_EQ(pshares->get_count(), 1);

   ASSERT_TRUE(::task_test::wait_thread_end((*pshares)[0]));

   EXPECT_EQ(pobjectShareParent.load(), pobjectOwner.get());

   EXPECT_TRUE(bCallerEndedFirst) << "the caller waited for its share";

   EXPECT_TRUE(bRunAfterTheCaller) << "the share was told to stop when its caller ended";

   EXPECT_FALSE(pobjectOwner->has_child((*pshares)[0])) << "an ended share leaves its owner";

   delete pshares;

}


TEST(ForkCount, CompletionRunsOnceEvenWhenAShareThrows)
{

   for (long long iThrowingIndex : { -1LL, 2LL })
   {

      for (int iRound = 0; iRound < 20; iRound++)
      {

         fork_run run;

         run.run(4, 0, 4, iThrowingIndex);

         EXPECT_EQ(run.m_recorda.size(), 4u) << "throwing share " << iThrowingIndex;

         EXPECT_EQ(run.m_iCompletions.load(), 1) << "throwing share " << iThrowingIndex << " round " << iRound;

      }

   }

}


TEST(ForkCount, ProcessorMaskPicksTheNthSetBit)
{

   struct case_type { unsigned long long m_uMask; int m_iIndex; unsigned long long m_uBit; };

   const case_type casea[] = { { 0b1011, 0, 0b1 }, { 0b1011, 1, 0b10 }, { 0b1011, 2, 0b1000 }, { 0b1011, 3, 0 }, { 0b1011, -1, 0 }, { 0, 0, 0 }, { 1ull << 63, 0, 1ull << 63 } };

   for (auto & c : casea)
   {

      EXPECT_EQ(::parallelization::nth_set_bit_mask(c.m_uMask, c.m_iIndex), c.m_uBit) << "mask " << c.m_uMask << " index " << c.m_iIndex;

   }

   EXPECT_EQ(::parallelization::count_set_bits(0b1011), 3);

   auto uCount = ::operating_system::processor_count();

   EXPECT_GE(uCount, 1u);

   EXPECT_NE(::operating_system::processor_affinity_mask((int) uCount - 1), 0u);

   EXPECT_EQ(::operating_system::processor_affinity_mask((int) uCount), 0u);

}
