#include "../object/object_test_types.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/nano/nano.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>


namespace
{


   std::atomic < int > g_iHttpCount{ 0 };


   class counted_http :
      public ::nano::http::http
   {
   public:


      counted_http() { g_iHttpCount++; }


   };


   void nano_http_factory(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < counted_http, ::nano::http::http >();

   }


   // Registers nothing for nano::idn::idn.
   void nano_idn_factory(::factory::factory * pfactory)
   {

   }


   ::factory_registration g_factoryregistrationaNano[] =
   {
      { "nano_http", &nano_http_factory, nullptr },
      { "nano_idn", &nano_idn_factory, nullptr },
   };


   const bool g_bNanoLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaNano)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


   class NanoTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::nano::nano > m_pnano = ::pointer < ::nano::nano >::adopt(new ::nano::nano());


      void SetUp() override
      {

         g_iHttpCount = 0;

      }


      void TearDown() override
      {

         m_pnano.release();

      }


   };


} // namespace


TEST_F(NanoTest, ExistingItemIsUsedWithoutPrintingOrMerging)
{

   m_psystem->m_pfactoryProcess->add_factory_item < counted_http, ::nano::http::http >();

   ::testing::internal::CaptureStdout();

   auto phttp = m_pnano->http(m_psystem);

   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

   ASSERT_NE(dynamic_cast < counted_http * >(phttp), nullptr);
   EXPECT_EQ(m_pnano->m_phttp.get(), phttp);
   EXPECT_EQ(m_pnano->http(m_psystem), phttp);
   EXPECT_EQ(g_iHttpCount, 1);
   EXPECT_EQ(m_psystem->m_mapfactoryComponent.get_count(), 0);

}


TEST_F(NanoTest, MissingItemIsAnnouncedThenTheComponentIsMerged)
{

   ::testing::internal::CaptureStdout();

   auto phttp = m_pnano->http(m_psystem);

   auto strOutput = ::testing::internal::GetCapturedStdout();

   EXPECT_EQ(strOutput.rfind("Trying to create component \"nano_http\".\nMerging factory of component \"nano\" with implementation \"http\"", 0), 0u) << strOutput;
   ASSERT_NE(dynamic_cast < counted_http * >(phttp), nullptr);
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::nano::http::http >()));

}


TEST_F(NanoTest, ComponentWithoutTheItemThrowsAndLeavesTheMemberEmpty)
{

   ::testing::internal::CaptureStdout();

   try
   {

      m_pnano->idn(m_psystem);

      ADD_FAILURE() << "a component without the item gave a service";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'nano::idn::idn'");

   }

   ::testing::internal::GetCapturedStdout();

   EXPECT_FALSE(m_pnano->m_pidn);

}


TEST_F(NanoTest, ConcurrentFirstRequestsMakeOneService)
{

   m_psystem->m_pfactoryProcess->add_factory_item < counted_http, ::nano::http::http >();

   ::nano::http::http * phttpa[8] = {};

   std::thread threada[8];

   for (int i = 0; i < 8; i++)
   {

      threada[i] = std::thread([this, &phttpa, i]() { phttpa[i] = m_pnano->http(m_psystem); });

   }

   for (auto & thread : threada)
   {

      thread.join();

   }

   EXPECT_EQ(g_iHttpCount, 1);

   for (auto phttp : phttpa)
   {

      EXPECT_EQ(phttp, m_pnano->m_phttp.get());

   }

}


TEST(NanoOfTheSystem, IsMadeOnceAndServesThroughIt)
{

   g_iHttpCount = 0;

   auto papplication = ::pointer < test_application >::adopt(new test_application());

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pcontext = papplication.m_p;

   psystem->m_pfactoryProcess->add_factory_item < counted_http, ::nano::http::http >();

   auto pnano = psystem->nano();

   ASSERT_NE(pnano, nullptr);
   EXPECT_EQ(pnano->m_pcontext, papplication.m_p);
   EXPECT_EQ(psystem->nano(), pnano);

   auto phttp = pnano->http(psystem);

   EXPECT_EQ(phttp->m_pcontext, papplication.m_p);
   EXPECT_EQ(psystem->nano()->http(psystem), phttp);
   EXPECT_EQ(g_iHttpCount, 1);

}
