#include "test_components.h"

#include "veru/compress/compress.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/platform/exclusive.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/regular_expression/context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Records every component factory the system asks for.
   class component_asking_system :
      public ::platform::system
   {
   public:


      std::vector < std::string > m_straAsked;
      // A component this system finds as if it were built in: "component/implementation".
      std::string m_strSupplied;
      ::pointer < ::factory::factory > m_pfactorySupplied;


      ::pointer < ::factory::factory > & component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation) override
      {

         m_straAsked.push_back(std::string(::string(scopedstrComponent).c_str()) + "/" + ::string(scopedstrImplementation).c_str());

         if (m_straAsked.back() == m_strSupplied)
         {

            return m_pfactorySupplied;

         }

         return ::platform::system::component_factory(scopedstrComponent, scopedstrImplementation);

      }


      long long count_asked(const std::string & str) const
      {

         long long iCount = 0;

         for (auto & strAsked : m_straAsked)
         {

            iCount += strAsked == str;

         }

         return iCount;

      }


   };


   ::pointer < component_asking_system > new_component_asking_system()
   {

      auto psystem = ::pointer < component_asking_system >::adopt(new component_asking_system());

      psystem->m_pfactoryProcess->add_factory_item < ::nano::graphics::graphics, ::nano::graphics::graphics >();

      return psystem;

   }


   // A node that names an implementation for one component.
   class implementation_naming_node :
      public ::platform::node
   {
   public:


      ::string nano_component_implementation(const ::scoped_string & scopedstrComponent) override
      {

         ::string strComponent(scopedstrComponent);

         if (strComponent == "node")
         {

            return "windows";

         }

         return strComponent == "c" ? ::string("i") : ::string();

      }


      // A component the node has built in is there already: nothing is asked or merged.
      bool component_check(const ::scoped_string & scopedstrComponent) override
      {

         return ::string(scopedstrComponent) == "built_in";

      }


   };


} // namespace


TEST(SystemComponents, VeruWindowingIsAskedForOnceWithTheWin32Toolkit)
{

   auto psystem = new_component_asking_system();

   psystem->defer_load_veru_windowing();

   psystem->defer_load_veru_windowing();

   EXPECT_EQ(psystem->count_asked("veru_windowing/win32"), 1);

   EXPECT_TRUE(psystem->m_bVeruWindowingLoaded);

   EXPECT_NE(psystem->m_pnano, nullptr);

}


TEST(SystemComponents, FolderFactoryIsLookedUpOnce)
{

   auto psystem = new_component_asking_system();

   EXPECT_EQ(psystem->folder_factory(), nullptr);

   EXPECT_EQ(psystem->folder_factory(), nullptr);

   EXPECT_EQ(psystem->count_asked("folder/zip"), 2) << "without the component every call asks again";

   psystem->m_strSupplied = "folder/zip";

   psystem->m_pfactorySupplied = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   psystem->m_pfactorySupplied->add_factory_item < ::factory_test::windows_node, ::factory_test::node_interface >();

   ASSERT_FALSE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::factory_test::node_interface >()));

   auto pfactory = psystem->folder_factory();

   EXPECT_EQ(pfactory, psystem->m_pfactorySupplied.m_p);

   EXPECT_EQ(psystem->folder_factory(), pfactory);

   EXPECT_EQ(psystem->count_asked("folder/zip"), 3) << "once found, the factory is kept";

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::factory_test::node_interface >())) << "merged into the process factory";

}


TEST(SystemComponents, OperatingSystemComponentIsVeruWindows)
{

   auto psystem = new_component_asking_system();

   psystem->load_operating_system_component();

   EXPECT_EQ(psystem->count_asked("veru/windows"), 1);

   psystem->m_strSupplied = "veru/windows";

   psystem->m_pfactorySupplied = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   psystem->m_pfactorySupplied->add_factory_item < ::factory_test::windows_node, ::factory_test::node_interface >();

   psystem->load_operating_system_component();

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::factory_test::node_interface >())) << "merged into the process factory";

}


TEST(SystemComponents, MergeComponentImplementationAsksTheNodeForTheImplementation)
{

   auto psystem = new_component_asking_system();

   auto pnodePrevious = ::platform::system_node();

   implementation_naming_node node;

   ::platform::set_system_node(nullptr);

   EXPECT_FALSE(psystem->merge_component_implementation("c")) << "no node: nothing to ask";

   EXPECT_EQ(psystem->count_asked("c/i"), 0);

   ::platform::set_system_node(&node);

   EXPECT_FALSE(psystem->merge_component_implementation("c")) << "no component c with i is built";

   EXPECT_EQ(psystem->count_asked("c/i"), 1);

   EXPECT_FALSE(psystem->merge_component_implementation("d"));

   EXPECT_EQ(psystem->count_asked("d/"), 0) << "no implementation named: nothing asked";

   EXPECT_TRUE(psystem->merge_component_implementation("built_in")) << "the node has it built in";

   ::testing::internal::CaptureStdout();

   auto bMerged = psystem->merge_component_implementation("node");

   auto strOut = ::testing::internal::GetCapturedStdout();

   EXPECT_TRUE(bMerged) << "the test registration of node/windows";

   EXPECT_NE(strOut.find("Merging factory of component \"node\" with implementation \"windows\""), std::string::npos) << strOut;

   EXPECT_TRUE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::factory_test::node_interface >()));

   ::platform::set_system_node(pnodePrevious);

}


TEST(SystemComponents, EnginesWithoutTheCompressComponent)
{

   auto psystem = new_component_asking_system();

   EXPECT_FALSE(psystem->new_zlib_compress());

   EXPECT_FALSE(psystem->new_zlib_uncompress());

   EXPECT_THROW(psystem->new_compress("zlib"), ::exception);

   EXPECT_THROW(psystem->new_uncompress("other"), ::exception);

}


namespace
{


   // Counts the guards it makes; each answers whether another holder owns its name.
   class guarding_node :
      public ::platform::node
   {
   public:


      int m_iCreated = 0;
      int m_iRegistrationsTold = 0;


      ::pointer < ::veru::exclusive > create_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB) override
      {

         m_iCreated++;

         return ::pointer < ::veru::exclusive >::adopt(new ::veru::exclusive());

      }


      void on_registered_identifiers() override
      {

         m_iRegistrationsTold++;

      }


   };


} // namespace


// Engine contexts are asked for from any thread; the end of the system thread lets them go.
TEST(SystemComponents, EngineContextsAskedForWhileTheServicesAreReleasedComeWhole)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   pfactory->add_factory_item < ::regular_expression::context, ::regular_expression::context >();

   psystem->m_mapfactoryComponent["regular_expression"]["probe"] = pfactory;

   std::atomic < bool > bStop{ false };

   std::atomic < int > iMissing{ 0 };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         iMissing += psystem->get_regular_expression_context("probe").is_null() ? 1 : 0;

      }

   });

   for (int i = 0; i < 200; i++)
   {

      psystem->release_services();

   }

   bStop = true;

   thread.join();

   EXPECT_EQ(iMissing, 0);

}


TEST(NodeObject, ExclusivesAreMadeOncePerNameAndErasedByName)
{

   auto pnode = ::pointer < guarding_node >::adopt(new guarding_node());

   auto pexclusive = pnode->get_exclusive(0, "vestrel", 0);

   ASSERT_TRUE(pexclusive);

   EXPECT_EQ(pnode->get_exclusive(0, "vestrel", 0).m_p, pexclusive.m_p);

   EXPECT_EQ(pnode->m_iCreated, 1);

   EXPECT_FALSE(pnode->exclusive_fails(0, "vestrel", 0));

   EXPECT_FALSE(pnode->erase_exclusive("unknown"));

   EXPECT_TRUE(pnode->erase_exclusive("vestrel"));

   EXPECT_TRUE(pnode->m_mapexclusive.is_empty());

   pnode->get_exclusive(0, "a", 0);

   pnode->get_exclusive(0, "b", 0);

   pnode->release_exclusives();

   EXPECT_TRUE(pnode->m_mapexclusive.is_empty()) << "every guard let go at once";

   auto pnodeBase = ::pointer < ::platform::node >::adopt(new ::platform::node());

   EXPECT_FALSE(pnodeBase->get_exclusive(0, "x", 0)) << "the base node makes no guard";

   EXPECT_FALSE(pnodeBase->exclusive_fails(0, "x", 0));

}


TEST(NodeObject, IdentifierTextAndRegisteredIdentifiers)
{

   auto pnode = ::pointer < guarding_node >::adopt(new guarding_node());

   EXPECT_STREQ(pnode->identifier_text("a-b/c\\d").c_str(), "a_b_c_d");

   EXPECT_STREQ(pnode->identifier_text_2("x.y").c_str(), "x.y");

   ::int_array ia;

   ia.add(3);

   ia.add(3);

   ia.add(4);

   pnode->add_registered_identifiers(ia);

   ASSERT_EQ(pnode->m_iaRegisteredIdentifier.get_count(), 2);

   EXPECT_EQ(pnode->m_iaRegisteredIdentifier[0], 3);

   EXPECT_EQ(pnode->m_iaRegisteredIdentifier[1], 4);

   EXPECT_EQ(pnode->m_iRegistrationsTold, 1);

}
