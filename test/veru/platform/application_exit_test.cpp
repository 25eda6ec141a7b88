#include "veru/platform/application.h"
#include "veru/function/callable_procedure.h"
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


   // The base exit action, on an application that is its own task.
   class plain_exit_application :
      public ::platform::application,
      public ::task
   {
   public:

      plain_exit_application() { m_pcontext = this; }

   };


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


// The exit action lets go of what the application holds; the object itself stays for the
// references that still name it (the posted procedure's among them).
TEST(ApplicationExit, TheBaseExitActionReleasesWhatTheApplicationHoldsAndLeavesTheObject)
{

   auto papplication = ::pointer < plain_exit_application >::adopt(new plain_exit_application());

   int iReleased = 0;

   papplication->m_procedureaFinalization.add(::procedure_of([&iReleased]() { iReleased++; }));

   papplication->request_exit_application();

   papplication->run_posted_procedures();

   EXPECT_EQ(iReleased, 1);

   EXPECT_FALSE(papplication->m_bExitApplicationRequested) << "the object is still there to read";

   papplication->m_pcontext = nullptr;

}
