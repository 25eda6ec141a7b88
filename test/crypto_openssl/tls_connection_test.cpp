#include "test_tls_server.h"

#include "crypto_openssl/system_root_certificates.h"
#include "crypto_openssl/tls_connection.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/appmatter_cache.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <fstream>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   std::string file_text(const std::string & strPath)
   {

      std::ifstream stream(strPath, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


   // The engine's connection, keeping the seconds each of its waits may last.
   class timed_tls_connection :
      virtual public ::crypto_openssl::tls_connection
   {
   public:

      static inline int s_iWaitSeconds = 0;

      void connect(const ::scoped_string & scopedstrHost, int iPort, int iTimeoutSeconds) override
      {
         s_iWaitSeconds = iTimeoutSeconds;
         ::crypto_openssl::tls_connection::connect(scopedstrHost, iPort, iTimeoutSeconds);
      }

   };


   // The HTTP client with the engine's factory and, when asked, the test root trusted.
   class https_client
   {
   public:

      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());

      https_client(const tls_test::temporary_file * pfileAuthority)
      {
         crypto_openssl_factory(m_pfactory);
         m_pfactory->add_factory_item < timed_tls_connection, ::operating_system::tls_connection >();
         m_phttp->m_pfactory = m_pfactory;
         if (pfileAuthority)
         {
            m_phttp->m_strCertificateAuthorityFile = pfileAuthority->text().c_str();
         }
      }

      // The body, or "refused: ..." when the fetch raised.
      std::string get(const std::string & strUrl, ::property_set & setOptions, const ::veru::time & timeLimit = ::veru::time(120, 0))
      {
         ::memory_file file;
         try
         {
            m_phttp->get(&file, ::url::parsed_url(strUrl.c_str()), setOptions, timeLimit);
         }
         catch (const ::exception & exception)
         {
            return std::string("refused: ") + exception.m_strMessage.c_str();
         }
         return std::string((const char *) file.data_begin(), (size_t) file.get_size());
      }

   };


   // A test root, and a second one nobody trusts.
   class tls_fixture
   {
   public:

      tls_test::key_certificate m_authority{ "Vestrel Test Root", nullptr, nullptr };
      tls_test::key_certificate m_authorityStranger{ "Stranger Root", nullptr, nullptr };
      tls_test::temporary_file m_fileAuthority{ ".pem" };

      tls_fixture()
      {
         m_authority.write_pem(m_fileAuthority.m_path);
      }

   };


} // namespace


TEST(TlsConnection, OnlyAChainToATrustedRootNamingTheHostGetsTheRequest)
{

   tls_fixture f;

   struct case_t { const char * m_pszAltNames; bool m_bStrangerSigns; bool m_bAuthorityFile; const char * m_pszHost; bool m_bServed; const char * m_pszServerName; };

   const case_t casea[] =
   {
      { "DNS:localhost", false, true, "localhost", true, "localhost" },
      { "IP:127.0.0.1", false, true, "127.0.0.1", true, "" },
      { "DNS:LocalHost", false, true, "localhost", true, "localhost" },
      { "DNS:elsewhere.test", false, true, "localhost", false, nullptr },
      { "DNS:localhost", false, true, "127.0.0.1", false, nullptr },
      { "DNS:*.localhost", false, true, "localhost", false, nullptr },
      { "DNS:localhost", true, true, "localhost", false, nullptr },
      { "DNS:localhost", false, false, "localhost", false, nullptr },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(std::string(c.m_pszAltNames) + " asked as " + c.m_pszHost + (c.m_bStrangerSigns ? ", stranger's chain" : "") + (c.m_bAuthorityFile ? "" : ", no root file"));

      tls_test::key_certificate leaf("leaf", c.m_pszAltNames, c.m_bStrangerSigns ? &f.m_authorityStranger : &f.m_authority);

      tls_test::tls_server server(leaf, "over tls");

      https_client client(c.m_bAuthorityFile ? &f.m_fileAuthority : nullptr);

      ::property_set setOptions;

      auto strBody = client.get(server.url(c.m_pszHost, "/matter/a.txt"), setOptions);

      if (!c.m_bServed)
      {

         EXPECT_NE(strBody.find("tls_connection: the handshake failed"), std::string::npos) << strBody;

         EXPECT_EQ(server.m_iRequests, 0) << "nothing is sent to a peer that failed the checks";

         continue;

      }

      EXPECT_EQ(strBody, "over tls");

      EXPECT_EQ(setOptions.find_property("http_status_code")->as_int64(), 200);

      EXPECT_EQ(std::string(setOptions.find_property("get_headers")->held_property_set().get_string("x-fstype").c_str()), "text");

      EXPECT_EQ(server.server_name(), c.m_pszServerName) << "the name goes out as the server name; an address does not";

      EXPECT_EQ(timed_tls_connection::s_iWaitSeconds, 60) << "a wait lasts a minute at most, however long the request may take";

   }

}


TEST(TlsConnection, AnUnreadableRootFileAndAMissingEngineRaise)
{

   tls_fixture f;

   tls_test::key_certificate leaf("leaf", "DNS:localhost", &f.m_authority);

   tls_test::tls_server server(leaf, "over tls");

   tls_test::temporary_file fileMissing(".pem");

   https_client client(&fileMissing);

   ::property_set setOptions;

   EXPECT_EQ(client.get(server.url("localhost", "/x"), setOptions).rfind("refused: ", 0), 0u);

   https_client clientWithoutEngine(&f.m_fileAuthority);

   auto pfactoryEmpty = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   clientWithoutEngine.m_phttp->m_pfactory = pfactoryEmpty;

   EXPECT_EQ(clientWithoutEngine.get(server.url("localhost", "/x"), setOptions).rfind("refused: ", 0), 0u);

   EXPECT_EQ(server.m_iRequests, 0);

}


TEST(TlsConnection, TheAppmatterCacheFetchesOverTlsAndRefusesPlainHttpElsewhere)
{

   tls_fixture f;

   tls_test::temporary_file folder("-cache");

   std::filesystem::create_directories(folder.m_path);

   tls_test::key_certificate leaf("leaf", "DNS:localhost", &f.m_authority);

   tls_test::tls_server server(leaf, "matter body");

   https_client client(&f.m_fileAuthority);

   auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   auto pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

   auto pcache = ::pointer < ::platform::appmatter_cache >::adopt(new ::platform::appmatter_cache());

   pcache->use_services(nullptr, pfilesystem, client.m_phttp);

   pcache->m_pdirectorysystem = pdirectorysystem;

   pcache->m_pathCache = ::file::path(folder.text().c_str());

   pcache->m_bMissingResourceTree = true;

   pcache->m_strServiceUrl = server.url("localhost", "/matter").c_str();

   auto path = pcache->appmatter_cache_path(::file::path("appmatter:/a.txt"));

   ASSERT_FALSE(path.is_empty());

   EXPECT_EQ(file_text(std::string(path.c_str(), (size_t) path.length())), "matter body");

   EXPECT_EQ(server.m_iRequests, 1);

   pcache->m_strServiceUrl = "http://matter.example.test/matter";

   EXPECT_TRUE(pcache->appmatter_cache_path(::file::path("appmatter:/b.txt")).is_empty());

   tls_test::key_certificate leafStranger("leaf", "DNS:localhost", &f.m_authorityStranger);

   tls_test::tls_server serverStranger(leafStranger, "forged");

   pcache->m_strServiceUrl = serverStranger.url("localhost", "/matter").c_str();

   EXPECT_TRUE(pcache->appmatter_cache_path(::file::path("appmatter:/c.txt")).is_empty());

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "c.txt")) << "an untrusted peer's body is not kept";

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "c.txt.meta_information")) << "nor is a marker written for it";

}


TEST(TlsConnection, TheSystemRootsReachTheTrustStore)
{

   auto pstore = ::X509_STORE_new();

   EXPECT_TRUE(::crypto_openssl::add_system_root_certificates(pstore));

#ifdef _WIN32

   EXPECT_GT(::sk_X509_OBJECT_num(::X509_STORE_get0_objects(pstore)), 0) << "the \"ROOT\" store's certificates are copied in";

#endif

   ::X509_STORE_free(pstore);

}
