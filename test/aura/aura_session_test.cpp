#include "../apex/system/apex_system_fixture.h"
#include "../apex/session/file_recording_application.h"

#include "apex/session/savings.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   using ::apex_test::file_recording_application;


   // The applications and keys the session is asked for.
   class recording_session :
      public ::aura::session
   {
   public:

      std::vector < std::string > m_straApplication;
      std::vector < long long > m_iaKey;

      ::pointer < ::platform::application > get_application(const ::scoped_string & scopedstrAppId, bool bCreate, ::request * prequest) override
      {
         m_straApplication.push_back(std::string(scopedstrAppId.begin(), (size_t) scopedstrAppId.size()) + (bCreate ? " create" : ""));
         return ::aura::session::get_application(scopedstrAppId, bCreate, prequest);
      }

      bool is_key_pressed(::user::enum_key ekey) override
      {
         m_iaKey.push_back((long long) ekey);
         return ekey == (::user::enum_key) 0x2000000000000LL;
      }

   };


   // What each interaction was shown as.
   class display_recording_interaction :
      public ::user::interaction
   {
   public:

      std::vector < int > m_iaDisplay;

      void display(::enum_display edisplay, ::user::activation_token *) override
      {
         m_iaDisplay.push_back((int) edisplay);
      }

   };


   class AuraSession :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::pointer < recording_session > m_psession = ::pointer < recording_session >::adopt(new recording_session());
      ::pointer < file_recording_application > m_papplication = ::pointer < file_recording_application >::adopt(new file_recording_application());

      AuraSession()
      {
         m_psession->initialize(m_fixture.m_psystem);
         m_psession->m_pcontext = m_fixture.m_papplication;
         m_papplication->m_strAppId = "tool";
         m_papplication->m_pcontext = m_papplication;
         m_psession->add_application(m_papplication);
      }

      ~AuraSession() override
      {
         m_papplication->join_pending_request_worker();
         m_psession->m_applicationa.clear();
         m_papplication->m_pcontext = nullptr;
         m_psession->m_pcontext = nullptr;
      }

      std::string open(const char * pszFile, bool & bOpened)
      {
         auto prequest = ::pointer < ::request >::adopt(new ::request());
         prequest->m_payloadFile = pszFile;
         try
         {
            bOpened = m_psession->open_by_app_url(prequest);
         }
         catch (const ::exception & exception)
         {
            return exception.m_strMessage.c_str();
         }
         return prequest->m_payloadFile.as_string().c_str();
      }

   };


} // namespace


TEST_F(AuraSession, AnAppLinkAsksForItsApplicationAndLeavesTheDecodedPath)
{

   bool bOpened = false;

   EXPECT_EQ(open("app://tool/dir%20x/file.txt?x=1", bOpened), "dir x/file.txt");
   EXPECT_TRUE(bOpened);
   EXPECT_EQ(m_psession->m_straApplication, std::vector < std::string >{ "tool create" });
   EXPECT_EQ(m_papplication->m_straFile, std::vector < std::string >{ "dir x/file.txt" });

}


TEST_F(AuraSession, AnotherSchemeAPathLeavingTheRootOrAnUnknownApplicationIsRefused)
{

   struct case_t { const char * m_pszFile; const char * m_pszAnswer; };

   const case_t casea[] =
   {
      { "file:///C:/a.hvnx", "filehandler" },
      { "C:\\a.hvnx", "filehandler" },
      { "app://tool/../secret.txt", "filehandler" },
      { "app://tool/%2Fetc%2Fpasswd", "filehandler" },
      { "app://tool/C:%5Ca.hvnx", "filehandler" },
      { "app://tool/a%00b", "filehandler" },
      { "app://demo/file.txt", "app://demo/file.txt" },
   };

   for (auto & c : casea)
   {
      bool bOpened = false;
      EXPECT_EQ(open(c.m_pszFile, bOpened), c.m_pszAnswer) << c.m_pszFile;
      EXPECT_FALSE(bOpened) << c.m_pszFile;
   }

   EXPECT_TRUE(m_psession->m_straApplication.empty()) << "no application asked for, none made";
   EXPECT_TRUE(m_papplication->m_straFile.empty());

}


TEST_F(AuraSession, TheMouseButtonsAreTheirKeysAndTheDefaultColourIsWhite)
{

   EXPECT_FALSE(m_psession->is_mouse_button_down(::user::e_mouse_left_button));
   EXPECT_TRUE(m_psession->is_mouse_button_down(::user::e_mouse_right_button));
   EXPECT_FALSE(m_psession->is_mouse_button_down(::user::e_mouse_middle_button));

   EXPECT_EQ(m_psession->m_iaKey, (std::vector < long long >{ 0x1000000000000LL, 0x2000000000000LL, 0x4000000000000LL }));

   std::string strMessage;

   try
   {
      m_psession->is_mouse_button_down((::user::enum_mouse) 3);
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "not expected enum_mouse value");
   EXPECT_EQ(m_psession->m_iaKey.size(), 3u);

   auto pinteraction = ::pointer < display_recording_interaction >::adopt(new display_recording_interaction());

   EXPECT_EQ(m_psession->get_default_color(nullptr), 0xFFFFFFFFu);
   EXPECT_EQ(m_psession->get_default_color(pinteraction), 0xFFFFFFFFu);

}


TEST_F(AuraSession, OneExclusiveInteractionAtATimeTheOldOneHidden)
{

   auto pinteractionA = ::pointer < display_recording_interaction >::adopt(new display_recording_interaction());
   auto pinteractionB = ::pointer < display_recording_interaction >::adopt(new display_recording_interaction());

   m_psession->set_exclusive_interaction(pinteractionA);
   m_psession->set_exclusive_interaction(pinteractionA);

   EXPECT_TRUE(pinteractionA->m_iaDisplay.empty()) << "the same one twice hides nothing";

   m_psession->set_exclusive_interaction(pinteractionB);

   EXPECT_EQ(pinteractionA->m_iaDisplay, std::vector < int >{ (int) ::e_display_none });
   EXPECT_EQ(m_psession->m_puserinteractionExclusive.m_p, pinteractionB.m_p);

   m_psession->set_exclusive_interaction(nullptr);

   EXPECT_EQ(pinteractionB->m_iaDisplay, std::vector < int >{ (int) ::e_display_none });
   EXPECT_FALSE(m_psession->m_puserinteractionExclusive);
   EXPECT_EQ(pinteractionA->m_countReference, 1) << "let go";

}


TEST_F(AuraSession, NamedInteractionsAreKeptWithoutAReference)
{

   auto pinteraction = ::pointer < display_recording_interaction >::adopt(new display_recording_interaction());

   auto countReference = (long long) pinteraction->m_countReference;

   m_psession->set_named_interaction("panel", pinteraction);

   EXPECT_EQ(m_psession->named_interaction("panel"), pinteraction.m_p);
   EXPECT_EQ(m_psession->named_interaction("other"), nullptr);
   EXPECT_EQ((long long) pinteraction->m_countReference, countReference);

   m_psession->set_named_interaction("panel", nullptr);

   EXPECT_EQ(m_psession->named_interaction("panel"), nullptr);

}


TEST_F(AuraSession, TheSecondStepMakesTheSavings)
{

   EXPECT_FALSE(m_psession->savings());

   m_psession->init2();

   ASSERT_TRUE(m_psession->savings());
   EXPECT_EQ(m_fixture.m_tracer.count_containing("aura::session::init2 .1"), 1);

   m_psession->savings()->set_saving_flags(2);

   EXPECT_TRUE(m_psession->savings()->has_saving_flags(2));

}


TEST(AuraSessionEntry, UnderTheAuraSystemTheApexSessionEntryStaysTheAquaLayers)
{

   auto psystem = ::pointer < ::aura::system >::adopt(new ::aura::system());

   auto psession = psystem->m_pfactoryProcess->create < ::apex::session >(nullptr);

   EXPECT_TRUE(dynamic_cast < ::aqua::session * >(psession.m_p));

   EXPECT_FALSE(dynamic_cast < ::aura::session * >(psession.m_p)) << "the aura system registers no session of its own";

   psession.release();

   psystem.release();

}


namespace
{


   // Answers the command as told and notes that it was asked.
   class command_application :
      public ::platform::application
   {
   public:

      bool m_bAnswer = false;
      std::vector < std::string > * m_pstraAsked = nullptr;

      bool handle_command(const ::atom & atomCommand, ::user::activation_token *) override
      {
         m_pstraAsked->push_back(m_strAppId.c_str());
         return m_bAnswer;
      }

   };


   // An aura system whose session 0 is an aura session that has run its second step.
   class AuraSystemSession :
      public ::testing::Test
   {
   public:

      ::pointer < ::aura::system > m_psystem = ::pointer < ::aura::system >::adopt(new ::aura::system());
      ::pointer < ::aura::session > m_psession = ::pointer < ::aura::session >::adopt(new ::aura::session());

      AuraSystemSession()
      {
         m_psystem->set_application(::pointer < ::platform::application >::adopt(new ::platform::application()));
         m_psystem->initialize(m_psystem);
         m_psession->initialize(m_psystem);
         m_psession->init2();
         m_psystem->m_psessionMain = m_psession;
      }

      ~AuraSystemSession() override
      {
         m_psession->m_applicationa.clear();
         m_psystem->m_psessionMain.release();
         m_psession.release();
         m_psystem.release();
      }

   };


} // namespace


TEST_F(AuraSystemSession, TheSaveOptionsAddTheirFlagsToSessionZerosSavingsWhateverTheirValues)
{

   struct case_t { const char * m_pszKey; ::payload m_payload; int m_iFlags; };

   ::payload payloadNull;
   payloadNull.m_etype = e_payload_null;

   const case_t casea[] =
   {
      { "save_processing", ::payload(false), 2 },
      { "save_processing", ::payload(0), 2 },
      { "save_blur_back", ::payload(true), 8 },
      { "save_transparent_back", ::payload("no"), 32 },
      { "save_processing", payloadNull, 0 },
      { "save_other", ::payload(true), 0 },
   };

   for (auto & c : casea)
   {
      m_psession->savings()->m_iSavingFlags = 0;
      m_psystem->system_properties().clear();
      m_psystem->system_properties().set_property(c.m_pszKey, c.m_payload);

      m_psystem->apply_save_options();

      EXPECT_EQ(m_psession->savings()->m_iSavingFlags, c.m_iFlags) << c.m_pszKey;
   }

   m_psystem->system_properties().clear();

}


TEST_F(AuraSystemSession, ACommandGoesToSessionZerosApplicationsInOrderUntilOneHandlesIt)
{

   std::vector < std::string > straAsked;

   for (auto [pszId, bAnswer] : { std::pair { "first", false }, std::pair { "second", true }, std::pair { "third", true } })
   {
      auto papplication = ::pointer < command_application >::adopt(new command_application());
      papplication->m_strAppId = pszId;
      papplication->m_bAnswer = bAnswer;
      papplication->m_pstraAsked = &straAsked;
      m_psession->m_applicationa.add(papplication.m_p);
   }

   EXPECT_TRUE(m_psystem->handle_command("any", nullptr));
   EXPECT_EQ(straAsked, (std::vector < std::string >{ "first", "second" }));

   m_psession->m_applicationa.erase_at(1);
   m_psession->m_applicationa.erase_at(1);
   straAsked.clear();

   EXPECT_FALSE(m_psystem->handle_command("any", nullptr));
   EXPECT_EQ(straAsked, std::vector < std::string >{ "first" });

}


// Another thread applies the save options and sends commands while session 0 is replaced:
// neither uses a session that was let go, nor reads the member as it changes.
TEST_F(AuraSystemSession, SaveOptionsAndCommandsOnAnotherThreadWhileTheMainSessionIsReplaced)
{

   m_psystem->system_properties().set_property("save_processing", ::payload(true));

   std::atomic < int > iRead{ 0 };
   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {
      while (!bStop)
      {
         m_psystem->apply_save_options();
         m_psystem->handle_command("any", nullptr);
         iRead++;
      }
   });

   for (int i = 0; i < 50 || iRead < 50; i++)
   {
      auto psession = ::pointer < ::aura::session >::adopt(new ::aura::session());
      psession->initialize(m_psystem);
      psession->init2();
      psession->m_iSessionIndex = 0;
      psession->m_bFinishOnLastApplication = false;
      m_psystem->set_session(0, psession);
   }

   bStop = true;

   thread.join();

   m_psystem->erase_session(0);

   m_psystem->system_properties().clear();

}


TEST_F(AuraSession, TheSessionKeepsOneSingleColumnFontListWithoutAnOwner)
{
   auto pfontlist = m_psession->font_list();
   ASSERT_NE(pfontlist, nullptr);
   EXPECT_EQ(m_psession->font_list(), pfontlist) << "made once";
   EXPECT_EQ(pfontlist->get_list_mode(), ::write_text::font_list::e_mode_single_column);
   EXPECT_FALSE(pfontlist->m_puserinteractionOwner);
   EXPECT_FALSE(pfontlist->m_pdata) << "nothing is measured before a host gives it a rectangle";
   pfontlist->finalize();
}
