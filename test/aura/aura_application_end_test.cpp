#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>


namespace
{


   // Its finalisation and its finish request are counted, not carried out.
   class ending_system :
      public ::apex_test::counting_system
   {
   public:

      int m_iFinalized = 0;
      int m_iFinishRequests = 0;

      long long finalize() override { m_iFinalized++; return 0; }

      void request_finish() override { m_iFinishRequests++; }

   };


   // Its close check is the test's; its finalisation is counted.
   class closing_application :
      public ::aura::application
   {
   public:

      bool m_bCanClose = true;
      int m_iFinalized = 0;

      bool can_close(long long, long long) override { return m_bCanClose; }

      long long finalize() override { m_iFinalized++; return 0; }

   };


   // A main interaction that notes the display state it is asked for.
   class displayed_window :
      public ::user::interaction
   {
   public:

      int m_iDisplay = 0;

      void display(::enum_display edisplay, ::user::activation_token *) override { m_iDisplay = (int) edisplay; }

   };


   class AuraApplicationEnd :
      public ::testing::Test
   {
   public:

      ::pointer < ending_system > m_psystem = ::pointer < ending_system >::adopt(new ending_system());
      ::pointer < closing_application > m_papplication = ::pointer < closing_application >::adopt(new closing_application());

      AuraApplicationEnd()
      {
         m_psystem->set_application(m_papplication);
      }

      ~AuraApplicationEnd() override
      {
         m_papplication->m_puserinteractionMain.release();
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
      }

   };


} // namespace


TEST_F(AuraApplicationEnd, AnAllowedCloseShowsTheMainInteractionAndFinalisesTheApplication)
{

   auto pwindow = ::pointer < displayed_window >::adopt(new displayed_window());

   m_papplication->m_puserinteractionMain = pwindow;

   m_papplication->m_bCanClose = false;

   EXPECT_FALSE(m_papplication->request_application_close(0, 0));
   EXPECT_EQ(pwindow->m_iDisplay, 0);
   EXPECT_EQ(m_papplication->m_iFinalized, 0);
   EXPECT_EQ(m_papplication->m_iExitLevel, 0);

   m_papplication->m_bCanClose = true;

   EXPECT_TRUE(m_papplication->request_application_close(0, 0));
   EXPECT_EQ((unsigned int) pwindow->m_iDisplay, 0x80000001u);
   EXPECT_EQ(m_papplication->m_iFinalized, 1);
   EXPECT_EQ(m_papplication->m_iExitLevel, 3);
   EXPECT_EQ(m_psystem->m_iFinishRequests, 0);

}


TEST_F(AuraApplicationEnd, TheSessionsOwnApplicationEndsTheSystemOnlyThroughAFinishRequestUnlessTheSessionStartIsEmpty)
{

   enum enum_start { e_start_missing, e_start_empty, e_start_named, e_start_null };

   struct case_t { const char * m_pszKind; const char * m_pszName; enum_start estart; int m_iFinalized; int m_iFinishRequests; int m_iSecondFinalized; };

   const case_t casea[] =
   {
      { "", "Vestrel Pro", e_start_missing, 1, 0, 1 },
      { "", "Vestrel Pro", e_start_empty, 1, 0, 1 },
      { "session", "", e_start_missing, 0, 1, 1 },
      { "", "session", e_start_named, 0, 1, 1 },
      { "", "session", e_start_empty, 0, 0, 1 },
      { "session", "", e_start_empty, 0, 0, 0 },
      { "session", "", e_start_null, 0, 0, 0 },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszKind) + "/" + c.m_pszName + " start " + std::to_string((int) c.estart));

      m_psystem->m_iFinalized = 0;
      m_psystem->m_iFinishRequests = 0;
      m_papplication->m_strKindText = c.m_pszKind;
      m_papplication->m_strAppName = c.m_pszName;
      m_papplication->m_ppropertyset.release();

      if (c.estart == e_start_null)
      {
         ::payload payloadNull;
         payloadNull.set_kind(::e_payload_null, false);
         m_papplication->properties().set_property("session_start", payloadNull);
      }
      else if (c.estart != e_start_missing)
      {
         m_papplication->properties().set_property("session_start", ::payload(::string(c.estart == e_start_empty ? "" : "app")));
      }

      EXPECT_TRUE(m_papplication->finish_system_unless_session());
      EXPECT_EQ(m_psystem->m_iFinalized, c.m_iFinalized);
      EXPECT_EQ(m_psystem->m_iFinishRequests, c.m_iFinishRequests);

      m_psystem->m_iFinalized = 0;

      EXPECT_TRUE(m_papplication->finish_system_unless_session_start());
      EXPECT_EQ(m_psystem->m_iFinalized, c.m_iSecondFinalized) << "the second end";

   }

}


TEST_F(AuraApplicationEnd, ShowingTheMainInteractionAsksForTheNormalStateAndTheBuildToolsAreFixed)
{

   EXPECT_TRUE(m_papplication->show_main_interaction()) << "also without a main interaction";

   auto pwindow = ::pointer < displayed_window >::adopt(new displayed_window());

   m_papplication->m_puserinteractionMain = pwindow;

   EXPECT_TRUE(m_papplication->show_main_interaction());
   EXPECT_EQ(pwindow->m_iDisplay, (int) ::e_display_normal);

   EXPECT_STREQ(m_papplication->vs_build().c_str(), "10.0.22621.0");

}


TEST(AuraApplicationEndAlone, WithoutASystemBothEndsAnswerTrueAndDoNothing)
{

   ASSERT_EQ(::platform::current_system(), nullptr);

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   papplication->m_strKindText = "session";

   EXPECT_TRUE(papplication->finish_system_unless_session());

   EXPECT_TRUE(papplication->finish_system_unless_session_start());

}
