#include "socket_test_support.h"
#include "../veru/trace/trace_test_support.h"
#include "../crypto_openssl/test_tls_server.h"

#include "networking_bsd/networking/ip_text.h"
#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "networking_bsd/sockets/ssl_initializer.h"

#include <openssl/err.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


namespace
{


   ::networking_bsd::networking * networking_of(networking_test::socket_fixture & f)
   {

      return dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   }


   // One request over TLS on a context of the map, offering and keeping its session as the
   // TLS socket does. 1 when the handshake verified, 2 when it also resumed, 0 when it failed.
   int tls_request(::sockets_bsd::ssl_client_context * pclientcontext, const tls_test::tls_server & server)
   {

      ::operating_system::tcp_connection connection;

      connection.connect("127.0.0.1", server.m_listener.m_iPort, 10);

      auto psslcontext = ::pointer < ::sockets_bsd::ssl_context >::adopt(new ::sockets_bsd::ssl_context());

      psslcontext->m_pclientcontext = pclientcontext;

      psslcontext->m_ssl = ::SSL_new(pclientcontext->m_pcontext);

      psslcontext->m_sbio = ::BIO_new_socket((int) connection.m_iSocket, BIO_NOCLOSE);

      ::SSL_set_bio(psslcontext->m_ssl, psslcontext->m_sbio, psslcontext->m_sbio);

      if (pclientcontext->m_psession)
      {

         ::SSL_set_session(psslcontext->m_ssl, pclientcontext->m_psession);

      }

      if (::SSL_connect(psslcontext->m_ssl) != 1)
      {

         return 0;

      }

      std::string strRequest = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

      ::SSL_write(psslcontext->m_ssl, strRequest.data(), (int) strRequest.size());

      char buffer[1024];

      while (::SSL_read(psslcontext->m_ssl, buffer, sizeof(buffer)) > 0)
      {

      }

      int iResult = ::SSL_session_reused(psslcontext->m_ssl) ? 2 : 1;

      if (!pclientcontext->m_psession)
      {

         pclientcontext->m_psession = ::SSL_get1_session(psslcontext->m_ssl);

      }

      return iResult;

   }


   int g_iMarkedSessionsFreed = 0;

   int g_iSessionMark = 0;


   void count_marked_session_free(void *, void * p, ::CRYPTO_EX_DATA *, int, long, void *)
   {

      if (p == &g_iSessionMark)
      {

         g_iMarkedSessionsFreed++;

      }

   }


   ::SSL_SESSION * new_marked_session()
   {

      static int s_iIndex = ::SSL_SESSION_get_ex_new_index(0, nullptr, nullptr, nullptr, &count_marked_session_free);

      auto psession = ::SSL_SESSION_new();

      ::SSL_SESSION_set_ex_data(psession, s_iIndex, &g_iSessionMark);

      return psession;

   }


} // namespace


TEST(TlsContext, AKeptSessionIsFreedWhenReplacedAndWithItsContext)
{

   g_iMarkedSessionsFreed = 0;

   {

      auto pcontext = ::pointer < ::sockets_bsd::ssl_client_context >::adopt(new ::sockets_bsd::ssl_client_context(::TLS_client_method()));

      pcontext->keep_session("127.0.0.1:443", new_marked_session());

      pcontext->keep_session("127.0.0.1:443", new_marked_session());

      EXPECT_EQ(g_iMarkedSessionsFreed, 1) << "the replaced session";

      pcontext->keep_session("localhost:443", new_marked_session());

      pcontext->keep_session("127.0.0.2:443", new_marked_session());

      pcontext->drop_session("127.0.0.2:443");

      EXPECT_EQ(g_iMarkedSessionsFreed, 2) << "the dropped session";

      pcontext->drop_session("127.0.0.2:443");

      pcontext->m_psession = new_marked_session();

   }

   EXPECT_EQ(g_iMarkedSessionsFreed, 5) << "every session the context kept";

}


TEST(TlsContext, OneContextPerNameAndMethodWithCompressionOffAndRetryingMode)
{

   ::sockets_bsd::ssl_client_context_map map;

   auto pclient = map.get_context("", ::TLS_client_method());

   EXPECT_EQ(map.get_context("", ::TLS_client_method())->m_pcontext, pclient->m_pcontext);

   auto pnamed = map.get_context("x", ::TLS_client_method());

   auto pserver = map.get_context("", ::TLS_server_method());

   EXPECT_NE(pnamed->m_pcontext, pclient->m_pcontext);

   EXPECT_NE(pserver->m_pcontext, pclient->m_pcontext);

   auto pgeneral = map.get_context("", nullptr);

   EXPECT_EQ(pgeneral->m_pmethod, ::TLS_method());

   for (auto pcontext : { pclient, pnamed, pserver, pgeneral })
   {

      ASSERT_NE(pcontext->m_pcontext, nullptr);

      EXPECT_EQ(::SSL_CTX_get_mode(pcontext->m_pcontext) & 0x14, 0x14);

      EXPECT_TRUE(::SSL_CTX_get_options(pcontext->m_pcontext) & 0x20000);

      EXPECT_EQ(::SSL_CTX_get_min_proto_version(pcontext->m_pcontext), TLS1_2_VERSION);

   }

   EXPECT_EQ(::SSL_CTX_get_verify_mode(pclient->m_pcontext), SSL_VERIFY_PEER);

   EXPECT_EQ(::SSL_CTX_get_verify_mode(pserver->m_pcontext), SSL_VERIFY_NONE) << "a server asks for no client certificate";

}


TEST(TlsContext, AServerIsTrustedOnlyThroughItsRootAndTheKeptSessionIsReused)
{

   tls_test::key_certificate root("Vestrel Test Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   tls_test::key_certificate selfsigned("127.0.0.1", "IP:127.0.0.1,DNS:localhost", nullptr);

   tls_test::tls_server server(leaf, "over tls");

   tls_test::tls_server serverSelfSigned(selfsigned, "over tls");

   ::sockets_bsd::ssl_client_context_map map;

   auto pcontext = map.get_context("", ::TLS_client_method());

   EXPECT_EQ(tls_request(pcontext, server), 0) << "no trusted root";

   EXPECT_EQ(tls_request(pcontext, serverSelfSigned), 0);

   ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pcontext->m_pcontext), root.m_px509);

   EXPECT_EQ(tls_request(pcontext, serverSelfSigned), 0) << "another root";

   EXPECT_EQ(tls_request(pcontext, server), 1);

   ASSERT_NE(pcontext->m_psession, nullptr);

   EXPECT_EQ(tls_request(map.get_context("", ::TLS_client_method()), server), 2) << "the second connection resumes";

   auto pathRoot = std::filesystem::temp_directory_path() / "tls-context-test-root.pem";

   root.write_pem(pathRoot);

   auto pcontextFile = map.get_context("", ::TLS_client_method(), pathRoot.string().c_str());

   EXPECT_NE(pcontextFile, pcontext) << "a context of its own for the file";

   EXPECT_EQ(map.get_context("", ::TLS_client_method(), pathRoot.string().c_str()), pcontextFile) << "the file read once";

   EXPECT_EQ(tls_request(pcontextFile, server), 1) << "trusted through the file";

   std::filesystem::remove(pathRoot);

}


TEST(TlsContext, TheNetworkingObjectStartsTheLibraryOnceWithItsTexts)
{

   networking_test::socket_fixture f;

   auto pnetworking = networking_of(f);

   ASSERT_TRUE(pnetworking->m_psslinitializer);

   ASSERT_TRUE(pnetworking->m_psslclientcontextmap);

   auto pinitializer = pnetworking->m_psslinitializer.m_p;

   pnetworking->initialize(f.m_system.m_psystem);

   EXPECT_EQ(pnetworking->m_psslinitializer.m_p, pinitializer);

   auto pszReason = ::ERR_reason_error_string(ERR_PACK(ERR_LIB_SSL, 0, SSL_R_WRONG_VERSION_NUMBER));

   ASSERT_NE(pszReason, nullptr);

   EXPECT_STREQ(pszReason, "wrong version number");

}


TEST(TlsContext, IpTextsBothWays)
{

   ::in6_addr addr = {};

   EXPECT_EQ(::networking_bsd::ipv6_from_text("::1", addr).as_i64(), 1);

   unsigned char uchaLoopback[16] = {};

   uchaLoopback[15] = 1;

   EXPECT_EQ(memcmp(&addr, uchaLoopback, 16), 0);

   EXPECT_EQ(::networking_bsd::ipv6_from_text("1.2.3.4", addr).as_i64(), -2147483594LL);

   EXPECT_EQ(::networking_bsd::ipv6_from_text(::string("::1\0zz", 6), addr).as_i64(), -2147483594LL) << "a text going on past a NUL";

   ::in_addr addr4 = {};

   addr4.s_addr = htonl(INADDR_LOOPBACK);

   EXPECT_STREQ(::networking_bsd::ipv4_to_text(addr4).c_str(), "127.0.0.1");

   ASSERT_EQ(::networking_bsd::ipv6_from_text("::1", addr).as_i64(), 1);

   EXPECT_STREQ(::networking_bsd::ipv6_to_text(addr).c_str(), "::1");

   EXPECT_THROW(::networking_bsd::ip_to_text(12345, &addr4), ::exception);

}


TEST(TlsContext, DataOnAPooledConnectionClosesIt)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(psocket));

   EXPECT_EQ(ppoolsocket->m_uchPoolEntry, 1);

   ::trace_test::recording_tracer tracer;

   {

      ::trace_test::system_tracer_scope tracerscope(&tracer);

      ppoolsocket->OnRead();

   }

   EXPECT_EQ(tracer.count_containing("OnRead: data on hibernating socket"), 1);

   EXPECT_TRUE(ppoolsocket->IsCloseAndDelete());

   EXPECT_TRUE(ppoolsocket->is_lost()) << "never handed out";

}
