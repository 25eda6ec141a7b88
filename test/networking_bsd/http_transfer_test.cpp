#include "networking_test_support.h"
#include "../crypto_openssl/test_tls_server.h"
#include "../veru/platform/loopback_http_server.h"

#include "networking_bsd/sockets/ssl_client_context.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/file/path.h"
#include "veru/http/context.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <string>


namespace
{


   // The client context of a system with the socket engine, a plain server and a TLS server
   // (for "localhost", signed by a root the engine trusts) on 127.0.0.1, and a fresh folder.
   class HttpTransfer :
      public ::testing::Test
   {
   public:


      networking_test::network_system m_system;
      ::pointer < ::http::context > m_pcontext = ::pointer < ::http::context >::adopt(new ::http::context());
      std::unique_ptr < loopback_test::loopback_http_server > m_pserver;
      tls_test::key_certificate m_root{ "Vestrel Transfer Root", nullptr, nullptr };
      tls_test::key_certificate m_leaf{ "localhost", "DNS:localhost", &m_root };
      std::filesystem::path m_pathFolder = std::filesystem::temp_directory_path() / ("vestrel-transfer-" + std::to_string(std::random_device()()));


      HttpTransfer()
      {

         auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(m_system.m_psystem->networking());

         auto pcontext = pnetworking->m_psslclientcontextmap->get_context("", ::TLS_client_method());

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pcontext->m_pcontext), m_root.m_px509);

         m_pcontext->initialize(m_system.m_psystem);

         m_pserver = std::make_unique < loopback_test::loopback_http_server >();

         std::filesystem::create_directories(m_pathFolder);

      }


      ~HttpTransfer() override
      {

         m_pserver.reset();

         m_pcontext->finalize();

         std::error_code error;

         std::filesystem::remove_all(m_pathFolder, error);

      }


      ::file::path path(const char * pszRelative) const
      {

         return ::file::path((m_pathFolder / pszRelative).string().c_str());

      }


      std::string contents(const char * pszRelative) const
      {

         std::ifstream stream(m_pathFolder / pszRelative, std::ios::binary);

         return std::string(std::istreambuf_iterator < char >(stream), {});

      }


   };


} // namespace


TEST_F(HttpTransfer, ADownloadWritesTheBodyIntoTheFileAndAFileThatCannotBeOpenedAsksNothing)
{

   m_pserver->m_mapAnswer["/wall.hvnx"] = { 200, "", "<wall cabinets=\"12\"/>" };

   m_pserver->start();

   ::url::parsed_url url((m_pserver->base_url() + "/wall.hvnx").c_str());

   ::property_set set;

   ASSERT_TRUE(m_pcontext->download(url, path("new/folder/wall.hvnx"), set));

   EXPECT_EQ(contents("new/folder/wall.hvnx"), "<wall cabinets=\"12\"/>");
   EXPECT_EQ(set.find_property("file")->get_type(), ::payload().get_type()) << "the option lets the file go";

   // Not a transfer that reports success and writes nothing.
   ::property_set setTarget;

   ASSERT_TRUE(m_pcontext->download_to_file(url, path("copy.hvnx"), setTarget));

   EXPECT_EQ(contents("copy.hvnx"), "<wall cabinets=\"12\"/>");

   std::ofstream(m_pathFolder / "plain.txt") << "x";

   ::property_set setUnopened;

   EXPECT_FALSE(m_pcontext->download(url, path("plain.txt/below.hvnx"), setUnopened));

   EXPECT_EQ(m_pserver->request_count(), 2);

}


TEST_F(HttpTransfer, APutSendsTheFileAtThePathAndAnswersByTheReplysText)
{

   tls_test::tls_server server(m_leaf, "");

   server.m_bReadBody = true;

   std::mutex mutex;

   std::string strRequest;

   std::string strReply = "stored";

   server.m_functionAnswer = [&](const std::string & strReceived)
   {
      std::lock_guard lock(mutex);
      strRequest = strReceived;
      return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(strReply.size()) + "\r\nConnection: close\r\n\r\n" + strReply;
   };

   std::ofstream(m_pathFolder / "wall.hvnx", std::ios::binary) << "<wall/>";

   ::url::parsed_url url(server.url("localhost", "/files/wall.hvnx").c_str());

   ::property_set set;

   EXPECT_TRUE(m_pcontext->put(url, path("wall.hvnx"), set));

   {

      std::lock_guard lock(mutex);

      EXPECT_EQ(strRequest.substr(0, strRequest.find("\r\n")), "PUT /files/wall.hvnx HTTP/1.1");
      EXPECT_EQ(strRequest.substr(strRequest.find("\r\n\r\n") + 4), "<wall/>");

   }

   EXPECT_TRUE(set.find_property("raw_http")) << "put prepares the options";

   strReply = "no";

   ::property_set setRefused;

   EXPECT_FALSE(m_pcontext->put_from_path(url, path("wall.hvnx"), setRefused));

   ::property_set setMissing;

   EXPECT_ANY_THROW(m_pcontext->put(url, path("absent.hvnx"), setMissing));

   EXPECT_EQ(server.m_iRequests, 2);

}


TEST_F(HttpTransfer, DownloadIntoWritesIntoTheOptionsFileAndWithoutOneAsksNothing)
{

   m_pserver->m_mapAnswer["/wall.hvnx"] = { 200, "", "<wall/>" };

   m_pserver->start();

   ::url::parsed_url url((m_pserver->base_url() + "/wall.hvnx").c_str());

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ::property_set set;

   set.set_property("file", ::payload((::particle *) pfile.m_p));

   ASSERT_TRUE(m_pcontext->download_into(url, set));

   EXPECT_EQ(std::string((const char *) pfile->get_memory()->data(), (size_t) pfile->get_memory()->size()), "<wall/>");

   struct case_t { const char * m_pszName; ::payload m_payloadFile; };

   const case_t casea[] = { { "absent", ::payload() }, { "a text", ::payload(::string("wall.hvnx")) } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszName);

      ::property_set setNoFile;

      setNoFile.set_property("file", c.m_payloadFile);

      EXPECT_FALSE(m_pcontext->download_into(url, setNoFile));

   }

   EXPECT_EQ(m_pserver->request_count(), 1);

}
