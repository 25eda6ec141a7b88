#include "../apex/apex_layer_fixture.h"
#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/component/component.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/user.h"
#include "veru/signal/signal.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/sockets/http_session.h"
#include "aura/theme/theme.h"
#include "aura/shell/shell_open.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/image/image_context.h"
#include "veru/message/check.h"
#include "veru/platform/context.h"
#include "veru/task/os_thread.h"
#include "veru/task/current_task.h"
#include "veru/user/control/check_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Its configuration texts come from the test; its term steps are recorded, the second throws.
   class configured_application :
      public ::aura::application
   {
   public:


      std::map < std::string, std::string > m_mapSetting;
      std::vector < int > m_iaTerm;


      ::string read_setting_text(const ::scoped_string & scopedstrName) override
      {
         auto it = m_mapSetting.find(::string(scopedstrName).c_str());
         return it == m_mapSetting.end() ? ::string() : ::string(it->second.c_str());
      }

      void term1() override { m_iaTerm.push_back(1); }
      void term2() override { m_iaTerm.push_back(2); throw ::exception(::error_failed, "term2"); }
      void term3() override { m_iaTerm.push_back(3); throw 3; }
      void term4() override { m_iaTerm.push_back(4); }


   };


} // namespace


TEST(AuraApplication, TheConfigurationChoosesTheGraphicsBackEndAndTheSwapChainOutput)
{

   struct graphics_case { const char * m_pszGraphics; const char * m_pszOutput; const char * m_pszExpected; bool m_bSwapChain; };

   const graphics_case casea[] =
   {
      { "Vulkan", "SWAP_CHAIN", "vulkan", true },
      { "direct2d", "", "opengl", false },
      { nullptr, nullptr, "opengl", false },
      { "DirectX11", "swap chain", "directx11", false },
      { "opengl", "swap_chain", "opengl", true },
   };

   for (const auto & c : casea)
   {

      auto papplication = ::pointer < configured_application >::adopt(new configured_application());

      if (c.m_pszGraphics)
      {

         papplication->m_mapSetting["graphics3d.txt"] = c.m_pszGraphics;

      }

      if (c.m_pszOutput)
      {

         papplication->m_mapSetting["graphics3d_output.txt"] = c.m_pszOutput;

      }

      papplication->choose_graphics3d();

      EXPECT_EQ(std::string(papplication->m_strGraphics3d.c_str()), c.m_pszExpected) << (c.m_pszGraphics ? c.m_pszGraphics : "missing");

      EXPECT_EQ(papplication->m_bSwapChainOutput, c.m_bSwapChain) << (c.m_pszOutput ? c.m_pszOutput : "missing");

   }

}


TEST(AuraApplication, TheAuraItemsStandForThePlatformSystemAndSessionAndTheComponent)
{

   auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   psystem->set_application(papplication);

   papplication->register_factory_items();

   auto pfactory = psystem->m_pfactoryProcess;

   auto implementation = [&](const ::atom & atom) { auto pitem = pfactory->get_item(atom); return pitem ? std::string(pitem->implementation_type_name().c_str()) : std::string(); };

   EXPECT_EQ(implementation(::factory::key_of < ::platform::system >()), "aura::system") << "after the aqua system";

   EXPECT_EQ(implementation(::factory::key_of < ::platform::session >()), "aura::session");

   EXPECT_EQ(implementation(::factory::key_of < ::user::user >()), "user::user");

   EXPECT_EQ(implementation(::factory::key_of < ::aura::component >()), "aura::component");

   EXPECT_EQ(implementation(::factory::key_of < ::platform::context >()), "platform::context") << "the lower layers register first";

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


TEST(AuraApplication, TheEndRunsEveryTermStepInOrderWhateverTheyThrow)
{

   auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

   auto papplication = ::pointer < configured_application >::adopt(new configured_application());

   psystem->set_application(papplication);

   papplication->initialize(papplication);

   EXPECT_NO_THROW(papplication->term_application());

   EXPECT_EQ(papplication->m_iaTerm, (std::vector < int >{ 1, 2, 3, 4 }));

   EXPECT_FALSE(papplication->m_puserinteractiona) << "then the windows left are let go";

   EXPECT_FALSE(papplication->m_puserinteractionaFrame);

   struct finalized_image_context : ::image::image_context
   {
      int * m_piFinalized = nullptr;
      long long finalize() override { (*m_piFinalized)++; return ::image::image_context::finalize(); }
   };

   int iFinalized = 0;

   auto pimagecontext = ::pointer < finalized_image_context >::adopt(new finalized_image_context());

   pimagecontext->m_piFinalized = &iFinalized;

   papplication->m_pimagecontext = pimagecontext;

   papplication->finalize();

   EXPECT_EQ(iFinalized, 1) << "its finalisation ends the image context";

   EXPECT_FALSE(papplication->m_pimagecontext);

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


TEST(AuraApplication, ItsConstructionSetsTheFourteenthSwitchOffAndTheDefaultsKeepIt)
{

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   EXPECT_TRUE(papplication->is_optional_flag_set(::aura::application::e_byte_fourteenth_switch));

   EXPECT_FALSE(papplication->is_optional_flag_on(::aura::application::e_byte_fourteenth_switch));

   papplication->set_default_flags(false);

   EXPECT_FALSE(papplication->is_optional_flag_on(::aura::application::e_byte_fourteenth_switch)) << "a default would have turned it on";

}


TEST(AuraApplication, TheStartStepSignalsThreeTwice)
{

   struct signalling_application : ::aura::application
   {
      std::vector < int > m_iaSignal;
      void route_application_signal(int iSignal) override { m_iaSignal.push_back(iSignal); }
   };

   auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

   auto papplication = ::pointer < signalling_application >::adopt(new signalling_application());

   psystem->set_application(papplication);

   papplication->init2();

   EXPECT_EQ(papplication->m_iaSignal, (std::vector < int >{ 3, 3 })) << "the aqua step's, then the aura level's";

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


namespace
{


   // The wait cursor's show requests, in order.
   class wait_cursor_node :
      public ::apex_test::recording_node
   {
   public:


      std::vector < bool > m_baShow;


      void show_wait_cursor(bool bShow) override { m_baShow.push_back(bShow); }


   };


} // namespace


TEST(AuraApplication, TheWaitCursorStaysWhileAnyWaitIsLeft)
{

   ::apex_test::apex_system_fixture fixture;

   auto pnode = ::pointer < wait_cursor_node >::adopt(new wait_cursor_node());

   fixture.m_psystem->m_pnode = pnode;

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   struct step_t { int m_iCode; int m_iCount; bool m_bShown; };

   const step_t stepa[] = { { 1, 1, true }, { 1, 2, true }, { 0, 1, true }, { 0, 0, false }, { 0, 0, false }, { 1, 1, true }, { 1, 2, true }, { -1, 0, false } };

   for (const auto & step : stepa)
   {

      papplication->update_wait_cursor(step.m_iCode);

      EXPECT_EQ(papplication->m_iWaitCursor, step.m_iCount) << step.m_iCode;

      ASSERT_FALSE(pnode->m_baShow.empty());

      EXPECT_EQ(pnode->m_baShow.back(), step.m_bShown) << step.m_iCode << " to " << step.m_iCount;

   }

   EXPECT_EQ(pnode->m_baShow.size(), std::size(stepa)) << "one request per update";

}



namespace
{


   struct run_entry_request
   {

      std::string m_strArguments;
      bool m_bRegister;

   };


   // The current user's log-on start entry: whether one is there and each request to change it.
   class run_entry_node :
      public ::apex_test::recording_node
   {
   public:


      bool m_bRegistered = false;
      std::vector < run_entry_request > m_requesta;


      bool has_current_user_run(const ::scoped_string &) override { return m_bRegistered; }

      void set_application_current_user_run(::platform::application *, const ::scoped_string & scopedstrArguments, bool bRegister) override
      {
         m_requesta.push_back({ std::string(scopedstrArguments.begin(), (size_t) scopedstrArguments.size()), bRegister });
      }


   };


   ::pointer < ::topic > check_box_topic(long long iId, ::particle * pparticleElement, unsigned long long uFlags)
   {

      auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(1, iId)));

      ptopic->m_pparticleElement = pparticleElement;

      ptopic->m_actioncontext.m_uFlags = uFlags;

      return ptopic;

   }


} // namespace


TEST(AuraApplication, TheLogOnStartCheckBoxShowsAndSetsTheRunEntryOnlyOnTheUsersOwnChange)
{

   ::apex_test::apex_system_fixture fixture;

   auto pnode = ::pointer < run_entry_node >::adopt(new run_entry_node());

   fixture.m_psystem->m_pnode = pnode;

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   auto pcheckbox = ::pointer < ::user::check_box >::adopt(new ::user::check_box());

   pcheckbox->m_id = ::atom("user_auto_start_checkbox");

   constexpr unsigned long long USER_ACTION = 1ull << 20;

   struct change_t { ::user::enum_check m_echeck; unsigned long long m_uFlags; };

   const change_t changea[] = { { ::user::e_check_checked, USER_ACTION }, { ::user::e_check_unchecked, USER_ACTION }, { ::user::e_check_checked, 0 } };

   for (const auto & change : changea)
   {

      pcheckbox->set_check(change.m_echeck, {});

      papplication->handle_topic(check_box_topic(1073741833, pcheckbox, change.m_uFlags), nullptr);

   }

   ASSERT_EQ(pnode->m_requesta.size(), 2u) << "a change without the user's flag writes nothing";

   EXPECT_EQ(pnode->m_requesta[0].m_strArguments, "--auto_start=1");

   EXPECT_TRUE(pnode->m_requesta[0].m_bRegister) << "checked: the entry is written";

   EXPECT_FALSE(pnode->m_requesta[1].m_bRegister) << "unchecked: the entry goes";

   auto pother = ::pointer < ::user::check_box >::adopt(new ::user::check_box());

   pother->m_id = ::atom("other_checkbox");

   pother->set_check(::user::e_check_checked, {});

   papplication->handle_topic(check_box_topic(1073741833, pother, USER_ACTION), nullptr);

   EXPECT_EQ(pnode->m_requesta.size(), 2u) << "another check box";

   for (bool bRegistered : { true, false })
   {

      pnode->m_bRegistered = bRegistered;

      papplication->handle_topic(check_box_topic(1073741824, pcheckbox, 0), nullptr);

      EXPECT_EQ(pcheckbox->echeck(), bRegistered ? ::user::e_check_checked : ::user::e_check_unchecked) << bRegistered;

   }

   pcheckbox->finalize();

   pother->finalize();

}


TEST(AuraApplication, TheWaitCursorAndTheLogOnCheckBoxReachTheNodeHeldWhileTheSystemLetsItGo)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->m_pnode = ::pointer < run_entry_node >::adopt(new run_entry_node());

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   auto pcheckbox = ::pointer < ::user::check_box >::adopt(new ::user::check_box());

   pcheckbox->m_id = ::atom("user_auto_start_checkbox");

   auto ptopic = check_box_topic(1073741824, pcheckbox, 0);

   std::thread threadRelease([&] { fixture.m_psystem->release_node(); });

   for (int i = 0; i < 200; i++)
   {

      papplication->update_wait_cursor(i % 2);

      papplication->handle_topic(ptopic, nullptr);

   }

   threadRelease.join();

   EXPECT_FALSE(fixture.m_psystem->m_pnode);

}


namespace
{


   class counted_shell_open :
      public ::shell_open
   {
   public:

      static inline int s_iFinalized = 0;
      static inline bool s_bStarts = true;

      bool initialize_shell_open() override { return s_bStarts; }

      long long finalize() override { s_iFinalized++; return ::shell_open::finalize(); }

   };


   class silent_theme_listener :
      public ::aura::theme_listener
   {
   public:

      void on_ambient_theme_change() override {}

   };


   class counted_http_session :
      public ::sockets::http_session
   {
   public:

      int m_iFinalized = 0;

      counted_http_session() : ::sockets::http_session(::url::parsed_url("https://localhost/")) {}

      long long finalize() override { m_iFinalized++; return ::sockets::http_session::finalize(); }

   };


} // namespace


namespace
{


   // The single-instance check lets it run; the final step is only counted.
   class starting_application :
      public configured_application
   {
   public:

      int m_iFinished = 0;
      // As the application's task becomes the thread's, its trace is the test's.
      ::tracer * m_ptracerTest = nullptr;

      void trace(::trace_statement & statement) override { m_ptracerTest->trace(statement); }

      bool check_exclusive(::request *, bool & bHandled) override { bHandled = false; return true; }

      bool finish_initialisation() override { m_iFinished++; return true; }

   };


} // namespace


TEST(AuraApplication, TheStartUpStepsRunTheLowerLevelsThenTraceChooseThe3dBackEndAndHearTheApplicationSignal)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = ::pointer < starting_application >::adopt(new starting_application());

   papplication->m_mapSetting["graphics3d.txt"] = "Vulkan";

   papplication->m_mapSetting["graphics3d_output.txt"] = "swap_chain";

   papplication->m_pdirectorysystem = fixture.m_pdirectorysystem;

   papplication->m_ptracerTest = &fixture.m_tracer;

   papplication->m_pcontext = papplication;

   papplication->initialize(fixture.m_psystem);

   // The application runs its steps on its own thread, this one.
   papplication->m_uThreadId = ::os_thread::current_id();

   papplication->process_init();

   EXPECT_EQ(fixture.traces_containing("apex::application::process_init success"), 1) << "the lower levels first";
   EXPECT_EQ(fixture.traces_containing("axis::application::process_init"), 3) << "the apex step writes it and its success line, the aura step once more";
   EXPECT_EQ(fixture.traces_containing("aura::application::process_init success"), 1);

   papplication->m_timeStamp = {};

   papplication->init1();

   EXPECT_EQ(fixture.traces_containing("apex::application::init1 end"), 2) << "the apex step's and the aura step's";
   EXPECT_TRUE(papplication->m_planguagemap) << "the apex step ran";
   EXPECT_NE(papplication->m_timeStamp, ::veru::time{}) << "the time stamp is refreshed";

   papplication->init_application();

   EXPECT_EQ(papplication->m_iFinished, 1) << "the apex step ran";
   EXPECT_EQ(std::string(papplication->m_strGraphics3d.c_str()), "vulkan");
   EXPECT_TRUE(papplication->m_bSwapChainOutput);
   EXPECT_TRUE(fixture.m_psystem->get_signal_default(::atom(1, 1048663))->erase_subscriber(papplication)) << "the application hears the application signal";

   ::set_current_task(nullptr);

   papplication->m_pcontext = nullptr;

   papplication->finalize_services();

}


TEST(AuraApplication, TheEndFinalizesTheShellOpenTheThemeAndTheMatterSessionAndLetsThemGo)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = ::pointer < configured_application >::adopt(new configured_application());

   fixture.m_psystem->set_application(papplication);

   papplication->m_pcontext = papplication;

   papplication->initialize(papplication);

   papplication->factory_map()->add_factory_item < counted_shell_open, ::shell_open >();

   counted_shell_open::s_iFinalized = 0;

   counted_shell_open::s_bStarts = false;

   EXPECT_FALSE(papplication->create_shell_open()) << "the service's own answer";

   counted_shell_open::s_bStarts = true;

   EXPECT_TRUE(papplication->create_shell_open());

   ASSERT_TRUE(dynamic_cast < counted_shell_open * >(papplication->m_pshellopen.m_p));

   papplication->create_theme();

   ASSERT_TRUE(papplication->m_ptheme);
   EXPECT_EQ(papplication->m_ptheme->m_pcontext, static_cast < ::platform::application * >(papplication.m_p)) << "initialised with the application";
   EXPECT_TRUE(papplication->m_ptheme->m_straTheme.is_empty()) << "not set up for an application that does not follow themes";

   papplication->on_switch_context_theme();

   EXPECT_EQ(fixture.traces_containing("::aura::theme::switch_contex_theme"), 0) << "no switch without the theme flag";

   papplication->m_bTheme = true;

   papplication->on_switch_context_theme();

   EXPECT_EQ(fixture.traces_containing("::aura::theme::switch_contex_theme"), 1) << "with it, the theme switches";

   papplication->m_bTheme = false;

   ::pointer < ::aura::theme > pthemeHeld(papplication->m_ptheme.m_p);

   auto plistener = ::pointer < silent_theme_listener >::adopt(new silent_theme_listener());

   pthemeHeld->m_listenera.add(static_cast < ::aura::theme_listener * >(plistener.m_p));

   auto psession = ::pointer < counted_http_session >::adopt(new counted_http_session());

   papplication->m_psessionMatter = psession;

   papplication->m_mapCreatorFirst["name"] = nullptr;

   papplication->term_application();

   EXPECT_EQ(counted_shell_open::s_iFinalized, 1) << "the one held at the end";
   EXPECT_FALSE(papplication->m_pshellopen);
   EXPECT_FALSE(papplication->m_ptheme);
   EXPECT_TRUE(pthemeHeld->m_listenera.is_empty()) << "the theme was finalized";
   EXPECT_EQ(psession->m_iFinalized, 1);
   EXPECT_FALSE(papplication->m_psessionMatter);
   EXPECT_EQ(papplication->m_iaTerm, (std::vector < int >{ 1, 2, 3, 4 }));
   EXPECT_EQ(papplication->m_mapCreatorFirst.get_count(), 0) << "the lower levels' end ran first";

   papplication->m_pcontext = nullptr;

   fixture.m_psystem->m_papplication.release();

}
