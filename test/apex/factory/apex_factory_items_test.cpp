#include "../../veru/factory/trace_recorder.h"

#include "apex/application/application.h"
#include "apex/component/component.h"
#include "apex/networking/address_record.h"
#include "apex/networking/application.h"
#include "apex/networking/application_socket.h"
#include "apex/session/session.h"
#include "apex/system/shell_launcher.h"
#include "apex/system/system.h"
#include "veru/collection/numeric_array.h"
#include "veru/exception/exception.h"
#include "veru/exception/resource_exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/http/context.h"
#include "veru/networking/networking.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>
#include <string>


namespace
{


   // Counts its destructions, to see a replaced entry let go.
   class counted_component_item :
      public ::factory::factory_item < ::apex::component, ::component >
   {
   public:

      static inline int s_iDestroyed = 0;

      ~counted_component_item() override { s_iDestroyed++; }

   };


   // Not a networking service at all.
   class stranger :
      virtual public ::particle
   {
   public:

      static inline int s_iDestroyed = 0;

      ~stranger() override { s_iDestroyed++; }

   };


   class networking_service :
      public ::networking::networking
   {
   };


   // Makes nothing, as a failed allocation does.
   class empty_networking_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override { return {}; }

   };


   class stranger_item :
      public ::factory::factory_item_interface
   {
   public:

      ::pointer < ::particle > __call__create_particle() override { return ::pointer < ::particle >::adopt(new stranger()); }

   };


   // A member that no constructor sets: what the storage held before shows through.
   class unset_member :
      virtual public ::particle
   {
   public:

      int m_iUnset;

      unset_member() {}

   };


   using recording_factory = ::factory_test::trace_recorder < ::factory::factory >;
   using recording_application = ::factory_test::trace_recorder < ::apex::application >;


} // namespace


TEST(ApexFactoryItems, TheComponentEntryNamesItsKeyAndItsImplementation)
{

   ::factory::factory_item < ::apex::component, ::component > item;

   EXPECT_STREQ(item.base_type_name().c_str(), "component");

   EXPECT_STREQ(item.implementation_type_name().c_str(), "apex::component");

}


TEST(ApexFactoryItems, CreateAsBaseGivesTheObjectItselfWithItsOneReference)
{

   ::factory::factory_item < ::http::context, ::platform::http > item;

   auto phttp = item.create_as_base();

   ASSERT_TRUE(phttp);

   EXPECT_EQ(phttp->m_countReference, 1);

   auto pcontext = dynamic_cast < ::http::context * >(phttp.m_p);

   ASSERT_NE(pcontext, nullptr);

   EXPECT_EQ(static_cast < ::particle * >(pcontext), phttp.m_pparticle) << "the base view is a view of the same object";

}


TEST(ApexFactoryItems, ASecondEntryForAKeyReleasesTheFirstAndLeavesOneEntry)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   auto & pitemSlot = ::factory::get_factory_item < ::component >(pfactory);

   pitemSlot = ::pointer < ::factory::factory_item_interface >::adopt(new counted_component_item());

   auto iCount = pfactory->get_count();

   counted_component_item::s_iDestroyed = 0;

   pfactory->add_factory_item < ::apex::component, ::component, ::factory::e_storage_zero_filled >();

   EXPECT_EQ(counted_component_item::s_iDestroyed, 1) << "the first entry's count dropped to 0";

   EXPECT_EQ(pfactory->get_count(), iCount) << "one entry per key";

   EXPECT_STREQ(pfactory->get_item(::factory::key_of < ::component >())->implementation_type_name().c_str(), "apex::component");

}


TEST(ApexFactoryItems, TheHttpContextsOwnKeyLeavesThePlatformHttpEntryAsItWas)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   auto pitemPlatformHttp = pfactory->get_item(::factory::key_of < ::platform::http >());

   pfactory->add_factory_item < ::http::context, ::http::context >();

   EXPECT_EQ(pfactory->get_item(::factory::key_of < ::platform::http >()).m_p, pitemPlatformHttp.m_p);

   EXPECT_TRUE(pfactory->has_factory_item(::atom("http::context")));

   EXPECT_STREQ(pfactory->get_item(::atom("http::context"))->base_type_name().c_str(), "http::context");

}


TEST(ApexFactoryItems, CreatingTheNetworkingServiceTracesAndThrowsEachMiss)
{

   struct case_t { const char * m_pszCase; int m_iItem; const char * m_pszMessage; };

   const case_t casea[] =
   {
      { "empty slot", 0, "Factory hasn't creator for type \"networking::networking\"" },
      { "item creates nothing", 1, "Couldn't __call__create_particle for type \"networking::networking\"" },
      { "wrong type created", 2, "Created element is not of the base type \"networking::networking\"" },
   };

   for (auto & c : casea)
   {

      auto pfactory = ::pointer < recording_factory >::adopt(new recording_factory());

      auto & pitemSlot = ::factory::get_factory_item < ::networking::networking >(pfactory);

      if (c.m_iItem == 1)
      {

         pitemSlot = ::pointer < ::factory::factory_item_interface >::adopt(new empty_networking_item());

      }
      else if (c.m_iItem == 2)
      {

         pitemSlot = ::pointer < ::factory::factory_item_interface >::adopt(new stranger_item());

      }

      ::pointer < ::networking::networking > pnetworking;

      std::string strMessage;

      try
      {

         ::factory::create(pfactory.m_p, pnetworking);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_EQ(strMessage, c.m_pszMessage) << c.m_pszCase;

      ASSERT_EQ(pfactory->m_straTrace.size(), 1u) << c.m_pszCase;

      EXPECT_EQ(pfactory->m_straTrace[0], std::string("4 ") + c.m_pszMessage) << c.m_pszCase << ": a warning";

      EXPECT_FALSE(pnetworking) << c.m_pszCase;

   }

}


TEST(ApexFactoryItems, TheNetworkingServiceIsCreatedIntoTheCallersPointer)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactory->add_factory_item < networking_service, ::networking::networking >();

   auto pnetworkingBefore = ::pointer < ::networking::networking >::adopt(new networking_service());

   auto pnetworking = pnetworkingBefore;

   ::factory::create(pfactory.m_p, pnetworking);

   ASSERT_TRUE(pnetworking);

   EXPECT_NE(pnetworking.m_p, pnetworkingBefore.m_p);

   EXPECT_EQ(pnetworking->m_countReference, 1) << "the creation's own reference is let go";

   EXPECT_EQ(pnetworkingBefore->m_countReference, 1) << "the one held before is released";

}


TEST(ApexFactoryItems, AnUnregisteredTypeGivesTheSameEmptySlotTwiceAndNoKeyKeepsItsKeyword)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto pfactory = psystem->m_pfactoryProcess.get();

   auto & pitemFirst = ::factory::get_factory_item < ::apex::shell_launcher >(pfactory);

   auto & pitemSecond = ::factory::get_factory_item < ::apex::shell_launcher >(pfactory);

   EXPECT_EQ(&pitemFirst, &pitemSecond);

   EXPECT_FALSE(::factory::has_item(pitemFirst));

   pfactory->add_factory_item < ::http::context, ::http::context >();

   pfactory->add_factory_item < ::int_array, ::int_array >();

   for (auto & node : *pfactory)
   {

      auto strKey = node.m_key.as_string();

      EXPECT_NE(::strncmp(strKey.c_str(), "class ", 6), 0) << strKey.c_str();

      EXPECT_NE(::strncmp(strKey.c_str(), "struct ", 7), 0) << strKey.c_str();

   }

   EXPECT_TRUE(pfactory->has_factory_item(::atom("apex::session")));

}


TEST(ApexFactoryItems, TypedCreationWithoutAnEntryTracesAndThrowsTheNoFactoryText)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < recording_application >::adopt(new recording_application());

   std::string strMessage;

   try
   {

      papplication->create_networking_application("", nullptr);

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "No factory for type : 'networking::application'");

   EXPECT_EQ(papplication->count_of("5 No factory for type : 'networking::application'"), 1);

   EXPECT_FALSE(papplication->m_pnetworkingapplication);

}


TEST(ApexFactoryItems, TypedCreationInitializesTheNewObjectWithTheApplication)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   papplication->m_pcontext = papplication;

   papplication->register_factory_items();

   papplication->create_networking_application("", nullptr);

   ASSERT_TRUE(papplication->m_pnetworkingapplication);

   EXPECT_EQ(papplication->m_pnetworkingapplication->m_pcontext, papplication.m_p);

   auto pnetworkingapplicationFirst = papplication->m_pnetworkingapplication.m_p;

   papplication->create_networking_application("again", nullptr);

   EXPECT_EQ(papplication->m_pnetworkingapplication.m_p, pnetworkingapplicationFirst) << "made only while absent";

   EXPECT_STREQ(papplication->m_pnetworkingapplication->m_strName.c_str(), "again");

   EXPECT_STREQ(psystem->m_pfactoryProcess->get_item(::factory::key_of < ::platform::system >())->implementation_type_name().c_str(), "apex::system");

   papplication->m_pnetworkingapplication.release();

   papplication->m_pcontext = nullptr;

}


TEST(ApexFactoryItems, TheNetworkingApplicationIsMadeOnceWithTheAddressRecordItsNameAndItsSocketItems)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   papplication->m_pcontext = papplication;

   papplication->register_factory_items();

   auto keySocket = ::factory::key_of < ::networking::application_socket >();

   auto keyIncoming = ::factory::key_of < ::networking::application_incoming_socket >();

   psystem->m_pfactoryProcess->get_factory_item(keySocket).release();

   psystem->m_pfactoryProcess->get_factory_item(keyIncoming).release();

   papplication->m_strNetworkingName = "local";

   ::networking::address_record addressrecord{ 5, 20123 };

   auto pnetworkingapplication = papplication->networking_application(&addressrecord);

   ASSERT_TRUE(pnetworkingapplication);

   EXPECT_EQ(pnetworkingapplication->m_iAddress, 5);

   EXPECT_EQ(pnetworkingapplication->m_iPort, 20123);

   EXPECT_STREQ(pnetworkingapplication->m_strName.c_str(), "local");

   EXPECT_EQ(pnetworkingapplication->m_pcontext, papplication.m_p);

   ASSERT_TRUE(psystem->m_pfactoryProcess->get_item(keySocket));

   EXPECT_STREQ(psystem->m_pfactoryProcess->get_item(keySocket)->implementation_type_name().c_str(), "networking::application_socket");

   ASSERT_TRUE(psystem->m_pfactoryProcess->get_item(keyIncoming));

   EXPECT_STREQ(psystem->m_pfactoryProcess->get_item(keyIncoming)->implementation_type_name().c_str(), "networking::application_incoming_socket");

   ::networking::address_record addressrecordOther{ 9, 9 };

   EXPECT_EQ(papplication->networking_application(&addressrecordOther), pnetworkingapplication) << "made once";

   EXPECT_EQ(pnetworkingapplication->m_iPort, 20123) << "a later record changes nothing";

   papplication->m_pnetworkingapplication.release();

   papplication->m_pcontext = nullptr;

}


namespace
{


   // Slow to make, so that threads asking at once would each make one without the lock.
   class slow_networking_application :
      public ::networking::application
   {
   public:

      slow_networking_application() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

   };


} // namespace


TEST(ApexFactoryItems, ThreadsAskingForTheNetworkingApplicationAtOnceGetTheOneMade)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   for (int iRound = 0; iRound < 5; iRound++)
   {

      auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

      papplication->m_pcontext = papplication;

      papplication->register_factory_items();

      psystem->m_pfactoryProcess->add_factory_item < slow_networking_application, ::networking::application >();

      std::atomic < bool > bGo{ false };

      std::vector < ::networking::application * > pa(8, nullptr);

      std::vector < std::thread > threada;

      for (size_t i = 0; i < pa.size(); i++)
      {

         threada.emplace_back([&, i]()
         {
            while (!bGo) {}
            pa[i] = papplication->networking_application(nullptr);
         });

      }

      bGo = true;

      for (auto & thread : threada)
      {

         thread.join();

      }

      for (auto p : pa)
      {

         EXPECT_EQ(p, papplication->m_pnetworkingapplication.m_p) << iRound;

      }

      papplication->m_pnetworkingapplication.release();

      papplication->m_pcontext = nullptr;

   }

}


TEST(ApexFactoryItems, ABaseViewThatFailsReleasesTheObjectAndThrowsResourceException)
{

   ::factory::factory_item < stranger, ::networking::networking > item;

   stranger::s_iDestroyed = 0;

   std::string strMessage;

   try
   {

      item.create_as_base();

      ADD_FAILURE() << "a stranger was viewed as the networking service";

   }
   catch (const ::resource_exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "OBJECT * p is not of type T (pointer < T >).");

   EXPECT_EQ(stranger::s_iDestroyed, 1) << "released before the throw";

}


TEST(ApexFactoryItems, ZeroFilledStorageShowsNoEarlierBytes)
{

   alignas(alignof(unset_member)) unsigned char uchaStorage[sizeof(unset_member)];

   ::memset(uchaStorage, 0xA5, sizeof(uchaStorage));

   auto p = ::factory::construct_zero_filled < unset_member >(uchaStorage);

   EXPECT_EQ(p->m_iUnset, 0);

   EXPECT_EQ(p->m_countReference, 1) << "constructed, not only cleared";

   p->~unset_member();

}


TEST(ApexFactoryItems, TheApplicationsSessionItemMakesAnApexSessionViewedAsThePlatformSession)
{

   auto psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   papplication->m_pcontext = papplication;

   // The context's start registers the layer's items.
   papplication->on_context_start(0, 0, 0);

   auto pitem = psystem->m_pfactoryProcess->get_item(::factory::key_of < ::platform::session >());

   ASSERT_TRUE(::factory::has_item(pitem));

   EXPECT_STREQ(pitem->implementation_type_name().c_str(), "apex::session");

   ::pointer < ::platform::session > psession;

   ::factory::system_construct(psystem->m_pfactoryProcess, psession);

   ASSERT_TRUE(psession) << "the base view holds";

   EXPECT_NE(dynamic_cast < ::apex::session * >(psession.m_p), nullptr);

   psession.release();

   papplication->m_pcontext = nullptr;

}


TEST(ApexFactoryItems, WithoutAProcessFactoryTheRegistrationStoresNothingAndDoesNotFail)
{

   ASSERT_EQ(::factory::process_factory(), nullptr) << "no system lives between the cases";

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   EXPECT_NO_THROW(papplication->register_factory_items());

}
