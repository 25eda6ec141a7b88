#include "veru/parallel/forking_count_task.h"
#include "veru/parallel/processor.h"

#include <gtest/gtest.h>


namespace
{


   class counted_share_work :
      virtual public ::function_base_4 < long long, long long, long long, long long >
   {
   public:


      void operator()(long long, long long, long long, long long) override {}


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
