#include "test_components.h"

#include "veru/compress/compress.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Records every component factory the system asks for.
   class component_asking_system :
      public ::platform::system
   {
   public:


      std::vector < std::string > m_straAsked;


      ::pointer < ::factory::factory > & component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation) override
      {

         m_straAsked.push_back(std::string(::string(scopedstrComponent).c_str()) + "/" + ::string(scopedstrImplementation).c_str());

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

   auto pfactory = psystem->folder_factory();

   EXPECT_EQ(psystem->folder_factory(), pfactory);

   EXPECT_EQ(psystem->count_asked("folder/zip"), pfactory ? 1 : 2) << "without the component every call asks again";

}


TEST(SystemComponents, OperatingSystemComponentIsVeruWindows)
{

   auto psystem = new_component_asking_system();

   psystem->load_operating_system_component();

   EXPECT_EQ(psystem->count_asked("veru/windows"), 1);

}


TEST(SystemComponents, MergeComponentImplementationAsksTheNodeForTheImplementation)
{

   auto psystem = new_component_asking_system();

   auto pnodePrevious = ::platform::system_node();

   implementation_naming_node node;

   ::platform::set_system_node(&node);

   EXPECT_FALSE(psystem->merge_component_implementation("c")) << "no component c with i is built";

   EXPECT_EQ(psystem->count_asked("c/i"), 1);

   EXPECT_FALSE(psystem->merge_component_implementation("d"));

   EXPECT_EQ(psystem->count_asked("d/"), 0) << "no implementation named: nothing asked";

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
