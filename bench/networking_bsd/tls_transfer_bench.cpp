// 100 MiB sent to a listener's accepted socket through TLS, against the same over plain TCP in the
// same run; and TLS handshakes with that listener per second, full and resumed. The listener and
// its sockets are the program's; the client is the library's blocking one on another thread.
#include <winsock2.h>

#include "../../test/crypto_openssl/test_tls_server.h"

#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/networking/address.h"
#include "veru/networking/networking.h"
#include "veru/platform/system.h"
#include "veru/sockets/listen_socket_impl.h"
#include "veru/sockets/socket_handler.h"
#include "veru/sockets/tcp_socket.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


void networking_bsd_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   constexpr long long g_iTransfer = 100LL * 1024 * 1024;
   constexpr int g_iTransferPiece = 64 * 1024;
   constexpr int g_iHandshakes = 20;


   // Counts what arrives; a TLS socket sets up its server context from the listener's settings.
   class counting_socket :
      public ::sockets::tcp_socket
   {
   public:


      std::atomic < long long > * m_piReceived = nullptr;


      void OnData(char *, ::memsize iSize) override
      {

         *m_piReceived += (long long) iSize;

      }


      void InitSSLServer() override
      {

         dynamic_cast < ::sockets_bsd::tcp_socket * >(::sockets_bsd::implementation_of(this))->init_ssl_server_context();

      }


   };


   class counting_listener :
      public ::sockets::listen_socket_impl
   {
   public:


      ::particle * m_pparticleOwner = nullptr;
      std::atomic < long long > m_iReceived = 0;


      ::pointer < ::sockets::base_socket > create_incoming_socket() override
      {

         auto psocket = ::pointer < counting_socket >::adopt(new counting_socket());

         psocket->initialize(m_pparticleOwner);

         psocket->m_piReceived = &m_iReceived;

         psocket->disable_input_buffer(true);

         return psocket;

      }


   };


   // The program's listener on 127.0.0.1, TLS with a bundle made here or plain.
   class served_listener
   {
   public:


      tls_test::key_certificate m_root{"Vestrel Bench Root", nullptr, nullptr};
      tls_test::key_certificate m_leaf{"127.0.0.1", "IP:127.0.0.1,DNS:localhost", &m_root};
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::sockets::socket_handler > m_phandler;
      ::pointer < counting_listener > m_plistener = ::pointer < counting_listener >::adopt(new counting_listener());
      unsigned short m_uPort = 0;
      std::atomic < int > m_iResumed = 0;


      explicit served_listener(bool bTls)
      {

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->m_pfactoryProcess, m_phandler);

         m_plistener->m_pparticleOwner = m_psystem;

         m_plistener->initialize(m_psystem);

         // Each accepted socket runs on a thread of its own, as the listener requires.
         m_plistener->SetDetachAccepted();

         if (bTls)
         {

            m_plistener->SetSsl(true);

            m_plistener->set_ssl_certificate(("cat://" + m_leaf.certificate_pem() + m_leaf.key_pem()).c_str());

         }

         m_plistener->Bind(m_psystem->networking()->create_address("127.0.0.1", 0, 0), 8);

         m_phandler->add(m_plistener);

         m_uPort = m_plistener->GetSockName()->get_port();

      }


      ~served_listener()
      {

         m_plistener->finalize();

         m_phandler->finalize();

         m_psystem->release_networking();

      }


      // Runs the handler until the client's thread is done.
      template < typename CLIENT >
      bool serve_while(CLIENT client)
      {

         std::atomic < bool > bDone = false;

         std::atomic < bool > bOk = false;

         std::thread thread([&]()
            {

               bOk = client();

               bDone = true;

            });

         while (!bDone)
         {

            m_phandler->select(0, 1000);

         }

         thread.join();

         return bOk;

      }


      SOCKET connect_client()
      {

         auto s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

         ::sockaddr_in sockaddr{};

         sockaddr.sin_family = AF_INET;

         sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

         sockaddr.sin_port = ::htons(m_uPort);

         if (::connect(s, (::sockaddr *) &sockaddr, sizeof(sockaddr)) != 0)
         {

            ::closesocket(s);

            return INVALID_SOCKET;

         }

         return s;

      }


      // A close with unread input (tickets, say) would reset the connection and drop what the
      // server has not read yet: the end is sent, then what comes is read until the server closes.
      static void close_after_drain(SOCKET s)
      {

         ::shutdown(s, SD_SEND);

         char sz[4096];

         while (::recv(s, sz, sizeof(sz), 0) > 0)
         {

         }

         ::closesocket(s);

      }


      SSL_CTX * new_client_context(int iMaximumVersion)
      {

         auto pctx = ::SSL_CTX_new(::TLS_client_method());

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pctx), m_root.m_px509);

         ::SSL_CTX_set_verify(pctx, SSL_VERIFY_PEER, nullptr);

         ::SSL_CTX_set_max_proto_version(pctx, iMaximumVersion);

         return pctx;

      }


      // A verified handshake, then the bytes; a kept session is offered, a new one kept.
      bool tls_client(SSL_CTX * pctx, long long iBytes, SSL_SESSION ** ppsession)
      {

         auto s = connect_client();

         if (s == INVALID_SOCKET)
         {

            return false;

         }

         auto pssl = ::SSL_new(pctx);

         ::SSL_set1_host(pssl, "localhost");

         ::SSL_set_fd(pssl, (int) s);

         if (ppsession && *ppsession)
         {

            ::SSL_set_session(pssl, *ppsession);

         }

         bool bOk = ::SSL_connect(pssl) == 1;

         m_iResumed += bOk && ::SSL_session_reused(pssl) ? 1 : 0;

         std::vector < char > piece(g_iTransferPiece, 't');

         for (long long iSent = 0; bOk && iSent < iBytes; iSent += g_iTransferPiece)
         {

            bOk = ::SSL_write(pssl, piece.data(), g_iTransferPiece) == g_iTransferPiece;

         }

         if (bOk && ppsession && !*ppsession)
         {

            *ppsession = ::SSL_get1_session(pssl);

         }

         ::SSL_shutdown(pssl);

         ::SSL_free(pssl);

         close_after_drain(s);

         return bOk;

      }


      bool plain_client(long long iBytes)
      {

         auto s = connect_client();

         if (s == INVALID_SOCKET)
         {

            return false;

         }

         std::vector < char > piece(g_iTransferPiece, 't');

         bool bOk = true;

         for (long long iSent = 0; bOk && iSent < iBytes; iSent += g_iTransferPiece)
         {

            bOk = ::send(s, piece.data(), g_iTransferPiece, 0) == g_iTransferPiece;

         }

         close_after_drain(s);

         return bOk;

      }


      // The client is done once it has written; the server is done once it has read all.
      template < typename CLIENT >
      bool transfer(CLIENT client)
      {

         auto iBefore = m_plistener->m_iReceived.load();

         if (!serve_while(client))
         {

            return false;

         }

         for (int i = 0; i < 100000 && m_plistener->m_iReceived - iBefore < g_iTransfer; i++)
         {

            m_phandler->select(0, 1000);

         }

         return m_plistener->m_iReceived - iBefore == g_iTransfer;

      }


   };


   void tls_transfer_100_mib(benchmark::State & state)
   {

      served_listener listener(true);

      auto pctx = listener.new_client_context(TLS1_3_VERSION);

      for (auto _ : state)
      {

         if (!listener.transfer([&]() { return listener.tls_client(pctx, g_iTransfer, nullptr); }))
         {

            state.SkipWithError(("the transfer did not arrive whole: " + std::to_string(listener.m_plistener->m_iReceived.load())).c_str());

            break;

         }

      }

      ::SSL_CTX_free(pctx);

      state.SetBytesProcessed(state.iterations() * g_iTransfer);

   }


   void plain_transfer_100_mib(benchmark::State & state)
   {

      served_listener listener(false);

      for (auto _ : state)
      {

         if (!listener.transfer([&]() { return listener.plain_client(g_iTransfer); }))
         {

            state.SkipWithError(("the transfer did not arrive whole: " + std::to_string(listener.m_plistener->m_iReceived.load())).c_str());

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iTransfer);

   }


   // TLS 1.2, where a session is at hand right after the handshake.
   void tls_handshakes(benchmark::State & state, bool bResumed)
   {

      served_listener listener(true);

      auto pctx = listener.new_client_context(TLS1_2_VERSION);

      SSL_SESSION * psession = nullptr;

      if (bResumed && !listener.serve_while([&]() { return listener.tls_client(pctx, 0, &psession); }))
      {

         state.SkipWithError("no first handshake");

      }

      for (auto _ : state)
      {

         auto bOk = listener.serve_while([&]()
            {

               for (int i = 0; i < g_iHandshakes; i++)
               {

                  if (!listener.tls_client(pctx, 0, bResumed ? &psession : nullptr))
                  {

                     return false;

                  }

               }

               return true;

            });

         if (!bOk)
         {

            state.SkipWithError("a handshake failed");

            break;

         }

      }

      ::SSL_SESSION_free(psession);

      ::SSL_CTX_free(pctx);

      state.counters["handshakes"] = benchmark::Counter((double) (state.iterations() * g_iHandshakes), benchmark::Counter::kIsRate);

      state.counters["resumed"] = benchmark::Counter((double) listener.m_iResumed, benchmark::Counter::kIsRate);

   }


   void tls_full_handshakes(benchmark::State & state)
   {

      tls_handshakes(state, false);

   }


   void tls_resumed_handshakes(benchmark::State & state)
   {

      tls_handshakes(state, true);

   }


} // namespace


BENCHMARK(plain_transfer_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tls_transfer_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tls_full_handshakes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(tls_resumed_handshakes)->Unit(benchmark::kMillisecond)->UseRealTime();
