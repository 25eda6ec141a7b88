#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/component/component.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/user.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/image/image_context.h"
#include "veru/message/check.h"
#include "veru/platform/context.h"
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
