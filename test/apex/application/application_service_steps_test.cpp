#include "../apex_layer_fixture.h"

#include "apex/session/session.h"
#include "veru/exception/exception.h"
#include "veru/message/command.h"
#include "veru/message/dispatcher.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/thread_record.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // Records the directrix hook and what the context is handed.
   class directrix_application :
      public ::apex::application
   {
   public:

      int m_iHook = 0;
      std::vector < std::string > m_straAccepted;

      directrix_application()
      {
         m_strAppId = "vestrel/directrix";
      }

      void on_directrix(long long, long long) override
      {
         m_iHook++;
      }

      void accept_directrix(const ::scoped_string & scopedstrDirectrix, bool bAccept) override
      {
         m_straAccepted.push_back(std::string(scopedstrDirectrix.begin(), (size_t) scopedstrDirectrix.size()) + (bAccept ? " true" : " false"));
      }

      // Bit 1: foreground work, bit 2: background work (both none in the apex layer).
      int m_iWork = 0;

      bool has_foreground_work() override { return (m_iWork & 1) != 0; }

      bool has_background_work() override { return (m_iWork & 2) != 0; }

      // The command's handler: the atom "known" is answered.
      void on_known(::message::message * pmessage)
      {
         pmessage->m_bHandled = true;
      }

   };


   // Counts the lookups the session is asked for and keeps their arguments.
   class lookup_session :
      public ::apex::session
   {
   public:

      std::vector < std::string > m_straLookup;
      ::particle * m_pparticleLookup = nullptr;
      ::platform::application * m_papplicationLookup = nullptr;

      void application_lookup(const ::scoped_string & scopedstrAppId, ::particle * pparticle, ::platform::application * papplicationContext) override
      {
         m_straLookup.push_back(std::string(scopedstrAppId.begin(), (size_t) scopedstrAppId.size()));
         m_pparticleLookup = pparticle;
         m_papplicationLookup = papplicationContext;
         ::apex::session::application_lookup(scopedstrAppId, pparticle, papplicationContext);
      }

   };


   // Counts the step's runs; throws when asked to.
   class install_step :
      virtual public ::subparticle
   {
   public:

      int * m_piRun = nullptr;
      bool m_bThrow = false;

      bool run() override
      {
         (*m_piRun)++;
         if (m_bThrow)
         {
            throw ::exception(::error_failed, "step failed");
         }
         return true;
      }

   };


   class ApplicationServiceSteps :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < directrix_application > m_papp = ::pointer < directrix_application >::adopt(new directrix_application());

      ApplicationServiceSteps()
      {
         m_papp->m_pdirectorysystem = m_pdirectorysystem;
         m_papp->m_pcontext = m_papp;
         m_papp->initialize(m_psystem);
      }

      ~ApplicationServiceSteps() override
      {
         m_papp->m_pcontext = nullptr;
         m_papp->finalize_services();
      }

   };


} // namespace


TEST_F(ApplicationServiceSteps, TheDirectrixGoesToTheContextOnlyWhenTheSwitchIsOnAndNoSetUpRuns)
{

   struct case_t
   {
      const char * m_pszName;
      bool m_bSwitch;
      const char * m_pszDirectrix;
      const char * m_pszSetUp;
      bool m_bHanded;
   };

   const case_t casea[] =
   {
      { "switch off (the program's own)", false, "dir", nullptr, false },
      { "switch on", true, "dir", nullptr, true },
      { "switch on, the id as directrix", true, nullptr, nullptr, true },
      { "install", true, "dir", "install", false },
      { "uninstall", true, "dir", "uninstall", false },
   };

   for (auto & c : casea)
   {
      m_papp->m_iHook = 0;
      m_papp->m_straAccepted.clear();
      m_papp->m_bDirectrixCheck = c.m_bSwitch;
      m_papp->m_strDirectrixFirst = c.m_pszDirectrix ? c.m_pszDirectrix : "";
      m_psystem->system_properties().erase("install");
      m_psystem->system_properties().erase("uninstall");
      if (c.m_pszSetUp)
      {
         m_psystem->system_properties().set_property(c.m_pszSetUp, true);
      }

      m_papp->initial_check_directrix(1, 2);

      std::string strExpected = std::string(c.m_pszDirectrix ? c.m_pszDirectrix : "vestrel/directrix") + " true";
      EXPECT_EQ(m_papp->m_iHook, c.m_bHanded ? 1 : 0) << c.m_pszName;
      EXPECT_EQ(m_papp->m_straAccepted, c.m_bHanded ? std::vector < std::string >{ strExpected } : std::vector < std::string >{}) << c.m_pszName;
   }

   m_psystem->system_properties().erase("install");
   m_psystem->system_properties().erase("uninstall");

   EXPECT_EQ(traces_containing("initial_check_directrix : ok (" + text_of(m_papp->type_text()) + ")vestrel/directrix"), (int) std::size(casea));

}


TEST_F(ApplicationServiceSteps, AnEmptyDirectrixIsNotHandedOn)
{

   m_papp->m_bDirectrixCheck = true;
   m_papp->m_strAppId.clear();

   m_papp->initial_check_directrix(0, 0);

   EXPECT_EQ(m_papp->m_iHook, 0);
   EXPECT_TRUE(m_papp->m_straAccepted.empty());
   EXPECT_EQ(traces_containing("initial_check_directrix : ok ("), 1);

}


TEST_F(ApplicationServiceSteps, TheCommandProbeAnswersWhetherTheApplicationsOwnHandlerTookIt)
{

   m_papp->add_command_handler("known", ::message::dispatcher(m_papp.m_p, &directrix_application::on_known));

   EXPECT_TRUE(m_papp->probe_command("known", nullptr));
   EXPECT_FALSE(m_papp->probe_command("unknown", nullptr)) << "no handler set the result";

}


TEST_F(ApplicationServiceSteps, AMessageRoutedThroughTheApplicationReachesItsHandlers)
{

   int iSeen = 0;

   class counting_handler :
      virtual public ::particle
   {
   public:
      int * m_piSeen = nullptr;
      void on_message(::message::message *) { (*m_piSeen)++; }
   };

   auto phandler = ::pointer < counting_handler >::adopt(new counting_handler());
   phandler->m_piSeen = &iSeen;

   m_papp->add_message_handler((::enum_message) 0x7001, ::message::dispatcher(phandler.m_p, &counting_handler::on_message));

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x7001));

   m_papp->route_message(pmessage);

   EXPECT_EQ(iSeen, 1);

}


TEST_F(ApplicationServiceSteps, IdleReadyAndTheFinishingStepOfAnApplicationThatDoesNotRun)
{

   EXPECT_TRUE(m_papp->is_idle());
   EXPECT_FALSE(m_papp->is_ready()) << "no thread";

   // Idle only when neither kind of work is there, as an upper layer answers them.
   for (int iWork : { 1, 2, 3 })
   {
      m_papp->m_iWork = iWork;
      EXPECT_FALSE(m_papp->is_idle()) << iWork;
   }
   m_papp->m_iWork = 0;

   std::thread thread([&]
   {
      try
      {
         m_papp->finish_task_step();
         ADD_FAILURE() << "another thread's finishing step throws";
      }
      catch (const ::exception & exception)
      {
         EXPECT_EQ(exception.m_estatus.as_i64(), -2);
      }
   });

   thread.join();

   // On its own thread, with no children left, the step finishes.
   std::thread threadOwn([&]
   {
      m_papp->m_iThreadSerial = ::current_thread_serial();
      EXPECT_TRUE(m_papp->finish_task_step());
      m_papp->m_iThreadSerial = 0;
   });

   threadOwn.join();

}


TEST_F(ApplicationServiceSteps, TheInstallStepObjectRunsOnceAndGoesEvenWhenItThrows)
{

   for (bool bThrow : { false, true })
   {
      int iRun = 0;
      auto pstep = ::pointer < install_step >::adopt(new install_step());
      pstep->m_piRun = &iRun;
      pstep->m_bThrow = bThrow;
      m_papp->m_psubparticleInstallStep = pstep;

      EXPECT_NO_THROW(m_papp->after_install_request()) << bThrow;
      EXPECT_EQ(iRun, 1) << bThrow;
      EXPECT_FALSE(m_papp->m_psubparticleInstallStep) << bThrow;
      EXPECT_EQ(pstep->m_countReference, 1) << "released";

      m_papp->after_install_request();
      EXPECT_EQ(iRun, 1) << "once";
   }

}


TEST_F(ApplicationServiceSteps, TheSessionIsAskedToLookUpTheApplicationByName)
{

   auto psession = ::pointer < lookup_session >::adopt(new lookup_session());
   psession->initialize(m_psystem);
   m_papp->m_strAppName = "Directrix Tool";
   m_psystem->m_psessionMain = psession;

   auto pparticle = ::pointer < ::particle >::adopt(new ::particle());

   m_papp->session_application_lookup(pparticle);

   EXPECT_EQ(psession->m_straLookup, std::vector < std::string >{ "Directrix Tool" });
   EXPECT_EQ(psession->m_pparticleLookup, pparticle.m_p);
   EXPECT_EQ(psession->m_papplicationLookup, m_papp.m_p);
   EXPECT_EQ(psession->m_applicationa.get_count(), 0) << "nothing made, nothing kept";

   m_psystem->m_psessionMain.release();
   psession->finalize();

}


TEST_F(ApplicationServiceSteps, ClearingTheExclusivesEmptiesTheNodesMap)
{

   m_pnode->m_mapexclusive["Local\\a"];
   m_pnode->m_mapexclusive["Local\\b"];

   m_papp->clear_exclusives();

   EXPECT_EQ(m_pnode->m_mapexclusive.get_count(), 0);

}
