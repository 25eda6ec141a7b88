#include "veru/exception/exception.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // The operating-system end of link opening: records what it is asked, opens nothing.
   class hyperlink_recording_node :
      public ::platform::node
   {
   public:


      std::vector < std::vector < std::string > > m_callsa;
      bool m_bFail = false;


      // While held, the calls wait; they are recorded once let go.
      std::mutex m_mutexHold;
      std::condition_variable m_conditionHold;
      bool m_bHold = false;
      std::atomic < int > m_iEntered{ 0 };
      std::atomic < bool > * m_pbDestroyed = nullptr;


      ~hyperlink_recording_node() override
      {

         if (m_pbDestroyed)
         {

            *m_pbDestroyed = true;

         }

      }


      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override
      {

         m_iEntered++;

         std::unique_lock lock(m_mutexHold);

         // Bounded: a system that called on the caller's thread fails the test, not hangs it.
         m_conditionHold.wait_for(lock, std::chrono::seconds(5), [this]() { return !m_bHold; });

         m_callsa.push_back({ ::string(scopedstrLink).c_str(), ::string(scopedstrProfile).c_str(), ::string(scopedstrTarget).c_str() });

         if (m_bFail)
         {

            throw ::exception(::error_failed, "no browser");

         }

      }


   };


   // A system whose node is the recording node, for the length of a test.
   class hyperlink_system_scope
   {
   public:


      ::pointer < hyperlink_recording_node > m_pnode = ::pointer < hyperlink_recording_node >::adopt(new hyperlink_recording_node());
      hyperlink_recording_node & m_node = *m_pnode;
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      hyperlink_system_scope() { m_psystem->m_pnode = m_pnode; ::platform::set_system_node(m_pnode); }
      ~hyperlink_system_scope() { m_psystem->release_node(); }


   };


   ::pointer < ::hyperlink > hyperlink_new(const char * pszLink, const char * pszTarget)
   {

      auto phyperlink = ::pointer < ::hyperlink >::adopt(new ::hyperlink());

      phyperlink->m_strLink = pszLink;

      phyperlink->m_strTarget = pszTarget;

      return phyperlink;

   }


} // namespace


TEST(Hyperlink, EachRunAsksTheSystemOnceWithLinkProfileAndTargetInOrder)
{

   hyperlink_system_scope scope;

   auto phyperlink = hyperlink_new("https://vestrel.example/support", "_blank");

   // Each link goes on a task of its own: waiting after each keeps their order.
   EXPECT_TRUE(phyperlink->run());

   scope.m_psystem->wait_for_link_tasks();

   EXPECT_TRUE(phyperlink->run());

   scope.m_psystem->wait_for_link_tasks();

   phyperlink->m_strProfile = "Work";

   phyperlink->run();

   scope.m_psystem->wait_for_link_tasks();

   // The texts are not checked here: refusing a link is the opener's part.
   hyperlink_new("", "")->run();

   scope.m_psystem->wait_for_link_tasks();

   const std::vector < std::vector < std::string > > expecteda =
   {
      { "https://vestrel.example/support", "", "_blank" },
      { "https://vestrel.example/support", "", "_blank" },
      { "https://vestrel.example/support", "Work", "_blank" },
      { "", "", "" },
   };

   EXPECT_EQ(scope.m_node.m_callsa, expecteda);

}


TEST(Hyperlink, WithoutASystemARunAsksNothing)
{

   ASSERT_EQ(::process_platform, nullptr);

   hyperlink_recording_node node;

   ::platform::set_system_node(&node);

   EXPECT_FALSE(hyperlink_new("https://vestrel.example/", "")->run());

   ::platform::set_system_node(nullptr);

   EXPECT_TRUE(node.m_callsa.empty());

}


TEST(Hyperlink, TheSystemKeepsTheNodesFailureFromItsCaller)
{

   hyperlink_system_scope scope;

   scope.m_node.m_bFail = true;

   EXPECT_NO_THROW(scope.m_psystem->open_internet_link("https://vestrel.example/", "", ""));

   scope.m_psystem->wait_for_link_tasks();

   EXPECT_EQ(scope.m_node.m_callsa.size(), 1u);

   scope.m_psystem->release_node();

   EXPECT_NO_THROW(scope.m_psystem->open_internet_link("https://vestrel.example/", "", "")) << "a system without a node opens nothing";

   scope.m_psystem->wait_for_link_tasks();

   EXPECT_EQ(scope.m_node.m_callsa.size(), 1u);

}


TEST(Hyperlink, TheCallerReturnsBeforeTheNodeIsAskedAndTheBrowserIsNamedToIt)
{

   hyperlink_system_scope scope;

   {

      std::unique_lock lock(scope.m_node.m_mutexHold);

      scope.m_node.m_bHold = true;

   }

   scope.m_psystem->open_internet_link("https://vestrel.example/", "Work", "_blank");

   scope.m_psystem->open_internet_link_in_browser("https://vestrel.example/b", "firefox", "Home", "");

   {

      std::unique_lock lock(scope.m_node.m_mutexHold);

      EXPECT_TRUE(scope.m_node.m_callsa.empty()) << "both calls returned while the node was held";

      scope.m_node.m_bHold = false;

   }

   scope.m_node.m_conditionHold.notify_all();

   scope.m_psystem->wait_for_link_tasks();

   std::lock_guard lock(scope.m_node.m_mutexHold);

   ASSERT_EQ(scope.m_node.m_callsa.size(), 2u);

   std::vector < std::vector < std::string > > expecteda =
   {
      { "https://vestrel.example/", "Work", "_blank" },
      { "https://vestrel.example/b", "Home", "" },
   };

   auto callsa = scope.m_node.m_callsa;

   std::sort(callsa.begin(), callsa.end());

   EXPECT_EQ(callsa, expecteda) << "the plain node opens a named browser's link as any link";

}


TEST(Hyperlink, FirstLinksFromManyThreadsAtOnceAreAllWaitedFor)
{

   constexpr int iThreadCount = 8;

   for (int iRound = 0; iRound < 20; iRound++)
   {

      hyperlink_system_scope scope;

      std::mutex mutexGate;
      std::condition_variable conditionGate;
      bool bOpen = false;

      std::vector < std::thread > threada;

      for (int i = 0; i < iThreadCount; i++)
      {

         threada.emplace_back([&]()
         {

            {

               std::unique_lock lock(mutexGate);

               conditionGate.wait(lock, [&]() { return bOpen; });

            }

            scope.m_psystem->open_internet_link("https://vestrel.example/", "", "");

         });

      }

      {

         std::lock_guard lock(mutexGate);

         bOpen = true;

      }

      conditionGate.notify_all();

      for (auto & thread : threada)
      {

         thread.join();

      }

      scope.m_psystem->wait_for_link_tasks();

      std::lock_guard lock(scope.m_node.m_mutexHold);

      ASSERT_EQ(scope.m_node.m_callsa.size(), (size_t) iThreadCount) << "round " << iRound;

   }

}


// The system's thread lets its node go while a link task is inside the node's call: the task
// holds what it called, and lets it go only once the call returned.
TEST(Hyperlink, ANodeLetGoWhileALinkTaskCallsItLivesUntilTheCallReturns)
{

   std::atomic < bool > bDestroyed{ false };

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pnode = ::pointer < hyperlink_recording_node >::adopt(new hyperlink_recording_node());

   auto pnodeCalled = pnode.m_p;

   pnode->m_pbDestroyed = &bDestroyed;

   pnode->m_bHold = true;

   psystem->m_pnode = pnode;

   ::platform::set_system_node(pnode);

   pnode.release();

   psystem->open_internet_link("https://vestrel.example/", "", "");

   while (pnodeCalled->m_iEntered == 0)
   {

      std::this_thread::yield();

   }

   psystem->release_node();

   EXPECT_FALSE(bDestroyed) << "the task still calls it";

   if (!bDestroyed)
   {

      // Told under the lock: the task, once let go, frees the node and its condition.
      std::lock_guard lock(pnodeCalled->m_mutexHold);

      pnodeCalled->m_bHold = false;

      pnodeCalled->m_conditionHold.notify_all();

   }

   psystem->wait_for_link_tasks();

   EXPECT_TRUE(bDestroyed) << "let go with the task";

}
