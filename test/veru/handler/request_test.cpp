#include "veru/handler/request.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::pointer < ::request > new_command_request()
   {

      return ::pointer < ::request >::adopt(new ::request());

   }


   std::string request_file_text(::request * prequest)
   {

      return prequest->m_payloadFile.as_string().c_str();

   }


} // namespace


TEST(Request, CommandLineWithAFileOpensItAndShowsThePlatform)
{

   auto prequest = new_command_request();

   prequest->initialize_command_line("prog file.hvnx");

   EXPECT_STREQ(prequest->m_strExecutable.c_str(), "prog");

   EXPECT_EQ(request_file_text(prequest), "file.hvnx");

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);

   EXPECT_EQ(prequest->properties().find_property("show_platform") ? prequest->properties().find_property("show_platform")->as_string() : ::string(), "1");

   EXPECT_FALSE(prequest->has_option("build")) << "no build option and no build file";

}


TEST(Request, SessionAppTakesTheSessionStartOnlyWhenSpelledExactly)
{

   struct case_app { const char * m_pszCommandLine; const char * m_pszApp; };

   const case_app casea[] =
   {
      { "prog --app=session --session_start=viewer", "viewer" },
      { "prog --app=Session --session_start=viewer", "Session" },
      { "prog --app=session", "session" },
      { "prog --app_type=tool", "" },
   };

   for (auto & c : casea)
   {

      auto prequest = new_command_request();

      prequest->initialize_command_line(c.m_pszCommandLine);

      EXPECT_STREQ(prequest->m_strApp.c_str(), c.m_pszApp) << c.m_pszCommandLine;

   }

}


TEST(Request, UriOptionBecomesOrJoinsTheFileAndOpensANewFile)
{

   struct case_uri { const char * m_pszCommandLine; ::enum_command m_ecommandBefore; const char * m_pszFile; ::enum_command m_ecommand; };

   const case_uri casea[] =
   {
      { "prog --uri=x", ::e_command_file_new, "x", ::e_command_file_open },
      { "prog --uri=x", ::e_command_none, "x", ::e_command_none },
      { "prog f --uri=x", ::e_command_file_new, "f;x", ::e_command_file_open },
   };

   for (auto & c : casea)
   {

      auto prequest = new_command_request();

      prequest->m_ecommand = c.m_ecommandBefore;

      prequest->initialize_command_line_text(c.m_pszCommandLine);

      EXPECT_EQ(request_file_text(prequest), c.m_pszFile) << c.m_pszCommandLine;

      EXPECT_EQ(prequest->m_ecommand, c.m_ecommand) << c.m_pszCommandLine;

   }

}


TEST(Request, UriPathBecomesTheAppAndTheQueryTheProperties)
{

   auto prequest = new_command_request();

   prequest->initialize_uri("s://h/path/to?file=a.txt&x=1");

   EXPECT_STREQ(prequest->m_strApp.c_str(), "/path/to");

   EXPECT_TRUE(prequest->has_option("file"));

   EXPECT_TRUE(prequest->has_option("x"));

   EXPECT_EQ(request_file_text(prequest), "a.txt");

   struct case_path { const char * m_pszUri; const char * m_pszApp; };

   const case_path casea[] = { { "noscheme?y=2", "noscheme" }, { "s://host", "/" }, { "s://h/p", "/p" } };

   for (auto & c : casea)
   {

      auto prequestPath = new_command_request();

      prequestPath->initialize_uri(c.m_pszUri);

      EXPECT_STREQ(prequestPath->m_strApp.c_str(), c.m_pszApp) << c.m_pszUri;

   }

}


TEST(Request, IntPointWordsFillTheFileThenThreeParameters)
{

   auto prequest = new_command_request();

   prequest->on_word("int_point", true, false);

   for (auto psz : { "a", "b", "c", "d", "e" })
   {

      prequest->on_word(psz, false, false);

   }

   EXPECT_EQ(prequest->m_ecommand, ::e_command_int_point);

   EXPECT_EQ(request_file_text(prequest), "a");

   EXPECT_STREQ(prequest->m_strParameter1.c_str(), "b");

   EXPECT_STREQ(prequest->m_strParameter2.c_str(), "c");

   EXPECT_STREQ(prequest->m_strParameter3.c_str(), "d");

}


TEST(Request, SwitchWordsMatchWholeWordsInAnyCase)
{

   struct case_switch { const char * m_pszWord; ::enum_command m_ecommand; bool m_bEmbedded; bool m_bAutomated; bool m_bShow; };

   const case_switch casea[] =
   {
      { "EMBEDDING", ::e_command_none, true, false, false },
      { "embedding", ::e_command_none, true, false, false },
      { "Embed", ::e_command_none, false, false, true },
      { "automation", ::e_command_none, false, true, false },
      { "UNREGSERVER", ::e_command_unregister, false, false, true },
      { "Unregister", ::e_command_unregister, false, false, true },
      { "DDE", ::e_command_dde, false, false, true },
   };

   for (auto & c : casea)
   {

      auto prequest = new_command_request();

      prequest->on_switch_word(c.m_pszWord);

      EXPECT_EQ(prequest->m_ecommand, c.m_ecommand) << c.m_pszWord;

      EXPECT_EQ(prequest->m_bEmbedded, c.m_bEmbedded) << c.m_pszWord;

      EXPECT_EQ(prequest->m_bAutomated, c.m_bAutomated) << c.m_pszWord;

      EXPECT_EQ(prequest->m_bShow, c.m_bShow) << c.m_pszWord;

   }

}


TEST(Request, WordsDoneActsOnlyOnTheLastWord)
{

   auto prequest = new_command_request();

   prequest->m_ecommand = ::e_command_file_new;

   prequest->m_payloadFile = "f";

   prequest->m_bShow = false;

   prequest->on_words_done(false);

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_new);

   EXPECT_FALSE(prequest->m_bShow);

   prequest->on_words_done(true);

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);

   EXPECT_TRUE(prequest->m_bShow);

}


TEST(Request, ScreenPurposeIsSetFromConstructionAndKeptWhenArgumentsSayFalse)
{

   auto prequest = new_command_request();

   EXPECT_EQ(prequest->m_iPurpose, 0x8000);

   ::payload payloadArguments;

   payloadArguments.property_at("screen_graphical_output_purpose") = false;

   prequest->m_iPurpose = 0;

   prequest->initialize_base(payloadArguments);

   EXPECT_EQ(prequest->m_iPurpose, 0) << "false leaves the word as it was";

   prequest->initialize_base(::payload());

   EXPECT_EQ(prequest->m_iPurpose, 0x8000) << "missing counts as true";

   EXPECT_TRUE(prequest->m_bCreated);

   EXPECT_EQ(prequest->m_ecommand, ::e_command_none);

}
