#include "../apex/application/matter_test_support.h"
#include "../apex/application/stored_zip.h"
#include "../apex/https_store.h"

#include "aura/application/application.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/file_context.h"
#include "veru/http/context.h"
#include "veru/platform/http.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   using ::apex_test::http_answer;
   using ::apex_test::text_of;


   using aura_matter_directory_system = ::apex_test::matter_directory_system;
   using aura_matter_application = ::apex_test::pause_noting_application < ::aura::application >;


   // The HTTP client as it is, but a connection that cannot be made: on 127.0.0.1 a connection
   // only starts and fails later, so a session that never opens is the client's answer here.
   // The attempts are counted.
   class unreachable_http :
      public ::http::context
   {
   public:

      int m_iOpenAttempts = 0;
      // Set, the service is there after all: the session opens at the first attempt.
      bool m_bReachable = false;
      // Set, each failed attempt leaves a session it began.
      ::pointer < ::sockets::http_session > m_psessionBegun;

      bool open(::pointer < ::sockets::http_session > & psession, const ::url::parsed_url & url, ::property_set &, const ::scoped_string &) override
      {
         m_iOpenAttempts++;
         if (!m_bReachable)
         {
            if (m_psessionBegun)
            {
               psession = m_psessionBegun;
            }
            return false;
         }
         psession = ::pointer < ::sockets::http_session >::adopt(new ::sockets::http_session(url));
         return true;
      }

   };


   // The matter service on 127.0.0.1 over TLS for "localhost", and an aura application whose
   // matter folder is the test's.
   class AuraMatterUpdate :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::apex_test::https_store m_store;
      ::apex_test::signing_key m_key;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < unreachable_http > m_phttp = ::pointer < unreachable_http >::adopt(new unreachable_http());
      ::pointer < aura_matter_directory_system > m_pmatterdirectory = ::pointer < aura_matter_directory_system >::adopt(new aura_matter_directory_system());
      ::pointer < aura_matter_application > m_pauraapplication = ::pointer < aura_matter_application >::adopt(new aura_matter_application());
      std::filesystem::path m_pathMatter;

      AuraMatterUpdate()
      {
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_phttp->m_strCertificateAuthorityFile = m_store.authority_file().c_str();
         m_pathMatter = m_folder.m_path / "matter";
         std::filesystem::create_directories(m_pathMatter);
         m_pmatterdirectory->m_pathMatter = m_folder.path("matter");
         m_pmatterdirectory->m_pathConfig = m_folder.path("config");
         m_pmatterdirectory->m_ppathsystem = m_psystem->m_ppathsystem;
         m_pauraapplication->m_pdirectorysystem = m_pmatterdirectory;
         m_pauraapplication->m_phttp = m_phttp;
         m_psystem->write_text_setting("installer_stage_endpoint", m_store.m_server.url("localhost", "").c_str());
         m_psystem->write_text_setting("matter_update_public_key", m_key.public_hex().c_str());
      }

      ~AuraMatterUpdate()
      {
         m_pauraapplication->m_phttp.release();
      }

      static std::string request_of(const std::string & strArchiveName)
      {
         return "/api/qvzignition/download?authnone&configuration=stage&stage=" + std::string(::url::encode(strArchiveName.c_str()).c_str());
      }

      void serve(const std::string & strArchiveName, const std::string & strArchive)
      {
         m_store.set_answer(request_of(strArchiveName), http_answer("200 OK", strArchive));
         m_store.set_answer(request_of(strArchiveName) + ".sig", http_answer("200 OK", m_key.signature_hex(strArchiveName, strArchive) + "\n"));
      }

      // A session for the service, as a caller's earlier package would have left it.
      ::pointer < ::sockets::http_session > given_session()
      {
         return ::pointer < ::sockets::http_session >::adopt(new ::sockets::http_session(::url::parsed_url(m_store.url("/").c_str())));
      }

      std::vector < std::string > matter_files() const
      {
         std::vector < std::string > stra;
         for (auto & entry : std::filesystem::recursive_directory_iterator(m_pathMatter))
         {
            if (entry.is_regular_file())
            {
               stra.push_back(std::filesystem::relative(entry.path(), m_folder.m_path).generic_string());
            }
         }
         return stra;
      }

      int session_attempts() const
      {
         return m_phttp->m_iOpenAttempts;
      }

   };


   ::apex_test::stored_zip one_file_archive()
   {
      ::apex_test::stored_zip zip;
      zip.add("a.txt", "alpha");
      return zip;
   }


} // namespace


TEST_F(AuraMatterUpdate, TheArchiveTheAddressAndTheFolderFollowTheLocaleAndTheStyle)
{

   struct case_t { const char * m_pszLocale; const char * m_pszStyle; const char * m_pszArchive; const char * m_pszStage; const char * m_pszFolder; };

   const case_t casea[] =
   {
      { "de", "std", "app/_matter/main/de/std.zip", "&stage=app%2F_matter%2Fmain%2Fde%2Fstd.zip", "app/_matter/main/de/std" },
      { "", "std", "app/_matter/main/std.zip", "&stage=app%2F_matter%2Fmain%2Fstd.zip", "app/_matter/main/std" },
      { "de", "", "app/_matter/main/de.zip", "&stage=app%2F_matter%2Fmain%2Fde.zip", "app/_matter/main/de" },
   };

   for (auto & c : casea)
   {

      auto strArchive = m_pauraapplication->matter_archive_name("app", "main", c.m_pszLocale, c.m_pszStyle);

      EXPECT_EQ(text_of(strArchive), c.m_pszArchive) << c.m_pszLocale << "/" << c.m_pszStyle;

      auto strAddress = text_of(m_pauraapplication->matter_service_address(strArchive));

      EXPECT_TRUE(strAddress.ends_with(c.m_pszStage)) << strAddress;

      EXPECT_EQ(text_of(m_pauraapplication->matter_local_folder(strArchive)), text_of(m_pmatterdirectory->m_pathMatter / c.m_pszFolder));

   }

   EXPECT_EQ(text_of(m_pauraapplication->matter_local_folder("app/_matter/main/DE.ZIP")), text_of(m_pmatterdirectory->m_pathMatter / "app/_matter/main/DE")) << "the suffix in capitals goes too";

   EXPECT_TRUE(text_of(m_pauraapplication->matter_service_address("a\\b.zip")).ends_with("&stage=a%5Cb.zip"));

}


TEST_F(AuraMatterUpdate, AGivenSessionIsUsedAsItIsAndTheSignedPackageExpands)
{

   serve("app/_matter/main/de/std.zip", one_file_archive().bytes());

   auto psession = given_session();

   auto psessionGiven = psession.m_p;

   ASSERT_TRUE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_EQ(psession.m_p, psessionGiven) << "the caller keeps its session";
   EXPECT_FALSE(m_pauraapplication->m_psessionMatter) << "the caller's session is not kept beside it";
   EXPECT_EQ(session_attempts(), 0) << "no session opened";
   EXPECT_TRUE(m_pauraapplication->m_iaPause.empty()) << "no wait";
   EXPECT_EQ(traces_containing("update_appmatter(root=app, relative=main, locale=de, style=std)"), 1);
   EXPECT_EQ(matter_files(), std::vector < std::string >{ "matter/app/_matter/main/de/std/a.txt" });

}


TEST_F(AuraMatterUpdate, WithoutASessionOneIsOpenedAndLeftToTheCallerForItsNextPackage)
{

   serve("app/_matter/main/de/std.zip", one_file_archive().bytes());

   m_phttp->m_bReachable = true;

   ::pointer < ::sockets::http_session > psession;

   ASSERT_TRUE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_TRUE(psession) << "the opened session goes to the caller";
   EXPECT_FALSE(m_pauraapplication->m_psessionMatter);
   EXPECT_EQ(session_attempts(), 1);
   EXPECT_TRUE(m_pauraapplication->m_iaPause.empty());
   EXPECT_EQ(matter_files(), std::vector < std::string >{ "matter/app/_matter/main/de/std/a.txt" });

}


namespace
{


   class throwing_matter_application :
      public aura_matter_application
   {
   public:

      using aura_matter_application::update_appmatter;

      ::sockets::http_session * m_psessionSeen = nullptr;

      bool update_appmatter(const ::scoped_string &, const ::scoped_string &, const ::scoped_string &, const ::scoped_string &) override
      {
         m_psessionSeen = m_psessionMatter.m_p;
         throw ::exception(::error_failed);
      }

   };


} // namespace


TEST_F(AuraMatterUpdate, AnUpdateThatThrowsGivesTheSessionBackAndKeepsNoneItself)
{

   auto papplication = ::pointer < throwing_matter_application >::adopt(new throwing_matter_application());

   auto psession = given_session();

   auto psessionGiven = psession.m_p;

   EXPECT_THROW(papplication->update_appmatter(psession, "app", "main", "de", "std"), ::exception);

   EXPECT_EQ(papplication->m_psessionSeen, psessionGiven) << "the update used the caller's session";
   EXPECT_EQ(psession.m_p, psessionGiven);
   EXPECT_FALSE(papplication->m_psessionMatter) << "nothing held past the call";

}


TEST_F(AuraMatterUpdate, AServiceThatCannotBeReachedIsTriedABoundedNumberOfTimesAndNotAfterTheTaskIsToFinish)
{

   serve("app/_matter/main/de/std.zip", one_file_archive().bytes());

   ::pointer < ::sockets::http_session > psession;

   EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_EQ(session_attempts(), ::aura::application::MATTER_SESSION_ATTEMPTS);
   EXPECT_EQ(m_pauraapplication->m_iaPause, std::vector < int >(::aura::application::MATTER_SESSION_ATTEMPTS - 1, 200));
   EXPECT_EQ(traces_containing("update_appmatter: no session opened after 10 attempts"), 1);
   EXPECT_EQ(traces_containing("update_appmatter refused: the installer service could not be reached"), 1);
   EXPECT_FALSE(psession);
   EXPECT_TRUE(m_store.requests().empty());
   EXPECT_TRUE(matter_files().empty());

   struct begun_session : ::sockets::http_session
   {
      int m_iFinalized = 0;
      begun_session(const ::url::parsed_url & url) : ::sockets::http_session(url) {}
      long long finalize() override { m_iFinalized++; return ::sockets::http_session::finalize(); }
   };

   auto psessionBegun = ::pointer < begun_session >::adopt(new begun_session(::url::parsed_url(m_store.url("/").c_str())));

   m_phttp->m_psessionBegun = psessionBegun;

   EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_FALSE(psession) << "a session begun but never opened is not handed on";
   EXPECT_EQ(psessionBegun->m_iFinalized, 1) << "it is ended";

   m_phttp->m_psessionBegun.release();
   m_phttp->m_iOpenAttempts = ::aura::application::MATTER_SESSION_ATTEMPTS;

   m_pauraapplication->m_iaPause.clear();
   m_pauraapplication->m_bTaskStops = true;

   EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_EQ(session_attempts(), ::aura::application::MATTER_SESSION_ATTEMPTS + 1) << "one more attempt, then the pause says stop";
   EXPECT_EQ(m_pauraapplication->m_iaPause.size(), 1u);
   EXPECT_EQ(traces_containing("update_appmatter: the task is finishing; no session was opened"), 1);

}


TEST_F(AuraMatterUpdate, WithoutAKeyNothingIsOpenedAndAnEmptyOrUnsafePackageWritesNothing)
{

   m_psystem->write_text_setting("matter_update_public_key", "");

   ::pointer < ::sockets::http_session > psession;

   EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_EQ(traces_containing("no public key is configured"), 1);
   EXPECT_EQ(session_attempts(), 0) << "refused before any connection";

   m_psystem->write_text_setting("matter_update_public_key", m_key.public_hex().c_str());

   auto archive_with = [](const std::string & strName)
   {
      auto zip = one_file_archive();
      zip.add(strName, "escaped");
      return zip.bytes();
   };

   struct case_t { const char * m_pszWhat; std::string m_strArchive; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "an empty answer", "", "the archive is empty" },
      { "an entry climbing out", archive_with("../x"), "would leave the matter folder" },
      { "a drive entry", archive_with("C:\\x"), "would leave the matter folder" },
   };

   psession = given_session();

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszWhat);

      serve("app/_matter/main/de/std.zip", c.m_strArchive);

      int iReasons = traces_containing(c.m_pszReason);

      EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

      EXPECT_EQ(traces_containing(c.m_pszReason), iReasons + 1);
      EXPECT_TRUE(matter_files().empty());
      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "x"));

   }

}


namespace
{


   // The file access as it is, noting the option set each whole-text read is given.
   class noting_file_context :
      public ::file_context
   {
   public:

      std::vector < ::property_set > m_seta;

      ::string as_string(const ::payload & payloadFile) override
      {
         if (payloadFile.get_type() == ::e_payload_property_set)
         {
            m_seta.push_back(payloadFile.held_property_set());
         }
         return ::file_context::as_string(payloadFile);
      }

   };


   class found_directory_context :
      public ::directory_context
   {
   public:

      ::file::path m_pathFound;

      ::file::path matter_path(const ::file::path &) override { return m_pathFound; }

   };


} // namespace


TEST_F(AuraMatterUpdate, TheTextIsReadWithoutTheSessionIdentifierAndNeverOverPlainHttp)
{

   std::ofstream(m_folder.m_path / "greeting.txt", std::ios::binary) << "hello matter";

   auto pfilecontext = ::pointer < noting_file_context >::adopt(new noting_file_context());
   pfilecontext->initialize(m_pauraapplication);
   auto pdirectorycontext = ::pointer < found_directory_context >::adopt(new found_directory_context());
   pdirectorycontext->m_pathFound = m_folder.path("greeting.txt");
   m_pauraapplication->m_pfilecontext = pfilecontext;
   m_pauraapplication->m_pdirectorycontext = pdirectorycontext;

   ::string strText;

   EXPECT_EQ(text_of(m_pauraapplication->matter_text_without_session(strText, "html", "greeting.txt")), "hello matter");

   ASSERT_EQ(pfilecontext->m_seta.size(), 1u);
   auto pproperty = pfilecontext->m_seta[0].find_property("disable_zv8_sessid");
   ASSERT_TRUE(pproperty);
   EXPECT_EQ(pproperty->get_type(), ::e_payload_bool);
   EXPECT_TRUE(pproperty->is_true());
   pproperty = pfilecontext->m_seta[0].find_property("url");
   ASSERT_TRUE(pproperty);
   EXPECT_EQ(text_of(pproperty->as_string()), text_of(m_folder.path("greeting.txt")));

   pdirectorycontext->m_pathFound = "http://127.0.0.1:9/greeting.txt";

   strText = "left over";

   EXPECT_TRUE(m_pauraapplication->matter_text_without_session(strText, "html", "greeting.txt").is_empty());
   EXPECT_EQ(pfilecontext->m_seta.size(), 1u) << "nothing read";
   EXPECT_EQ(traces_containing("matter is read over HTTPS only"), 1);

   m_pauraapplication->m_pfilecontext.release();
   m_pauraapplication->m_pdirectorycontext.release();

}


TEST_F(AuraMatterUpdate, AnHttpServiceThatIsNoHttpContextOpensNoSessionAndWritesNothing)
{

   serve("app/_matter/main/de/std.zip", one_file_archive().bytes());

   m_pauraapplication->m_phttp = ::pointer < ::platform::http >::adopt(new ::platform::http());

   ::pointer < ::sockets::http_session > psession;

   EXPECT_FALSE(m_pauraapplication->update_appmatter(psession, "app", "main", "de", "std"));

   EXPECT_FALSE(psession);
   EXPECT_EQ(session_attempts(), 0);
   EXPECT_EQ(traces_containing("update_appmatter refused: the installer service could not be reached"), 1);
   EXPECT_TRUE(m_store.requests().empty());
   EXPECT_TRUE(matter_files().empty());

}
