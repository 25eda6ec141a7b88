#include "veru/exception/interface_only.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler/request.h"
#include "veru/payload/payload_array.h"
#include "veru/platform/application.h"
#include "veru/string_array/string_array.h"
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

   EXPECT_FALSE(prequest->has_file());

   prequest->initialize_command_line("prog file.hvnx");

   EXPECT_TRUE(prequest->has_file());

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

   const case_path casea[] = { { "noscheme?y=2", "noscheme" }, { "s://host", "/" }, { "s://h/p", "/p" }, { "s:///a/b", "/a/b" } };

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

   auto prequestNone = new_command_request();

   prequestNone->on_word("f", false, true);

   EXPECT_EQ(prequestNone->m_ecommand, ::e_command_none) << "only a new file becomes an opened one";

   auto prequestWord = new_command_request();

   prequestWord->m_ecommand = ::e_command_file_new;

   prequestWord->on_word("f", false, true);

   EXPECT_EQ(prequestWord->m_ecommand, ::e_command_file_open) << "the last word ends the words";

   for (bool bEmbedded : { false, true })
   {

      auto prequestShown = new_command_request();

      prequestShown->m_bEmbedded = bEmbedded;

      prequestShown->m_bAutomated = !bEmbedded;

      prequestShown->on_words_done(true);

      EXPECT_FALSE(prequestShown->m_bShow) << "either switch keeps the window hidden";

   }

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


namespace
{


   ::string_array argument_vector(std::initializer_list < const char * > list)
   {

      ::string_array stra;

      for (auto psz : list)
      {

         stra.add(::string(psz));

      }

      return stra;

   }


} // namespace


TEST(Request, ArgumentVectorReadsTheExecutableBooleansOptionsAndFiles)
{

   auto prequest = new_command_request();

   prequest->initialize_arguments(argument_vector({ "prog", "--open", "YES", "a.hvnx", "--app=viewer", "b.hvnx" }));

   EXPECT_STREQ(prequest->m_strExecutable.c_str(), "prog");

   ASSERT_TRUE(prequest->has_option("open"));

   EXPECT_TRUE(prequest->properties().find_property("open")->is_true());

   EXPECT_STREQ(prequest->m_strApp.c_str(), "viewer");

   auto straFile = prequest->m_payloadFile.get_string_array();

   ASSERT_EQ(straFile.get_count(), 2);

   EXPECT_STREQ(straFile[0].c_str(), "a.hvnx");

   EXPECT_STREQ(straFile[1].c_str(), "b.hvnx");

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);

   EXPECT_TRUE(prequest->has_option("show_platform"));

   auto prequestEmpty = new_command_request();

   prequestEmpty->initialize_arguments({});

   EXPECT_TRUE(prequestEmpty->m_strExecutable.is_empty());

   EXPECT_EQ(prequestEmpty->m_ecommand, ::e_command_none);

}


TEST(Request, ParseArgumentsResetsTheCommandAndSwitchesFirst)
{

   auto prequest = new_command_request();

   prequest->m_ecommand = ::e_command_unregister;

   prequest->m_bEmbedded = true;

   prequest->m_bShow = false;

   int iExtra = 0;

   prequest->m_pextra = &iExtra;

   prequest->parse_arguments(argument_vector({ "prog" }));

   EXPECT_EQ(prequest->m_ecommand, ::e_command_none);

   EXPECT_FALSE(prequest->m_bEmbedded);

   EXPECT_TRUE(prequest->m_bShow);

   EXPECT_EQ(prequest->get_extra(), nullptr);

   EXPECT_STREQ(prequest->m_strExecutable.c_str(), "prog");

   auto prequestText = new_command_request();

   prequestText->m_ecommand = ::e_command_unregister;

   prequestText->m_bAutomated = true;

   prequestText->m_bShow = false;

   prequestText->m_pextra = &iExtra;

   prequestText->parse_command_line("prog2");

   EXPECT_EQ(prequestText->m_ecommand, ::e_command_none);

   EXPECT_FALSE(prequestText->m_bAutomated);

   EXPECT_TRUE(prequestText->m_bShow);

   EXPECT_EQ(prequestText->get_extra(), nullptr);

   EXPECT_STREQ(prequestText->m_strExecutable.c_str(), "prog2");

}


TEST(Request, CommandLineOtherKeepsTheTextAndRefuses)
{

   auto prequest = new_command_request();

   EXPECT_THROW(prequest->initialize_command_line_other("prog x"), ::interface_only);

   EXPECT_STREQ(prequest->m_strCommandLine.c_str(), "prog x");

}


TEST(Request, CreateFormsSetTheOptionsTheCreatorAndTheIdentity)
{

   auto prequest = new_command_request();

   auto pobjectCreator = ::pointer < ::object >::adopt(new ::object());

   int iCreation = 0;

   prequest->m_strAppId = "kept/id";

   prequest->initialize_create("", ::payload("f.hvnx"), {}, pobjectCreator, &iCreation, ::atom("made"));

   EXPECT_STREQ(prequest->m_strAppId.c_str(), "kept/id") << "an empty id leaves the one there";

   EXPECT_EQ(request_file_text(prequest), "f.hvnx");

   EXPECT_EQ(prequest->m_pobjectCreator.m_p, pobjectCreator.m_p);

   EXPECT_EQ(prequest->m_pcreation, &iCreation);

   EXPECT_EQ(prequest->m_id, ::atom("made"));

   EXPECT_TRUE(prequest->m_bCreated);

   EXPECT_TRUE(prequest->m_bCreateOption1);

   EXPECT_FALSE(prequest->m_bCreateOption2);

   EXPECT_FALSE(prequest->m_bCreateOption3);

   EXPECT_TRUE(prequest->m_bCreateOption4);

   prequest->initialize_create("a/b", {}, {}, nullptr, nullptr, {});

   EXPECT_STREQ(prequest->m_strAppId.c_str(), "a/b");

   auto pobjectArgument = ::pointer < ::object >::adopt(new ::object());

   // Each create form starts from the same base: created, the four options 1, 0, 0, 1, no command.
   auto prequestObject = new_command_request();

   prequestObject->m_ecommand = ::e_command_dde;

   prequestObject->initialize_create(pobjectArgument, {}, nullptr, nullptr, {});

   auto prequestValues = new_command_request();

   prequestValues->m_ecommand = ::e_command_dde;

   prequestValues->initialize_create(::payload_array());

   for (auto prequestBase : { prequestObject.m_p, prequestValues.m_p })
   {

      EXPECT_TRUE(prequestBase->m_bCreated);

      EXPECT_EQ(prequestBase->m_ecommand, ::e_command_none);

      EXPECT_TRUE(prequestBase->m_bCreateOption1 && prequestBase->m_bCreateOption4);

      EXPECT_FALSE(prequestBase->m_bCreateOption2 || prequestBase->m_bCreateOption3);

   }

   prequest->initialize_create(pobjectArgument, {}, pobjectCreator, nullptr, {});

   EXPECT_EQ(prequest->m_pobjectArgument.m_p, pobjectArgument.m_p);

   prequest->initialize_create(nullptr, {}, nullptr, nullptr, {});

   EXPECT_FALSE(prequest->m_pobjectArgument) << "a null object releases the one held";

   prequest->initialize_create(pobjectArgument, {}, pobjectCreator, nullptr, {});

   auto iCount = pobjectCreator->m_countReference;

   prequest->m_pobjectExtra1 = ::pointer < ::object >::adopt(new ::object());

   prequest->m_pobjectExtra2 = ::pointer < ::object >::adopt(new ::object());

   prequest->m_pobjectExtra3 = ::pointer < ::object >::adopt(new ::object());

   prequest->m_procedurea.add(::procedure_of([] {}));

   prequest->finalize();

   EXPECT_FALSE(prequest->m_pobjectArgument);

   EXPECT_FALSE(prequest->m_pobjectExtra1 || prequest->m_pobjectExtra2 || prequest->m_pobjectExtra3);

   EXPECT_EQ(prequest->m_procedurea.get_count(), 0);

   EXPECT_EQ(pobjectCreator->m_countReference, iCount - 1) << "finalizing lets go of the creator";

}


TEST(Request, CreateFromValuesTakesCommandAtomsAndCommandLines)
{

   auto prequest = new_command_request();

   ::payload_array payloada;

   payloada.add(::payload(::atom(8, ::e_command_file_new)));

   payloada.add(::payload(3.5));

   EXPECT_NO_THROW(prequest->initialize_create(payloada));

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_new) << "a command atom sets the command, a number is skipped";

   payloada.add(::payload("prog a.hvnx"));

   prequest->initialize_create(payloada);

   EXPECT_EQ(prequest->m_ecommand, ::e_command_file_open);

   EXPECT_EQ(request_file_text(prequest), "a.hvnx");

}


TEST(Request, ApplicationStartingASessionTurnsTheSecondCreateOptionOn)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto prequest = new_command_request();

   prequest->m_pcontext = papplication;

   prequest->initialize_create("", {}, {}, nullptr, nullptr, {});

   EXPECT_FALSE(prequest->m_bCreateOption2) << "the flag pair is unset";

   papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_session_start, true);

   prequest->initialize_create("", {}, {}, nullptr, nullptr, {});

   EXPECT_TRUE(prequest->m_bCreateOption2);

   prequest->m_pcontext = nullptr;

   // The object and the list-of-values forms ask the application too.
   auto prequestObject = new_command_request();

   prequestObject->m_pcontext = papplication;

   prequestObject->initialize_create(nullptr, {}, nullptr, nullptr, {});

   EXPECT_TRUE(prequestObject->m_bCreateOption2);

   prequestObject->m_pcontext = nullptr;

   auto prequestValues = new_command_request();

   prequestValues->m_pcontext = papplication;

   prequestValues->initialize_create(::payload_array());

   EXPECT_TRUE(prequestValues->m_bCreateOption2);

   prequestValues->m_pcontext = nullptr;

}
