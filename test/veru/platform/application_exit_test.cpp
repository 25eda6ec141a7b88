#include "veru/platform/application.h"
#include "veru/task/task.h"

#include "../factory/trace_recorder.h"

#include <gtest/gtest.h>

#include <stdexcept>


namespace
{


   // An application that is its own task, as the application chain makes it.
   class exit_test_application :
      public ::platform::application,
      public ::task
   {
   public:

      int m_iExitCount = 0;
      bool m_bThrowOnExit = false;

      exit_test_application() { m_pcontext = this; }

      void exit_application() override
      {

         m_iExitCount++;

         if (m_bThrowOnExit)
         {

            throw std::runtime_error("exit failed");

         }

      }

   };


   using recorded_exit_application = ::factory_test::trace_recorder < exit_test_application >;


   const char * const g_pszExitRequestTrace = "3 application_exit request_exit_application";


} // namespace


TEST(ApplicationExit, ThreeRequestsBeforeTheTaskRuns_OneTraceOneExit)
{

   auto papplication = ::pointer < recorded_exit_application >::adopt(new recorded_exit_application());

   for (int i = 0; i < 3; i++)
   {

      papplication->request_exit_application();

   }

   EXPECT_EQ(papplication->count_of(g_pszExitRequestTrace), 1);

   EXPECT_EQ(papplication->m_iExitCount, 0) << "the action runs on the application's task, not here";

   papplication->run_posted_procedures();

   EXPECT_EQ(papplication->m_iExitCount, 1);

   EXPECT_FALSE(papplication->m_bExitApplicationRequested);

   papplication->m_pcontext = nullptr;

}


TEST(ApplicationExit, ThrowingExitAction_ClearsTheFlagAndALaterRequestPostsAgain)
{

   auto papplication = ::pointer < recorded_exit_application >::adopt(new recorded_exit_application());

   papplication->m_bThrowOnExit = true;

   papplication->request_exit_application();

   EXPECT_NO_THROW(papplication->run_posted_procedures());

   EXPECT_FALSE(papplication->m_bExitApplicationRequested);

   papplication->request_exit_application();

   papplication->run_posted_procedures();

   EXPECT_EQ(papplication->m_iExitCount, 2);

   EXPECT_EQ(papplication->count_of(g_pszExitRequestTrace), 2);

   papplication->m_pcontext = nullptr;

}


TEST(ApplicationExit, PostedProcedure_KeepsTheObjectAlive)
{

   auto papplication = ::pointer < recorded_exit_application >::adopt(new recorded_exit_application());

   auto iBefore = papplication->m_countReference;

   papplication->request_exit_application();

   EXPECT_EQ(papplication->m_countReference, iBefore + 1) << "the pending procedure holds a reference";

   papplication->run_posted_procedures();

   EXPECT_EQ(papplication->m_countReference, iBefore);

   papplication->m_pcontext = nullptr;

}
