#include "../trace/trace_target_scope.h"
#include "../windowing/recording_windowing.h"
#include "application_task_support.h"
#include "veru/factory/factory.h"
#include "veru/exception/exception.h"
#include "veru/handler/request.h"
#include "veru/payload/payload.h"
#include "veru/menu/application_menu.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>


namespace
{


   // Keeps the commands it is given.
   class command_recording_windowing :
      public ::windowing_test::recording_windowing
   {
   public:

      std::vector < std::pair < long long, long long > > m_commanda;
      int m_iMainLoops = 0;

      void windowing_main_loop() override { m_iMainLoops++; }

      void windowing_command(long long iCommand, long long iArgument) override
      {

         m_commanda.push_back({ iCommand, iArgument });

      }

   };


   // Counts the menu's two actions instead of showing or ending anything.
   class menu_counting_application :
      public ::platform::application
   {
   public:

      int m_iAboutBoxes = 0;
      int m_iCloses = 0;

      void show_about_box(::user::activation_token *) override { m_iAboutBoxes++; }

      void try_close_application() override { m_iCloses++; }

   };


} // namespace


TEST(ApplicationLifecycle, TheMenuHasAboutASeparatorAndQuitAndTheWindowingIsTold)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < command_recording_windowing, ::veru::windowing::windowing >();

   auto papplication = ::pointer < menu_counting_application >::adopt(new menu_counting_application());

   papplication->m_strAppId = "Halvern/VestrelPro";

   papplication->get_application_menu()->add_entry(false, "stale", "stale", {}, {});

   papplication->init4();

   auto pmenu = papplication->get_application_menu();

   ASSERT_EQ(pmenu->get_count(), 1) << "earlier items released";

   auto ppopup = pmenu->element_at(0).get();

   EXPECT_TRUE(ppopup->is_popup());

   EXPECT_STREQ(ppopup->m_strName.c_str(), "VestrelPro");

   ASSERT_EQ(ppopup->get_count(), 3);

   EXPECT_STREQ(ppopup->element_at(0)->m_strName.c_str(), "About VestrelPro");

   EXPECT_TRUE(ppopup->element_at(0)->m_atomCommand == ::atom("show_about_box"));

   EXPECT_TRUE(ppopup->element_at(1)->m_atomCommand == ::atom(1, APPLICATION_MENU_SEPARATOR_ID));

   EXPECT_STREQ(ppopup->element_at(2)->m_strName.c_str(), "Quit VestrelPro");

   EXPECT_TRUE(ppopup->element_at(2)->m_atomCommand == ::atom("try_close_application"));

   auto pwindowing = dynamic_cast < command_recording_windowing * >(psystem->veru_windowing());

   ASSERT_NE(pwindowing, nullptr);

   ASSERT_EQ(pwindowing->m_commanda.size(), 1u);

   EXPECT_EQ(pwindowing->m_commanda[0], (std::pair < long long, long long >{ 0x4000003D, 0 }));

   struct
   {
      ::atom m_atom;
      bool m_bHandled;
   } casea[] =
   {
      { ::atom("show_about_box"), true },
      { ::atom("try_close_application"), true },
      { ::atom("other"), false },
      { ::atom(0, 7), false },
   };

   for (auto & item : casea)
   {

      EXPECT_EQ(papplication->handle_command(item.m_atom, nullptr), item.m_bHandled);

   }

   EXPECT_EQ(papplication->m_iAboutBoxes, 1);

   EXPECT_EQ(papplication->m_iCloses, 1);

   ::trace_test::trace_target_scope tracetarget;

   EXPECT_EQ(papplication->on_system_main(), 0);

   EXPECT_EQ(pwindowing->m_iMainLoops, 1) << "the main thread went to the windowing's loop";

   EXPECT_EQ(tracetarget.m_plogger->count_with("platform::application::on_system_main"), 1);

}


namespace
{


   // What the application looked like when the system was asked to run it; the run itself
   // (node, system thread, main loop) is the program's start-up, tested with the program.
   class run_noting_system :
      public ::platform::system
   {
   public:

      ::platform::application * m_papplicationRun = nullptr;
      std::string m_strReverseDomainIdAtRun;
      bool m_bSystemItemAtRun = false;

      int run_application(::platform::application * papplication) override
      {

         m_papplicationRun = papplication;

         m_strReverseDomainIdAtRun = papplication->m_strReverseDomainId.c_str();

         m_bSystemItemAtRun = m_pfactoryProcess->has_factory_item(::factory::key_of < ::platform::system >());

         return 42;

      }

   };


   class other_session :
      public ::platform::session
   {
   };


} // namespace


TEST(ApplicationLifecycle, TheMainStartsTheContextSetsTheReverseIdAndReturnsWhatTheSystemsRunGives)
{

   auto psystem = ::pointer < run_noting_system >::adopt(new run_noting_system());

   psystem->m_pfactoryProcess->add_factory_item < other_session, ::platform::session >();

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_strAppId = "Halvern/Vestrel_Pro";

   EXPECT_EQ(papplication->application_main(), 42);

   EXPECT_EQ(psystem->m_papplicationRun, papplication.m_p);

   EXPECT_EQ(psystem->m_strReverseDomainIdAtRun, "com.Halvern.Vestrel-Pro");

   EXPECT_TRUE(psystem->m_bSystemItemAtRun) << "the context started before the run";

   EXPECT_EQ(psystem->m_pcontext, papplication.m_p) << "a system without a context takes the application";

   auto psession = psystem->m_pfactoryProcess->create < ::platform::session >(nullptr);

   ASSERT_TRUE(psession);

   EXPECT_TRUE(typeid(*psession.m_p) == typeid(::platform::session)) << "the base item replaced the earlier one";

   auto papplicationSecond = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplicationSecond->initialize_context();

   EXPECT_EQ(psystem->m_pcontext, papplication.m_p) << "a system's context stays";

   EXPECT_TRUE(papplicationSecond->m_strReverseDomainId.is_empty()) << "only the main sets the reverse id";

   // The application let go on another thread while the system reads its context.
   std::atomic < bool > bReleased{ false };

   std::thread threadRelease([&papplication, &bReleased]()
   {

      papplication.release();

      bReleased = true;

   });

   int iContextReads = 0;

   while (!bReleased)
   {

      iContextReads += psystem->m_pcontext->m_strAppId == "Halvern/Vestrel_Pro";

   }

   threadRelease.join();

   EXPECT_STREQ(psystem->m_pcontext->m_strAppId.c_str(), "Halvern/Vestrel_Pro") << "the system holds the application its context names (" << iContextReads << " reads)";

   EXPECT_EQ(psystem->m_pcontext, psystem->m_papplication.m_p);

   psystem->m_pcontext = nullptr;

}


namespace
{


   // Keeps what its own request handling is given; may be made to fail.
   class request_keeping_application :
      public ::platform::application
   {
   public:

      std::vector < ::pointer < ::request > > m_requesta;
      bool m_bFails = false;

      void on_request(::request * prequest) override
      {

         m_requesta.push_back(prequest);

         if (m_bFails)
         {

            throw ::exception(::error_failed, "the open failed");

         }

      }

   };


} // namespace


TEST(ApplicationLifecycle, FilesAskedOpenReachTheApplicationsOwnRequestsAndAFailureStaysThere)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto papplication = ::pointer < request_keeping_application >::adopt(new request_keeping_application());

   papplication->m_pcontext = papplication;

   papplication->request_open_file("C:\\walls\\a.hvnx");

   ::string_array straPath;

   straPath.add("a.hvnx");

   straPath.add("b.hvnx");

   papplication->request_open_files(straPath);

   ASSERT_EQ(papplication->m_requesta.size(), 2u);

   EXPECT_EQ(papplication->m_requesta[0]->m_ecommand, ::e_command_file_open);

   EXPECT_STREQ(papplication->m_requesta[0]->m_payloadFile.as_string().c_str(), "C:\\walls\\a.hvnx");

   EXPECT_EQ(papplication->m_requesta[1]->m_ecommand, ::e_command_file_open);

   EXPECT_EQ(papplication->m_requesta[1]->m_payloadFile.held_string_array().get_count(), 2);

   EXPECT_STREQ(papplication->m_requesta[1]->m_payloadFile.held_string_array()[1].c_str(), "b.hvnx");

   papplication->m_bFails = true;

   ::trace_test::trace_target_scope tracetarget;

   EXPECT_NO_THROW(papplication->request_open_file("c.hvnx"));

   EXPECT_EQ(tracetarget.m_plogger->count_with("the handling of a file-open request failed"), 1);

   papplication->m_pcontext = nullptr;

}


// Nothing to run on and no windowing to hand the main thread to.
TEST(ApplicationLifecycle, WithoutASystemTheMainFailsAndTheMainThreadReturnsAtOnce)
{

   if (::platform::current_system())
   {

      GTEST_SKIP() << "a system of another case lives on";

   }

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   EXPECT_THROW(papplication->application_main(), ::exception);

   EXPECT_EQ(papplication->on_system_main(), 0);

   // Its task still starts and ends: no system to ask for install or uninstall.
   papplication->start_task();

   ::application_task_test::close_and_wait(papplication);

   EXPECT_TRUE(papplication->m_pmenu) << "the start steps ran";

}


TEST(ApplicationLifecycle, AnApplicationAndASessionSayOnStandardOutputThatTheyAreDestroyed)
{

   struct case_t
   {
      ::pointer < ::particle > m_pparticle;
      const char * m_pszLine;
   };

   case_t casea[] =
   {
      { ::pointer < ::particle >(::pointer < ::platform::application >::adopt(new ::platform::application())), "platform::application destroyed\n" },
      { ::pointer < ::particle >(::pointer < ::platform::session >::adopt(new ::platform::session())), "platform::session destroyed\n" },
   };

   for (auto & c : casea)
   {

      ::testing::internal::CaptureStdout();

      c.m_pparticle.release();

      EXPECT_NE(::testing::internal::GetCapturedStdout().find(c.m_pszLine), std::string::npos) << c.m_pszLine;

   }

}
