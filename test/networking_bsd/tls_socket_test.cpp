#include "socket_test_support.h"
#include "../crypto_openssl/test_tls_server.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/pool_socket.h"
#include "networking_bsd/sockets/ssl_client_context.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "../veru/file/temporary_folder.h"
#include "veru/exception/exception.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/synchronization/mutex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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


   // The connection of a client whose first handshake steps end with 0, as a peer that ends
   // the handshake without a clean close would (the library itself answers such peers with -1);
   // the steps after them are the library's.
   class zero_ending_connection :
      public ::sockets_bsd::tcp_socket
   {
   public:


      int m_iZeroEnds = 0;


      int ssl_connect() override
      {

         if (m_iZeroEnds > 0)
         {

            m_iZeroEnds--;

            return 0;

         }

         return ::sockets_bsd::tcp_socket::ssl_connect();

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

         return request_port((unsigned short) server.m_listener.m_iPort, pszCertificateHost, bNameCheck, "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", "over tls");

      }


      ::pointer < tls_client_socket > request_port(unsigned short uPort, const char * pszCertificateHost, bool bNameCheck, const std::string & strRequest, const char * pszAnswerEnd)
      {

         return request_over(new_client(), uPort, pszCertificateHost, bNameCheck, strRequest, pszAnswerEnd);

      }


      // A client socket not yet opened, for a test to set up before request_with.
      ::pointer < tls_client_socket > new_client()
      {

         auto psocket = ::pointer < tls_client_socket >::adopt(new tls_client_socket());

         psocket->initialize(m_socketfixture.m_system.m_psystem);

         return psocket;

      }


      // As request, over a client socket the test has set up.
      ::pointer < tls_client_socket > request_with(tls_client_socket * psocket, const tls_test::tls_server & server)
      {

         return request_over(psocket, (unsigned short) server.m_listener.m_iPort, "localhost", true, "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", "over tls");

      }


      // As the handler keeps a closing reusable connection: the pool's entry takes the
      // connection over and the socket leaves the handler without closing it.
      ::pointer < ::sockets_bsd::pool_socket > keep_connection(tls_client_socket * psocket)
      {

         auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(m_socketfixture.m_system.m_psystem->networking());

         // Listed for closing under its descriptor while it still holds it.
         psocket->set_interests(false, false, false);

         psocket->SetCloseAndDelete(true);

         auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(psocket));

         {

            ::synchronous_lock synchronouslock(pnetworking->m_pmutexPool);

            synchronouslock.lock();

            pnetworking->m_mappoolsocket[ppoolsocket->GetSocketId()] = ppoolsocket;

         }

         EXPECT_TRUE(networking_test::run_until(m_socketfixture.m_phandler, [&]() { return !m_socketfixture.m_phandler->is_handled(psocket); }))
            << "the socket leaves its handler";

         return ppoolsocket;

      }


      // As request, over a connection whose first iZeroEnds handshake steps end with 0.
      ::pointer < tls_client_socket > request_ending_with_zero(const tls_test::tls_server & server, int iZeroEnds)
      {

         auto psocket = new_client();

         // In place of the connection the factory made, as the factory sets one up.
         psocket->m_ptcpsocketImpl->finalize();

         auto pconnection = ::pointer < zero_ending_connection >::adopt(new zero_ending_connection());

         pconnection->m_iZeroEnds = iZeroEnds;

         pconnection->initialize(psocket.m_p);

         pconnection->m_ptcpsocketComposite = psocket.m_p;

         pconnection->m_uchImplementation = 1;

         psocket->m_ptcpsocketImpl = ::pointer < ::sockets::tcp_socket >(pconnection.m_p);

         return request_over(psocket, (unsigned short) server.m_listener.m_iPort, "localhost", true, "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n", "over tls");

      }


      ::pointer < tls_client_socket > request_over(tls_client_socket * psocket, unsigned short uPort, const char * pszCertificateHost, bool bNameCheck, const std::string & strRequest, const char * pszAnswerEnd)
      {

         psocket->SetSsl(true);

         psocket->set_sni_host("localhost");

         psocket->set_certificate_host(pszCertificateHost);

         psocket->enable_cert_common_name_check(bNameCheck);

         psocket->SetFlushBeforeClose(false);

         if (!psocket->open("127.0.0.1", uPort))
         {

            return psocket;

         }

         psocket->write(strRequest.data(), (memsize) strRequest.size());

         m_socketfixture.m_phandler->add(psocket);

         networking_test::run_until(m_socketfixture.m_phandler, [&]()
            {
               return psocket->count_of("OnSSLConnectFailure") > 0 || psocket->data().find(pszAnswerEnd) != std::string::npos;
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


// A session is kept per server: one server's session is offered to no other.
TEST(TlsSocket, ASessionIsOfferedOnlyToTheServerItCameFrom)
{

   tls_fixture f;

   f.trust_root();

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::tls_server serverFirst(leaf, "over tls");

   tls_test::tls_server serverSecond(leaf, "over tls");

   ASSERT_EQ(f.request(serverFirst, "localhost")->count_of("OnConnect"), 1);

   auto psecond = f.request(serverSecond, "localhost");

   EXPECT_EQ(psecond->count_of("OnConnect"), 1);

   EXPECT_FALSE(psecond->engine_tcp_socket()->m_bSslSessionOffered) << "the first server's session went to the second";

   auto pagain = f.request(serverFirst, "localhost");

   EXPECT_TRUE(pagain->engine_tcp_socket()->m_bSslSessionOffered) << "the first server's own session is offered to it";

   EXPECT_EQ(f.trace_count("REUSED SESSION"), 1);

}


// A session the server turned down goes: the connection after the failed one offers none.
TEST(TlsSocket, ASessionOfferedToAFailedHandshakeIsNotOfferedAgain)
{

   tls_fixture f;

   f.trust_root();

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::key_certificate rootOther("Vestrel Other Root", nullptr, nullptr);

   tls_test::key_certificate leafUntrusted("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &rootOther);

   tls_test::tls_server server(leaf, "over tls");

   tls_test::tls_server serverUntrusted(leafUntrusted, "over tls");

   // One connection host and port for all three: one session key.
   auto request_as_peer = [&](const tls_test::tls_server & serverAsked)
   {
      auto psocket = f.new_client();
      psocket->set_connection_host("peer.test");
      psocket->set_connection_port(443);
      return f.request_with(psocket, serverAsked);
   };

   ASSERT_EQ(request_as_peer(server)->count_of("OnConnect"), 1) << "a session is kept";

   auto pfailed = request_as_peer(serverUntrusted);

   ASSERT_TRUE(pfailed->engine_tcp_socket()->m_bSslSessionOffered) << "the kept session went to the failing handshake";

   EXPECT_EQ(pfailed->count_of("OnSSLConnectFailure"), 1);

   auto pnext = request_as_peer(server);

   EXPECT_EQ(pnext->count_of("OnConnect"), 1);

   EXPECT_FALSE(pnext->engine_tcp_socket()->m_bSslSessionOffered) << "the session of the failed handshake was offered again";

   EXPECT_EQ(f.trace_count("REUSED SESSION"), 0);

}


// A kept connection serves only a request that checks the server as its handshake did: one
// trusting other roots is not handed it, and its own connection is verified again.
TEST(TlsSocket, AKeptConnectionServesNoRequestTrustingOtherRoots)
{

   tls_fixture f;

   tls_test::key_certificate rootOther("Vestrel Other Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::tls_server server(leaf, "over tls");

   tls_test::temporary_file fileRoots(".pem");

   tls_test::temporary_file fileOtherRoots(".pem");

   f.m_root.write_pem(fileRoots.m_path);

   rootOther.write_pem(fileOtherRoots.m_path);

   auto request_trusting = [&](const tls_test::temporary_file & file)
   {
      auto psocket = f.new_client();
      psocket->set_certificate_authority_file(file.text().c_str());
      return f.request_with(psocket, server);
   };

   auto pfirst = request_trusting(fileRoots);

   ASSERT_EQ(pfirst->count_of("OnConnect"), 1) << "the roots file vouches for the server";

   auto ppoolsocket = f.keep_connection(pfirst);

   auto paddress = ppoolsocket->get_client_remote_address();

   auto phandler = f.m_socketfixture.engine_handler();

   auto psecond = request_trusting(fileOtherRoots);

   EXPECT_FALSE(phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, psecond->engine_tcp_socket()->peer_check()))
      << "a request trusting other roots is handed the connection verified against the first";

   EXPECT_EQ(psecond->count_of("OnSSLConnectFailure"), 1) << "its own connection is verified, against its roots";

   EXPECT_EQ(f.trace_count("certificate verify failed"), 1);

   auto pthird = request_trusting(fileRoots);

   EXPECT_EQ(pthird->count_of("OnConnect"), 1);

   auto pfound = phandler->find_pooled_connection(SOCK_STREAM, "tcp", paddress, pthird->engine_tcp_socket()->peer_check());

   EXPECT_EQ(pfound.get(), ppoolsocket.get()) << "the same roots are handed the kept connection";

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


namespace
{


   // An accepted socket that sets up its server context from the listener's settings.
   class tls_server_socket :
      public networking_test::recording_socket
   {
   public:


      void InitSSLServer() override
      {

         dynamic_cast < ::sockets_bsd::tcp_socket * >(engine_socket())->init_ssl_server_context();

      }


      void OnSSLAcceptFailure() override
      {

         record("OnSSLAcceptFailure");

         networking_test::recording_socket::OnSSLAcceptFailure();

      }


   };


   class tls_listener :
      public networking_test::recording_listener
   {
   public:


      ::pointer < ::sockets::base_socket > create_incoming_socket() override
      {

         auto psocket = ::pointer < tls_server_socket >::adopt(new tls_server_socket());

         psocket->initialize(m_pparticleOwner);

         m_socketa.push_back(psocket);

         return psocket;

      }


   };


   // A TLS listener on 127.0.0.1 showing a bundle given inline.
   class tls_listening_fixture
   {
   public:


      networking_test::socket_fixture m_socketfixture;
      ::pointer < tls_listener > m_plistener = ::pointer < tls_listener >::adopt(new tls_listener());
      unsigned short m_uPort = 0;


      tls_listening_fixture(const std::string & strBundle, const char * pszCipherList = "")
      {

         m_plistener->m_pparticleOwner = m_socketfixture.m_system.m_psystem;

         m_plistener->initialize(m_socketfixture.m_system.m_psystem);

         m_plistener->SetDetachAccepted();

         m_plistener->SetSsl(true);

         m_plistener->set_ssl_certificate(("cat://" + strBundle).c_str());

         m_plistener->set_ssl_cipher_list(pszCipherList);

         auto paddress = m_socketfixture.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 0);

         m_plistener->Bind(paddress, 8);

         m_socketfixture.m_phandler->add(m_plistener);

         m_uPort = m_plistener->GetSockName()->get_port();

      }


   };


   // A blocking OpenSSL client trusting the root: 0 refused, 1 full handshake, 2 resumed.
   class raw_tls_client
   {
   public:


      SSL_CTX * m_pctx = ::SSL_CTX_new(::TLS_client_method());
      SSL_SESSION * m_psession = nullptr;
      std::string m_strProtocol;


      explicit raw_tls_client(const tls_test::key_certificate & root)
      {

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(m_pctx), root.m_px509);

         ::SSL_CTX_set_verify(m_pctx, SSL_VERIFY_PEER, nullptr);

      }


      ~raw_tls_client()
      {

         ::SSL_SESSION_free(m_psession);

         ::SSL_CTX_free(m_pctx);

      }


      int handshake(tls_listening_fixture & f)
      {

         std::atomic < int > iResult = -1;

         std::thread thread([&]()
            {

               ::operating_system::tcp_connection connection;

               connection.connect("127.0.0.1", f.m_uPort, 10);

               auto pssl = ::SSL_new(m_pctx);

               ::SSL_set1_host(pssl, "localhost");

               auto pbio = ::BIO_new_socket((int) connection.m_iSocket, BIO_NOCLOSE);

               ::SSL_set_bio(pssl, pbio, pbio);

               if (m_psession)
               {

                  ::SSL_set_session(pssl, m_psession);

               }

               int i = 0;

               if (::SSL_connect(pssl) == 1)
               {

                  m_strProtocol = ::SSL_get_version(pssl);

                  ::SSL_write(pssl, "hello", 5);

                  // Takes the tickets, which follow the handshake under TLS 1.3; no answer comes.
                  DWORD dwTimeout = 500;

                  ::setsockopt((SOCKET) connection.m_iSocket, SOL_SOCKET, SO_RCVTIMEO, (const char *) &dwTimeout, sizeof(dwTimeout));

                  char sz[16];

                  ::SSL_peek(pssl, sz, 1);

                  i = ::SSL_session_reused(pssl) ? 2 : 1;

                  if (!m_psession)
                  {

                     m_psession = ::SSL_get1_session(pssl);

                  }

                  ::SSL_shutdown(pssl);

               }

               ::SSL_free(pssl);

               iResult = i;

            });

         networking_test::run_until(f.m_socketfixture.m_phandler, [&]() { return iResult >= 0; });

         thread.join();

         return iResult;

      }


   };


} // namespace


TEST(TlsSocket, AListenerServesItsBundleAndAcceptsItsOwnTicketsOnly)
{

   tls_test::key_certificate root("Vestrel Listener Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   auto strBundle = leaf.certificate_pem() + leaf.key_pem() + root.certificate_pem();

   tls_listening_fixture f(strBundle);

   raw_tls_client client(root);

   EXPECT_EQ(client.handshake(f), 1);

   EXPECT_EQ(client.m_strProtocol, "TLSv1.3");

   ASSERT_NE(client.m_psession, nullptr);

   EXPECT_EQ(client.handshake(f), 2) << "its own ticket is taken";

   ASSERT_FALSE(f.m_plistener->m_socketa.empty());

   EXPECT_TRUE(networking_test::wait_until([&]() { return f.m_plistener->m_socketa[0]->data() == "hello"; }));

   EXPECT_EQ(f.m_plistener->m_socketa[0]->count_of("OnAccept"), 1);

   // Keys drawn anew, as another run of the program has them: the old ticket's key name is unknown.
   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_socketfixture.m_system.m_psystem->networking());

   pnetworking->m_uchaTicketKey[0] ^= 0xFF;

   EXPECT_EQ(client.handshake(f), 1) << "a full handshake";

   pnetworking->m_uchaTicketKey[0] ^= 0xFF;

}


// Closed before the handshake, or part way into it, or by a peer speaking plain HTTP: the
// connection goes without an accept and the listener serves the next one.
TEST(TlsSocket, APeerClosingDuringTheHandshakeIsDroppedAndTheListenerServesOn)
{

   tls_test::key_certificate root("Vestrel Listener Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   tls_listening_fixture f(leaf.certificate_pem() + leaf.key_pem() + root.certificate_pem());

   const std::string straSent[] =
   {
      std::string(),
      std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
      std::string("GET / HTTP/1.1\r\n\r\n"),
   };

   for (auto & strSent : straSent)
   {

      auto iSockets = f.m_plistener->m_socketa.size();

      {

         ::operating_system::tcp_connection connection;

         connection.connect("127.0.0.1", f.m_uPort, 10);

         if (!strSent.empty())
         {

            ::send((SOCKET) connection.m_iSocket, strSent.data(), (int) strSent.size(), 0);

         }

      }

      ASSERT_TRUE(networking_test::run_until(f.m_socketfixture.m_phandler, [&]() { return f.m_plistener->m_socketa.size() > iSockets && f.m_plistener->m_socketa.back()->count_of("OnDelete") > 0; })) << strSent.size();

      auto psocket = f.m_plistener->m_socketa.back();

      EXPECT_EQ(psocket->count_of("OnAccept"), 0) << strSent.size();

      EXPECT_EQ(psocket->count_of("OnSSLAcceptFailure"), 1) << strSent.size();

      EXPECT_FALSE(psocket->engine_socket()->IsSslNegotiate()) << strSent.size();

   }

   raw_tls_client client(root);

   EXPECT_EQ(client.handshake(f), 1);

}


TEST(TlsSocket, TheServerContextTakesTheSettingsAndTheSafeCiphers)
{

   tls_test::key_certificate root("Vestrel Listener Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   auto strBundle = leaf.certificate_pem() + leaf.key_pem();

   tls_listening_fixture f(strBundle);

   auto psocket = ::pointer < tls_server_socket >::adopt(new tls_server_socket());

   psocket->initialize(f.m_socketfixture.m_system.m_psystem);

   auto pengine = dynamic_cast < ::sockets_bsd::tcp_socket * >(psocket->engine_socket());

   pengine->m_strSslServerCertificate = ("cat://" + strBundle).c_str();

   pengine->init_ssl_server_context();

   auto pctx = pengine->GetSslContext();

   ASSERT_NE(pctx, nullptr);

   EXPECT_EQ(::SSL_CTX_get_min_proto_version(pctx), TLS1_2_VERSION);

   EXPECT_EQ(::SSL_CTX_get_mode(pctx) & 0x14, 0x14);

   auto pssl = ::SSL_new(pctx);

   std::string strCiphers;

   auto pstack = ::SSL_get_ciphers(pssl);

   for (int i = 0; i < sk_SSL_CIPHER_num(pstack); i++)
   {

      strCiphers += std::string(::SSL_CIPHER_get_name(sk_SSL_CIPHER_value(pstack, i))) + " ";

   }

   ::SSL_free(pssl);

   for (auto pszWeak : { "RC4", "DES-CBC3", "AES256-SHA ", "ECDHE-RSA-AES128-SHA " })
   {

      EXPECT_EQ(strCiphers.find(pszWeak), std::string::npos) << pszWeak << " in " << strCiphers;

   }

   EXPECT_NE(strCiphers.find("ECDHE-ECDSA-AES256-GCM-SHA384"), std::string::npos) << strCiphers;

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("Couldn't read certificate string"), 0);

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("failed to set ecdhe curves"), 0);

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("failed to set cipher_list"), 0);

   // The key exchange groups of the ECDHE ciphers: X25519, secp256k1 and secp384r1, no others.
   for (auto [pszGroups, iHandshake] : { std::pair { "P-256", 0 }, std::pair { "P-384", 1 }, std::pair { "X25519", 1 } })
   {

      raw_tls_client client(root);

      ::SSL_CTX_set1_groups_list(client.m_pctx, pszGroups);

      EXPECT_EQ(client.handshake(f), iHandshake) << pszGroups;

   }

   pengine->OnSSLAccept();

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("SSL Context already initialized - closing socket"), 1);

   EXPECT_TRUE(pengine->IsCloseAndDelete());

   auto psocketBroken = ::pointer < tls_server_socket >::adopt(new tls_server_socket());

   psocketBroken->initialize(f.m_socketfixture.m_system.m_psystem);

   auto pengineBroken = dynamic_cast < ::sockets_bsd::tcp_socket * >(psocketBroken->engine_socket());

   pengineBroken->m_strSslServerCertificate = "cat://-----BEGIN PRIVATE KEY-----\nsecret key text\n-----END PRIVATE KEY-----\n";

   pengineBroken->init_ssl_server_context();

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("Couldn't read certificate string cat://"), 1);

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("secret key text"), 0) << "the bundle never reaches the log";

}


// The library takes the key's pass phrase only with its terminating zero.
TEST(TlsSocket, AKeyPassPhraseIsGivenOnlyWhenTheBufferHoldsItAndItsZero)
{

   networking_test::socket_fixture fixture;

   auto psocket = ::pointer < tls_server_socket >::adopt(new tls_server_socket());

   psocket->initialize(fixture.m_system.m_psystem);

   auto pengine = dynamic_cast < ::sockets_bsd::tcp_socket * >(psocket->engine_socket());

   pengine->InitializeContext("pass phrase", "no-such-key.pem", "secret", ::TLS_server_method());

   EXPECT_EQ(fixture.m_system.m_tracer.count_containing("Couldn't read certificate file no-such-key.pem"), 1);

   EXPECT_EQ(fixture.m_system.m_tracer.count_containing("Couldn't read private key file no-such-key.pem"), 1);

   auto pctx = pengine->GetSslContext();

   ASSERT_NE(pctx, nullptr);

   auto pcallback = ::SSL_CTX_get_default_passwd_cb(pctx);

   ASSERT_NE(pcallback, nullptr);

   struct case_t { int m_iSize; int m_iAnswer; };

   const case_t casea[] = { { 7, 6 }, { 6, 0 }, { 1, 0 }, { 64, 6 } };

   for (auto & c : casea)
   {

      char szBuffer[64];

      ::memset(szBuffer, 'x', sizeof(szBuffer));

      EXPECT_EQ(pcallback(szBuffer, c.m_iSize, 0, ::SSL_CTX_get_default_passwd_cb_userdata(pctx)), c.m_iAnswer) << c.m_iSize;

      if (c.m_iAnswer > 0)
      {

         EXPECT_STREQ(szBuffer, "secret") << c.m_iSize;

      }

   }

}


TEST(TlsSocket, TheProgramsOwnServerShowsTheBundleTheUsersSettingNames)
{

   tls_test::key_certificate root("Vestrel Setting Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   tls_listening_fixture f(leaf.certificate_pem() + leaf.key_pem());

   f.m_plistener->set_ssl_certificate("matter://certificate/localhost.cat");

   // Settings and bundles are files reached through an application's context, as in the program.
   f.m_socketfixture.m_system.m_psystem->create_file_services();

   ASSERT_EQ(::platform::current_system(), f.m_socketfixture.m_system.m_psystem.m_p);

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_socketfixture.m_system.m_psystem->networking());

   pnetworking->m_pcontext = papplication.m_p;

   temporary_folder folder{"vestrel-server-bundle-"};

   pnetworking->m_pathSettings = folder.path();

   EXPECT_STREQ(pnetworking->server_bundle("localhost").c_str(), "matter://certificate/localhost.cat");

   raw_tls_client client(root);

   // The test's resources carry no bundle: without a setting the server has nothing to show.
   EXPECT_EQ(client.handshake(f), 0);

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("Couldn't read certificate string matter://certificate/localhost.cat"), 1);

   folder.write("own.cat", leaf.certificate_pem() + leaf.key_pem() + root.certificate_pem());

   auto strOwn = (folder.m_path / "own.cat").string();

   pnetworking->set_server_bundle("localhost", (strOwn + "\r\n").c_str());

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "certificate" / "localhost.txt"));

   EXPECT_STREQ(pnetworking->server_bundle("localhost").c_str(), strOwn.c_str());

   EXPECT_EQ(client.handshake(f), 1) << "the user's own bundle, trusted through its root";

   EXPECT_EQ(f.m_socketfixture.m_system.m_tracer.count_containing("-----BEGIN"), 0) << "no key in the log";

   for (auto pszName : { "", "..", "sub/localhost", "..\\localhost", "c:localhost" })
   {

      EXPECT_THROW(pnetworking->set_server_bundle(pszName, strOwn.c_str()), ::exception) << pszName;

   }

   pnetworking->m_pcontext = nullptr;

}


namespace
{


   // The folder the outside peers' check names (a Unix path, reached through drive Z: under
   // Wine), else none.
   std::filesystem::path outside_peer_folder()
   {

      auto psz = std::getenv("VESTREL_TLS_PEER_DIR");

      if (!psz || !*psz)
      {

         return {};

      }

      std::string str = std::string("Z:") + psz;

      for (auto & ch : str)
      {

         ch = ch == '/' ? '\\' : ch;

      }

      return str;

   }


   std::string peer_file_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


} // namespace


// Run by the outside peers' check: the host's `openssl s_client` connects to this server.
TEST(TlsOutsidePeer, TheHostsClientVerifiesTheServer)
{

   auto pathFolder = outside_peer_folder();

   if (pathFolder.empty())
   {

      GTEST_SKIP() << "run by the outside peers' check";

   }

   tls_test::key_certificate root("Vestrel Outside Root", nullptr, nullptr);

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &root);

   tls_listening_fixture f(leaf.certificate_pem() + leaf.key_pem() + root.certificate_pem());

   root.write_pem(pathFolder / "ca.pem");

   {

      std::ofstream stream(pathFolder / "port.part");

      stream << f.m_uPort;

   }

   std::filesystem::rename(pathFolder / "port.part", pathFolder / "port");

   EXPECT_TRUE(networking_test::run_until(f.m_socketfixture.m_phandler, [&]() { return std::filesystem::exists(pathFolder / "checked"); }, 240));

   bool bHello = false;

   for (auto & psocket : f.m_plistener->m_socketa)
   {

      bHello = bHello || psocket->data().find("hello from the host") != std::string::npos;

   }

   EXPECT_TRUE(bHello) << "what the host's client sent arrived through TLS";

}


// Run by the outside peers' check: the client socket connects to the host's `openssl s_server`.
TEST(TlsOutsidePeer, TheClientVerifiesTheHostsServerAndResumes)
{

   auto pathFolder = outside_peer_folder();

   if (pathFolder.empty())
   {

      GTEST_SKIP() << "run by the outside peers' check";

   }

   tls_fixture f;

   auto strCa = peer_file_text(pathFolder / "ca.pem");

   auto pbio = ::BIO_new_mem_buf(strCa.data(), (int) strCa.size());

   auto px509 = ::PEM_read_bio_X509(pbio, nullptr, nullptr, nullptr);

   ::BIO_free(pbio);

   ASSERT_NE(px509, nullptr);

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_socketfixture.m_system.m_psystem->networking());

   auto pcontext = pnetworking->m_psslclientcontextmap->get_context("", ::TLS_client_method());

   ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pcontext->m_pcontext), px509);

   ::X509_free(px509);

   auto uPort = (unsigned short) std::stoi(peer_file_text(pathFolder / "port"));

   auto psocketFirst = f.request_port(uPort, "localhost", true, "GET / HTTP/1.0\r\n\r\n", "</HTML>");

   EXPECT_EQ(f.trace_count("NEW SESSION"), 1);

   EXPECT_NE(psocketFirst->data().find("New, TLSv1.3"), std::string::npos) << psocketFirst->data();

   auto psocketSecond = f.request_port(uPort, "localhost", true, "GET / HTTP/1.0\r\n\r\n", "</HTML>");

   EXPECT_EQ(f.trace_count("REUSED SESSION"), 1);

   EXPECT_NE(psocketSecond->data().find("Reused, TLSv1.3"), std::string::npos) << psocketSecond->data();

   EXPECT_EQ(psocketSecond->count_of("OnConnect"), 1);

}


// A server that answers the client's hello with a close notice: a clean close during the
// handshake, which fails the connection with its own line.
TEST(TlsSocket, ACleanCloseDuringTheHandshakeFailsWithItsOwnLine)
{

   tls_fixture f;

   ::operating_system::tcp_listener listener;

   listener.listen(0);

   std::thread thread([&]()
      {

         ::operating_system::tcp_connection connection;

         if (!listener.accept(connection))
         {

            return;

         }

         char sz[4096];

         connection.receive(sz, sizeof(sz));

         const unsigned char uchaCloseNotify[] = { 0x15, 0x03, 0x03, 0x00, 0x02, 0x01, 0x00 };

         connection.send(uchaCloseNotify, sizeof(uchaCloseNotify));

         connection.receive(sz, sizeof(sz));

      });

   auto psocket = f.request_port((unsigned short) listener.m_iPort, "localhost", true, "GET / HTTP/1.0\r\n\r\n", "never");

   listener.close();

   thread.join();

   EXPECT_EQ(psocket->count_of("OnSSLConnectFailure"), 1);

   EXPECT_EQ(psocket->count_of("OnConnect"), 0);

   EXPECT_EQ(f.trace_count("ssl_error_zero_return"), 1);

   EXPECT_EQ(f.trace_count("SSLNegotiate/SSL_connect: Connection failed"), 0);

   EXPECT_EQ(f.trace_count("SSL_connect() failed"), 0);

}


// A handshake step that ends with 0, not as a clean close, while a session of the server is
// kept: the session is let go and the connection shakes hands once more, without it.
TEST(TlsSocket, AHandshakeEndingWithZeroIsTriedOnceMoreWithoutTheSavedSession)
{

   tls_fixture f;

   f.trust_root();

   tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

   tls_test::tls_server server(leaf, "over tls");

   ASSERT_EQ(f.request(server, "localhost")->count_of("OnConnect"), 1) << "a session is kept";

   auto psecond = f.request_ending_with_zero(server, 1);

   EXPECT_EQ(psecond->count_of("OnConnect"), 1);

   EXPECT_EQ(psecond->count_of("OnSSLConnectFailure"), 0);

   EXPECT_NE(psecond->data().find("over tls"), std::string::npos);

   EXPECT_EQ(f.trace_count("could not SSL_connect: "), 1);

   EXPECT_EQ(f.trace_count("SSLNegotiate/SSL_connect: Connection failed"), 0);

   EXPECT_EQ(f.trace_count("NEW SESSION"), 2) << "the retry offers no session";

   EXPECT_EQ(f.trace_count("REUSED SESSION"), 0);

   auto pconnection = dynamic_cast < ::sockets_bsd::tcp_socket * >(psecond->m_ptcpsocketImpl.get());

   ASSERT_NE(pconnection, nullptr);

   EXPECT_EQ(pconnection->m_psslcontext->m_iSessionRetry, 1);

   EXPECT_EQ(server.m_iRequests, 2);

}


// Without a kept session, or when the retry ends with 0 again, the connection fails.
TEST(TlsSocket, AHandshakeEndingWithZeroWithNothingToRetryFails)
{

   for (bool bSessionKept : { false, true })
   {

      tls_fixture f;

      f.trust_root();

      tls_test::key_certificate leaf("127.0.0.1", "IP:127.0.0.1,DNS:localhost", &f.m_root);

      tls_test::tls_server server(leaf, "over tls");

      if (bSessionKept)
      {

         ASSERT_EQ(f.request(server, "localhost")->count_of("OnConnect"), 1);

      }

      auto psocket = f.request_ending_with_zero(server, bSessionKept ? 2 : 1);

      EXPECT_EQ(psocket->count_of("OnSSLConnectFailure"), 1) << bSessionKept;

      EXPECT_EQ(psocket->count_of("OnConnect"), 0) << bSessionKept;

      EXPECT_EQ(f.trace_count("could not SSL_connect: "), bSessionKept ? 2 : 1);

      EXPECT_EQ(f.trace_count("SSLNegotiate/SSL_connect: Connection failed"), 1) << bSessionKept;

   }

}
