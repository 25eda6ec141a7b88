#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/gpu/approach.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/platform/factory_registration.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // The approach of the test's own "gpu" library: its start and its context are kept.
   class started_approach :
      public ::gpu::approach
   {
   public:


      static inline int s_iStarts = 0;


      void start_gpu_approach() override { s_iStarts++; }


   };


   void gpu_testing_factory(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < started_approach, ::gpu::approach >();

   }


   ::factory_registration g_factoryregistrationGpu = { "gpu_testing", &gpu_testing_factory, nullptr };

   // The registrations form one list: a second link of the same one would make it a ring.
   void link_gpu_testing()
   {

      static const bool s_bLinked = (::link_factory_registration(&g_factoryregistrationGpu), true);

      (void) s_bLinked;

   }

   // A "gpu" library that makes no approach.
   void gpu_empty_factory(::factory::factory *)
   {

   }


   ::factory_registration g_factoryregistrationGpuEmpty = { "gpu_empty", &gpu_empty_factory, nullptr };


   class GpuChoice :
      public ::apex_test::apex_system_fixture,
      public ::testing::Test
   {
   public:


      ::pointer < ::aura::application > m_pauraapplication = ::pointer < ::aura::application >::adopt(new ::aura::application());


      GpuChoice()
      {

         m_psystem->set_application(m_pauraapplication);

         // As the system runs it, the application is its own context.
         m_pauraapplication->m_pcontext = m_pauraapplication;

      }


      ~GpuChoice() override
      {

         m_pauraapplication->m_pgpuapproach.release();

         m_psystem->m_papplication.release();

         m_pauraapplication->m_pcontext = nullptr;

      }


   };


} // namespace


TEST_F(GpuChoice, TheDrawingPreferenceFollowsTheSwapChainSwitchAndThe3dBackEnd)
{

   struct case_t { bool m_bSwapChain; const char * m_pszGraphics3d; const char * m_pszPreference; const char * m_pszGpu; };

   const case_t casea[] =
   {
      { false, "directx11", "", "" },
      { false, "vulkan", "", "" },
      { true, "directx11", "direct2d_directx11", "directx11" },
      { true, "vulkan", "vulkan", "vulkan" },
      { true, "opengl", "opengl", "opengl" },
   };

   for (const auto & c : casea)
   {

      m_pauraapplication->m_bSwapChainOutput = c.m_bSwapChain;

      m_pauraapplication->m_strGraphics3d = c.m_pszGraphics3d;

      auto strPreference = m_pauraapplication->draw2d_implementation_name();

      EXPECT_STREQ(strPreference.c_str(), c.m_pszPreference) << c.m_bSwapChain << " " << c.m_pszGraphics3d;

      EXPECT_STREQ(::aura::application::gpu_implementation_name(strPreference).c_str(), c.m_pszGpu) << c.m_pszPreference;

   }

   EXPECT_STREQ(::aura::application::gpu_implementation_name("vkvg").c_str(), "vulkan");

   EXPECT_STREQ(::aura::application::gpu_implementation_name("direct2d_").c_str(), "");

   EXPECT_STREQ(m_pauraapplication->assets_folder().c_str(), "matter://assets");

   EXPECT_STREQ(m_pauraapplication->shaders_folder().c_str(), "matter://shaders");

}


TEST_F(GpuChoice, AMissingGpuLibraryThrowsAndAnExistingGpuFactoryIsUsedAsItIs)
{

   m_pauraapplication->m_bSwapChainOutput = true;

   m_pauraapplication->m_strGraphics3d = "directx11";

   std::string strMessage;

   try
   {

      m_pauraapplication->create_gpu_approach();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "gpu_directx11_factory not found!!");

   EXPECT_EQ(m_pauraapplication->gpu_approach_if_created(), nullptr);

   link_gpu_testing();

   m_pauraapplication->component_factory("gpu", "testing");

   auto papproach = m_pauraapplication->gpu_approach();

   ASSERT_NE(dynamic_cast < started_approach * >(papproach), nullptr) << "the existing factory's, not the preference's";

   EXPECT_EQ(papproach->m_pcontext, m_pauraapplication.m_p) << "initialised with the application";

   EXPECT_EQ(m_pauraapplication->gpu_approach(), papproach) << "made once";

   m_pauraapplication->create_gpu_approach();

   EXPECT_EQ(m_pauraapplication->gpu_approach_if_created(), papproach) << "nor made again when asked to";

   EXPECT_EQ(started_approach::s_iStarts, 1);

}


TEST_F(GpuChoice, AGpuLibraryWithoutAnApproachThrowsTheMissingCreatorAndLeavesTheApproachUnmade)
{

   ::link_factory_registration(&g_factoryregistrationGpuEmpty);

   m_pauraapplication->component_factory("gpu", "empty");

   std::string strMessage;

   try
   {

      m_pauraapplication->create_gpu_approach();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage.rfind("Factory hasn't creator for type \"gpu::approach\"", 0), 0u) << strMessage;

   EXPECT_EQ(m_pauraapplication->gpu_approach_if_created(), nullptr);

}


TEST_F(GpuChoice, TheLibraryOfThePreferenceIsLoadedAndMergedIntoTheProcessFactory)
{

   link_gpu_testing();

   m_pauraapplication->m_bSwapChainOutput = true;

   m_pauraapplication->m_strGraphics3d = "testing";

   ASSERT_FALSE(m_pauraapplication->factory_map()->has_factory_item(::factory::key_of < ::gpu::approach >()));

   m_pauraapplication->create_gpu_approach();

   EXPECT_TRUE(dynamic_cast < started_approach * >(m_pauraapplication->gpu_approach_if_created()));

   EXPECT_TRUE(m_pauraapplication->factory_map()->has_factory_item(::factory::key_of < ::gpu::approach >())) << "merged";

}
