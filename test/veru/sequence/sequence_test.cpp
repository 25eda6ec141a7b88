#include "veru/sequence/sequence.h"
#include "veru/sequence/sequence_step.h"
#include "veru/exception/exception.h"
#include "veru/synchronization/happening.h"
#include "veru/function/procedure_call.h"

#include "../task/task_test_support.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // Records that it ran and hands over to the next step at once.
   class recording_step :
      public ::sequence_step
   {
   public:


      std::vector < int > * m_piaOrder;
      int m_iName;
      ::sequence_step * m_pstepPreviousSeen = nullptr;


      recording_step(std::vector < int > * piaOrder, int iName) : m_piaOrder(piaOrder), m_iName(iName) {}


      void step(::sequence_step * pstepPrevious, ::collection::index, ::sequence * psequence) override
      {

         m_pstepPreviousSeen = pstepPrevious;

         m_piaOrder->push_back(m_iName);

         psequence->on_step_done(this);

      }


   };


   ::pointer < recording_step > add_step(::sequence * psequence, std::vector < int > * piaOrder, int iName)
   {

      auto pstep = ::pointer < recording_step >::adopt(new recording_step(piaOrder, iName));

      pstep->m_psequence = psequence;

      psequence->add(pstep.m_p);

      return pstep;

   }


} // namespace


TEST(Sequence, OneStepSequenceIsDoneWhenItsStepIsDone)
{

   auto psequence = ::pointer < ::sequence >::adopt(new ::sequence());

   auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   psequence->m_phappening = phappening;

   std::vector < int > iaOrder;

   add_step(psequence.m_p, &iaOrder, 1);

   // The finished sequence drops the reference its creator handed over.
   psequence->increment_reference_count();

   psequence->run();

   EXPECT_EQ(iaOrder, (std::vector < int >{ 1 }));

   EXPECT_TRUE(phappening->_timed_wait({ 0, 0 })) << "the happening is set when the last step is done";

   EXPECT_TRUE(psequence->is_empty()) << "the steps are released";

   EXPECT_EQ(psequence->m_countReference, 1);

}


TEST(Sequence, StepsRunInOrderEachGivenThePreviousOne)
{

   auto psequence = ::pointer < ::sequence >::adopt(new ::sequence());

   std::vector < int > iaOrder;

   auto pstep1 = add_step(psequence.m_p, &iaOrder, 1);

   auto pstep2 = add_step(psequence.m_p, &iaOrder, 2);

   auto pstep3 = add_step(psequence.m_p, &iaOrder, 3);

   psequence->increment_reference_count();

   psequence->run();

   EXPECT_EQ(iaOrder, (std::vector < int >{ 1, 2, 3 }));

   EXPECT_EQ(pstep1->m_pstepPreviousSeen, nullptr);

   EXPECT_EQ(pstep2->m_pstepPreviousSeen, pstep1.m_p);

   EXPECT_EQ(pstep3->m_pstepPreviousSeen, pstep2.m_p);

}


TEST(Sequence, UnknownStepOrNextStepOfAnotherSequenceRaises)
{

   auto psequence = ::pointer < ::sequence >::adopt(new ::sequence());

   auto psequenceOther = ::pointer < ::sequence >::adopt(new ::sequence());

   std::vector < int > iaOrder;

   auto pstepFirst = add_step(psequence.m_p, &iaOrder, 1);

   auto pstepStray = ::pointer < recording_step >::adopt(new recording_step(&iaOrder, 9));

   EXPECT_THROW(psequence->on_step_done(pstepStray.m_p), ::exception) << "a step not in the list";

   auto pstepForeign = add_step(psequence.m_p, &iaOrder, 2);

   pstepForeign->m_psequence = psequenceOther.m_p;

   EXPECT_THROW(psequence->on_step_done(pstepFirst.m_p), ::exception) << "the next step names another sequence";

   EXPECT_TRUE(iaOrder.empty());

}


TEST(Sequence, TimeLeftIsExactlyZeroWhenSpentOrStopped)
{

   struct time_left_case
   {

      const char * m_pszName;
      ::veru::time m_timeStartBack;
      ::veru::time m_timeTimeout;
      long long m_bStop1;
      long long m_bStop2;

   };

   const time_left_case casea[] =
   {
      { "budget passed", { 10, 0 }, { 5, 0 }, 0, 0 },
      { "no budget", { 0, 0 }, { 0, 0 }, 0, 0 },
      { "first stop flag", { 0, 0 }, { 3600, 0 }, 1, 0 },
      { "second stop flag", { 0, 0 }, { 3600, 0 }, 0, 1 },
   };

   for (auto & c : casea)
   {

      ::sequence sequence;

      sequence.m_timeStart = ::veru::time::now() - c.m_timeStartBack;

      sequence.m_timeTimeout = c.m_timeTimeout;

      sequence.m_bStop1 = c.m_bStop1;

      sequence.m_bStop2 = c.m_bStop2;

      auto time = sequence.time_left();

      EXPECT_EQ(time.m_iSecond, 0) << c.m_pszName;

      EXPECT_EQ(time.m_iNanosecond, 0) << c.m_pszName;

   }

}


TEST(Sequence, TimeLeftWithinBudgetIsNormalised)
{

   ::sequence sequence;

   sequence.m_timeStart = ::veru::time::now();

   sequence.m_timeTimeout = { 3600, 500'000'000 };

   auto time = sequence.time_left();

   EXPECT_GT(time, (::veru::time{ 0, 0 }));

   EXPECT_LE(time, sequence.m_timeTimeout);

   EXPECT_GE(time.m_iNanosecond, 0);

   EXPECT_LT(time.m_iNanosecond, 1'000'000'000LL);

}


TEST(Sequence, PendingProcedureCallPostsTheSequenceToItsTarget)
{

   auto ptask = ::pointer < task_test::worker >::adopt(new task_test::worker(true));

   ptask->create_thread(false, {});

   auto psequence = ::pointer < ::sequence >::adopt(new ::sequence());

   auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   psequence->m_phappening = phappening;

   std::vector < int > iaOrder;

   add_step(psequence.m_p, &iaOrder, 1);

   add_step(psequence.m_p, &iaOrder, 2);

   psequence->increment_reference_count();

   {

      ::procedure_call call(ptask.m_p, e_call_kind_post, {});

      call.m_psequence = psequence;

   }

   ASSERT_TRUE(phappening->_timed_wait({ 10, 0 })) << "the task ran the sequence to its end";

   EXPECT_EQ(iaOrder, (std::vector < int >{ 1, 2 }));

   ptask->request_finish();

   ASSERT_TRUE(task_test::wait_thread_end(ptask.m_p));

}


namespace
{


   // A step that never reports back.
   class stalled_step :
      public ::sequence_step
   {
   public:


      void step(::sequence_step *, ::collection::index, ::sequence *) override
      {
      }


   };


   // A sequence whose budget is short.
   class short_sequence :
      public ::sequence
   {
   public:


      ::veru::time timeout() override { return { 0, 50'000'000 }; }


   };


   ::pointer < task_test::worker > start_looping_worker()
   {

      auto ptask = ::pointer < task_test::worker >::adopt(new task_test::worker(true));

      ptask->create_thread(false, {});

      return ptask;

   }


   void stop(::task * ptask)
   {

      ptask->request_finish();

      EXPECT_TRUE(task_test::wait_thread_end(ptask));

   }


} // namespace


TEST(Sequence, SentThroughATaskRunsThereAndStoresItsOutcome)
{

   auto ptask = start_looping_worker();

   auto psequence = ::pointer < ::sequence >::adopt(new ::sequence());

   std::vector < int > iaOrder;

   add_step(psequence.m_p, &iaOrder, 1);

   add_step(psequence.m_p, &iaOrder, 2);

   // The finished sequence drops the reference its creator handed over.
   psequence->increment_reference_count();

   ptask->_send(::procedure(::pointer < ::subparticle >(psequence.m_pparticle)), nullptr, 0);

   EXPECT_EQ(iaOrder, (std::vector < int >{ 1, 2 }));

   EXPECT_EQ(psequence->m_estatusResult, ::success);

   ASSERT_TRUE(psequence->m_phappening) << "the completion happening is made for the send";

   EXPECT_TRUE(psequence->m_phappening->_timed_wait({ 0, 0 }));

   EXPECT_EQ(psequence->m_timeTimeout, psequence->timeout());

   EXPECT_LE(psequence->m_timeStart, psequence->m_timeEnd);

   stop(ptask.m_p);

}


TEST(Sequence, SentSequenceThatDoesNotFinishReportsTheTimeOutInItsStatus)
{

   auto ptask = start_looping_worker();

   auto psequence = ::pointer < short_sequence >::adopt(new short_sequence());

   auto pstep = ::pointer < stalled_step >::adopt(new stalled_step());

   pstep->m_psequence = psequence.m_p;

   psequence->add(pstep.m_p);

   EXPECT_NO_THROW(ptask->_send(::procedure(::pointer < ::subparticle >(psequence.m_pparticle)), nullptr, 0));

   EXPECT_EQ(psequence->m_estatusResult, ::error_wait_timeout);

   EXPECT_EQ(psequence->m_timeTimeout, (::veru::time{ 0, 50'000'000 }));

   stop(ptask.m_p);

   psequence->clear();

}
