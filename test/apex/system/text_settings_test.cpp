#include "../apex_layer_fixture.h"

#include "veru/exception/exception.h"
#include "veru/message/action_context.h"
#include "veru/platform/session.h"
#include "veru/text_table/context.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>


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


// The system's thread lets its file services go as it ends while another thread reads a
// setting: the reader keeps what it holds, and afterwards nothing is read or written anywhere.
TEST(ApexTextSettings, SettingsReadOnAnotherThreadWhileTheServicesGoAreHeldAndNoneAfter)
{

   text_settings_fixture fixture;

   auto psystem = fixture.m_psystem;

   // The system's folder service, not the application's own.
   psystem->m_pdirectorysystem = fixture.m_pdirectorysystem;

   fixture.m_papplication->m_pdirectorysystem.release();

   psystem->write_text_setting("audio", "on");

   std::atomic < int > iRead{ 0 };

   std::atomic < int > iWrong{ 0 };

   std::atomic < bool > bStop{ false };

   std::thread thread([&]()
   {

      while (!bStop)
      {

         auto str = psystem->read_text_setting("audio");

         iWrong += (str == "on" || str.is_empty()) ? 0 : 1;

         iRead++;

      }

   });

   while (iRead < 100)
   {

      std::this_thread::yield();

   }

   psystem->release_services();

   const int iReadAtRelease = iRead;

   while (iRead < iReadAtRelease + 100)
   {

      std::this_thread::yield();

   }

   bStop = true;

   thread.join();

   EXPECT_EQ(iWrong, 0);

   EXPECT_TRUE(psystem->read_text_setting("audio").is_empty()) << "no folder to read from";

   auto pathStray = std::filesystem::current_path() / "audio.txt";

   std::filesystem::remove(pathStray);

   try
   {
      psystem->write_text_setting("audio", "off");
      ADD_FAILURE() << "a write with nowhere to go looks done";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus, ::error_wrong_state);
   }

   EXPECT_FALSE(std::filesystem::exists(pathStray));

   EXPECT_EQ(fixture.config_bytes("audio.txt"), "on");

   EXPECT_FALSE(fixture.m_papplication->m_pdirectorysystem) << "no folder service made again";

   // The application's own folder service outlives the system's file service: still nothing.
   fixture.m_papplication->m_pdirectorysystem = fixture.m_pdirectorysystem;

   EXPECT_TRUE(psystem->read_text_setting("audio").is_empty());

   EXPECT_THROW(psystem->write_text_setting("audio", "off"), ::exception);

   EXPECT_EQ(fixture.config_bytes("audio.txt"), "on");

}
