#include "../factory/trace_recorder.h"
#include "../task/task_test_support.h"
#include "application_task_support.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/handler.h"
#include "veru/handler/request.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"
#include "veru/task/task_start_attributes.h"
#include "veru/text_table/context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>


namespace
{


   // An application with the request handler the application chain gives it.
   class session_application :
      public ::platform::application,
      public ::handler::handler
   {
   public:
      long long finalize() override
      {
         ::handler::handler::finalize();
         return ::platform::application::finalize();
      }
   };


   // A session whose steps count and whose second term step throws.
   class counted_session :
      public ::platform::session
   {
   public:
      std::atomic < int > m_iInitSteps{ 0 };
      std::atomic < int > m_iTermSteps{ 0 };
      void init1() override { m_iInitSteps++; }
      void init2() override { m_iInitSteps++; }
      void init3() override { m_iInitSteps++; }
      void term1() override { m_iTermSteps++; }
      void term2() override { m_iTermSteps++; throw ::exception(::error_failed, "term2"); }
      void term3() override { m_iTermSteps++; }
   };


   using recorded_system = ::factory_test::trace_recorder < ::platform::system >;


   // A text context that cannot be made, as when memory runs out.
   class contextless_session :
      public ::platform::session
   {
   public:
      ::text::context * new_text_context() override { return nullptr; }
   };


   class session_fixture :
      public ::testing::Test
   {
   public:

      ::pointer < recorded_system > m_psystem = ::pointer < recorded_system >::adopt(new recorded_system());
      ::pointer < session_application > m_papplication = ::pointer < session_application >::adopt(new session_application());

      void SetUp() override
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::platform::session, ::platform::session >();
         ::application_task_test::add_windowing(m_psystem);
         m_papplication->m_strAppId = "Halvern/VestrelPro";
         m_psystem->m_papplication = m_papplication;
         m_psystem->m_pcontext = m_papplication;
         m_papplication->m_pcontext = m_papplication;
      }

      void TearDown() override
      {
         if (::application_task_test::task_runs(m_papplication))
         {
            ::application_task_test::close_and_wait(m_papplication);
         }
         m_papplication->m_requestaPending.erase_all();
         for (auto & pair : m_psystem->m_mapsession)
         {
            pair.m_value->m_applicationa.erase_all();
         }
         m_psystem->m_mapsession.clear();
         m_psystem->m_psessionMain.release();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
         m_papplication->m_pcontext = nullptr;
      }

      int session_traces()
      {
         int iCount = 0;
         for (auto & str : m_psystem->m_straTrace)
         {
            iCount += str.find("::apex::system::on_request session = ") != std::string::npos;
         }
         return iCount;
      }

   };


} // namespace


TEST_F(session_fixture, SessionZeroIsMadeOnceAndARequestReachesTheApplicationThroughIt)
{

   ASSERT_EQ(m_psystem->session(0), nullptr);

   auto prequestEarly = ::pointer < ::request >::adopt(new ::request());

   prequestEarly->m_strAppId = "Halvern/VestrelPro";

   m_psystem->on_request(prequestEarly);

   EXPECT_EQ(session_traces(), 0) << "no session, no session trace";

   m_psystem->create_session(0);

   auto psession = m_psystem->session(0);

   ASSERT_NE(psession, nullptr);

   m_psystem->create_session(0);

   EXPECT_EQ(m_psystem->session(0), psession) << "made once";

   EXPECT_EQ(m_psystem->m_psessionMain.m_p, psession);

   EXPECT_EQ(psession->m_pcontext, m_papplication.m_p) << "the session runs in the system's context";

   EXPECT_EQ(m_papplication->m_pparticleContextOwner, psession) << "the application's owner is its session";

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   prequest->m_strAppId = "Halvern/VestrelPro";

   prequest->m_ecommand = ::e_command_file_open;

   prequest->m_payloadFile = "wall.hvnx";

   m_psystem->on_request(prequest);

   EXPECT_EQ(session_traces(), 1);

   EXPECT_STREQ(m_papplication->m_strInstantiatedAppId.c_str(), "Halvern/VestrelPro");

   EXPECT_EQ(psession->m_applicationa.get_count(), 1);

   EXPECT_TRUE(::application_task_test::task_runs(m_papplication)) << "its task started";

   EXPECT_TRUE(m_papplication->contains_request(prequest)) << "queued on the application's handler";

   EXPECT_STREQ(psession->m_payloadFile.as_string().c_str(), "wall.hvnx");

}


TEST_F(session_fixture, ErasingTheLastSessionFinishesTheSystemOnlyWithTheFlag)
{

   for (bool bFinish : { false, true })
   {

      m_psystem->m_bFinishRequested = false;

      m_psystem->m_bFinishWithLastSessionDefault = bFinish;

      m_psystem->create_session(0);

      EXPECT_EQ(m_psystem->m_bFinishWithLastSession, bFinish) << "copied when the first session joins";

      m_psystem->create_session(1);

      EXPECT_EQ(m_papplication->m_pparticleContextOwner, m_psystem->session(0)) << "a later session leaves the application its own";

      ::pointer < ::platform::session > psessionReplaced(m_psystem->session(0));

      m_psystem->set_session(0, m_psystem->new_session(0));

      ASSERT_NE(m_psystem->session(0), psessionReplaced.m_p);

      EXPECT_EQ(m_psystem->m_psessionMain.m_p, m_psystem->session(0)) << "the main session follows a replaced session 0";

      EXPECT_EQ(m_papplication->m_pparticleContextOwner, m_psystem->session(0)) << "a replaced session is no owner";

      psessionReplaced.release();

      ::platform::session * psessionErased = m_psystem->session(0);

      m_psystem->erase_session(0);

      EXPECT_FALSE(m_psystem->m_bFinishRequested) << "one session left";

      EXPECT_EQ(m_papplication->m_pparticleContextOwner, nullptr) << "an erased session is no owner";

      EXPECT_EQ(m_psystem->m_psessionMain.m_p, psessionErased) << "the system keeps its main session until it ends or a new session 0 comes";

      m_psystem->set_session(1, m_psystem->new_session(1));

      EXPECT_EQ(m_psystem->m_psessionMain.m_p, psessionErased) << "only session 0 is the main one";

      m_psystem->erase_session(1);

      EXPECT_EQ(m_psystem->m_bFinishRequested, bFinish);

   }

}


TEST_F(session_fixture, InitStepsMakeTheTextContextTermStepsEachRunAndTheEndErasesTheSession)
{

   auto psession = ::pointer < counted_session >::adopt(new counted_session());

   psession->m_pcontext = m_papplication;

   psession->m_iSessionIndex = 7;

   m_psystem->set_session(7, psession);

   EXPECT_EQ(psession->text_context(), nullptr);

   psession->run_init_steps();

   EXPECT_NE(psession->text_context(), nullptr);

   auto psessionContextless = ::pointer < contextless_session >::adopt(new contextless_session());

   EXPECT_THROW(psessionContextless->run_init_steps(), ::no_memory);

   EXPECT_EQ(psessionContextless->text_context(), nullptr);

   EXPECT_NO_THROW(psession->run_term_steps());

   EXPECT_EQ(psession->m_iTermSteps, 3) << "a throwing step does not stop the others";

   psession->process_term();

   EXPECT_EQ(m_psystem->session(7), nullptr) << "without a system task the map is changed at once";

   // The same steps when the session runs as a task of its own: its start and its end.
   auto psessionThread = ::pointer < counted_session >::adopt(new counted_session());

   psessionThread->m_pcontext = m_papplication;

   psessionThread->m_iSessionIndex = 8;

   m_psystem->set_session(8, psessionThread);

   psessionThread->create_thread_synchronously(::task_start_attributes());

   EXPECT_EQ(psessionThread->m_iInitSteps, 3) << "the three start steps ran before the start returned";

   EXPECT_NE(psessionThread->text_context(), nullptr);

   psessionThread->m_applicationa.add(m_papplication.m_p);

   psessionThread->m_papplicationCurrent = m_papplication;

   psessionThread->finish_step();

   EXPECT_TRUE(psessionThread->m_applicationa.is_empty()) << "the finishing step lets its applications go";

   EXPECT_FALSE(psessionThread->m_papplicationCurrent);

   psessionThread->request_finish();

   for (int i = 0; i < 10'000 && psessionThread->m_hThread; i++)
   {

      ::sleep({ 0, 1'000'000 });

   }

   ASSERT_FALSE(psessionThread->m_hThread);

   EXPECT_EQ(psessionThread->m_iTermSteps, 3) << "its end ran the term steps";

   EXPECT_EQ(m_psystem->session(8), nullptr) << "and left the system's map";

   // The last application leaving ends the session's task by itself.
   auto psessionLast = ::pointer < counted_session >::adopt(new counted_session());

   psessionLast->m_pcontext = m_papplication;

   psessionLast->m_iSessionIndex = 9;

   // Running until asked to finish, as a session serving requests does.
   psessionLast->m_eflagTask |= e_task_flag_keep_looping;

   m_psystem->set_session(9, psessionLast);

   psessionLast->create_thread_synchronously(::task_start_attributes());

   psessionLast->add_application(m_papplication);

   psessionLast->erase_application(m_papplication);

   EXPECT_TRUE(::task_test::wait_thread_end(psessionLast)) << "the last application's erasure finished the session";

   EXPECT_EQ(m_psystem->session(9), nullptr);

   // With the system's task running the end posts the erasure there: held up behind a gate, the
   // map still has the session; a mark posted after it says it ran.
   auto ptaskSystem = ::pointer < ::task_test::worker >::adopt(new ::task_test::worker(true));

   ptaskSystem->create_thread(false, {});

   std::atomic < bool > bGateOpen{ false };

   ptaskSystem->post_procedure(::procedure_of([&bGateOpen]()
   {

      while (!bGateOpen)
      {

         ::sleep({ 0, 1'000'000 });

      }

   }));

   m_psystem->m_ptaskSystem = ptaskSystem;

   // The first session of an empty map takes the default: off, or the erasure would finish the
   // system's task before the mark runs.
   m_psystem->m_bFinishWithLastSessionDefault = false;

   m_psystem->m_bFinishWithLastSession = false;

   m_psystem->set_session(7, psession);

   psession->process_term();

   EXPECT_EQ(m_psystem->session(7), psession.m_p) << "not erased on the ending thread";

   bGateOpen = true;

   std::atomic < bool > bMarked{ false };

   ptaskSystem->post_procedure(::procedure_of([&bMarked]() { bMarked = true; }));

   for (int i = 0; i < 10'000 && !bMarked; i++)
   {

      ::sleep({ 0, 1'000'000 });

   }

   ASSERT_TRUE(bMarked);

   EXPECT_EQ(m_psystem->session(7), nullptr) << "the system's task erased it";

   m_psystem->m_ptaskSystem.release();

   ptaskSystem->request_finish();

   EXPECT_TRUE(::task_test::wait_thread_end(ptaskSystem));

}
