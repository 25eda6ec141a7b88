#include "../task/task_test_support.h"

#include "veru/component/component.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/nano/http/get.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Counts its construction and its runs; its main answers a chosen code.
   class counted_application :
      public ::platform::application
   {
   public:


      static inline int s_iConstructed = 0;

      static inline int s_iExitCode = 0;

      int m_iRuns = 0;


      counted_application()
      {

         s_iConstructed++;

      }


      int on_system_main() override
      {

         m_iRuns++;

         return s_iExitCode;

      }


   };


   ::pointer < ::platform::system > new_platform_system()
   {

      return ::pointer < ::platform::system >::adopt(new ::platform::system());

   }


   std::string stdout_of_destroying(::pointer < ::platform::system > & psystem)
   {

      ::testing::internal::CaptureStdout();

      psystem.release();

      return ::testing::internal::GetCapturedStdout();

   }


} // namespace


TEST(PlatformSystem, ConstructionSetsWarningLevelAndRegistersHttpGetAndComponent)
{

   auto psystem = new_platform_system();

   EXPECT_EQ(psystem->trace_level(), 4);

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::nano::http::get >()));

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::component >()));

}


TEST(PlatformSystem, ASecondSystemDoesNotReplaceTheCurrentOne)
{

   auto psystemFirst = new_platform_system();

   auto pcurrent = ::platform::current_system();

   ASSERT_NE(pcurrent, nullptr);

   auto psystemSecond = new_platform_system();

   EXPECT_EQ(::platform::current_system(), pcurrent);

   EXPECT_NE(::platform::current_system(), psystemSecond.m_p);

}


TEST(PlatformSystem, CreateAndRunUsesTheApplicationAlreadySet)
{

   auto psystem = new_platform_system();

   auto papplication = ::pointer < counted_application >::adopt(new counted_application());

   psystem->set_application(::pointer < ::platform::application >(papplication));

   EXPECT_EQ(psystem->m_pcontext, (::platform::application *) papplication.m_p) << "the application is the system's context";

   auto iConstructed = counted_application::s_iConstructed;

   counted_application::s_iExitCode = 3;

   EXPECT_EQ(psystem->create_and_run_application(), 3);

   EXPECT_EQ(counted_application::s_iConstructed, iConstructed) << "none created";

   EXPECT_EQ(papplication->m_iRuns, 1);

   EXPECT_EQ(psystem->m_iExitCode, 3);

   EXPECT_NE(psystem->m_plogger.m_p, nullptr) << "the first initialization made the logger";

   psystem->set_application(::pointer < ::platform::application >(papplication));

   EXPECT_EQ(psystem->m_papplication.m_p, (::platform::application *) papplication.m_p) << "the same application again changes nothing";

}


TEST(PlatformSystem, CreateAndRunWithoutAnApplicationItemThrowsTheConstructText)
{

   auto psystem = new_platform_system();

   psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::platform::application >()).release();

   try
   {

      psystem->create_and_run_application();

      FAIL() << "ran without an application";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "matter::__øconstruct has failed to find factory_item for type \"platform::application\"");

   }

   EXPECT_FALSE(psystem->m_papplication);

}


TEST(PlatformSystem, DestroyingWithoutASystemTaskWritesNoWaitLine)
{

   auto psystem = new_platform_system();

   EXPECT_EQ(stdout_of_destroying(psystem).find("waiting system task"), std::string::npos);

}


TEST(PlatformSystem, DestroyingWaitsForTheSystemTaskAndLeavesARunningOneAlive)
{

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));

   ptask->create_thread(false, {});

   auto psystem = new_platform_system();

   psystem->m_ptaskSystem = ptask;

   psystem->m_timeSystemTaskWait = { 0, 50'000'000 };

   auto iCount = ptask->m_countReference;

   EXPECT_NE(stdout_of_destroying(psystem).find("platform::system waiting system task finished\n"), std::string::npos);

   EXPECT_EQ(ptask->m_countReference, iCount) << "the running task keeps what the system held of it";

   EXPECT_TRUE(ptask->has_running_thread());

   ptask->request_finish();

   ASSERT_TRUE(::task_test::wait_thread_end(ptask));

   // The reference the system left behind, now that nothing runs on it.
   ptask->release();

}


TEST(PlatformSystem, DestroyingAfterTheSystemTaskEndedReleasesIt)
{

   auto ptask = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(false));

   auto psystem = new_platform_system();

   psystem->m_ptaskSystem = ptask;

   auto iCount = ptask->m_countReference;

   EXPECT_NE(stdout_of_destroying(psystem).find("platform::system waiting system task finished\n"), std::string::npos);

   EXPECT_EQ(ptask->m_countReference, iCount - 1);

}
