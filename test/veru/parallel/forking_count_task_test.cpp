#include "../trace/trace_target_scope.h"

#include "veru/exception/exception.h"
#include "veru/parallel/forking_count_task.h"
#include "veru/parallel/processor.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>


namespace
{


   class counted_share_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      void operator()(long long, long long, long long, long long) override {}


   };


   class throwing_share_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      std::function < void() > m_functionThrow;


      explicit throwing_share_work(std::function < void() > functionThrow) : m_functionThrow(std::move(functionThrow)) {}


      void operator()(long long, long long, long long, long long) override { m_functionThrow(); }


   };


} // namespace


TEST(ForkingCountTask, AnEmptyProcedureConstructsAndStaysEmpty)
{

   ::fork_count_function function;

   auto ptask = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(nullptr, 0, 3, 4, 10, function));

   EXPECT_FALSE(ptask->m_pfunction.is_set());
   EXPECT_EQ(ptask->m_iIndex, 0);
   EXPECT_EQ(ptask->m_iStart, 3);
   EXPECT_EQ(ptask->m_iStep, 4);
   EXPECT_EQ(ptask->m_iEnd, 10);
   EXPECT_FALSE(ptask->m_pparticleFollowUp);
   EXPECT_FALSE(ptask->m_pparticleSecond);
   EXPECT_EQ(ptask->m_iReservedA, 0);
   EXPECT_EQ(ptask->m_iReservedB, 0);

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pcontext = papplication;

   {

      auto ptaskOwned = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(papplication, 1, 1, 2, 4, function));

      EXPECT_EQ(ptaskOwned->m_pcontext, papplication.m_p) << "the task takes its creator's context";

      ptaskOwned->m_pcontext = nullptr;

   }

   papplication->m_pcontext = nullptr;

}


TEST(ForkingCountTask, AnIndexPastTheProcessorsIsNotPinned)
{

   ::fork_count_function function;

   auto iProcessors = (long long) ::operating_system::processor_count();

   auto ptask = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(nullptr, iProcessors, 0, 1, 1, function));

   EXPECT_EQ(ptask->m_uAffinityMask, 0u);

   auto ptaskFirst = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(nullptr, 0, 0, 1, 1, function));

   EXPECT_EQ(ptaskFirst->m_uAffinityMask, ::operating_system::processor_affinity_mask(0));

}


TEST(ForkingCountTask, AnUnrunTaskReleasesTheProcedureOnce)
{

   auto pwork = ::pointer < counted_share_work >::adopt(new counted_share_work());

   {

      ::fork_count_function function(::pointer < ::subparticle >(pwork.m_p));

      EXPECT_EQ(pwork->m_countReference, 2);

      {

         auto ptask = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(nullptr, 1, 1, 2, 8, function));

         EXPECT_EQ(pwork->m_countReference, 3);

      }

      EXPECT_EQ(pwork->m_countReference, 2);

   }

   EXPECT_EQ(pwork->m_countReference, 1);

}


TEST(ForkingCountTask, AFailingProcedureIsTracedAndTheShareStillEnds)
{

   struct case_t { const char * pszKind; std::function < void() > functionThrow; const char * pszTrace; };

   const case_t cases[] =
   {
      { "framework", [] { throw ::exception(::error_failed, "share refused"); }, "share 5 failed: share refused" },
      { "standard", [] { throw std::runtime_error("standard failure"); }, "share 5 failed: standard failure" },
      { "other", [] { throw 7; }, "share 5 failed: an unknown exception" },
   };

   for (const auto & c : cases)
   {

      ::fork_count_function function(::pointer < ::subparticle >::adopt(new throwing_share_work(c.functionThrow)));

      auto ptask = ::pointer < ::forking_count_task >::adopt(new ::forking_count_task(nullptr, 5, 5, 8, 40, function));

      ::trace_test::trace_target_scope scope;

      EXPECT_TRUE(ptask->run()) << c.pszKind;

      EXPECT_EQ(scope.m_plogger->count_with(c.pszTrace), 1) << c.pszKind << ": " << scope.m_plogger->m_straText.size() << " lines";

   }

}
