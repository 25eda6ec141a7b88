#include "../message_box/recording_reificator.h"
#include "application_task_support.h"
#include "veru/exception/exception.h"
#include "veru/handler/request.h"
#include "veru/menu/application_menu.h"
#include "veru/message_box/message_box.h"
#include "veru/platform/node.h"
#include "veru/platform/session.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Answers the box it shows, as a user would, and tells the box's callback.
   class answering_realization :
      public ::message_box_test::recording_realization
   {
   public:

      int m_iAnswer = 0;
      std::atomic < int > m_iAnswered{ 0 };

      void protected_run() override
      {

         ::message_box_test::recording_realization::protected_run();

         auto pmessagebox = dynamic_cast < ::message_box * >(m_prealizable.get());

         pmessagebox->m_payloadResult = m_iAnswer;

         if (pmessagebox->m_pcallback)
         {

            pmessagebox->m_pcallback->call(0, 0, 0);

         }

         m_iAnswered++;

      }

   };


   // Writes down each step it is given and the thread it ran on; one step may be made to throw.
   class stepping_application :
      public ::message_box_test::recording_application
   {
   public:

      std::mutex m_mutex;
      std::vector < std::string > m_straStep;
      std::vector < std::thread::id > m_threada;
      std::string m_strThrowingStep;
      int m_iAnswer = 0;

      void step(const char * psz)
      {

         {

            std::lock_guard lock(m_mutex);

            m_straStep.push_back(psz);

            m_threada.push_back(std::this_thread::get_id());

         }

         if (m_strThrowingStep == psz)
         {

            throw ::exception(::error_failed, ::string(psz) + " broke");

         }

      }

      std::vector < std::string > steps()
      {

         std::lock_guard lock(m_mutex);

         return m_straStep;

      }

      void process_init() override { step("process_init"); }
      void init1() override { step("init1"); }
      void init2() override { step("init2"); }
      void init3() override { step("init3"); }
      void init4() override { step("init4"); ::platform::application::init4(); }
      bool on_install() override { step("install"); return true; }
      bool on_uninstall() override { step("uninstall"); return true; }
      void refresh_matter() override { step("refresh_matter"); }
      void on_term() override { step("on_term"); }
      void term1() override { step("term1"); }
      void term2() override { step("term2"); }
      void term3() override { step("term3"); }
      void term4() override { step("term4"); }

      std::atomic < int > m_iExits{ 0 };

      std::thread::id m_threadExit;

      void exit_application() override
      {
         {
            std::lock_guard lock(m_mutex);
            m_threadExit = std::this_thread::get_id();
         }
         m_iExits++;
      }

      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override
      {

         auto prealization = ::pointer < answering_realization >::adopt(new answering_realization());

         prealization->m_iAnswer = m_iAnswer;

         prealization->bind(prealizable);

         m_realizationa.push_back(prealization);

         return prealization;

      }

   };


   class application_task_fixture :
      public ::testing::Test
   {
   public:

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < stepping_application > m_papplication = ::pointer < stepping_application >::adopt(new stepping_application());
      ::platform::session * m_psession = nullptr;
      ::pointer < ::platform::node > m_pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());
      ::platform::node * m_pnodePrevious = ::platform::system_node();

      void SetUp() override
      {

         ::application_task_test::add_windowing(m_psystem);

         ::platform::set_system_node(m_pnode);

         m_papplication->m_strAppId = "Halvern/VestrelPro";

         m_papplication->m_strAppName = "Vestrel Pro";

         m_papplication->m_pcontext = m_papplication;

         m_psystem->m_papplication = m_papplication;

         m_psystem->m_pcontext = m_papplication;

         m_psystem->m_pfactoryProcess->add_factory_item < ::platform::session, ::platform::session >();

         m_psystem->create_session(0);

         m_psession = m_psystem->session(0);

         ASSERT_NE(m_psession, nullptr);

      }

      void TearDown() override
      {

         if (::application_task_test::task_runs(m_papplication))
         {

            ::application_task_test::close_and_wait(m_papplication);

         }

         m_psession->m_applicationa.erase_all();

         m_psystem->m_mapsession.clear();

         m_psystem->m_psessionMain.release();

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

         m_papplication->m_pcontext = nullptr;

         ::platform::set_system_node(m_pnodePrevious);

      }

      void wait_for_answer()
      {

         while (m_papplication->m_realizationa.empty() || dynamic_cast < answering_realization * >(m_papplication->m_realizationa.back().get())->m_iAnswered == 0)
         {

            ::sleep({ 0, 1'000'000 });

         }

      }

   };


   using steps = std::vector < std::string >;


   // What the installer left to run once the install request has been handled.
   class recording_install_step :
      public ::subparticle
   {
   public:

      stepping_application * m_papplication = nullptr;

      bool run() override { m_papplication->step("install_step"); return true; }

   };


} // namespace


TEST_F(application_task_fixture, TheSessionStartsTheApplicationOnItsThreadAndItsEndLeavesTheSessionWhichFinishes)
{

   struct
   {
      bool m_bInstall;
      bool m_bUninstall;
      const char * m_pszExtra;
   } casea[] =
   {
      { false, false, nullptr },
      { true, false, "install" },
      { false, true, "uninstall" },
      { true, true, "uninstall" },
   };

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_pszExtra ? item.m_pszExtra : "plain");

      {

         std::lock_guard lock(m_papplication->m_mutex);

         m_papplication->m_straStep.clear();

         m_papplication->m_threada.clear();

      }

      m_psystem->system_properties().set_property("install", item.m_bInstall);

      m_psystem->system_properties().set_property("uninstall", item.m_bUninstall);

      m_papplication->add_integer(3);

      m_papplication->add_integer(3);

      m_papplication->add_integer(4);

      m_psession->clear_flag(::e_flag_finishing);

      auto pinstallstep = ::pointer < recording_install_step >::adopt(new recording_install_step());

      pinstallstep->m_papplication = m_papplication;

      m_papplication->m_psubparticleInstallStep = pinstallstep;

      ASSERT_NE(m_psession->create_application("Halvern/VestrelPro"), nullptr);

      steps straStart{ "process_init", "init1", "init2", "init3", "init4" };

      if (item.m_pszExtra)
      {

         straStart.insert(straStart.end(), { item.m_pszExtra, "install_step" });

      }

      EXPECT_EQ((bool) m_papplication->m_psubparticleInstallStep, !item.m_pszExtra) << "run once, then let go; kept when nothing is installed";

      m_papplication->m_psubparticleInstallStep.release();

      if (item.m_bInstall && !item.m_bUninstall)
      {

         straStart.push_back("refresh_matter");

      }

      EXPECT_EQ(m_papplication->steps(), straStart) << "all ran before the start returned";

      EXPECT_NE(m_papplication->m_threada.front(), std::this_thread::get_id()) << "on the application's own thread";

      EXPECT_TRUE(::application_task_test::task_runs(m_papplication));

      EXPECT_EQ(m_pnode->m_iaRegisteredIdentifier.get_count(), 2) << "3 and 4, each once";

      EXPECT_TRUE(m_papplication->has_integer(3));

      EXPECT_FALSE(m_papplication->has_integer(5));

      EXPECT_EQ(m_papplication->get_application_menu()->get_count(), 1) << "the menu step made the menu";

      ASSERT_EQ(m_psession->m_applicationa.get_count(), 1);

      m_papplication->m_strThrowingStep = "term2";

      ::application_task_test::close_and_wait(m_papplication);

      m_papplication->m_strThrowingStep.clear();

      auto straEnd = straStart;

      straEnd.insert(straEnd.end(), { "on_term", "term1", "term2", "term3", "term4" });

      EXPECT_EQ(m_papplication->steps(), straEnd) << "a throwing term step stops none of the others";

      EXPECT_TRUE(m_psession->m_applicationa.is_empty()) << "the application left its session";

      EXPECT_TRUE(m_psession->has_flag(::e_flag_finishing)) << "its last application gone, the session finishes";

      EXPECT_FALSE(m_papplication->m_ptranslator) << "services released";

   }

}


TEST_F(application_task_fixture, AFailingStartStepIsShownToTheUserAndTheStartFails)
{

   struct
   {
      const char * m_pszThrowingStep;
      bool m_bInstall;
      steps m_straStep;
      const char * m_pszBox;
   } casea[] =
   {
      { "init2", false, { "process_init", "init1", "init2" }, "Application failed to initialize (1).\n\ninit2 broke" },
      { "install", true, { "process_init", "init1", "init2", "init3", "init4", "install" }, "Application failed to initialize (4). Unknown exception" },
   };

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_pszThrowingStep);

      {

         std::lock_guard lock(m_papplication->m_mutex);

         m_papplication->m_straStep.clear();

      }

      auto iBox = m_papplication->m_realizationa.size();

      m_papplication->m_strThrowingStep = item.m_pszThrowingStep;

      m_psystem->system_properties().set_property("install", item.m_bInstall);

      EXPECT_THROW(m_papplication->start_task(), ::exception);

      EXPECT_EQ(m_papplication->steps(), item.m_straStep) << "the failure stops the start; no end steps";

      EXPECT_FALSE(::application_task_test::task_runs(m_papplication));

      ASSERT_EQ(m_papplication->m_realizationa.size(), iBox + 1);

      auto pmessagebox = m_papplication->box(iBox);

      EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), item.m_pszBox);

      EXPECT_STREQ(pmessagebox->m_strTitle.c_str(), "Vestrel Pro");

      EXPECT_EQ(pmessagebox->m_iBoxFlags, 0);

      EXPECT_EQ(m_papplication->m_realizationa[iBox]->m_iRunCount, 1) << "shown at once";

      EXPECT_NE(std::string(pmessagebox->m_strDetails.c_str()).find(std::string(item.m_pszThrowingStep) + " broke"), std::string::npos) << pmessagebox->m_strDetails.c_str();

   }

}


// No task would take the requests of an application whose start failed: it leaves the
// session again, so each later request fails as loudly as the first, and the session ends
// with its last application as it would after a normal end.
TEST_F(application_task_fixture, AnApplicationWhoseStartFailedLeavesTheSessionAndEveryRequestFails)
{

   m_papplication->m_strThrowingStep = "init2";

   m_psession->clear_flag(::e_flag_finishing);

   for (int iRequest = 0; iRequest < 2; iRequest++)
   {

      SCOPED_TRACE(iRequest);

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->m_strAppId = "Halvern/VestrelPro";

      prequest->m_ecommand = ::e_command_file_open;

      std::string strMessage = "no exception";

      try
      {

         m_psession->on_request(prequest);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, "request without application m_strAppId");

      EXPECT_FALSE(prequest->m_bQueued);

      EXPECT_TRUE(m_psession->m_applicationa.is_empty());

      EXPECT_FALSE(::application_task_test::task_runs(m_papplication));

      EXPECT_TRUE(m_psession->has_flag(::e_flag_finishing)) << "its only application gone, the session finishes";

   }

   EXPECT_EQ(m_papplication->steps(), (steps{ "process_init", "init1", "init2", "process_init", "init1", "init2" })) << "each request tried the start again";

   m_papplication->m_strThrowingStep.clear();

}


// Another session asking for an application that runs already gets no second start: the
// running task keeps the application, which still ends whole and leaves its own session.
TEST_F(application_task_fixture, ASecondStartOfARunningApplicationFailsAndLeavesTheRunningOneWhole)
{

   m_psession->clear_flag(::e_flag_finishing);

   ASSERT_NE(m_psession->create_application("Halvern/VestrelPro"), nullptr);

   auto ptaskRunning = m_papplication->m_papplicationtask;

   auto psessionOther = ::pointer < ::platform::session >::adopt(new ::platform::session());

   psessionOther->initialize(m_psystem);

   EXPECT_THROW(psessionOther->create_application("Halvern/VestrelPro"), ::exception);

   EXPECT_TRUE(psessionOther->m_applicationa.is_empty()) << "the other session lists nothing";

   EXPECT_EQ(m_papplication->m_papplicationtask.m_p, ptaskRunning.m_p);

   ASSERT_EQ(ptaskRunning->m_papplication.m_p, m_papplication.m_p) << "the running task still holds its application";

   EXPECT_TRUE(::application_task_test::task_runs(m_papplication));

   ::application_task_test::close_and_wait(m_papplication);

   EXPECT_EQ(m_papplication->steps().back(), "term4") << "its end steps ran";

   EXPECT_TRUE(m_psession->m_applicationa.is_empty()) << "it left the session it ran in";

}


// Any thread may ask the running application to exit: the action runs on the thread that
// runs the application, not left in a queue no thread takes; requests made while one is
// pending add none, one made after it ran posts again.
TEST_F(application_task_fixture, ExitRequestsFromOtherThreadsRunTheExitActionOnTheApplicationsThread)
{

   m_papplication->start_task();

   std::atomic < bool > bGo{ false };

   std::vector < std::thread > threada;

   for (int i = 0; i < 4; i++)
   {

      threada.emplace_back([this, &bGo]()
      {

         while (!bGo)
         {

            std::this_thread::yield();

         }

         m_papplication->request_exit_application();

      });

   }

   bGo = true;

   for (auto & thread : threada)
   {

      thread.join();

   }

   for (int i = 0; i < 10'000 && (m_papplication->m_iExits == 0 || m_papplication->m_bExitApplicationRequested); i++)
   {

      ::sleep({ 0, 1'000'000 });

   }

   EXPECT_GE(m_papplication->m_iExits, 1);

   EXPECT_LE(m_papplication->m_iExits, 4);

   EXPECT_FALSE(m_papplication->m_bExitApplicationRequested) << "a later request may post again";

   std::lock_guard lock(m_papplication->m_mutex);

   EXPECT_EQ(m_papplication->m_threadExit, m_papplication->m_threada.front()) << "the thread its start steps ran on";

}


TEST_F(application_task_fixture, ClosingAsksFirstAndOnlyAYesEndsTheApplication)
{

   for (int iAnswer : { 7, 2, 6 })
   {

      SCOPED_TRACE(iAnswer);

      m_papplication->m_iAnswer = iAnswer;

      m_papplication->start_task();

      m_papplication->user_confirm_close_application();

      wait_for_answer();

      auto pmessagebox = m_papplication->box(m_papplication->m_realizationa.size() - 1);

      EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "Are you sure you want to close application?");

      EXPECT_EQ(pmessagebox->m_iBoxFlags, 4) << "Yes and No";

      if (iAnswer != 6)
      {

         EXPECT_TRUE(::application_task_test::task_runs(m_papplication)) << "still running";

         ::application_task_test::close_and_wait(m_papplication);

         continue;

      }

      while (::application_task_test::task_runs(m_papplication))
      {

         ::sleep({ 0, 1'000'000 });

      }

      auto straStep = m_papplication->steps();

      EXPECT_EQ(straStep.back(), "term4") << "ended as Quit ends it";

   }

}


TEST_F(application_task_fixture, TheAboutBoxIsPostedToTheApplicationsThreadWithTheAboutText)
{

   m_papplication->start_task();

   auto iBox = m_papplication->m_realizationa.size();

   EXPECT_TRUE(m_papplication->handle_command(::atom("show_about_box"), nullptr));

   wait_for_answer();

   ASSERT_EQ(m_papplication->m_realizationa.size(), iBox + 1);

   auto pmessagebox = m_papplication->box(iBox);

   EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "About\n\nVestrel Pro\nApplication ID: Halvern/VestrelPro\nRelease Time: (not set)");

   EXPECT_STREQ(pmessagebox->m_strTitle.c_str(), "");

   EXPECT_EQ(pmessagebox->m_iBoxFlags, 0);

   EXPECT_TRUE(::application_task_test::task_runs(m_papplication)) << "the answer is not read";

}
