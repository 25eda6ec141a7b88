#include "veru/exception/exception.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // The operating-system end of link opening: records what it is asked, opens nothing.
   class hyperlink_recording_node :
      public ::platform::node
   {
   public:


      std::vector < std::vector < std::string > > m_callsa;
      bool m_bFail = false;


      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override
      {

         m_callsa.push_back({ ::string(scopedstrLink).c_str(), ::string(scopedstrProfile).c_str(), ::string(scopedstrTarget).c_str() });

         if (m_bFail)
         {

            throw ::exception(::error_failed, "no browser");

         }

      }


   };


   // A system whose node is the recording node, for the length of a test.
   class hyperlink_system_scope
   {
   public:


      hyperlink_recording_node m_node;
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      hyperlink_system_scope() { ::platform::set_system_node(&m_node); }
      ~hyperlink_system_scope() { ::platform::set_system_node(nullptr); }


   };


   ::pointer < ::hyperlink > hyperlink_new(const char * pszLink, const char * pszTarget)
   {

      auto phyperlink = ::pointer < ::hyperlink >::adopt(new ::hyperlink());

      phyperlink->m_strLink = pszLink;

      phyperlink->m_strTarget = pszTarget;

      return phyperlink;

   }


} // namespace


TEST(Hyperlink, EachRunAsksTheSystemOnceWithLinkProfileAndTargetInOrder)
{

   hyperlink_system_scope scope;

   auto phyperlink = hyperlink_new("https://vestrel.example/support", "_blank");

   EXPECT_TRUE(phyperlink->run());

   EXPECT_TRUE(phyperlink->run());

   phyperlink->m_strProfile = "Work";

   phyperlink->run();

   // The texts are not checked here: refusing a link is the opener's part.
   hyperlink_new("", "")->run();

   const std::vector < std::vector < std::string > > expecteda =
   {
      { "https://vestrel.example/support", "", "_blank" },
      { "https://vestrel.example/support", "", "_blank" },
      { "https://vestrel.example/support", "Work", "_blank" },
      { "", "", "" },
   };

   EXPECT_EQ(scope.m_node.m_callsa, expecteda);

}


TEST(Hyperlink, WithoutASystemARunAsksNothing)
{

   ASSERT_EQ(::process_platform, nullptr);

   hyperlink_recording_node node;

   ::platform::set_system_node(&node);

   EXPECT_FALSE(hyperlink_new("https://vestrel.example/", "")->run());

   ::platform::set_system_node(nullptr);

   EXPECT_TRUE(node.m_callsa.empty());

}


TEST(Hyperlink, TheSystemKeepsTheNodesFailureFromItsCaller)
{

   hyperlink_system_scope scope;

   scope.m_node.m_bFail = true;

   EXPECT_NO_THROW(scope.m_psystem->open_internet_link("https://vestrel.example/", "", ""));

   EXPECT_EQ(scope.m_node.m_callsa.size(), 1u);

   ::platform::set_system_node(nullptr);

   EXPECT_NO_THROW(scope.m_psystem->open_internet_link("https://vestrel.example/", "", "")) << "a system without a node opens nothing";

   EXPECT_EQ(scope.m_node.m_callsa.size(), 1u);

}
