#include "../apex_layer_fixture.h"
#include "../../veru/platform/loopback_http_server.h"

#include "veru/international/locale_schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // The pairs come from the test; the updates are recorded, not run.
   class pair_recording_application :
      public ::apex::application
   {
   public:

      std::vector < std::pair < std::string, std::string > > m_pairaLocaleSchema;
      std::vector < std::string > m_straUpdate;

      void fill_locale_schema_from_properties(::text::international::locale_schema & localeschema) override
      {
         for (auto & pair : m_pairaLocaleSchema)
         {
            localeschema.m_straLocale.add(pair.first.c_str());
            localeschema.m_straSchema.add(pair.second.c_str());
         }
      }

      bool update_appmatter(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle) override
      {
         m_straUpdate.push_back(::apex_test::text_of(matter_archive_name(scopedstrRoot, scopedstrRelative, scopedstrLocale, scopedstrStyle)));
         return false;
      }

   };


   class busy_node :
      public ::apex_test::recording_node
   {
   public:

      std::vector < bool > m_baShown;

      void show_wait_cursor(bool bShow) override { m_baShown.push_back(bShow); }

   };


   class ApplicationMatter :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   };


} // namespace


TEST_F(ApplicationMatter, ArchiveNameAddressAndLocalFolder)
{

   auto strName = text_of(m_papplication->matter_archive_name("app", "main", "en", "dark"));

   EXPECT_EQ(strName, "app/_matter/main/en/dark.zip");

   auto strAddress = text_of(m_papplication->matter_service_address(strName.c_str()));
   const std::string strTail = "/api/qvzignition/download?authnone&configuration=stage&stage=app%2F_matter%2Fmain%2Fen%2Fdark.zip";
   ASSERT_GE(strAddress.size(), strTail.size());
   EXPECT_EQ(strAddress.substr(strAddress.size() - strTail.size()), strTail);

   EXPECT_EQ(text_of(m_papplication->matter_local_folder(strName.c_str())), text_of(m_pdirectorysystem->matter_folder() / "app/_matter/main/en/dark"));
   EXPECT_EQ(text_of(m_papplication->matter_local_folder("a/b.ZIP")), text_of(m_pdirectorysystem->matter_folder() / "a/b"));

   // A name cannot add arguments to the query.
   auto strInjected = text_of(m_papplication->matter_service_address("x&configuration=basis"));
   EXPECT_NE(strInjected.find("stage=x%26configuration%3Dbasis"), std::string::npos) << strInjected;
   EXPECT_EQ(strInjected.find("&configuration=basis"), std::string::npos) << strInjected;

}


TEST_F(ApplicationMatter, AllLocalesSkipsThePlainStdPairOnlyForTheMainFolder)
{

   auto papplication = ::pointer < pair_recording_application >::adopt(new pair_recording_application());
   papplication->m_pairaLocaleSchema = { { "_std", "_std" }, { "pt-br", "_std" }, { "std", "std" } };

   papplication->update_appmatter_all_locales("app", "main");

   EXPECT_EQ(papplication->m_straUpdate, (std::vector < std::string >{ "app/_matter/main/_std/_std.zip", "app/_matter/main/pt-br/_std.zip" }));

   papplication->m_straUpdate.clear();
   papplication->update_appmatter_all_locales("app", "other");

   EXPECT_EQ(papplication->m_straUpdate.size(), 3u);
   EXPECT_EQ(papplication->m_straUpdate.back(), "app/_matter/other/std/std.zip");

}


TEST_F(ApplicationMatter, UpdateWithoutAKeyIsRefusedBeforeAnyDownload)
{

   ::loopback_test::loopback_http_server server;
   server.m_mapRawAnswer["/"] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
   server.start();

   m_psystem->write_text_setting("installer_stage_endpoint", server.base_url().c_str());

   EXPECT_FALSE(m_papplication->update_appmatter("app", "main", "en", "dark"));

   EXPECT_EQ(traces_containing("update_appmatter(root=app, relative=main, locale=en, style=dark)"), 1);
   EXPECT_EQ(traces_containing("no public key is configured"), 1);
   EXPECT_EQ(server.request_count(), 0) << "nothing fetched";
   EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(text_of(m_pdirectorysystem->matter_folder())) / "app")) << "nothing written";

   m_psystem->write_text_setting("matter_update_public_key", "configured");

   EXPECT_FALSE(m_papplication->update_appmatter("app", "main", "en", "dark"));
   EXPECT_EQ(traces_containing("is not a public key of 64 hexadecimal digits"), 1);
   EXPECT_EQ(server.request_count(), 0);

}


TEST_F(ApplicationMatter, BusyCounter)
{

   auto pnode = ::pointer < busy_node >::adopt(new busy_node());
   m_psystem->m_pnode = pnode;

   m_papplication->set_busy(1);
   m_papplication->set_busy(1);
   m_papplication->set_busy(0);
   EXPECT_EQ(m_papplication->m_iBusy, 1);
   EXPECT_TRUE(pnode->m_baShown.back());

   m_papplication->set_busy(0);
   EXPECT_EQ(m_papplication->m_iBusy, 0);
   EXPECT_FALSE(pnode->m_baShown.back());

   m_papplication->set_busy(0);
   EXPECT_EQ(m_papplication->m_iBusy, 0);

   m_papplication->set_busy(1);
   m_papplication->set_busy(1);
   m_papplication->set_busy(-1);
   EXPECT_EQ(m_papplication->m_iBusy, 0);
   EXPECT_FALSE(pnode->m_baShown.back());

   m_papplication->m_iBusy = -3;
   m_papplication->set_busy(1);
   EXPECT_EQ(m_papplication->m_iBusy, 1);

   m_psystem->m_pnode = m_pnode;

}


TEST_F(ApplicationMatter, ThePauseBetweenAttemptsLetsAThreadThatGoesOnTryAgain)
{

   EXPECT_TRUE(m_papplication->matter_retry_sleep(1)) << "nothing asked this thread to finish";

}
