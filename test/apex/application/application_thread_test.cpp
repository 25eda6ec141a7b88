#include "../apex_layer_fixture.h"

#include "apex/application/application.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exit_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/message/message.h"
#include "veru/platform/application_container.h"
#include "veru/synchronization/happening.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>


namespace
{


   // A message whose handler ends the run as a refused second instance does.
   constexpr unsigned int MESSAGE_EXIT = 0x8F00;


   // An application on its own thread that says on which thread things happened, and that
   // refuses to close while told to.
   class threaded_application :
      public ::apex::application
   {
   public:

      std::atomic < bool > m_bCanClose{ false };
      std::atomic < int > m_iCanCloseAsked{ 0 };
      std::atomic < int > m_iRequests{ 0 };
      std::atomic < bool > m_bOnTheApplicationThread{ true };
      std::atomic < bool > m_bEndStepsRan{ false };
      std::atomic < bool > m_bFinishedBeforeEndSteps{ false };

      // The menu step tells a windowing, which these tests have none of.
      void init4() override {}

      bool can_close(long long, long long) override
      {
         note_thread();
         m_iCanCloseAsked++;
         return m_bCanClose;
      }

      void on_request(::request *) override
      {
         note_thread();
         m_iRequests++;
      }

      void on_task_end() override
      {
         m_bFinishedBeforeEndSteps = m_phappeningFinalized && m_phappeningFinalized->_timed_wait({ 0, 0 });
         ::apex::application::on_task_end();
         m_bEndStepsRan = true;
      }

      void install_message_routing(::channel * pchannel) override
      {
         ::apex::application::install_message_routing(pchannel);
         pchannel->add_message_handler((::enum_message) MESSAGE_EXIT, ::message::dispatcher(this, &threaded_application::on_message_exit));
      }

      void on_message_exit(::message::message *)
      {
         throw ::exit_exception(::failure_status(0x3D));
      }

      void note_thread()
      {
         if (!is_current_task())
         {
            m_bOnTheApplicationThread = false;
         }
      }

   };


   bool wait_until(const std::function < bool() > & function)
   {

      for (int i = 0; i < 10'000; i++)
      {

         if (function())
         {

            return true;

         }

         ::sleep({ 0, 1'000'000 });

      }

      return false;

   }


   struct threaded_fixture
   {

      ::apex_test::apex_layer_fixture m_fixture;
      ::pointer < threaded_application > m_papplication = ::pointer < threaded_application >::adopt(new threaded_application());
      ::pointer < ::platform::application_container > m_pcontainer = ::pointer < ::platform::application_container >::adopt(new ::platform::application_container());
      ::pointer < ::apex_test::roaming_directory_system > m_proaming = ::pointer < ::apex_test::roaming_directory_system >::adopt(new ::apex_test::roaming_directory_system());
      ::pointer < ::directory_system > m_pdirectorysystemSystem;

      // A request queued before the start is the first the thread takes.
      explicit threaded_fixture(::request * prequestBeforeStart = nullptr)
      {
         // The run's end records the last-run path in the roaming folder: the test's own, not
         // a folder below wherever the test program runs.
         m_proaming->m_pathRoaming = m_fixture.m_folder.path("roaming");
         m_proaming->m_ppathsystem = m_fixture.m_psystem->m_ppathsystem;
         m_pdirectorysystemSystem = m_fixture.m_psystem->m_pdirectorysystem;
         m_fixture.m_psystem->m_pdirectorysystem = m_proaming;
         m_papplication->m_strAppId = "vestrel/test";
         m_papplication->m_pcontext = m_papplication;
         m_papplication->m_pdirectorysystem = m_fixture.m_pdirectorysystem;
         m_papplication->initialize(m_fixture.m_psystem);
         m_papplication->m_phappeningFinalized = ::pointer < ::happening >::adopt(new ::manual_reset_happening());
         if (prequestBeforeStart)
         {
            m_papplication->add_request(prequestBeforeStart);
         }
         m_papplication->start_task();
      }

      ~threaded_fixture()
      {
         if (m_papplication->has_running_thread())
         {
            m_papplication->m_bCanClose = true;
            m_papplication->close_without_asking();
         }
         // The end steps run after the run's flag is down: the handle goes last.
         wait_until([this]() { return !m_papplication->m_hThread; });
         m_papplication->m_pcontext = nullptr;
         m_fixture.m_psystem->m_pdirectorysystem = m_pdirectorysystemSystem;
      }

   };


} // namespace


TEST(ApexApplicationThread, TheApplicationIsItsOwnThreadAndHandlesItsRequestsThere)
{

   auto prequestEarly = ::pointer < ::request >::adopt(new ::request());

   threaded_fixture fixture(prequestEarly);

   auto papplication = fixture.m_papplication;

   ASSERT_TRUE(papplication->has_running_thread());

   EXPECT_TRUE(prequestEarly->m_happening._timed_wait({ 10, 0 })) << "the request queued before the start";

   EXPECT_EQ(papplication->m_iRequests, 1);

   EXPECT_EQ(papplication->application_thread(), (::task *) papplication.m_p);

   EXPECT_TRUE(papplication->m_bMessageRoutingInstalled || wait_until([&]() { return (bool) papplication->m_bMessageRoutingInstalled; }));

   fixture.m_pcontainer->add_application(papplication);

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   prequest->m_strAppId = "vestrel/test";

   fixture.m_pcontainer->route_request(prequest);

   EXPECT_TRUE(wait_until([&]() { return papplication->m_iRequests == 2; }));

   EXPECT_TRUE(prequest->m_happening._timed_wait({ 10, 0 })) << "the request completed";

   EXPECT_TRUE(papplication->m_bOnTheApplicationThread);

   fixture.m_pcontainer->m_applicationa.clear();

}


TEST(ApexApplicationThread, ACloseAskedFromAnotherThreadIsDecidedOnTheApplicationThread)
{

   threaded_fixture fixture;

   auto papplication = fixture.m_papplication;

   ASSERT_TRUE(wait_until([&]() { return (bool) papplication->m_bMessageRoutingInstalled; }));

   papplication->try_close_application();

   papplication->try_close_application();

   ASSERT_TRUE(wait_until([&]() { return papplication->m_iCanCloseAsked == 2; })) << "both close messages arrived";

   ::sleep({ 0, 50'000'000 });

   EXPECT_TRUE(papplication->has_running_thread()) << "refused: still running";

   EXPECT_FALSE(papplication->m_bEndStepsRan);

   papplication->close_without_asking();

   ASSERT_TRUE(wait_until([&]() { return (bool) papplication->m_bEndStepsRan; })) << "closed without asking";

   EXPECT_EQ(papplication->m_iCanCloseAsked, 2) << "parameter 0 does not ask";

   EXPECT_TRUE(papplication->m_bOnTheApplicationThread);

}


TEST(ApexApplicationThread, AnExitExceptionEndsTheRunAndTheFinishedEventIsSetOnTheWayOut)
{

   threaded_fixture fixture;

   auto papplication = fixture.m_papplication;

   ASSERT_TRUE(wait_until([&]() { return (bool) papplication->m_bMessageRoutingInstalled; }));

   papplication->post_message(MESSAGE_EXIT, 0, 0);

   ASSERT_TRUE(wait_until([&]() { return (bool) papplication->m_bEndStepsRan; })) << "the exit exception ended the run";

   EXPECT_TRUE(papplication->m_bFinishedBeforeEndSteps) << "set when the run ended, before the end steps";

}
