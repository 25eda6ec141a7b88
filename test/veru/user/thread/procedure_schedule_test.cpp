#include "../../task/task_test_support.h"
#include "veru/function/callable_procedure.h"
#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/thread/procedure_schedule.h"

#include <gtest/gtest.h>

#include <atomic>


namespace
{


   bool eventually_reaches(const std::atomic < int > & iCount, int iAtLeast)
   {
      for (int i = 0; i < 5000 && iCount.load() < iAtLeast; i++)
      {
         ::task_sleep(::veru::time(0, 1'000'000));
      }
      return iCount.load() >= iAtLeast;
   }


} // namespace


TEST(UserProcedureSchedule, ARepeatingProcedureRunsUnderTheElementsLockUntilCancelled)
{
   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   std::atomic < int > iCount{ 0 };
   {
      ::user::interaction_lock lock(pinteraction.get());
      pinteraction->schedule_procedure("tick", ::veru::time(0, 2'000'000), ::procedure_of([&iCount]() { iCount++; }), true);
      ::task_sleep(::veru::time(0, 20'000'000));
      EXPECT_EQ(iCount.load(), 0) << "the element's lock keeps it waiting";
   }
   ASSERT_TRUE(eventually_reaches(iCount, 3));
   int iAtCancel;
   {
      ::user::interaction_lock lock(pinteraction.get());
      pinteraction->cancel_procedure("tick");
      iAtCancel = iCount.load();
   }
   EXPECT_FALSE(pinteraction->m_pprocedureschedule->is_scheduled("tick"));
   ::task_sleep(::veru::time(0, 20'000'000));
   EXPECT_EQ(iCount.load(), iAtCancel);
}


TEST(UserProcedureSchedule, AKeyScheduledAgainReplacesItsProcedure)
{
   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   std::atomic < int > iFirst{ 0 };
   std::atomic < int > iSecond{ 0 };
   {
      ::user::interaction_lock lock(pinteraction.get());
      pinteraction->schedule_procedure("key", ::veru::time(0, 1'000'000), ::procedure_of([&iFirst]() { iFirst++; }), true);
      pinteraction->schedule_procedure("key", ::veru::time(0, 1'000'000), ::procedure_of([&iSecond]() { iSecond++; }), false);
   }
   ASSERT_TRUE(eventually_reaches(iSecond, 1));
   ::task_sleep(::veru::time(0, 20'000'000));
   EXPECT_EQ(iFirst.load(), 0);
   EXPECT_EQ(iSecond.load(), 1);
   pinteraction->cancel_procedure("key");
   pinteraction->cancel_procedure("never scheduled");
}
