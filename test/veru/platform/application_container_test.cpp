#include "application_task_support.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/handler/handler.h"
#include "veru/handler/request.h"
#include "veru/platform/application.h"
#include "veru/platform/application_container.h"
#include "veru/platform/system.h"

#include "../factory/trace_recorder.h"

#include "veru/task/os_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   // An application with the request handler the application chain gives it; it notes the
   // thread it handles its requests on.
   class routed_application :
      public ::platform::application,
      public ::handler::handler
   {
   public:

      std::atomic < unsigned long long > m_uHandledThreadId{ 0 };

      void on_request(::request *) override
      {

         m_uHandledThreadId = ::os_thread::current_id();

      }

      long long finalize() override
      {

         ::handler::handler::finalize();

         return ::platform::application::finalize();

      }

   };


   // Counts the finish requests a session would turn into the end of its task.
   class recorded_container :
      public ::factory_test::trace_recorder < ::platform::application_container >
   {
   public:

      int m_iFinishRequests = 0;

   protected:

      void request_finish_container() override
      {

         m_iFinishRequests++;

      }

   };


   // Notes, as it ends, how many requests it was handed while it lived.
   class ending_application :
      public routed_application
   {
   public:

      std::atomic < long long > * m_piRequestsAtEnd = nullptr;

      ~ending_application() override
      {

         *m_piRequestsAtEnd = m_requestaPending.get_count();

      }

   };


   // Makes an application whose end lets the list's hold go at once, as its own end on its
   // thread may do while a request for it is on its way.
   class going_container :
      public recorded_container
   {
   public:

      std::atomic < long long > m_iRequestsAtEnd{ -1 };

      ::pointer < ::platform::application > create_application(const ::scoped_string & scopedstrAppId) override
      {

         auto papplication = ::pointer < ending_application >::adopt(new ending_application());

         papplication->m_piRequestsAtEnd = &m_iRequestsAtEnd;

         papplication->m_strAppId = scopedstrAppId;

         add_application(papplication);

         erase_application(papplication);

         return papplication;

      }

   };


   class container_fixture :
      public ::testing::Test
   {
   public:

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < routed_application > m_papplication = ::pointer < routed_application >::adopt(new routed_application());
      ::pointer < recorded_container > m_pcontainer = ::pointer < recorded_container >::adopt(new recorded_container());

      void SetUp() override
      {

         m_papplication->m_strAppId = "Halvern/VestrelPro";

         m_psystem->m_papplication = m_papplication;
         ::application_task_test::add_windowing(m_psystem);

      }

      void TearDown() override
      {
         if (::application_task_test::task_runs(m_papplication))
         {
            ::application_task_test::close_and_wait(m_papplication);
         }

         m_papplication->m_requestaPending.erase_all();

         m_pcontainer->m_applicationa.erase_all();

         m_pcontainer->m_papplicationCurrent.release();

         m_psystem->m_papplication.release();

      }

      static ::pointer < ::request > new_routed_request(const char * pszAppId, ::enum_command ecommand)
      {

         auto prequest = ::pointer < ::request >::adopt(new ::request());

         prequest->m_strAppId = pszAppId;

         prequest->m_ecommand = ecommand;

         return prequest;

      }

   };


} // namespace


TEST_F(container_fixture, RequestForTheSystemApplicationInstantiatesAddsAndQueuesOnce)
{

   ASSERT_EQ(::platform::current_system(), m_psystem.m_p);

   auto prequest = new_routed_request("Halvern/VestrelPro", ::e_command_file_open);

   prequest->m_payloadFile = "wall.hvnx";

   m_pcontainer->route_request(prequest);

   EXPECT_STREQ(m_papplication->m_strInstantiatedAppId.c_str(), "Halvern/VestrelPro");

   ASSERT_EQ(m_pcontainer->m_applicationa.get_count(), 1);

   EXPECT_TRUE(::application_task_test::task_runs(m_papplication)) << "its task started";

   EXPECT_TRUE(m_papplication->contains_request(prequest));

   EXPECT_TRUE(prequest->m_bQueued);

   EXPECT_STREQ(m_pcontainer->m_payloadFile.as_string().c_str(), "wall.hvnx");

   m_pcontainer->route_request(new_routed_request("Halvern/VestrelPro", ::e_command_file_new));

   EXPECT_EQ(m_pcontainer->m_applicationa.get_count(), 1) << "no second instantiation";

   EXPECT_EQ(m_pcontainer->count_of("3 apex::application::instantiate_application"), 1);

}


TEST_F(container_fixture, OtherIdTracesWrongTypeAndThrows)
{

   for (auto pszAppId : { "Other/App", "halvern/vestrelpro" })
   {

      try
      {

         m_pcontainer->route_request(new_routed_request(pszAppId, ::e_command_file_open));

         ADD_FAILURE() << pszAppId;

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), "request without application m_strAppId") << pszAppId;

      }

   }

   EXPECT_EQ(m_pcontainer->count_of("3 Wrong papp Data Type"), 2);

   EXPECT_TRUE(m_pcontainer->m_applicationa.is_empty());

}


TEST_F(container_fixture, CurrentApplicationCommandGoesStraightThereOrByIdWithoutOne)
{

   auto prequestWithout = new_routed_request("Halvern/VestrelPro", ::e_command_current_application);

   EXPECT_NO_THROW(m_pcontainer->route_request(prequestWithout)) << "no current application: routed by its id";

   EXPECT_TRUE(m_papplication->contains_request(prequestWithout));

   m_pcontainer->m_papplicationCurrent = m_papplication;

   auto iTraces = m_pcontainer->m_straTrace.size();

   auto prequest = new_routed_request("", ::e_command_current_application);

   prequest->m_payloadFile = "untouched.hvnx";

   m_pcontainer->m_payloadFile = "before";

   m_pcontainer->route_request(prequest);

   EXPECT_TRUE(m_papplication->contains_request(prequest));

   EXPECT_EQ(m_pcontainer->m_straTrace.size(), iTraces) << "no trace";

   EXPECT_STREQ(m_pcontainer->m_payloadFile.as_string().c_str(), "before");

}


TEST_F(container_fixture, AddTwiceThrowsNullIsIgnoredEraseClearsTheCurrent)
{

   m_pcontainer->add_application(nullptr);

   EXPECT_TRUE(m_pcontainer->m_applicationa.is_empty());

   m_pcontainer->add_application(m_papplication);

   EXPECT_THROW(m_pcontainer->add_application(m_papplication), ::exception);

   m_pcontainer->m_papplicationCurrent = m_papplication;

   auto papplicationOther = ::pointer < routed_application >::adopt(new routed_application());

   m_pcontainer->erase_application(papplicationOther);

   EXPECT_EQ(m_pcontainer->m_papplicationCurrent.m_p, m_papplication.m_p) << "another application's erasure leaves the current";

   m_pcontainer->erase_application(m_papplication);

   EXPECT_TRUE(m_pcontainer->m_applicationa.is_empty());

   EXPECT_FALSE(m_pcontainer->m_papplicationCurrent);

}


TEST_F(container_fixture, FindByIdDropsEmptyEntries)
{

   m_pcontainer->m_applicationa.add(nullptr);

   m_pcontainer->m_applicationa.add(nullptr);

   m_pcontainer->m_applicationa.add(m_papplication.m_p);

   EXPECT_EQ(m_pcontainer->find_application_by_id("Halvern/VestrelPro"), (::platform::application *) m_papplication.m_p);

   EXPECT_EQ(m_pcontainer->m_applicationa.get_count(), 1);

   m_pcontainer->m_applicationa.add(nullptr);

   EXPECT_EQ(m_pcontainer->find_application_by_id("x/y"), nullptr);

   EXPECT_EQ(m_pcontainer->m_applicationa.get_count(), 1) << "only non-empty entries are left";

}


TEST_F(container_fixture, TheApplicationHandlesItsRequestsOnItsOwnThread)
{

   auto prequest = new_routed_request("Halvern/VestrelPro", ::e_command_file_open);

   m_pcontainer->route_request(prequest);

   ASSERT_TRUE(::application_task_test::task_runs(m_papplication));

   auto uApplicationThreadId = m_papplication->m_papplicationtask->m_uThreadId;

   // Bounded, so a request that is never handled fails instead of hanging the run.
   for (int i = 0; i < 3000 && !m_papplication->m_uHandledThreadId; i++)
   {

      ::sleep({ 0, 10'000'000 });

   }

   EXPECT_EQ(m_papplication->m_uHandledThreadId.load(), uApplicationThreadId);

   EXPECT_NE(m_papplication->m_uHandledThreadId.load(), ::os_thread::current_id()) << "not on the routing thread";

   EXPECT_TRUE(m_papplication->contains_request(prequest)) << "kept among the handled";

}


TEST_F(container_fixture, ARequestForAnApplicationThatIsGoingIsQueuedOnItWhileItLives)
{

   auto pcontainer = ::pointer < going_container >::adopt(new going_container());

   auto prequest = new_routed_request("Halvern/Going", ::e_command_file_open);

   EXPECT_NO_THROW(pcontainer->route_request(prequest));

   EXPECT_EQ(pcontainer->m_iRequestsAtEnd.load(), 1) << "the application ended after its request was queued, not before";

   EXPECT_TRUE(pcontainer->m_applicationa.is_empty());

}


TEST_F(container_fixture, TheLastLeavingFinishesByTheFlagTakenWhenTheListWasLastEmpty)
{

   struct
   {
      bool m_bAtFirstAdd;
      bool m_bChangedTo;
   } casea[] =
   {
      { true, true },
      { false, false },
      { true, false },
      { false, true },
   };

   auto papplicationSecond = ::pointer < routed_application >::adopt(new routed_application());

   for (auto & item : casea)
   {

      SCOPED_TRACE(::testing::Message() << item.m_bAtFirstAdd << " then " << item.m_bChangedTo);

      m_pcontainer->m_iFinishRequests = 0;

      m_pcontainer->m_bFinishOnLastApplication = item.m_bAtFirstAdd;

      m_pcontainer->add_application(m_papplication);

      m_pcontainer->m_bFinishOnLastApplication = item.m_bChangedTo;

      m_pcontainer->add_application(papplicationSecond);

      m_pcontainer->erase_application(m_papplication);

      EXPECT_EQ(m_pcontainer->m_iFinishRequests, 0) << "one application left";

      m_pcontainer->erase_application(papplicationSecond);

      EXPECT_EQ(m_pcontainer->m_iFinishRequests, item.m_bAtFirstAdd ? 1 : 0) << "the flag as the first one joined";

      m_pcontainer->add_application(m_papplication);

      m_pcontainer->erase_application(m_papplication);

      EXPECT_EQ(m_pcontainer->m_iFinishRequests, (item.m_bAtFirstAdd ? 1 : 0) + (item.m_bChangedTo ? 1 : 0)) << "the change counts from the next empty list on";

   }

   m_pcontainer->m_bFinishOnLastApplication = true;

}


// Another thread (a listener, the system's command handling) copies the list while the
// session's task changes it: each copy is whole.
TEST_F(container_fixture, CopiesTakenOnAnotherThreadWhileApplicationsJoinAndLeaveAreWhole)
{

   auto papplicationSecond = ::pointer < routed_application >::adopt(new routed_application());

   ::platform::application * papplicationa[] = { m_papplication.m_p, papplicationSecond.m_p };

   std::atomic < bool > bChanging{ true };

   std::atomic < int > iBroken{ 0 };

   std::atomic < long long > iCopies{ 0 };

   std::thread thread([&]()
   {

      while (bChanging || iCopies == 0)
      {

         ::pointer_array < ::platform::application > applicationa;

         m_pcontainer->copy_applications(applicationa);

         for (auto & papplication : applicationa)
         {

            iBroken += papplication.m_p != papplicationa[0] && papplication.m_p != papplicationa[1];

         }

         iBroken += applicationa.get_count() > 2;

         iCopies++;

      }

   });

   for (int i = 0; i < 2000; i++)
   {

      m_pcontainer->add_application(papplicationa[i % 2]);

      m_pcontainer->add_application(papplicationa[(i + 1) % 2]);

      // Both ways out: one by one as applications end, all at once as the session ends.
      if (i % 4 == 3)
      {

         m_pcontainer->erase_all_applications();

         continue;

      }

      m_pcontainer->erase_application(papplicationa[i % 2]);

      m_pcontainer->erase_application(papplicationa[(i + 1) % 2]);

   }

   bChanging = false;

   thread.join();

   EXPECT_EQ(iBroken.load(), 0);

   EXPECT_GT(iCopies.load(), 0);

   EXPECT_TRUE(m_pcontainer->m_applicationa.is_empty());

}
