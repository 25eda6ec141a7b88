#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/component/component.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/user.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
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

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}


TEST(AuraApplication, TheEndRunsEveryTermStepInOrderWhateverTheyThrow)
{

   auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

   auto papplication = ::pointer < configured_application >::adopt(new configured_application());

   psystem->set_application(papplication);

   EXPECT_NO_THROW(papplication->term_application());

   EXPECT_EQ(papplication->m_iaTerm, (std::vector < int >{ 1, 2, 3, 4 }));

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
