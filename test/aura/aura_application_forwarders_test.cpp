#include "../apex/system/apex_system_fixture.h"

#include "apex/session/session.h"
#include "aura/application/application.h"
#include "aura/application/native_window_values.h"
#include "aura/application/request_notification.h"
#include "aura/application/state_item.h"
#include "aura/theme/theme.h"
#include "veru/message/message.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/user/frame/user_frame_interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // What the application's forwards reach is written down here.
   class forwarding_application :
      public ::aura::application
   {
   public:


      std::vector < std::string > m_straLaunch;
      int m_iCloseTries = 0;
      int m_iComparison = 0;


      void desktop_launch(const ::scoped_string & scopedstrCommandLine) override { m_straLaunch.push_back(::string(scopedstrCommandLine).c_str()); }

      void try_close_application() override { m_iCloseTries++; }

      int compare_item_parts(::particle *, ::particle *) override { return m_iComparison; }

      void on_message_taken(::message::message * pmessage) { pmessage->m_bHandled = true; }


   };


   class answering_session :
      public ::apex::session
   {
   public:


      std::vector < std::string > m_straQuery;
      std::vector < unsigned int > m_uaRouted;


      ::string application_query(const ::scoped_string & scopedstrApplication, const ::scoped_string & scopedstrArgument) override
      {

         m_straQuery.push_back(::string(scopedstrApplication).c_str() + std::string("|") + ::string(scopedstrArgument).c_str());

         return "answered";

      }

      void route_message(::message::message * pmessage) override { m_uaRouted.push_back((unsigned int) pmessage->m_emessage); }


   };


   class text_theme :
      public ::aura::theme
   {
   public:


      std::string m_strAsked;


      ::string query_text(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iOption) override
      {

         m_strAsked = ::string(scopedstrA).c_str() + std::string("|") + ::string(scopedstrB).c_str() + "|" + std::to_string(iOption);

         return "dark text";

      }


   };


   class hearing_interaction :
      public ::user::interaction,
      public ::user::request_notification
   {
   public:


      std::vector < std::pair < ::particle *, ::particle * > > m_requesta;


      void on_application_request(::particle * pparticleA, ::particle * pparticleB) override { m_requesta.push_back({ pparticleA, pparticleB }); }


   };


   class valued_window :
      public ::windowing::window,
      public ::windowing::native_window_values
   {
   public:


      std::vector < std::string > m_straValue;


      void native_window_value_a(long long iValue) override { m_straValue.push_back("a" + std::to_string(iValue)); }
      void native_window_value_b(long long iValue) override { m_straValue.push_back("b" + std::to_string(iValue)); }
      void native_window_value_c(long long iValue) override { m_straValue.push_back("c" + std::to_string(iValue)); }


   };


   class sending_frame :
      public ::user::frame_interaction
   {
   public:


      std::vector < std::string > m_straSent;


      long long send_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 &) override
      {

         m_straSent.push_back(std::to_string((unsigned int) emessage) + "(" + std::to_string(wparam) + "," + std::to_string(lparam) + ")");

         return 0;

      }


   };


   class stated_item :
      public ::aura::state_item
   {
   public:


      std::string m_strDone;


      void handle_state(long long iA, long long iB) override { m_strDone = "itself " + std::to_string(iA) + "," + std::to_string(iB); }
      void on_first_state() override { m_strDone = "first"; }
      void on_second_state() override { m_strDone = "second"; }


   };


   class AuraApplicationForwarders :
      public ::apex_test::apex_system_fixture,
      public ::testing::Test
   {
   public:


      ::pointer < forwarding_application > m_papplication = ::pointer < forwarding_application >::adopt(new forwarding_application());
      ::pointer < answering_session > m_psession = ::pointer < answering_session >::adopt(new answering_session());


      AuraApplicationForwarders()
      {

         m_papplication->initialize(m_papplication);

         m_papplication->m_strAppName = "Vestrel Pro";

      }


      ~AuraApplicationForwarders() override
      {

         m_papplication->m_puserinteractiona.release();

         m_papplication->m_puserinteractionaFrame.release();

         m_papplication->m_puserinteractionMain.release();

         m_papplication->m_ptheme.release();

         m_papplication->m_pparticleContextOwner = nullptr;

      }


      template < typename WINDOW >
      ::pointer < WINDOW > new_window()
      {

         auto pwindow = ::pointer < WINDOW >::adopt(new WINDOW());

         pwindow->m_pcontext = m_papplication;

         pwindow->on_initialize(0, 0, 0);

         return pwindow;

      }


   };


} // namespace


TEST_F(AuraApplicationForwarders, TheSessionIsTheContextsOwnerAndItsQueryGetsTheApplicationsName)
{

   m_papplication->m_pparticleContextOwner = m_psystem;

   EXPECT_FALSE(m_papplication->has_session()) << "the system owns this context";

   EXPECT_EQ(m_papplication->session_query("zoom"), "");

   m_papplication->m_pparticleContextOwner = m_psession;

   EXPECT_TRUE(m_papplication->has_session());

   EXPECT_EQ(m_papplication->session_query("zoom"), "answered");

   ASSERT_EQ(m_psession->m_straQuery.size(), 1u);

   EXPECT_EQ(m_psession->m_straQuery[0], "Vestrel Pro|zoom");

}


TEST_F(AuraApplicationForwarders, TheThemesTextAndObjectComeFromTheHeldThemeAndTheRestAnswersNothing)
{

   EXPECT_EQ(m_papplication->theme_text("button", "face"), "") << "no theme yet";

   EXPECT_EQ(m_papplication->theme_object(), nullptr);

   auto ptheme = ::pointer < text_theme >::adopt(new text_theme());

   m_papplication->m_ptheme = ptheme;

   EXPECT_EQ(m_papplication->theme_text("button", "face"), "dark text");

   EXPECT_EQ(ptheme->m_strAsked, "button|face|0");

   EXPECT_EQ(m_papplication->theme_object(), ptheme.m_p);

   EXPECT_EQ(m_papplication->empty_pointer(), nullptr);

   EXPECT_EQ(m_papplication->desktop_launch_default(), "");

   ASSERT_EQ(m_papplication->m_straLaunch.size(), 1u);

   EXPECT_EQ(m_papplication->m_straLaunch[0], "") << "the launch is asked with an empty line";

   ::platform::application * pplatformapplication = m_papplication;

   EXPECT_TRUE(pplatformapplication->handle_command(::atom("try_close_application"), nullptr));

   EXPECT_EQ(m_papplication->m_iCloseTries, 1) << "the command reaches the platform application's handler";

}


TEST_F(AuraApplicationForwarders, TheMainInteractionHearsARequestTextAndItsWindowTakesTheThreeValues)
{

   bool bDone = false;

   m_papplication->request_with_text(bDone, "first", nullptr, "second");

   EXPECT_TRUE(bDone) << "done also without a main interaction";

   auto puserinteraction = new_window < hearing_interaction >();

   auto pwindow = ::pointer < valued_window >::adopt(new valued_window());

   m_papplication->m_puserinteractionMain = puserinteraction;

   m_papplication->native_window_value_a(1);

   m_papplication->native_window_value_b(2);

   m_papplication->native_window_value_c(3);

   EXPECT_TRUE(pwindow->m_straValue.empty()) << "no native window yet";

   puserinteraction->m_pwindow = pwindow;

   bDone = false;

   m_papplication->request_with_text(bDone, "first", nullptr, "second");

   EXPECT_TRUE(bDone);

   ASSERT_EQ(puserinteraction->m_requesta.size(), 1u);

   EXPECT_EQ(puserinteraction->m_requesta[0].first, nullptr);

   EXPECT_EQ(puserinteraction->m_requesta[0].second, nullptr);

   m_papplication->native_window_value_a(7);

   m_papplication->native_window_value_b(8);

   m_papplication->native_window_value_c(9);

   EXPECT_EQ(pwindow->m_straValue, (std::vector < std::string > { "a7", "b8", "c9" }));

   puserinteraction->m_pwindow.release();

}


TEST_F(AuraApplicationForwarders, AnItemStateFollowsTheLinkAndTheComparisonOfItsParts)
{

   struct case_t { bool m_bLink; int m_iComparison; const char * m_pszDone; };

   const case_t casea[] =
   {
      { false, 1, "itself 3,4" },
      { true, 1, "first" },
      { true, 0, "second" },
      { true, -1, "second" },
   };

   for (auto & c : casea)
   {

      auto pitem = ::pointer < stated_item >::adopt(new stated_item());

      pitem->m_pparticleLink = c.m_bLink ? pitem.m_p : nullptr;

      m_papplication->m_iComparison = c.m_iComparison;

      EXPECT_TRUE(m_papplication->update_item_state(pitem, 3, 4));

      EXPECT_EQ(pitem->m_strDone, c.m_pszDone) << "link " << c.m_bLink << ", comparison " << c.m_iComparison;

   }

   EXPECT_EQ(m_papplication->::aura::application::compare_item_parts(nullptr, nullptr), 0) << "the layer's own comparison finds the parts alike";

}


TEST_F(AuraApplicationForwarders, AMessageTheApplicationLeavesUnhandledGoesToItsSession)
{

   m_papplication->m_pparticleContextOwner = m_psession;

   m_papplication->add_message_handler((::enum_message) 1234, ::message::dispatcher(m_papplication.m_p, &forwarding_application::on_message_taken));

   for (unsigned int uMessage : { 1234u, 4321u })
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) uMessage));

      m_papplication->route_message(pmessage);

   }

   EXPECT_EQ(m_psession->m_uaRouted, (std::vector < unsigned int > { 4321u })) << "only the one no handler took";

}


TEST_F(AuraApplicationForwarders, IdleAsksEveryFrameThatIsStillAWindowToUpdateItsCommands)
{

   auto pframeWindowed = new_window < sending_frame >();

   auto pframeWindowless = new_window < sending_frame >();

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   pframeWindowed->m_pwindow = pwindow;

   pwindow->m_pinteractionHost = pframeWindowed;

   m_papplication->m_puserinteractionaFrame->m_interactiona.add(pframeWindowed.m_p);

   m_papplication->m_puserinteractionaFrame->m_interactiona.add(pframeWindowless.m_p);

   m_papplication->on_idle(1);

   EXPECT_TRUE(pframeWindowed->m_straSent.empty()) << "a later idle round sends nothing";

   m_papplication->on_idle(0);

   EXPECT_EQ(pframeWindowed->m_straSent, (std::vector < std::string > { "867(1,0)" }));

   EXPECT_TRUE(pframeWindowless->m_straSent.empty());

   pwindow->m_pinteractionHost = nullptr;

   m_papplication->on_idle(0);

   EXPECT_EQ(pframeWindowed->m_straSent.size(), 1u) << "its window let it go";

   pframeWindowed->m_pwindow.release();

}
