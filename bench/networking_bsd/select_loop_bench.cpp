// One select loop serving 64 loopback connections that each echo 1 MiB in 4 KiB writes, against
// the same 64 MiB echoed over one blocking socket pair in a plain loop; and the cycle of a
// handler holding 64 idle sockets.
#include <winsock2.h>

#include "networking_bsd/sockets/base_socket.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/networking/networking.h"
#include "veru/platform/system.h"
#include "veru/sockets/socket_handler.h"
#include "veru/sockets/tcp_socket.h"

#include <benchmark/benchmark.h>

#include <vector>


void networking_bsd_factory(::factory::factory * pfactory);
void veru_windows_common_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iConnections = 64;
   constexpr int g_iPiece = 4096;
   constexpr int g_iPiecesPerConnection = 1024 * 1024 / g_iPiece;
   constexpr long long g_iTotal = (long long) g_iConnections * g_iPiece * g_iPiecesPerConnection;


   // The server's end: every block read is written back.
   class echo_socket :
      public ::sockets::tcp_socket
   {
   public:


      void OnData(char * p, ::memsize iSize) override
      {

         write(p, iSize);

      }


   };


   bool send_all(SOCKET s, const char * p, int iSize)
   {

      while (iSize > 0)
      {

         auto iSent = ::send(s, p, iSize, 0);

         if (iSent <= 0)
         {

            return false;

         }

         p += iSent;

         iSize -= iSent;

      }

      return true;

   }


   bool receive_all(SOCKET s, char * p, int iSize)
   {

      while (iSize > 0)
      {

         auto iReceived = ::recv(s, p, iSize, 0);

         if (iReceived <= 0)
         {

            return false;

         }

         p += iReceived;

         iSize -= iReceived;

      }

      return true;

   }


   struct plain_pair
   {

      SOCKET m_socketClient = INVALID_SOCKET;
      SOCKET m_socketServer = INVALID_SOCKET;

   };


   // Blocking loopback connections made one after the other through one listener.
   std::vector < plain_pair > connected_pairs(int iCount)
   {

      auto socketListen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      ::bind(socketListen, (::sockaddr *) &sockaddr, sizeof(sockaddr));

      ::listen(socketListen, 8);

      int iLength = sizeof(sockaddr);

      ::getsockname(socketListen, (::sockaddr *) &sockaddr, &iLength);

      std::vector < plain_pair > paira((size_t) iCount);

      for (auto & pair : paira)
      {

         pair.m_socketClient = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

         ::connect(pair.m_socketClient, (::sockaddr *) &sockaddr, sizeof(sockaddr));

         pair.m_socketServer = ::accept(socketListen, nullptr, nullptr);

      }

      ::closesocket(socketListen);

      return paira;

   }


   // A system with the networking component, a handler, and the server ends of the connections
   // in it; the client ends stay plain.
   class served_connections
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::sockets::socket_handler > m_phandler;
      std::vector < ::pointer < echo_socket > > m_socketa;
      std::vector < SOCKET > m_socketaClient;


      served_connections()
      {

         ::veru_windows_common_factory(m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->m_pfactoryProcess, m_phandler);

         // Starts Windows Sockets for the plain sockets too.
         m_psystem->networking();

         for (auto & pair : connected_pairs(g_iConnections))
         {

            auto psocket = ::pointer < echo_socket >::adopt(new echo_socket());

            psocket->initialize(m_psystem);

            ::sockets_bsd::implementation_of(psocket)->Attach((::sockets::socket_id) pair.m_socketServer);

            psocket->SetNonblocking(true);

            psocket->SetConnected(true);

            psocket->disable_input_buffer(true);

            m_phandler->add(psocket);

            m_socketa.push_back(psocket);

            m_socketaClient.push_back(pair.m_socketClient);

         }

         m_phandler->select(0, 0);

      }


      ~served_connections()
      {

         for (auto s : m_socketaClient)
         {

            ::closesocket(s);

         }

         for (auto & psocket : m_socketa)
         {

            psocket->finalize();

         }

         m_phandler->finalize();

         m_psystem->release_networking();

      }


   };


   // One thread plays the 64 clients and the server: a piece is sent on every connection, then
   // the server's cycles run, each followed by taking the echoes that are back, until all are.
   template < typename SERVE >
   bool echo_through(const std::vector < SOCKET > & socketaClient, SERVE serve)
   {

      std::vector < char > piece(g_iPiece, 'e');

      std::vector < char > echo(g_iPiece);

      std::vector < int > iaOwed(socketaClient.size());

      for (int iPiece = 0; iPiece < g_iPiecesPerConnection; iPiece++)
      {

         for (size_t i = 0; i < socketaClient.size(); i++)
         {

            if (!send_all(socketaClient[i], piece.data(), g_iPiece))
            {

               return false;

            }

            iaOwed[i] = g_iPiece;

         }

         auto iPending = socketaClient.size();

         while (iPending > 0)
         {

            serve();

            ::fd_set fdset;

            FD_ZERO(&fdset);

            for (size_t i = 0; i < socketaClient.size(); i++)
            {

               if (iaOwed[i] > 0)
               {

                  FD_SET(socketaClient[i], &fdset);

               }

            }

            ::timeval timeval{};

            if (::select(0, &fdset, nullptr, nullptr, &timeval) <= 0)
            {

               continue;

            }

            for (size_t i = 0; i < socketaClient.size(); i++)
            {

               if (iaOwed[i] <= 0 || !FD_ISSET(socketaClient[i], &fdset))
               {

                  continue;

               }

               auto iReceived = ::recv(socketaClient[i], echo.data(), iaOwed[i], 0);

               if (iReceived <= 0)
               {

                  return false;

               }

               iaOwed[i] -= iReceived;

               iPending -= iaOwed[i] == 0 ? 1 : 0;

            }

         }

      }

      return true;

   }


   void set_non_blocking(SOCKET s)
   {

      u_long uNonBlocking = 1;

      ::ioctlsocket(s, FIONBIO, &uNonBlocking);

   }


   void select_loop_echo_64_connections(benchmark::State & state)
   {

      served_connections connections;

      if (connections.m_phandler->get_count() != g_iConnections)
      {

         state.SkipWithError("not every connection is served");

         return;

      }

      for (auto s : connections.m_socketaClient)
      {

         set_non_blocking(s);

      }

      long long iCycles = 0;

      for (auto _ : state)
      {

         auto bOk = echo_through(connections.m_socketaClient, [&]()
            {

               connections.m_phandler->select(0, 0);

               iCycles++;

            });

         if (!bOk)
         {

            state.SkipWithError("an echo was lost");

            return;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iTotal);

      state.counters["cycles"] = benchmark::Counter((double) iCycles, benchmark::Counter::kAvgIterations);

   }


   // The same clients served by a bare select over the same 64: what the handler adds to the
   // wait and the calls themselves.
   void bare_select_echo_64_connections(benchmark::State & state)
   {

      ::WSADATA wsadata;

      ::WSAStartup(MAKEWORD(2, 2), &wsadata);

      auto paira = connected_pairs(g_iConnections);

      std::vector < SOCKET > socketaClient;

      for (auto & pair : paira)
      {

         set_non_blocking(pair.m_socketServer);

         set_non_blocking(pair.m_socketClient);

         socketaClient.push_back(pair.m_socketClient);

      }

      std::vector < char > buffer(16400);

      for (auto _ : state)
      {

         auto bOk = echo_through(socketaClient, [&]()
            {

               ::fd_set fdset;

               FD_ZERO(&fdset);

               for (auto & pair : paira)
               {

                  FD_SET(pair.m_socketServer, &fdset);

               }

               ::timeval timeval{};

               if (::select(0, &fdset, nullptr, nullptr, &timeval) <= 0)
               {

                  return;

               }

               for (auto & pair : paira)
               {

                  if (!FD_ISSET(pair.m_socketServer, &fdset))
                  {

                     continue;

                  }

                  auto iReceived = ::recv(pair.m_socketServer, buffer.data(), (int) buffer.size(), 0);

                  if (iReceived > 0)
                  {

                     send_all(pair.m_socketServer, buffer.data(), iReceived);

                  }

               }

            });

         if (!bOk)
         {

            state.SkipWithError("an echo was lost");

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iTotal);

      for (auto & pair : paira)
      {

         ::closesocket(pair.m_socketClient);

         ::closesocket(pair.m_socketServer);

      }

      ::WSACleanup();

   }


   // The same bytes, one blocking pair, one thread: send a piece, take it on the other end, send
   // it back, take the echo.
   void plain_loop_echo_one_pair(benchmark::State & state)
   {

      ::WSADATA wsadata;

      ::WSAStartup(MAKEWORD(2, 2), &wsadata);

      auto pair = connected_pairs(1)[0];

      std::vector < char > piece(g_iPiece, 'e');

      std::vector < char > echo(g_iPiece);

      for (auto _ : state)
      {

         bool bOk = true;

         for (long long i = 0; i < g_iTotal / g_iPiece && bOk; i++)
         {

            bOk = send_all(pair.m_socketClient, piece.data(), g_iPiece)
               && receive_all(pair.m_socketServer, echo.data(), g_iPiece)
               && send_all(pair.m_socketServer, echo.data(), g_iPiece)
               && receive_all(pair.m_socketClient, echo.data(), g_iPiece);

         }

         if (!bOk)
         {

            state.SkipWithError("an echo was lost");

            break;

         }

      }

      state.SetBytesProcessed(state.iterations() * g_iTotal);

      ::closesocket(pair.m_socketClient);

      ::closesocket(pair.m_socketServer);

      ::WSACleanup();

   }


   // Nothing to read or write on any of the 64: one cycle is the wait's set-up and the passes.
   void select_loop_idle_cycle_64_sockets(benchmark::State & state)
   {

      served_connections connections;

      for (auto _ : state)
      {

         connections.m_phandler->select(0, 0);

      }

   }


} // namespace


BENCHMARK(select_loop_echo_64_connections)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare_select_echo_64_connections)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plain_loop_echo_one_pair)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(select_loop_idle_cycle_64_sockets)->Unit(benchmark::kMicrosecond);
