#include "../apex_layer_fixture.h"

#include "apex/context/context.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/handler/request.h"
#include "veru/payload/payload_array.h"
#include "veru/platform/http.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace
{


   // A context on its own: what reached on_request, and the context's state at that moment.
   class request_recording_context :
      public ::apex::context
   {
   public:

      std::vector < std::string > m_straFileSeen;
      std::vector < bool > m_baMergedSeen;

      void on_request(::request *) override
      {
         m_straFileSeen.push_back(m_payloadFile.get_string_array().join("|").c_str());
         m_baMergedSeen.push_back(is_property_true("merged"));
      }

   };


   // Counts the translators it makes through the platform context's routine.
   class translator_counting_context :
      public request_recording_context
   {
   public:

      int m_iTranslators = 0;

      void create_translator() override
      {
         m_iTranslators++;
         ::apex::context::create_translator();
      }

   };


   ::e_status status_of_throw(const std::function < void() > & function, ::string & strMessage)
   {

      try
      {
         function();
      }
      catch (const ::exception & exception)
      {
         strMessage = exception.m_strMessage;
         return exception.m_estatus;
      }

      return ::success;

   }


} // namespace


using ::apex_test::text_of;


TEST(ApexContext, AnApexContextSaysSoAndEchoesWhereThePlatformContextDoesNeither)
{

   ::apex_test::apex_system_fixture fixture;

   auto pplatformcontext = ::pointer < ::platform::context >::adopt(new ::platform::context());

   ::platform::context * pcontext = fixture.m_papplication.m_p;

   EXPECT_TRUE(pcontext->is_apex_context());

   EXPECT_EQ(text_of(pcontext->echo_text("abc")), "abc");

   EXPECT_FALSE(pplatformcontext->is_apex_context());

   EXPECT_EQ(text_of(pplatformcontext->echo_text("abc")), "");

}


TEST(ApexContext, TheConfigPathIsTheConfigurationFolderOneSeparatorAndTheName)
{

   ::apex_test::apex_layer_fixture fixture;

   auto strFolder = text_of(fixture.m_pdirectorysystem->config());

   auto strPath = text_of(fixture.m_papplication->config_path("n"));

   ASSERT_EQ(strPath.size(), strFolder.size() + 2) << strPath;

   EXPECT_EQ(strPath.substr(0, strFolder.size()), strFolder);

   EXPECT_TRUE(strPath[strFolder.size()] == '/' || strPath[strFolder.size()] == '\\') << strPath;

   EXPECT_EQ(strPath.back(), 'n');

}


TEST(ApexContext, AConfigValueIsWrittenAfterTheByteOrderMarkAndReadBackWithoutIt)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = fixture.m_papplication;

   EXPECT_EQ(text_of(papplication->get_config("missing", "d")), "d") << "no file: the default";

   EXPECT_FALSE(fixture.config_exists("missing")) << "asking writes nothing";

   papplication->set_config("n", "v");

   EXPECT_EQ(fixture.config_bytes("n"), "\xEF\xBB\xBFv");

   EXPECT_EQ(text_of(papplication->get_config("n", "d")), "v");

   papplication->set_config("n", "");

   EXPECT_EQ(fixture.config_bytes("n"), "\xEF\xBB\xBF");

   EXPECT_EQ(text_of(papplication->get_config("n", "d")), "") << "an empty value is a value";

}


TEST(ApexContext, AConfigNameThatIsNoSingleFileNameIsRefusedAndNothingIsWritten)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = fixture.m_papplication;

   const std::string straName[] = { "", ".", "..", "../escape", "sub/name", "sub\\name", "C:name", "C:\\name", "/name", std::string("a\0b", 3) };

   for (auto & strName : straName)
   {

      ::scoped_string scopedstrName(strName.data(), (long long) strName.size());

      ::string strMessage;

      EXPECT_EQ(status_of_throw([&]() { papplication->config_path(scopedstrName); }, strMessage), ::error_bad_argument) << strName;

      EXPECT_EQ(status_of_throw([&]() { papplication->set_config(scopedstrName, "v"); }, strMessage), ::error_bad_argument) << strName;

      EXPECT_EQ(status_of_throw([&]() { papplication->get_config(scopedstrName, "d"); }, strMessage), ::error_bad_argument) << strName;

   }

   EXPECT_EQ(fixture.file_count(), 0) << "nothing written anywhere below the test's folder";

   papplication->set_config("name.with.dots", "v");

   EXPECT_EQ(fixture.config_bytes("name.with.dots"), "\xEF\xBB\xBFv") << "dots in a name are no path";

}


TEST(ApexContext, AMarkedPathFollowsLinksUnlessItAsksNotTo)
{

   ::apex_test::apex_layer_fixture fixture;

   struct case_t { unsigned int m_uFlag; bool m_bFollowExpected; };

   const case_t casea[] =
   {
      { 0x0, true },
      { 0x40, false },
      { 0x40 | 0x80, true },
      { 0x80, true },
   };

   for (auto & c : casea)
   {

      ::file::path path(fixture.m_folder.path("plain.txt"));

      path.m_eflag = c.m_uFlag;

      auto pathProcessed = fixture.m_papplication->defer_process_marked_path(path);

      EXPECT_EQ((pathProcessed.m_eflag & 0x80) != 0, c.m_bFollowExpected) << std::hex << c.m_uFlag;

      EXPECT_EQ(pathProcessed.m_eflag & 0x40, c.m_uFlag & 0x40) << std::hex << c.m_uFlag;

   }

}


TEST(ApexContext, CreatingTheHttpServiceWithoutAnEntryThrowsStatusMinusTwoNamingTheType)
{

   ::apex_test::apex_system_fixture fixture;

   auto papplication = fixture.m_papplication;

   // An application is its own context, as the system makes it.
   papplication->m_pcontext = papplication;

   papplication->create_http();

   ASSERT_TRUE(papplication->m_phttp) << "the apex system registers the HTTP service";

   EXPECT_EQ(papplication->m_phttp->m_pcontext, (::platform::application *) papplication.m_p) << "initialized with the context";

   fixture.m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::platform::http >()) = ::factory::factory::item_pointer();

   ::string strMessage;

   EXPECT_EQ(status_of_throw([&]() { papplication->create_http(); }, strMessage).as_i64(), -2);

   EXPECT_EQ(text_of(strMessage), "No factory for type : 'platform::http'");

   papplication->destroy_services();

   EXPECT_FALSE(papplication->m_phttp);

}


TEST(ApexContext, OpeningAMissingFileQuietlyAnswersEmptyAndTracesIt)
{

   ::apex_test::apex_layer_fixture fixture;

   auto iTraces = fixture.m_tracer.m_linea.size();

   auto pfile = fixture.m_papplication->open_file_quietly(fixture.m_folder.path("missing.txt"), ::file::e_open_read | ::file::e_open_binary);

   EXPECT_FALSE(pfile);

   ASSERT_GT(fixture.m_tracer.m_linea.size(), iTraces) << "the failure is traced";

   EXPECT_EQ(fixture.m_tracer.m_linea.back().m_iLevel, 3) << "at the information level: " << fixture.m_tracer.m_linea.back().m_strText;

}


TEST(ApexContext, ARequestGivesItsFileOrOneMoreElementMergesItsPropertiesThenReachesOnRequest)
{

   ::apex_test::apex_system_fixture fixture;

   auto pcontext = ::pointer < request_recording_context >::adopt(new request_recording_context());

   for (auto pszFile : { "a.hvnx", "b.hvnx", "c.hvnx" })
   {

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->m_payloadFile = pszFile;

      prequest->properties().set_property("merged", true);

      pcontext->request(prequest);

      EXPECT_EQ(pcontext->m_prequest.m_p, prequest.m_p) << "kept as the current request";

   }

   const std::vector < std::string > straExpected = { "a.hvnx", "a.hvnx|b.hvnx", "a.hvnx|b.hvnx|c.hvnx" };

   EXPECT_EQ(pcontext->m_straFileSeen, straExpected) << "on_request sees the file value already changed";

   EXPECT_EQ(pcontext->m_baMergedSeen, std::vector < bool >({ true, true, true })) << "and the properties already merged";

   EXPECT_EQ(pcontext->m_payloadFile.get_count(), 3);

}


TEST(ApexContext, TouchingAWriterMakesTheFileAndTheContextListsThroughItsDirectoryContext)
{

   ::apex_test::apex_layer_fixture fixture;

   auto papplication = fixture.m_papplication;

   // Its own context, as in the program: the services it makes are initialized within it.
   papplication->m_pcontext = papplication;

   papplication->touch_writer(fixture.m_folder.path("touched.txt"));

   EXPECT_TRUE(std::filesystem::exists(fixture.m_folder.m_path / "touched.txt"));

   EXPECT_NO_THROW(papplication->touch_reader(nullptr, fixture.m_folder.path("touched.txt")));

   ::file::listing listing;

   listing.m_pathFolder = fixture.m_folder.path();

   ::file::enumerator * penumerator = papplication.m_p;

   EXPECT_TRUE(penumerator->enumerate(listing));

   bool bFound = false;

   for (auto & path : listing)
   {
      bFound = bFound || text_of(path).find("touched.txt") != std::string::npos;
   }

   EXPECT_TRUE(bFound);

}


TEST(ApexContext, TheServicesStartWithTheContextsOwnTranslatorAndEndWithoutOne)
{

   ::apex_test::apex_layer_fixture fixture;

   auto pcontext = ::pointer < translator_counting_context >::adopt(new translator_counting_context());

   pcontext->m_pcontext = fixture.m_papplication;

   pcontext->m_pdirectorysystem = fixture.m_pdirectorysystem;

   pcontext->initialize_services();

   EXPECT_EQ(pcontext->m_iTranslators, 1);

   EXPECT_TRUE(pcontext->m_ptranslator);

   pcontext->initialize_services();

   EXPECT_EQ(pcontext->m_iTranslators, 2) << "a new one at each start";

   pcontext->destroy_services();

   EXPECT_FALSE(pcontext->m_ptranslator);

   EXPECT_FALSE(pcontext->m_pfilecontext);

   EXPECT_FALSE(pcontext->m_pdirectorycontext);

}
