#include "../task/task_test_support.h"

#include "veru/component/component.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/nano/http/get.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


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


   // A portable node answers platform::node, as a node component would.
   ::pointer < ::platform::system > new_platform_system_with_node()
   {

      auto psystem = new_platform_system();

      psystem->initialize_factory();

      psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

      return psystem;

   }


   // Records that the system thread was asked for.
   class branch_recording_system :
      public ::platform::system
   {
   public:

      int m_iBranches = 0;

      void branch_system_from_main_thread() override { m_iBranches++; }

   };


   class throwing_main_application :
      public ::platform::application
   {
   public:


      int on_system_main() override { throw ::exception(::error_failed, "the main loop failed"); }


   };


   // Starts a looping worker as its system task, as the layers start theirs.
   class worker_branching_system :
      public ::platform::system
   {
   public:


      ::pointer < ::task_test::worker > m_pworker = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));


      void branch_system_from_main_thread() override
      {

         m_pworker->create_thread(false, {});

         m_ptaskSystem = m_pworker;

      }


   };


   // Left in its system's session map: it ends with the system's members, after the system let
   // its application go, and reads what the system then names as its context.
   class context_reading_session :
      public ::platform::session
   {
   public:


      ::platform::system * m_psystemOwner = nullptr;
      ::platform::application ** m_ppapplicationRead = nullptr;


      ~context_reading_session() override
      {

         *m_ppapplicationRead = m_psystemOwner->m_pcontext;

      }


   };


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

   auto psystem = new_platform_system_with_node();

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

   EXPECT_NE(psystem->m_pprototype.m_p, nullptr) << "and the prototype department";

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


TEST(PlatformSystem, DestroyingLetsTheApplicationAndTheContextLinkToItGoTogether)
{

   auto psystem = new_platform_system();

   psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));

   ::platform::application * papplicationRead = psystem->m_papplication.m_p;

   auto psession = ::pointer < context_reading_session >::adopt(new context_reading_session());

   psession->m_psystemOwner = psystem;

   psession->m_ppapplicationRead = &papplicationRead;

   psystem->m_mapsession[7] = psession;

   psession.release();

   stdout_of_destroying(psystem);

   EXPECT_EQ(papplicationRead, nullptr) << "the context named the released application";

}


TEST(PlatformSystem, RunMakesTheNodeOnceWithTheApplicationAsContextAndBranchesBeforeTheMain)
{

   auto psystem = ::pointer < branch_recording_system >::adopt(new branch_recording_system());

   psystem->initialize_factory();

   psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

   auto papplication = ::pointer < counted_application >::adopt(new counted_application());

   psystem->set_application(::pointer < ::platform::application >(papplication));

   counted_application::s_iExitCode = 5;

   EXPECT_EQ(psystem->create_and_run_application(), 5);

   ASSERT_NE(psystem->node(), nullptr);

   auto pnode = psystem->node();

   EXPECT_EQ(pnode->get_context(), (::particle *) (::platform::application *) papplication.m_p);

   EXPECT_EQ(::platform::system_node(), pnode);

   EXPECT_EQ(psystem->m_iBranches, 1) << "the system thread is asked for before the main";

   EXPECT_EQ(papplication->m_iRuns, 1);

   psystem->create_node(papplication);

   EXPECT_EQ(psystem->node(), pnode) << "a second creation changes nothing";

   psystem->release_node();

   EXPECT_EQ(::platform::system_node(), nullptr);

}


// Otherwise the system's destruction waits the whole time-out for a thread nobody ends.
TEST(PlatformSystem, AMainLoopThatThrowsStillEndsTheSystemThread)
{

   auto psystem = ::pointer < worker_branching_system >::adopt(new worker_branching_system());

   psystem->initialize_factory();

   psystem->m_pfactoryProcess->add_factory_item < ::platform::node, ::platform::node >();

   psystem->set_application(::pointer < ::platform::application >::adopt(new throwing_main_application()));

   EXPECT_THROW(psystem->create_and_run_application(), ::exception);

   EXPECT_TRUE(::task_test::wait_thread_end(psystem->m_pworker));

   EXPECT_EQ(psystem->m_ptaskSystem.m_p, nullptr) << "the ended task is let go";

   psystem->m_pworker->request_finish();

   ::task_test::wait_thread_end(psystem->m_pworker);

   psystem->release_node();

}


TEST(PlatformSystem, TheNodeComesFromTheNodeComponentAndFollowsTheApplicationSetLater)
{

   auto psystem = new_platform_system();

   psystem->m_pfactoryProcess.release();

   psystem->initialize_factory();

   ASSERT_TRUE(psystem->m_pfactoryProcess.is_set()) << "a system without a factory makes its own";

   auto pfactoryNode = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   pfactoryNode->add_factory_item < ::platform::node, ::platform::node >();

   psystem->m_mapfactoryComponent["node"]["windows"] = pfactoryNode;

   auto papplication = ::pointer < counted_application >::adopt(new counted_application());

   psystem->bind_application(papplication);

   EXPECT_EQ(psystem->m_papplication.m_p, (::platform::application *) papplication.m_p) << "a system without an application takes the one bound to it";

   psystem->create_node(papplication);

   ASSERT_NE(psystem->node(), nullptr) << "the node component's item makes the node";

   auto papplicationNext = ::pointer < counted_application >::adopt(new counted_application());

   psystem->set_application(::pointer < ::platform::application >(papplicationNext));

   EXPECT_EQ(psystem->node()->get_context(), (::particle *) (::platform::application *) papplicationNext.m_p) << "the node's context follows the application";

   psystem->release_node();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


TEST(PlatformSystem, CreateNodeWithoutANodeItemTracesAndThrowsNoFactory)
{

   auto psystem = new_platform_system();

   psystem->initialize_factory();

   auto papplication = ::pointer < counted_application >::adopt(new counted_application());

   try
   {

      psystem->create_node(papplication);

      FAIL() << "expected an exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'platform::node'");

   }

   EXPECT_EQ(psystem->node(), nullptr);

   auto pfactoryOperatingSystem = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   pfactoryOperatingSystem->add_factory_item < ::platform::node, ::platform::node >();

   psystem->m_mapfactoryComponent["veru"]["windows"] = pfactoryOperatingSystem;

   psystem->create_node(papplication);

   EXPECT_NE(psystem->node(), nullptr) << "without a node component the operating system's gives the node";

   psystem->release_node();

}


TEST(PlatformNode, CallStackTextIsEmptyWhenNoFrameIsToBeCaptured)
{

   struct frameless_node : ::platform::node
   {

      int call_stack_frame_count() override { return 0; }

   };

   auto pnode = ::pointer < frameless_node >::adopt(new frameless_node());

   EXPECT_TRUE(pnode->call_stack_text().is_empty());

   auto pnodeFull = ::pointer < ::platform::node >::adopt(new ::platform::node());

   EXPECT_EQ(pnodeFull->call_stack_frame_count(), 62);

}


namespace
{


   // Answers every fetch with a text naming the address and counts the fetches.
   class text_fetch_system :
      public ::platform::system
   {
   public:

      std::vector < std::string > m_straUrl;

      ::string fetch_text(const ::scoped_string & scopedstrUrl) override
      {

         m_straUrl.push_back(::string(scopedstrUrl).c_str());

         return "text of " + ::string(scopedstrUrl);

      }

   };


   ::pointer < text_fetch_system > new_text_fetch_system(bool bFetchAllowed)
   {

      auto psystem = ::pointer < text_fetch_system >::adopt(new text_fetch_system());

      auto papplication = ::pointer < counted_application >::adopt(new counted_application());

      papplication->m_uchFetchComponentImplementations = bFetchAllowed ? 1 : 0;

      psystem->set_application(::pointer < ::platform::application >(papplication));

      return psystem;

   }


} // namespace


TEST(PlatformSystemText, FlagClear_GivesEmptyAndFetchesNothing)
{

   auto psystem = new_text_fetch_system(false);

   EXPECT_TRUE(psystem->get_text("p", "k").is_empty());

   EXPECT_TRUE(psystem->m_straUrl.empty());

   EXPECT_EQ(psystem->m_mapText.get_count(), 0);

}


TEST(PlatformSystemText, FetchedOncePerPathAndKey)
{

   auto psystem = new_text_fetch_system(true);

   auto strFirst = psystem->get_text("menu", "a");

   psystem->get_text("menu", "b");

   auto strAgain = psystem->get_text("menu", "a");

   ASSERT_EQ(psystem->m_straUrl.size(), 2u) << "two keys, two fetches; the same key again is cached";

   EXPECT_EQ(psystem->m_straUrl[0], "https://text.vestrel.example/text?path=menu&key=a");

   EXPECT_STREQ(strAgain.c_str(), strFirst.c_str());

}


TEST(PlatformSystemText, PathAndKeyAreEncodedSoTheyCannotAddArguments)
{

   auto psystem = new_text_fetch_system(true);

   psystem->get_text("a&key=evil", "x y#z");

   ASSERT_EQ(psystem->m_straUrl.size(), 1u);

   EXPECT_EQ(psystem->m_straUrl[0], "https://text.vestrel.example/text?path=a%26key%3Devil&key=x+y%23z");

}


// Sessions join and leave the map on the system's thread while the main thread looks them up.
TEST(PlatformSystem, SessionsLookedUpWhileTheMapChangesOnAnotherThreadComeWholeOrNotAtAll)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_bFinishWithLastSessionDefault = false;

   psystem->set_session(3, nullptr);

   EXPECT_TRUE(psystem->m_mapsession.is_empty()) << "no session, no entry";

   std::atomic < bool > bStop{ false };

   std::atomic < int > iWrongIndex{ 0 };

   std::thread thread([&]()
   {

      for (int i = 0; i < 500; i++)
      {

         auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

         psession->m_iSessionIndex = 1 + i % 3;

         psystem->set_session(psession->m_iSessionIndex, psession);

         psystem->erase_session(1 + (i + 1) % 3);

      }

      bStop = true;

   });

   while (!bStop)
   {

      for (long long iIndex : { 1, 2, 3 })
      {

         if (auto psession = psystem->held_session(iIndex))
         {

            iWrongIndex += psession->m_iSessionIndex == iIndex ? 0 : 1;

         }

      }

   }

   thread.join();

   EXPECT_EQ(iWrongIndex, 0);

   EXPECT_FALSE(psystem->m_bFinishRequested) << "the finish flag was clear";

}
