#include "../trace/trace_test_support.h"

#include "veru/handler/topic.h"
#include "veru/hyperlink/hyperlink.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/sequence/extended_topic.h"
#include "veru/task/task.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Records the ids of the topics the system hands it.
   class topic_recording_application :
      public ::platform::application
   {
   public:


      std::vector < long long > m_iaTopic;


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         m_iaTopic.push_back(ptopic->m_atom.m_iId);

      }


   };


   // A windowing whose theme answer and stamp the test sets; counts the questions.
   class stamped_windowing :
      public ::veru::windowing::windowing
   {
   public:


      bool m_bDark = false;
      int m_iAsked = 0;


      bool is_dark_mode() override
      {

         m_iAsked++;

         return m_bDark;

      }


   };


   class link_recording_node :
      public ::platform::node
   {
   public:


      std::vector < std::string > m_stra;


      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string &, const ::scoped_string &) override
      {

         m_stra.push_back(::string(scopedstrLink).c_str());

      }


   };


   struct background_fixture :
      public ::testing::Test
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < topic_recording_application > m_papplication = ::pointer < topic_recording_application >::adopt(new topic_recording_application());
      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };


      background_fixture()
      {

         m_psystem->set_application(m_papplication);

      }


      ~background_fixture() override
      {

         m_psystem->m_papplication.release();

         m_psystem->m_pcontext = nullptr;

      }


      int dark_traces()
      {

         int iCount = 0;

         for (auto & line : m_tracer.m_linea)
         {

            iCount += line.m_strText.find("background_color :: ") != std::string::npos;

         }

         return iCount;

      }


      ::pointer < ::topic > topic_with_wparam(long long iId, bool bWparam)
      {

         auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(0, iId)));

         ptopic->find_or_add_property("wparam") = bWparam;

         return ptopic;

      }


   };


} // namespace


TEST_F(background_fixture, LuminanceJustBelowOneHalfIsDark)
{

   struct case_t { ::color::color color; bool bDark; };

   const case_t cases[] = { { { 127, 127, 128, 255 }, true }, { { 127, 128, 128, 255 }, false } };

   for (const auto & c : cases)
   {

      m_psystem->set_background_color(c.color);

      EXPECT_EQ(m_psystem->dark_mode(), c.bDark) << (int) c.color.m_uchBlue + c.color.m_uchGreen;

      EXPECT_DOUBLE_EQ(m_psystem->background_luminance(), (c.color.m_uchRed + c.color.m_uchGreen + c.color.m_uchBlue) / 765.0);

   }

   EXPECT_EQ(m_papplication->m_iaTopic, (std::vector < long long >{ 0x100097, 0x100097 }));

}


TEST_F(background_fixture, TheSameColourAgainTracesAndSendsNothing)
{

   m_psystem->set_background_color({ 10, 10, 10, 255 });

   m_psystem->set_background_color({ 10, 10, 10, 255 });

   EXPECT_EQ(dark_traces(), 1);

   EXPECT_EQ(m_papplication->m_iaTopic.size(), 1u);

}


TEST_F(background_fixture, SettingTheSameDarkModeTracesAndSendsEachTime)
{

   m_psystem->set_dark_mode(true);

   m_psystem->set_dark_mode(true);

   ASSERT_EQ(dark_traces(), 2);

   EXPECT_EQ(m_tracer.m_linea.back().m_strText, "background_color :: Dark\n");

   EXPECT_EQ(m_papplication->m_iaTopic, (std::vector < long long >{ 0x100097, 0x100097 }));

}


TEST_F(background_fixture, SystemColoursFollowTheDarkMode)
{

   struct case_t { bool bDark; long long iKind; unsigned int uColor; };

   const case_t cases[] = { { false, 0x40000010, 0xFFC8CDCD }, { true, 0x40000010, 0xFF585050 }, { false, 7, 0xFF2A3231 }, { true, 7, 0xFFFFFFFF } };

   for (const auto & c : cases)
   {

      m_psystem->set_dark_mode(c.bDark);

      EXPECT_EQ(m_psystem->system_color(c.iKind), c.uColor) << c.bDark << " " << c.iKind;

   }

   EXPECT_EQ(m_psystem->opaque_black_color(), 0xFF000000u);

}


TEST_F(background_fixture, DarkModeAsksTheWindowingOnlyAfterItsThemeStampMoved)
{

   auto pwindowing = ::pointer < stamped_windowing >::adopt(new stamped_windowing());

   m_psystem->m_pwindowing = pwindowing;

   pwindowing->m_bDark = true;

   pwindowing->m_timeThemeChange = { 5, 0 };

   EXPECT_TRUE(m_psystem->dark_mode());

   EXPECT_TRUE(m_psystem->dark_mode());

   EXPECT_EQ(pwindowing->m_iAsked, 1);

   pwindowing->m_bDark = false;

   pwindowing->m_timeThemeChange = { 6, 0 };

   EXPECT_EQ(m_psystem->theme_stamp(), (::veru::time{ 6, 0 }));

   EXPECT_FALSE(m_psystem->dark_mode());

   EXPECT_EQ(pwindowing->m_iAsked, 2);

   EXPECT_EQ(dark_traces(), 0) << "the windowing's road neither traces";

   EXPECT_TRUE(m_papplication->m_iaTopic.empty()) << "nor notifies";

   m_psystem->m_pwindowing.release();

}


TEST_F(background_fixture, ThemeTopicSetsBlackOrWhiteAndOtherTopicsChangeNothing)
{

   m_psystem->handle_topic(topic_with_wparam(0x100096, true), nullptr);

   EXPECT_TRUE(m_psystem->background_color() == ::color::color(0, 0, 0, 255));

   EXPECT_TRUE(m_psystem->dark_mode());

   m_psystem->handle_topic(topic_with_wparam(0x100096, false), nullptr);

   EXPECT_TRUE(m_psystem->background_color() == ::color::color(255, 255, 255, 255));

   EXPECT_FALSE(m_psystem->dark_mode());

   auto ptopicText = ::pointer < ::topic >::adopt(new ::topic(::atom("0x100096")));

   ptopicText->find_or_add_property("wparam") = true;

   m_psystem->handle_topic(ptopicText, nullptr);

   m_psystem->handle_topic(topic_with_wparam(0x123456, true), nullptr);

   EXPECT_TRUE(m_psystem->background_color() == ::color::color(255, 255, 255, 255));

   // What the system hands its application reaches nobody without one.
   auto papplication = m_psystem->m_papplication;

   m_psystem->m_papplication.release();

   m_psystem->handle_topic(topic_with_wparam(0x100057, true), nullptr);

   m_psystem->handle_topic(topic_with_wparam(0x1000ac, true), nullptr);

   m_psystem->m_papplication = papplication;

}


TEST_F(background_fixture, HyperlinkTopicOpensOnlyWebAndMailLinks)
{

   auto pnode = ::pointer < link_recording_node >::adopt(new link_recording_node());

   auto & node = *pnode;

   m_psystem->m_pnode = pnode;

   ::platform::set_system_node(pnode);

   for (auto pszLink : { "https://vestrel.example/help", "file:///c:/windows/system32/calc.exe", "mailto:support@vestrel.example", "javascript:alert(1)" })
   {

      auto phyperlink = ::pointer < ::hyperlink >::adopt(new ::hyperlink());

      phyperlink->m_strLink = pszLink;

      auto ptopic = ::pointer < ::extended_topic >::adopt(new ::extended_topic(::atom(0, 0x10006c)));

      ptopic->m_payload = ::payload((::particle *) phyperlink.m_p);

      m_psystem->handle_topic(ptopic, nullptr);

      m_psystem->wait_for_link_tasks();

   }

   m_psystem->release_node();

   EXPECT_EQ(node.m_stra, (std::vector < std::string >{ "https://vestrel.example/help", "mailto:support@vestrel.example" }));

}


TEST(SystemUtilities, OnlyAPayloadHoldingALinkGivesAHyperlink)
{

   ::payload payload("https://vestrel.example/");

   EXPECT_FALSE(::as_hyperlink(payload));

   auto phyperlink = ::pointer < ::hyperlink >::adopt(new ::hyperlink());

   ::payload payloadLink((::particle *) phyperlink.m_p);

   EXPECT_EQ(::as_hyperlink(payloadLink).m_p, phyperlink.m_p);

}


namespace
{


   // A system with a task part, as every system of the program has.
   class hook_recording_system :
      virtual public ::platform::system,
      virtual public ::task
   {
   public:

      std::vector < long long > m_iaHandlerHook;

      void handler_hook(long long & iValue, void * p, void * pExtra) override
      {
         m_iaHandlerHook.push_back(p && !pExtra ? iValue : -1);
      }

   };


   class hook_recording_node :
      public ::platform::node
   {
   public:

      std::vector < int > m_iaHook;

      bool node_hook_14() override { m_iaHook.push_back(14); return true; }
      bool node_hook_15() override { m_iaHook.push_back(15); return false; }

   };


} // namespace


TEST(SystemForwarding, TheHooksReachTheHandlerPartAndTheNode)
{

   auto psystem = ::pointer < hook_recording_system >::adopt(new hook_recording_system());

   int iPointee = 0;

   psystem->call_handler_hook(7, &iPointee);

   EXPECT_EQ(psystem->m_iaHandlerHook, std::vector < long long > { 7 }) << "the value, the pointer and no third argument";

   EXPECT_FALSE(psystem->node_hook_14()) << "no node: nothing to ask";

   auto pnode = ::pointer < hook_recording_node >::adopt(new hook_recording_node());

   psystem->m_pnode = pnode;

   EXPECT_TRUE(psystem->node_hook_14());

   EXPECT_FALSE(psystem->node_hook_15());

   EXPECT_EQ(pnode->m_iaHook, (std::vector < int > { 14, 15 }));

   psystem->m_pnode.release();

   auto ptaskPlain = ::pointer < ::task >::adopt(new ::task());

   long long iValue = 3;

   EXPECT_NO_THROW(ptaskPlain->handler_hook(iValue, &iPointee, nullptr)) << "it does nothing in the program";

   EXPECT_EQ(iValue, 3);

   auto psystemPlain = ::pointer < ::platform::system >::adopt(new ::platform::system());

   EXPECT_NO_THROW(psystemPlain->call_handler_hook(7, &iPointee)) << "a system without a task part passes nothing on";

}
