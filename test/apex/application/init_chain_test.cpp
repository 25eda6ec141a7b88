#include "../apex_layer_fixture.h"
#include "../../veru/message_box/recording_reificator.h"
#include "../../veru/trace/trace_target_scope.h"

#include "apex/interprocess/communication.h"
#include "apex/message/application_message.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exit_exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/language/language_map.h"
#include "veru/message/dispatcher.h"
#include "veru/payload/payload.h"
#include "veru/platform/exclusive.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/happening.h"
#include "veru/thread/os_thread_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>


namespace
{


   // What the chain reaches: the single-instance answer is the test's, the final step only
   // counted; the signals its own channel sees and the locale and schema applied are kept.
   class chain_application :
      public ::apex::application
   {
   public:

      bool m_bMayRun = true;
      bool m_bRunningCopyTookIt = false;
      std::atomic < int > m_iFinished{ 0 };
      std::mutex m_mutexSeen;
      std::vector < int > m_iaSignal;
      std::vector < std::string > m_straApplied;

      chain_application()
      {
         m_strAppId = "vestrel/chain";
         m_strAppName = "Chain Tool";
      }

      int m_iExclusiveChecks = 0;

      bool check_exclusive(::request *, bool & bHandled) override
      {
         m_iExclusiveChecks++;
         if (m_bTakeExclusive)
         {
            ::platform::current_system()->m_pnode->m_mapexclusive["vestrel/chain"] = ::pointer < ::veru::exclusive >();
         }
         bHandled = m_bRunningCopyTookIt;
         return m_bMayRun;
      }

      bool m_bFinalStepThrows = false;

      // Asked on the application's thread before its message pump runs.
      std::atomic < int > m_iReadyAtFinish{ -1 };

      bool finish_initialisation() override
      {
         m_iReadyAtFinish = is_ready() ? 1 : 0;
         m_iFinished++;
         if (m_bFinalStepThrows)
         {
            throw ::exception(::error_failed, "the final step failed");
         }
         return true;
      }

      // What the check took: a later launch asks the node for the same name.
      bool m_bTakeExclusive = false;

      std::atomic < int > m_iChannelsFinalized{ 0 };

      void create_interprocess_channel() override
      {
         ::apex::application::create_interprocess_channel();
         if (auto pcommunication = interprocess_communication())
         {
            pcommunication->m_procedureaFinalization.add(::procedure_of([this]() { m_iChannelsFinalized++; }));
         }
      }

      // The failure box of a start that threw, shown to no one.
      std::vector < ::pointer < ::message_box_test::recording_realization > > m_realizationa;

      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override
      {
         auto prealization = ::pointer < ::message_box_test::recording_realization >::adopt(new ::message_box_test::recording_realization());
         prealization->bind(prealizable);
         m_realizationa.push_back(prealization);
         return prealization;
      }

      void forget_boxes()
      {
         for (auto & prealization : m_realizationa)
         {
            if (prealization->m_prealizable)
            {
               prealization->m_prealizable->finalize();
            }
         }
         m_realizationa.clear();
      }

      // The menu step tells a windowing, which these tests have none of.
      void init4() override {}

      void on_set_locale(const ::string & strLocale, long long iArgument) override
      {
         std::lock_guard lock(m_mutexSeen);
         m_straApplied.push_back("locale " + std::string(strLocale.c_str()) + " " + std::to_string(iArgument));
      }

      void on_set_schema(const ::string & strSchema, long long iArgument) override
      {
         std::lock_guard lock(m_mutexSeen);
         m_straApplied.push_back("schema " + std::string(strSchema.c_str()) + " " + std::to_string(iArgument));
      }

      void install_signal_receiver()
      {
         add_message_handler((::enum_message) ::message::application::e_message_application, ::message::dispatcher(this, &chain_application::on_message_application));
      }

      void on_message_application(::message::message * pmessage)
      {
         auto papplicationmessage = dynamic_cast < ::message::application * >(pmessage);
         std::lock_guard lock(m_mutexSeen);
         m_iaSignal.push_back(papplicationmessage ? papplicationmessage->m_iSignal : -1);
      }

      std::vector < int > signals()
      {
         std::lock_guard lock(m_mutexSeen);
         return m_iaSignal;
      }

   };


   class InitChain :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < chain_application > m_pchain = ::pointer < chain_application >::adopt(new chain_application());

      InitChain()
      {
         prepare(m_pchain);
      }

      ~InitChain() override
      {
         forget(m_pchain);
      }

      void prepare(chain_application * pchain)
      {
         pchain->m_pdirectorysystem = m_pdirectorysystem;
         pchain->m_pcontext = pchain;
         pchain->initialize(m_psystem);
      }

      void forget(chain_application * pchain)
      {
         pchain->forget_boxes();
         pchain->m_pcontext = nullptr;
         pchain->finalize_services();
      }

      // The trace lines from the first that holds strFirst on, in order.
      std::vector < std::string > traces_from(const std::string & strFirst)
      {
         std::lock_guard lock(m_tracer.m_mutexLines);
         std::vector < std::string > stra;
         for (auto & line : m_tracer.m_linea)
         {
            if (!stra.empty() || line.m_strText.find(strFirst) != std::string::npos)
            {
               stra.push_back(line.m_strText);
            }
         }
         return stra;
      }

   };


   // The run's end clears the running flag before the end steps: only the cleared handle
   // says the last of them has routed its signal.
   bool wait_until_stopped(::task * ptask)
   {

      for (int i = 0; i < 10'000 && ptask->m_hThread; i++)
      {

         ::sleep({ 0, 1'000'000 });

      }

      return !ptask->m_hThread;

   }


} // namespace


TEST_F(InitChain, ARefusedCopyTracesWhyAndEndsWithTheExitException)
{

   m_pchain->m_bMayRun = false;

   try
   {
      m_pchain->init_application();
      FAIL() << "a refused copy goes no further";
   }
   catch (const ::exit_exception & exitexception)
   {
      EXPECT_EQ((unsigned int) exitexception.m_estatus.as_i64(), 0x8000003Du);
      EXPECT_EQ(std::string(exitexception.m_strMessage.c_str()), "Another instance of the application is running.");
      EXPECT_EQ(exitexception.m_iExit, 3);
   }

   const std::vector < std::string > straExpected
   {
      "Another instance of \"Chain Tool\" is already running (and some exclusivity policy is active).",
      "apex::application::init_application exit",
   };

   EXPECT_EQ(traces_from("Another instance of"), straExpected);
   EXPECT_EQ(traces_containing("apex::application::init_application .1"), 1);
   EXPECT_EQ(traces_containing("apex::application::init_application .2"), 0);
   EXPECT_EQ(m_pchain->m_iFinished, 0) << "the final step is not reached";

}


TEST_F(InitChain, ARefusedCopyGoesOnWhenItCameToSetUpOrTheRunningCopyTookItsRequest)
{

   struct case_t
   {
      const char * m_pszName;
      const char * m_pszProperty;
      ::payload m_payload;
      bool m_bHandled;
      bool m_bGoesOn;
   };

   const case_t casea[] =
   {
      { "install with a kind", "install", ::payload("x"), false, true },
      { "install as an empty text", "install", ::payload(""), false, true },
      { "uninstall", "uninstall", ::payload(true), false, true },
      { "install of no value", "install", ::payload(), false, false },
      { "handled", nullptr, ::payload(), true, true },
      { "neither", nullptr, ::payload(), false, false },
   };

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_pszName);

      auto pchain = ::pointer < chain_application >::adopt(new chain_application());

      prepare(pchain);

      pchain->m_bMayRun = false;

      pchain->m_bRunningCopyTookIt = item.m_bHandled;

      if (item.m_pszProperty)
      {
         pchain->properties().get_or_add_property(item.m_pszProperty) = item.m_payload;
      }

      if (item.m_bGoesOn)
      {
         EXPECT_NO_THROW(pchain->init_application());
         EXPECT_EQ(pchain->m_iFinished, 1) << "the start went on to the final step";
      }
      else
      {
         EXPECT_THROW(pchain->init_application(), ::exit_exception);
         EXPECT_EQ(pchain->m_iFinished, 0);
      }

      forget(pchain);

   }

}


TEST_F(InitChain, AStartTheSystemExemptsSkipsTheSingleInstanceCheck)
{

   struct case_t { bool m_bExempt; int m_iChecks; bool m_bGoesOn; };

   EXPECT_FALSE(m_psystem->::apex::system::exempts_from_exclusive_check()) << "no start is exempt unless a system says so";

   const case_t casea[] = { { true, 0, true }, { false, 1, false } };

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_bExempt ? "exempt" : "not exempt");

      auto pchain = ::pointer < chain_application >::adopt(new chain_application());

      prepare(pchain);

      pchain->m_bMayRun = false;

      m_psystem->m_bExemptsFromExclusiveCheck = item.m_bExempt;

      if (item.m_bGoesOn)
      {
         EXPECT_NO_THROW(pchain->init_application());
      }
      else
      {
         EXPECT_THROW(pchain->init_application(), ::exit_exception);
      }

      EXPECT_EQ(pchain->m_iExclusiveChecks, item.m_iChecks);
      EXPECT_EQ(pchain->m_iFinished, item.m_bGoesOn ? 1 : 0);

      forget(pchain);

   }

}


TEST_F(InitChain, ACopyThatMayRunReachesTheFinalStepOnceAndNeedsNoChannel)
{

   // This test's system is no process's: its node stands in for the process's while the start runs.
   ::platform::node * pnode = m_psystem->m_pnode;

   ASSERT_TRUE(pnode);

   ASSERT_FALSE(::platform::system_node());

   m_pchain->add_integer(4127);

   ::platform::set_system_node(pnode);

   m_pchain->init_application();

   ::platform::set_system_node(nullptr);

   EXPECT_TRUE(pnode->m_iaRegisteredIdentifier.contains(4127)) << "the start handed its integers to the node";
   EXPECT_EQ(m_pchain->m_iFinished, 1);
   EXPECT_FALSE(m_pchain->m_pinterprocesscommunication) << "no interprocess count, no channel";
   EXPECT_EQ(traces_containing("axis::application::init_instance success"), 1);

}


TEST_F(InitChain, Init1AppliesTheApplicationsLocaleOverTheSystemsWhenBothLanguageFlagsAreSet)
{

   m_folder.write("config/current_language.txt", "it");
   m_psystem->system_properties().set_property("locale", "x");
   m_pchain->properties().set_property("locale", "y");

   m_pchain->init1();

   EXPECT_TRUE(m_pchain->m_planguagemap) << "the map is made whatever the flags say";
   EXPECT_TRUE(m_pchain->m_straApplied.empty()) << "flags off: nothing chosen";

   m_pchain->set_optional_flag(::APPLICATION_FLAGS::e_byte_language, true);

   m_pchain->init1();

   const std::vector < std::string > straExpected{ "locale y 524288", "schema _std 524288" };

   EXPECT_EQ(m_pchain->m_straApplied, straExpected);
   EXPECT_EQ(std::string(m_pchain->m_strSchema.c_str()), "_std");
   EXPECT_EQ(std::string(m_pchain->m_planguagemap->m_strCurrent.c_str()), "_std") << "no table holds the system's language: the map chose by itself";
   EXPECT_EQ(traces_containing("apex::application::init1 end"), 2);

   m_pchain->finalize();

   EXPECT_FALSE(m_pchain->m_planguagemap) << "the end lets the map go";

}


TEST_F(InitChain, Init1TakesTheSystemsLocaleAndSchemaWhenTheApplicationHasNone)
{

   ::string_array straLocale;
   straLocale.add("pt");
   straLocale.add("en");
   m_psystem->system_properties().get_or_add_property("locale").assign_string_array(straLocale);
   m_psystem->system_properties().set_property("schema", "dark");
   m_pchain->set_optional_flag(::APPLICATION_FLAGS::e_byte_language, true);

   m_pchain->init1();

   const std::vector < std::string > straExpected{ "locale pt 524288", "schema dark 524288" };

   EXPECT_EQ(m_pchain->m_straApplied, straExpected);

}


TEST_F(InitChain, TheSignalsRouteInOrderFromTheFirstStartStepToTheLastEndStep)
{

   // What the application's thread traces goes to the application's own target.
   auto plogger = ::pointer < ::trace_test::text_recording_logger >::adopt(new ::trace_test::text_recording_logger());
   m_pchain->m_ptarget = plogger;
   m_pchain->install_signal_receiver();
   m_pchain->m_phappeningFinalized = ::pointer < ::happening >::adopt(new ::manual_reset_happening());

   m_pchain->start_task();

   EXPECT_EQ(m_pchain->signals(), (std::vector < int > { 1, 2, 3, 4 })) << "the start steps ran before the start returned";
   EXPECT_EQ(std::string(m_pchain->m_strDerivedIdentifier.c_str()), "Chain Tool") << "derived from the name on the way";
   EXPECT_EQ(m_pchain->m_iFinished, 1);

   m_pchain->close_without_asking();

   ASSERT_TRUE(wait_until_stopped(m_pchain));

   EXPECT_EQ(m_pchain->signals(), (std::vector < int > { 1, 2, 3, 4, 4, 12, 13, 14 }));

   const std::vector < std::string > straExpected
   {
      "apex::application::process_init",
      "apex::application::process_init success",
      "axis::application::process_init",
      "axis::application::process_init success",
      "success",
   };

   std::vector < std::string > straTrace;

   for (auto & str : plogger->m_straText)
   {
      if (str.find("process_init") != std::string::npos || str == "success")
      {
         straTrace.push_back(str);
      }
   }

   EXPECT_EQ(straTrace, straExpected);

   m_pchain->m_ptarget.release();

}


TEST_F(InitChain, TheApplicationIsReadyWhileItsThreadPumpsANativeMessage)
{

   // What the handler sees, and that it ran.
   struct readiness_probe :
      virtual public ::particle
   {
      ::apex::application * m_papplication = nullptr;
      ::manual_reset_happening m_happeningSeen;
      std::atomic < int > m_iReady{ -1 };
      void on_probe(::message::message *)
      {
         m_iReady = m_papplication->is_ready() ? 1 : 0;
         m_happeningSeen.set_happening();
      }
   };

   constexpr unsigned int uProbe = 0x7013;

   auto pprobe = ::pointer < readiness_probe >::adopt(new readiness_probe());
   pprobe->m_papplication = m_pchain;
   m_pchain->add_message_handler((::enum_message) uProbe, ::message::dispatcher(pprobe.m_p, &readiness_probe::on_probe));
   m_pchain->m_phappeningFinalized = ::pointer < ::happening >::adopt(new ::manual_reset_happening());

   m_pchain->start_task();

   ASSERT_TRUE(::os_thread_message::post(m_pchain->m_uThreadId, uProbe, 0, 0));

   EXPECT_TRUE(pprobe->m_happeningSeen._timed_wait({ 10, 0 }));
   EXPECT_EQ(pprobe->m_iReady, 1) << "the pump's own message finds the application ready";
   EXPECT_EQ(m_pchain->m_iReadyAtFinish, 0) << "not ready while it starts, before its pump";

   m_pchain->close_without_asking();

   ASSERT_TRUE(wait_until_stopped(m_pchain));

   EXPECT_FALSE(m_pchain->is_ready()) << "the thread has ended";

}


TEST_F(InitChain, AStartThatFailsHalfWayLeavesNoChannelNorNameForALaterLaunchToHandOverTo)
{

   struct case_t { const char * m_pszName; bool m_bMayRun; bool m_bFinalStepThrows; };

   const case_t casea[] =
   {
      { "a later step throws", true, true },
      { "a refused copy", false, false },
   };

   ASSERT_TRUE(m_psystem->m_pnode);

   for (auto & item : casea)
   {

      SCOPED_TRACE(item.m_pszName);

      auto pchain = ::pointer < chain_application >::adopt(new chain_application());

      prepare(pchain);

      pchain->m_bMayRun = item.m_bMayRun;
      pchain->m_bFinalStepThrows = item.m_bFinalStepThrows;
      pchain->m_bTakeExclusive = true;
      pchain->m_iInterprocessCount = 1;
      pchain->m_phappeningFinalized = ::pointer < ::happening >::adopt(new ::manual_reset_happening());

      EXPECT_ANY_THROW(pchain->start_task());

      ASSERT_TRUE(wait_until_stopped(pchain));

      EXPECT_EQ(pchain->m_iExclusiveChecks, 1);
      EXPECT_FALSE(pchain->interprocess_communication()) << "a channel left open takes a later launch's command line for a thread that is gone";
      EXPECT_EQ(pchain->m_iChannelsFinalized, 1) << "its window went with it";
      ::pointer < ::veru::exclusive > pexclusive;
      EXPECT_FALSE(m_psystem->m_pnode->m_mapexclusive.lookup("vestrel/chain", pexclusive)) << "a name left held refuses a later launch";

      forget(pchain);

   }

}
