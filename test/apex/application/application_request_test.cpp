#include "../apex_layer_fixture.h"

#include "apex/application/application.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // What on_request saw, what the request entry showed and forked, and the URIs handed on.
   class request_recording_application :
      public ::apex::application
   {
   public:

      std::function < void(::request *) > m_function;
      std::vector < int > m_iaPurposeSeen;
      std::vector < bool > m_baDocumentSeen;
      int m_iShown = 0;
      int m_iForks = 0;
      std::vector < std::string > m_straUri;

      void on_request(::request * prequest) override
      {
         m_iaPurposeSeen.push_back(prequest->m_iPurpose);
         m_baDocumentSeen.push_back(prequest->properties().find_property("document") != nullptr);
         if (m_function)
         {
            m_function(prequest);
         }
      }

      std::vector < std::string > m_straShown;

      void show_exception_message_box(const ::exception & exception, const ::scoped_string &) override
      {
         m_iShown++;
         m_straShown.push_back(::apex_test::text_of(exception.m_strMessage));
      }

      void fork_pending_request_worker() override
      {
         m_iForks++;
         ::apex::application::fork_pending_request_worker();
      }

      std::atomic < bool > m_bWorkerRan{ false };

      // Set before the first worker starts; else the worker waits its 5 s.
      std::function < bool() > m_functionSleep;

      bool pending_request_sleep(const ::veru::time & time) override
      {
         return m_functionSleep ? m_functionSleep() : ::apex::application::pending_request_sleep(time);
      }

      void run_pending_request_worker() override
      {
         ::apex::application::run_pending_request_worker();
         m_bWorkerRan = true;
      }

      bool handle_uri(const ::scoped_string & scopedstrUri) override
      {
         m_straUri.push_back(std::string(scopedstrUri.begin(), (size_t) scopedstrUri.size()));
         return true;
      }

   };


   // An application that runs as a service: its requests are service verbs.
   class service_recording_application :
      public request_recording_application
   {
   public:

      bool m_bRunsAsService = true;
      int m_iServiceVerbs = 0;

      bool runs_as_service() override { return m_bRunsAsService; }

      void service_verbs(::request *) override { m_iServiceVerbs++; }

   };


   struct request_fixture
   {

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < request_recording_application > m_papplication = ::pointer < request_recording_application >::adopt(new request_recording_application());

      // The application's end waits for its worker before the system goes.
      ~request_fixture()
      {
         m_papplication->term_instance();
      }

   };


   ::pointer < ::request > new_plain_request()
   {

      return ::pointer < ::request >::adopt(new ::request());

   }


} // namespace


TEST(ApexApplicationRequest, AutoStartClearsTheScreenBitBeforeOnRequestAndAMissingOneIsAddedEmpty)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   auto prequest = new_plain_request();

   prequest->m_iPurpose |= 0x8000 | 0x1;

   prequest->properties().set_property("auto_start", true);

   papplication->request(prequest);

   ASSERT_EQ(papplication->m_iaPurposeSeen.size(), 1u);

   EXPECT_EQ(papplication->m_iaPurposeSeen[0], 0x1) << "only the screen bit goes";

   auto prequestPlain = new_plain_request();

   prequestPlain->m_iPurpose |= 0x8000;

   papplication->request(prequestPlain);

   EXPECT_EQ(papplication->m_iaPurposeSeen[1], 0x8000);

   auto pproperty = prequestPlain->properties().find_property("auto_start");

   ASSERT_NE(pproperty, nullptr) << "added";

   EXPECT_FALSE(pproperty->holds_value()) << "empty";

   auto prequestFalse = new_plain_request();

   prequestFalse->m_iPurpose |= 0x8000;

   prequestFalse->properties().set_property("auto_start", false);

   papplication->request(prequestFalse);

   EXPECT_EQ(papplication->m_iaPurposeSeen[2], 0x8000) << "false keeps the bit";

}


TEST(ApexApplicationRequest, RequestsHandledAtOnceFromTwoThreadsLeaveNothingInProgress)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   auto post_at_once = [&papplication]()
   {

      for (int i = 0; i < 2000; i++)
      {

         auto prequest = new_plain_request();

         prequest->m_bHandleAtOnce = true;

         papplication->post_request(prequest.m_p);

      }

   };

   std::thread thread1(post_at_once);

   std::thread thread2(post_at_once);

   thread1.join();

   thread2.join();

   EXPECT_FALSE(papplication->m_prequestInProgress);

   papplication->term_instance();

}


TEST(ApexApplicationRequest, TheDocumentPropertyIsGoneOnReturnButOnRequestSeesIt)
{

   request_fixture fixture;

   auto prequest = new_plain_request();

   prequest->properties().set_property("document", "wall.hvnx");

   fixture.m_papplication->request(prequest);

   EXPECT_EQ(fixture.m_papplication->m_baDocumentSeen, std::vector < bool >({ true }));

   EXPECT_EQ(prequest->properties().find_property("document"), nullptr);

}


TEST(ApexApplicationRequest, AFailingOnRequestIsShownAndTheCompletionsRunOnceInOrderSkippingAThrowingOne)
{

   struct case_t { const char * m_pszFailure; std::function < void() > m_functionThrow; const char * m_pszShown; };

   const case_t casea[] =
   {
      { "framework", []() { throw ::exception(::error_failed, "the handler failed"); }, "the handler failed" },
      { "standard", []() { throw std::out_of_range("a list index"); }, "a list index" },
      { "other", []() { throw 42; }, "unknown exception" },
   };

   for (auto & c : casea)
   {

      request_fixture fixture;

      auto papplication = fixture.m_papplication;

      std::vector < int > iaRun;

      papplication->m_function = [&c](::request *) { c.m_functionThrow(); };

      auto prequest = new_plain_request();

      prequest->properties().set_property("document", "stage.hvnx");

      prequest->m_procedurea.add(::procedure_of([&iaRun]() { iaRun.push_back(1); }));

      prequest->m_procedurea.add(::procedure_of([&iaRun]() { iaRun.push_back(2); throw ::exception(::error_failed, "a completion failed"); }));

      prequest->m_procedurea.add(::procedure_of([&iaRun]() { iaRun.push_back(3); }));

      EXPECT_NO_THROW(papplication->request(prequest)) << c.m_pszFailure;

      EXPECT_EQ(papplication->m_straShown, std::vector < std::string >({ c.m_pszShown })) << c.m_pszFailure;

      EXPECT_EQ(iaRun, std::vector < int >({ 1, 2, 3 })) << c.m_pszFailure;

      EXPECT_TRUE(prequest->m_procedurea.is_empty()) << "emptied: " << c.m_pszFailure;

      EXPECT_EQ(prequest->m_iInProgress, 0) << c.m_pszFailure;

      EXPECT_EQ(prequest->properties().find_property("document"), nullptr) << c.m_pszFailure;

      EXPECT_TRUE(prequest->m_happening._timed_wait({ 0, 0 })) << "the completion event is set: " << c.m_pszFailure;

      EXPECT_TRUE(papplication->m_bRequestSeen) << c.m_pszFailure;

      EXPECT_EQ(papplication->m_iForks, 1) << "the first request still forks the worker: " << c.m_pszFailure;

   }

}


TEST(ApexApplicationRequest, AnExitExceptionGoesOnAndTheCompletionsStillRun)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   papplication->m_function = [](::request *) { throw ::exit_exception(::failure_status(0x3D)); };

   int iCompletions = 0;

   auto prequest = new_plain_request();

   prequest->m_procedurea.add(::procedure_of([&iCompletions]() { iCompletions++; }));

   EXPECT_THROW(papplication->request(prequest), ::exit_exception);

   EXPECT_EQ(papplication->m_iShown, 0) << "not shown";

   EXPECT_EQ(iCompletions, 1);

   EXPECT_EQ(prequest->m_iInProgress, 0);

}


TEST(ApexApplicationRequest, ANestedRequestCompletesOnlyWhenTheOuterOneLeaves)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   auto prequest = new_plain_request();

   std::vector < std::string > straOrder;

   prequest->m_procedurea.add(::procedure_of([&straOrder]() { straOrder.push_back("completion"); }));

   int iDepth = 0;

   papplication->m_function = [&](::request * prequestInner)
   {
      if (iDepth++ == 0)
      {
         papplication->request(prequestInner);
         straOrder.push_back("inner returned");
      }
   };

   papplication->request(prequest);

   EXPECT_EQ(straOrder, std::vector < std::string >({ "inner returned", "completion" }));

}


TEST(ApexApplicationRequest, OnlyTheFirstRequestForksThePendingRequestWorker)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   for (int i = 0; i < 3; i++)
   {

      papplication->request(new_plain_request());

   }

   EXPECT_EQ(papplication->m_iForks, 1);

   EXPECT_TRUE(papplication->m_bFirstRequest);

}


TEST(ApexApplicationRequest, TheApplicationsEndWaitsUntilItsWorkerHasEndedWhole)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   // A record waits, so the worker stays in its 5 s pause until it is asked to finish.
   papplication->queue_request(::apex::application::e_status_pending_request, nullptr, 0, 0);

   papplication->request(new_plain_request());

   auto ptask = papplication->m_ptaskPendingRequestWorker;

   ASSERT_TRUE(ptask.is_set());

   papplication->term_instance();

   EXPECT_EQ(ptask->m_hThread, nullptr) << "its thread ended whole";
   EXPECT_TRUE(papplication->m_bWorkerRan);
   EXPECT_FALSE(papplication->m_ptaskPendingRequestWorker.is_set());

}


// Workers end while records keep coming: the thread-sanitised lane sees the worker's end and the
// next record's start of a new one under the one lock.
TEST(ApexApplicationRequest, RecordsQueuedWhileWorkersEndStartTheNextWorkerUnderTheLockTheyEndUnder)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   // Every third wait is cut short, as by a finish: that worker ends.
   std::atomic < int > iSleeps{ 0 };

   papplication->m_functionSleep = [&iSleeps]() { return ++iSleeps % 3 != 0; };

   papplication->m_bFirstRequest = true;

   for (long long i = 1; i <= 200; i++)
   {

      papplication->queue_request(::apex::application::e_status_pending_request, nullptr, i, 0);

   }

   papplication->term_instance();

   EXPECT_GE(papplication->m_iForks, 1);

   EXPECT_FALSE(papplication->m_ptaskPendingRequestWorker.is_set());

}


TEST(ApexApplicationRequest, TheFirstRequestFromAnotherThreadWhileTheApplicationEndsLeavesNoWorkerUnwaited)
{

   for (int i = 0; i < 50; i++)
   {

      request_fixture fixture;

      auto papplication = fixture.m_papplication;

      // A record waits, so a worker that starts stays until it is asked to finish.
      papplication->queue_request(::apex::application::e_status_pending_request, nullptr, 0, 0);

      std::thread thread([papplication]() { papplication->request(new_plain_request()); });

      papplication->term_instance();

      thread.join();

      papplication->term_instance();

      EXPECT_FALSE(papplication->m_ptaskPendingRequestWorker.is_set()) << "the end let go of the worker it waited for";

   }

}


TEST(ApexApplicationRequest, AFileOpenRequestForAUrlIsHandedOnAsAUriAfterOnRequest)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   struct case_t { ::enum_command m_ecommand; const char * m_pszFile; bool m_bUri; };

   const case_t casea[] =
   {
      { ::e_command_file_open, "https://vestrel.example/wall.hvnx", true },
      { ::e_command_file_open, "C:\\walls\\stage.hvnx", false },
      { ::e_command_file_open, "stage.hvnx", false },
      { ::e_command_file_new, "https://vestrel.example/wall.hvnx", false },
   };

   for (auto & c : casea)
   {

      papplication->m_straUri.clear();

      auto prequest = new_plain_request();

      prequest->m_ecommand = c.m_ecommand;

      prequest->m_payloadFile = c.m_pszFile;

      bool bUriBeforeOnRequest = false;

      papplication->m_function = [&](::request *) { bUriBeforeOnRequest = !papplication->m_straUri.empty(); };

      papplication->request(prequest);

      EXPECT_EQ(papplication->m_straUri.size(), c.m_bUri ? 1u : 0u) << c.m_pszFile;

      EXPECT_FALSE(bUriBeforeOnRequest) << c.m_pszFile;

   }

}


TEST(ApexApplicationRequest, QueuedRequestsReachTheApplicationThroughItsRequestEntry)
{

   request_fixture fixture;

   auto papplication = fixture.m_papplication;

   auto prequest = new_plain_request();

   prequest->properties().set_property("document", "x");

   papplication->add_request(prequest);

   papplication->handle_queued_requests();

   EXPECT_EQ(papplication->m_baDocumentSeen, std::vector < bool >({ true }));

   EXPECT_EQ(prequest->properties().find_property("document"), nullptr) << "went through request";

}


TEST(ApexApplicationRequest, AnApplicationRunningAsAServiceHandsItsRequestsToTheServiceVerbsInsteadOfOnRequest)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < service_recording_application >::adopt(new service_recording_application());

   papplication->request(new_plain_request());

   EXPECT_EQ(papplication->m_iServiceVerbs, 1);

   EXPECT_TRUE(papplication->m_iaPurposeSeen.empty()) << "on_request is not called";

   papplication->m_bRunsAsService = false;

   papplication->request(new_plain_request());

   EXPECT_EQ(papplication->m_iServiceVerbs, 1);

   EXPECT_EQ(papplication->m_iaPurposeSeen.size(), 1u);

   papplication->join_pending_request_worker();

}
