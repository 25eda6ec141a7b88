#include "socket_test_support.h"
#include "../crypto_openssl/test_tls_server.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/ssl_client_context.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // A client socket that also records a failed handshake.
   class tls_client_socket :
      public networking_test::recording_socket
   {
   public:


      void OnSSLConnectFailure() override
      {

         record("OnSSLConnectFailure");

         networking_test::recording_socket::OnSSLConnectFailure();

      }


   };


   // A test root, trusted by the networking object's shared client context.
   class tls_fixture
   {
   public:


      networking_test::socket_fixture m_socketfixture;
      tls_test::key_certificate m_root{"Vestrel Socket Root", nullptr, nullptr};


      void trust_root()
      {

         auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(m_socketfixture.m_system.m_psystem->networking());

         auto pcontext = pnetworking->m_psslclientcontextmap->get_context("", ::TLS_client_method());

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pcontext->m_pcontext), m_root.m_px509);

      }


      // Asks the server for its page over a TLS client socket; the socket's events after the
      // handshake, or after its failure.
      ::pointer < tls_client_socket > request(const tls_test::tls_server & server, const char * pszCertificateHost, bool bNameCheck = true)
      {

         auto psocket = ::pointer < tls_client_socket >::adopt(new tls_client_socket());

         psocket->initialize(m_socketfixture.m_system.m_psystem);

         psocket->SetSsl(true);

         psocket->set_sni_host("localhost");

         psocket->set_certificate_host(pszCertificateHost);

         psocket->enable_cert_common_name_check(bNameCheck);

         psocket->SetFlushBeforeClose(false);

         if (!psocket->open("127.0.0.1", (unsigned short) server.m_listener.m_iPort))
         {

            return psocket;

         }

         psocket->write("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", 35);

         m_socketfixture.m_phandler->add(psocket);

         networking_test::run_until(m_socketfixture.m_phandler, [&]()
            {
               return psocket->count_of("OnSSLConnectFailure") > 0 || psocket->data().find("over tls") != std::string::npos;
            });

         return psocket;

      }


      int trace_count(const char * psz)
      {

         return m_socketfixture.m_system.m_tracer.count_containing(psz);

      }


   };


} // namespace


TEST(TlsSocket, AVerifiedHandshakeConnectsAndTheSecondConnectionResumes)
{

   tls_fixture f;

   f.trust_root();

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::tls_server server(leaf, "over tls");

   auto pfirst = f.request(server, "localhost");

   EXPECT_EQ(pfirst->count_of("OnConnect"), 1);

   EXPECT_NE(pfirst->data().find("200 OK"), std::string::npos) << pfirst->data();

   EXPECT_EQ(f.trace_count("NEW SESSION"), 1);

   EXPECT_EQ(server.server_name(), "localhost") << "the server name goes with the first connection";

   auto psecond = f.request(server, "127.0.0.1");

   EXPECT_EQ(psecond->count_of("OnConnect"), 1);

   EXPECT_NE(psecond->data().find("over tls"), std::string::npos);

   EXPECT_EQ(f.trace_count("REUSED SESSION"), 1);

   EXPECT_EQ(server.server_name(), "localhost") << "and with the resumed one";

   EXPECT_EQ(server.m_iRequests, 2);

}


TEST(TlsSocket, AnUntrustedOrExpiredChainOrAnotherNameIsRefused)
{

   tls_fixture f;

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::tls_server server(leaf, "over tls");

   auto puntrusted = f.request(server, "localhost", false);

   EXPECT_EQ(puntrusted->count_of("OnSSLConnectFailure"), 1) << "the name check off leaves the chain check on";

   EXPECT_EQ(puntrusted->count_of("OnConnect"), 0);

   f.trust_root();

   tls_test::key_certificate expired("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   ::X509_gmtime_adj(::X509_getm_notAfter(expired.m_px509), -60);

   ::X509_sign(expired.m_px509, f.m_root.m_pkey, ::EVP_sha256());

   tls_test::tls_server serverExpired(expired, "over tls");

   auto pexpired = f.request(serverExpired, "localhost");

   EXPECT_EQ(pexpired->count_of("OnSSLConnectFailure"), 1);

   EXPECT_EQ(pexpired->count_of("OnConnect"), 0);

   auto pother = f.request(server, "other.test");

   EXPECT_EQ(pother->count_of("OnSSLConnectFailure"), 1);

   EXPECT_EQ(pother->count_of("OnConnect"), 0);

   EXPECT_EQ(f.trace_count("cert_common_name_check failed (error=50"), 1);

   EXPECT_EQ(server.m_iRequests, 0);

}


TEST(TlsSocket, AWildcardCoversOneWholeLabel)
{

   tls_fixture f;

   f.trust_root();

   tls_test::key_certificate leaf("Wildcard", "DNS:*.example.com", &f.m_root);

   tls_test::tls_server server(leaf, "over tls");

   struct name_case { const char * m_pszHost; bool m_bNameCheck; bool m_bConnects; };

   const name_case casea[] =
   {
      { "a.example.com", true, true },
      { "A.EXAMPLE.com", true, true },
      { "example.com", true, false },
      { "a.b.example.com", true, false },
      { "a.example.org", true, false },
      { "example.com", false, true },
   };

   for (auto & c : casea)
   {

      auto psocket = f.request(server, c.m_pszHost, c.m_bNameCheck);

      EXPECT_EQ(psocket->count_of("OnConnect"), c.m_bConnects ? 1 : 0) << c.m_pszHost << " check " << c.m_bNameCheck;

   }

}
