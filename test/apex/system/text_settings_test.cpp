#include "../apex_layer_fixture.h"

#include "veru/exception/exception.h"
#include "veru/message/action_context.h"
#include "veru/platform/session.h"
#include "veru/text_table/context.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // The apex layer with a main session whose text context offers "en" and "pt".
   class text_settings_fixture :
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::pointer < ::platform::session > m_psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

      text_settings_fixture()
      {
         m_psession->process_init();
         m_psession->text_context()->m_straLanguage.add("en");
         m_psession->text_context()->m_straLanguage.add("pt");
         m_psystem->set_session(0, m_psession);
      }

      ~text_settings_fixture()
      {
         m_psystem->erase_session(0);
      }

      std::string current_text_language()
      {
         auto & str = m_psession->text_context()->m_strLanguage;
         return std::string(str.c_str(), (size_t) str.length());
      }

   };


} // namespace


TEST(ApexTextSettings, ASettingIsTheWholeContentOfItsTextFileInTheConfigurationFolder)
{

   text_settings_fixture fixture;

   auto psystem = fixture.m_psystem;

   EXPECT_EQ(std::string(psystem->read_text_setting("missing").c_str()), "") << "the file system's answer for a missing file";

   psystem->write_text_setting("audio", "on\nline two");

   EXPECT_EQ(fixture.config_bytes("audio.txt"), "on\nline two") << "no framing, no byte-order mark";

   EXPECT_EQ(std::string(psystem->read_text_setting("audio").c_str()), "on\nline two");

}


TEST(ApexTextSettings, TheCurrentLanguageGoesToTheTextContextAndIntoItsSettingExactly)
{

   text_settings_fixture fixture;

   ::action_context actioncontext;

   fixture.m_psystem->set_current_language(actioncontext, "pt");

   EXPECT_EQ(fixture.current_text_language(), "pt");

   EXPECT_EQ(fixture.config_bytes("current_language.txt"), "pt") << "no line end, no byte-order mark";

   EXPECT_EQ(std::string(fixture.m_psystem->current_language().c_str()), "pt");

   // Without a main session's texts to set, nothing is stored.
   fixture.m_psystem->erase_session(0);

   long long iStatus = 0;

   try
   {
      fixture.m_psystem->set_current_language(actioncontext, "en");
   }
   catch (const ::exception & exception)
   {
      iStatus = exception.m_estatus.as_i64();
   }

   EXPECT_EQ(iStatus, ::e_status(::error_wrong_state).as_i64());

   EXPECT_EQ(fixture.config_bytes("current_language.txt"), "pt");

   fixture.m_psystem->set_session(0, fixture.m_psession);

}


TEST(ApexTextSettings, AnIndexOfTheCurrentLanguageOrOutsideTheListWritesNothing)
{

   text_settings_fixture fixture;

   ::action_context actioncontext;

   fixture.m_psystem->set_current_language(actioncontext, "pt");

   std::filesystem::remove(fixture.m_folder.m_path / "config" / "current_language.txt");

   for (::collection::index i : { 1LL, 2LL, -1LL })
   {

      fixture.m_psystem->set_current_language_index(actioncontext, i);

      EXPECT_FALSE(fixture.config_exists("current_language.txt")) << i;

      EXPECT_EQ(fixture.current_text_language(), "pt") << i;

   }

   fixture.m_psystem->set_current_language_index(actioncontext, 0);

   EXPECT_EQ(fixture.config_bytes("current_language.txt"), "en");

   EXPECT_EQ(fixture.current_text_language(), "en");

}


TEST(ApexTextSettings, ASettingNameThatIsNoSingleFileNameIsRefusedAndNothingIsWritten)
{

   text_settings_fixture fixture;

   ::action_context actioncontext;

   for (auto pszName : { "../escape", "sub/name", "sub\\name", "C:name", "..", "" })
   {

      EXPECT_THROW(fixture.m_psystem->write_text_setting(pszName, "x"), ::exception) << pszName;

      EXPECT_THROW(fixture.m_psystem->read_text_setting(pszName), ::exception) << pszName;

   }

   EXPECT_EQ(fixture.file_count(), 0);

}
