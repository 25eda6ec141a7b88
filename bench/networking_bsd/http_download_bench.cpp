// 100 MiB downloaded from the test HTTP server (test/networking_bsd/http_test_server.py, started by
// run_http_bench.py) by the program's GET socket, plain, chunked and gzip, against a plain Winsock
// receive loop reading the same plain answer from the same server in the same run; and 1,000 small
// GETs on one kept-alive session against the same requests over a blocking Winsock connection.
#include <winsock2.h>

#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/http/context.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/platform/factory_registration.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/compress/compress.h"
#include "veru/platform/system.h"
#include "veru/sockets/http_get_socket.h"
#include "veru/sockets/http_session.h"
#include "veru/sockets/socket_handler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>


void compress_zlib_factory(::factory::factory * pfactory);
void networking_bsd_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   constexpr long long g_iBenchBody = 100LL * 1024 * 1024;
   constexpr int g_iSmallGets = 1000;


   ::factory_registration g_registrationCompressZlibForHttpBench{ "compress_zlib", &compress_zlib_factory, nullptr };


   const bool g_bCompressZlibForHttpBenchLinked = []
   {
      ::link_factory_registration(&g_registrationCompressZlibForHttpBench);
      return true;
   }();


   int bench_server_port()
   {

      auto psz = std::getenv("VESTREL_HTTP_TEST_PORT");

      return psz ? std::atoi(psz) : 0;

   }


   class http_bench_system
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::sockets::socket_handler > m_phandler;


      http_bench_system()
      {

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->m_pfactoryProcess, m_phandler);

         m_psystem->networking();

      }


      ~http_bench_system()
      {

         m_phandler->finalize();

         m_psystem->release_networking();

      }


      template < typename CONDITION >
      bool run_until(CONDITION condition)
      {

         auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(120);

         while (!condition())
         {

            if (std::chrono::steady_clock::now() > timeEnd)
            {

               return false;

            }

            m_phandler->select(0, 200000);

         }

         return true;

      }


   };


   class deleting_get_socket :
      public ::sockets::http_get_socket
   {
   public:


      bool m_bDeleted = false;


      void OnDelete() override
      {

         m_bDeleted = true;

         ::sockets::http_get_socket::OnDelete();

      }


   };


   class deleting_session :
      public ::sockets::http_session
   {
   public:


      bool m_bDeleted = false;


      using ::sockets::http_session::http_session;


      void OnDelete() override
      {

         m_bDeleted = true;

         ::sockets::http_session::OnDelete();

      }


   };


   std::string bench_url(const char * pszPath)
   {

      return "http://127.0.0.1:" + std::to_string(bench_server_port()) + pszPath;

   }


   SOCKET connect_bench_server()
   {

      auto s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      sockaddr.sin_port = ::htons((unsigned short) bench_server_port());

      if (::connect(s, (::sockaddr *) &sockaddr, sizeof(sockaddr)) != 0)
      {

         ::closesocket(s);

         return INVALID_SOCKET;

      }

      return s;

   }


   bool send_all(SOCKET s, const std::string & str)
   {

      return ::send(s, str.data(), (int) str.size(), 0) == (int) str.size();

   }


   // The reference: the request, then every byte until the server closes, head included.
   void winsock_receive_loop_100_mib(benchmark::State & state)
   {

      http_bench_system system;

      std::vector < char > buffer(64 * 1024);

      for (auto _ : state)
      {

         auto s = connect_bench_server();

         if (s == INVALID_SOCKET || !send_all(s, "GET /bench-plain HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
         {

            state.SkipWithError("no connection to the test server");

            break;

         }

         long long iReceived = 0;

         int iRead;

         while ((iRead = ::recv(s, buffer.data(), (int) buffer.size(), 0)) > 0)
         {

            iReceived += iRead;

         }

         ::closesocket(s);

         if (iReceived < g_iBenchBody)
         {

            state.SkipWithError("the answer was cut short");

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iBenchBody);

   }


   void get_socket_100_mib(benchmark::State & state, const char * pszPath)
   {

      http_bench_system system;

      if (!system.m_psystem->new_zlib_uncompress())
      {

         state.SkipWithError("no zlib uncompress service");

         return;

      }

      for (auto _ : state)
      {

         auto psocket = ::pointer < deleting_get_socket >::adopt(new deleting_get_socket());

         psocket->initialize(system.m_psystem);

         psocket->set_get_url(::url::parsed_url(bench_url(pszPath).c_str()));

         psocket->open_connection(false);

         system.m_phandler->add(psocket);

         bool bComplete = system.run_until([&]() { return psocket->m_bComplete; });

         auto iBody = (long long) psocket->body_size();

         psocket->SetCloseAndDelete(true);

         system.run_until([&]() { return psocket->m_bDeleted; });

         psocket->finalize();

         if (!bComplete || iBody != g_iBenchBody)
         {

            state.SkipWithError(("the download did not complete whole: " + std::to_string(iBody) + " bytes" + (bComplete ? "" : ", not complete")).c_str());

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iBenchBody);

   }


   // The client context's request loop, the path the service's callers take.
   void request_loop_plain_100_mib(benchmark::State & state)
   {

      http_bench_system system;

      auto pcontext = ::pointer < ::http::context >::adopt(new ::http::context());

      pcontext->initialize(system.m_psystem);

      for (auto _ : state)
      {

         ::property_set set;

         ::pointer < ::sockets::http_client_socket > psocket;

         bool bResult = pcontext->get(psocket, ::url::parsed_url(bench_url("/bench-plain").c_str()), set);

         auto iBody = psocket ? (long long) psocket->body_size() : 0;

         if (psocket)
         {

            psocket->finalize();

         }

         if (!bResult || iBody != g_iBenchBody)
         {

            state.SkipWithError(("the request loop did not bring the whole body: " + std::to_string(iBody) + " bytes").c_str());

            break;

         }

      }

      pcontext->finalize();

      state.SetBytesProcessed(state.iterations() * g_iBenchBody);

   }


   void get_socket_plain_100_mib(benchmark::State & state)
   {

      get_socket_100_mib(state, "/bench-plain");

   }


   void get_socket_chunked_100_mib(benchmark::State & state)
   {

      get_socket_100_mib(state, "/bench-chunked");

   }


   void get_socket_gzip_100_mib(benchmark::State & state)
   {

      get_socket_100_mib(state, "/bench-gzip");

   }


   // The reference: each request written, then its head and its Content-Length bytes read.
   void winsock_kept_alive_1000_gets(benchmark::State & state)
   {

      http_bench_system system;

      std::vector < char > buffer(16 * 1024);

      for (auto _ : state)
      {

         auto s = connect_bench_server();

         bool bOk = s != INVALID_SOCKET;

         for (int i = 0; bOk && i < g_iSmallGets; i++)
         {

            bOk = send_all(s, "GET /session-small HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n\r\n");

            std::string strAnswer;

            size_t iHeadEnd = std::string::npos;

            long long iLength = -1;

            while (bOk)
            {

               if (iHeadEnd != std::string::npos && (long long) (strAnswer.size() - iHeadEnd - 4) >= iLength)
               {

                  break;

               }

               auto iRead = ::recv(s, buffer.data(), (int) buffer.size(), 0);

               bOk = iRead > 0;

               if (!bOk)
               {

                  break;

               }

               strAnswer.append(buffer.data(), (size_t) iRead);

               if (iHeadEnd == std::string::npos && (iHeadEnd = strAnswer.find("\r\n\r\n")) != std::string::npos)
               {

                  auto iLengthAt = strAnswer.find("Content-Length: ");

                  iLength = iLengthAt < iHeadEnd ? std::atoll(strAnswer.c_str() + iLengthAt + 16) : 0;

               }

            }

         }

         if (s != INVALID_SOCKET)
         {

            ::closesocket(s);

         }

         if (!bOk)
         {

            state.SkipWithError("a kept-alive request failed");

            break;

         }

      }

      state.counters["requests"] = benchmark::Counter((double) (state.iterations() * g_iSmallGets), benchmark::Counter::kIsRate);

   }


   void session_1000_gets(benchmark::State & state)
   {

      http_bench_system system;

      for (auto _ : state)
      {

         auto psession = ::pointer < deleting_session >::adopt(new deleting_session(::url::parsed_url(bench_url("").c_str())));

         psession->initialize(system.m_psystem);

         psession->open_connection(false);

         system.m_phandler->add(psession);

         bool bOk = true;

         for (int i = 0; bOk && i < g_iSmallGets; i++)
         {

            psession->request(::e_http_method_get, "/session-small");

            bOk = system.run_until([&]() { return psession->m_bComplete || psession->m_bDeleted; }) && !psession->m_bDeleted && psession->body_size() == 5;

         }

         psession->SetCloseAndDelete(true);

         system.run_until([&]() { return psession->m_bDeleted; });

         psession->finalize();

         if (!bOk)
         {

            state.SkipWithError("a session request failed");

            break;

         }

      }

      state.counters["requests"] = benchmark::Counter((double) (state.iterations() * g_iSmallGets), benchmark::Counter::kIsRate);

   }


} // namespace


BENCHMARK(winsock_receive_loop_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(get_socket_plain_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(request_loop_plain_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(get_socket_chunked_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(get_socket_gzip_100_mib)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(winsock_kept_alive_1000_gets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(session_1000_gets)->Unit(benchmark::kMillisecond)->UseRealTime();
