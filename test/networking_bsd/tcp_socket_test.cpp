#include "socket_test_support.h"

#include "networking_bsd/networking/networking_error.h"
#include "veru/exception/exception.h"

#include <atomic>
#include <thread>
#include <vector>


namespace
{


   std::string pattern(size_t iSize)
   {

      std::string str(iSize, '\0');

      for (size_t i = 0; i < iSize; i++)
      {

         str[i] = (char) (i % 251);

      }

      return str;

   }


   std::string receive_all(SOCKET s, size_t iSize)
   {

      std::string str;

      std::vector < char > buffer(65536);

      while (str.size() < iSize)
      {

         auto iReceived = ::recv(s, buffer.data(), (int) buffer.size(), 0);

         if (iReceived <= 0)
         {

            break;

         }

         str.append(buffer.data(), (size_t) iReceived);

      }

      return str;

   }


   // A SOCKS4 server of the test: it reads one request and answers in the pieces given, each
   // after the client took the one before.
   class socks4_server
   {
   public:


      networking_test::plain_listener m_listener;
      SOCKET m_socketAccepted = INVALID_SOCKET;
      unsigned short m_uPort = m_listener.m_uPort;
      std::string m_strRequest;
      std::thread m_thread;


      socks4_server(unsigned char uchCode, networking_test::recording_socket * psocketClient, std::vector < size_t > iaPiece = { 1, 1, 6 })
      {

         m_thread = std::thread([this, uchCode, psocketClient, iaPiece]()
            {

               m_socketAccepted = m_listener.accept_one();

               char sz[64];

               while (m_strRequest.size() < 11)
               {

                  auto iReceived = ::recv(m_socketAccepted, sz, sizeof(sz), 0);

                  if (iReceived <= 0)
                  {

                     return;

                  }

                  m_strRequest.append(sz, (size_t) iReceived);

               }

               const unsigned char uchaReply[8] = { 0, uchCode, 0x12, 0x34, 127, 0, 0, 1 };

               size_t iSent = 0;

               for (size_t iPiece : iaPiece)
               {

                  ::send(m_socketAccepted, (const char *) uchaReply + iSent, (int) iPiece, 0);

                  iSent += iPiece;

                  networking_test::wait_until([&]() { return psocketClient->data().size() >= iSent; });

               }

            });

      }


      ~socks4_server()
      {

         m_thread.join();

         ::closesocket(m_socketAccepted);

      }


   };


} // namespace


namespace
{


   // Whether a refused connect has been told in the descriptor's exception set, asked for ten
   // seconds at most.
   bool refusal_is_in(::sockets::socket_id socketid)
   {

      ::fd_set fdsetException;

      FD_ZERO(&fdsetException);

      FD_SET((SOCKET) socketid, &fdsetException);

      ::timeval timeval{ 10, 0 };

      return ::select(0, nullptr, nullptr, &fdsetException, &timeval) == 1;

   }


   // Whether the bytes wait at the descriptor, asked for a few seconds at most.
   bool bytes_wait(SOCKET s, u_long uBytes)
   {

      for (int i = 0; i < 500; i++)
      {

         u_long uWaiting = 0;

         if (::ioctlsocket(s, FIONREAD, &uWaiting) == 0 && uWaiting >= uBytes)
         {

            return true;

         }

         ::Sleep(10);

      }

      return false;

   }


} // namespace


TEST(TcpSocket, ALoopbackConnectionIsMadeAcceptedAndCarriesTheBytesInOrder)
{

   networking_test::socket_fixture f;

   auto uPort = networking_test::free_loopback_port();

   ASSERT_EQ(f.listen("127.0.0.1", true, uPort), uPort) << "the listener binds the port the test chose";

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->SetFlushBeforeClose(false);

   ASSERT_TRUE(psocket->open("127.0.0.1", uPort));

   EXPECT_TRUE(psocket->is_connecting()) << "open does not wait for the connection";

   EXPECT_FALSE(psocket->IsConnected());

   psocket->write("first ", 6);

   psocket->write("second", 6);

   EXPECT_EQ(psocket->get_output_length(), 12) << "queued until the connection is up";

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0 && !f.m_plistener->m_socketa.empty(); }));

   auto paccepted = f.m_plistener->m_socketa[0];

   EXPECT_EQ(paccepted->m_iAccepts, 1);

   EXPECT_TRUE(psocket->IsConnected());

   EXPECT_EQ(paccepted->GetRemoteSocketAddress()->get_port(), psocket->GetSockName()->get_port());

   // The handler's cycles move the accepted socket to a thread of its own.
   EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return paccepted->data() == "first second"; })) << paccepted->data();

   EXPECT_TRUE(paccepted->IsDetached());

   EXPECT_EQ(psocket->get_bytes_sent(false), 12u);

   psocket->write(" third", 6);

   EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return paccepted->data() == "first second third"; }));

   psocket->SetCloseAndDelete(true);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnDelete") > 0; }));

   EXPECT_TRUE(networking_test::wait_until([&]() { return paccepted->count_of("OnDisconnect") > 0; })) << "the accepted side sees the end";

}


TEST(TcpSocket, BufferedOutputFillsBlocksOf1024000Bytes)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = psocket->engine_tcp_socket();

   auto str = pattern(2'500'000);

   psocket->buffer_output(str.data(), (::memsize) str.size());

   std::vector < int > iaUnsent;

   for (auto & poutput : pengine->m_outputlist)
   {

      iaUnsent.push_back(poutput->m_iUnsent);

   }

   EXPECT_EQ(iaUnsent, (std::vector < int >{ 1'024'000, 1'024'000, 452'000 }));

   EXPECT_EQ(psocket->get_output_length(), 2'500'000);

   EXPECT_EQ(psocket->get_output_top(), pengine->m_outputlist.back().get());

   EXPECT_EQ(std::string((const char *) pengine->m_outputlist.back()->m_pdata, 452'000), str.substr(2'048'000));

   psocket->buffer_output("x", 1);

   EXPECT_EQ(pengine->m_outputlist.size(), 3u) << "the last block still has room";

   EXPECT_EQ(pengine->m_outputlist.back()->m_iWriteIndex, 452'001);

   pengine->finalize();

   EXPECT_EQ(pengine->get_output_top(), nullptr) << "finalizing lets the block being filled go";

}


TEST(TcpSocket, APartialSendQueuesExactlyTheRestAndALaterWriteGoesBehindIt)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   // More than the connection's buffers take while nobody reads.
   auto str = pattern(8'000'000);

   networking_test::engine_of(psocket)->m_timeWriteTouch = {};

   psocket->write(str.data(), (::memsize) str.size());

   EXPECT_GT(networking_test::engine_of(psocket)->m_timeWriteTouch.m_iSecond, 0) << "a send is write activity";

   auto uSent = psocket->get_bytes_sent(false);

   ASSERT_GT(uSent, 0u);

   ASSERT_LT(uSent, str.size()) << "the system took only a part";

   EXPECT_EQ(psocket->get_output_length(), (::memsize) (str.size() - uSent));

   psocket->write("tail", 4);

   EXPECT_EQ(psocket->get_output_length(), (::memsize) (str.size() - uSent + 4)) << "queued, not sent around the queue";

   EXPECT_EQ(psocket->get_bytes_sent(false), uSent);

   std::string strReceived;

   std::thread threadPeer([&]() { strReceived = receive_all(pair.m_socketConnecting, str.size() + 4); });

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->get_output_length() == 0; }, 30));

   threadPeer.join();

   EXPECT_TRUE(strReceived == str + "tail") << "the bytes arrive in order, the later write last";

   EXPECT_EQ(networking_test::engine_of(psocket)->m_iWriteInterest, 0) << "an empty queue stops the write interest";

   EXPECT_EQ(psocket->get_bytes_sent(true), str.size() + 4);

   EXPECT_EQ(psocket->get_bytes_sent(false), 0u) << "reset by the first query";

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(TcpSocket, ASendThatWouldBlockQueuesAllItsBytes)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::handled_socket(f, pair.m_socketAccepted);

   // The connection's buffers filled behind the socket's back, while nobody reads.
   u_long ulNonBlocking = 1;

   ASSERT_EQ(::ioctlsocket(pair.m_socketAccepted, FIONBIO, &ulNonBlocking), 0);

   auto str = pattern(65536);

   while (::send(pair.m_socketAccepted, str.data(), (int) str.size(), 0) > 0)
   {

   }

   ASSERT_EQ(::WSAGetLastError(), WSAEWOULDBLOCK);

   psocket->write("abc", 3);

   EXPECT_EQ(psocket->get_output_length(), 3) << "nothing went out, all is queued";

   EXPECT_EQ(psocket->get_bytes_sent(false), 0u);

   EXPECT_EQ(networking_test::engine_of(psocket)->m_iWriteInterest, 1) << "sent when the socket becomes writable";

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(TcpSocket, Socks4RequestsTheTargetAndTakesTheReplyFieldByField)
{

   struct case_t { unsigned char m_uchCode; const char * m_pszLog; const char * m_pszEvent; std::vector < size_t > m_iaPiece; };

   const case_t casea[] =
   {
      { 90, "OnSocks4Read: Connection established", "OnConnect", { 1, 1, 6 } },
      { 91, "OnSocks4Read: socks4 server reports connect failed", "OnConnectFailure", { 1, 1, 6 } },
      { 80, "OnSocks4Read: socks4 server unrecognized response", nullptr, { 1, 1, 6 } },
      { 90, "OnSocks4Read: Connection established", "OnConnect", { 1, 1, 1, 1, 1, 1, 1, 1 } },
      { 93, "OnSocks4Read: socks4 server reports connect failed", "OnConnectFailure", { 1, 1, 1, 1, 1, 1, 1, 1 } },
      { 90, "OnSocks4Read: Connection established", "OnConnect", { 8 } },
      { 91, "OnSocks4Read: socks4 server reports connect failed", "OnConnectFailure", { 3, 5 } },
   };

   for (auto & c : casea)
   {

      networking_test::socket_fixture f;

      auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

      std::vector < size_t > iaBlock;

      psocket->m_functionOnData = [&](networking_test::recording_socket *, const std::string & strBlock) { iaBlock.push_back(strBlock.size()); };

      socks4_server server(c.m_uchCode, psocket, c.m_iaPiece);

      psocket->set_socks4_host("127.0.0.1");

      psocket->set_socks4_port(server.m_uPort);

      psocket->set_socks4_userid("ab");

      ASSERT_TRUE(psocket->open("127.0.0.1", 0x1234));

      EXPECT_TRUE(psocket->IsSocks4());

      EXPECT_EQ(psocket->GetRemoteSocketAddress()->get_port(), 0x1234) << "the target is the remote address, not the proxy";

      f.m_phandler->add(psocket);

      ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->data().size() == 8; })) << (int) c.m_uchCode;

      f.m_phandler->select(0, 0);

      const unsigned char uchaExpected[11] = { 4, 1, 0x12, 0x34, 127, 0, 0, 1, 'a', 'b', 0 };

      EXPECT_EQ(server.m_strRequest, std::string((const char *) uchaExpected, 11));

      EXPECT_EQ(iaBlock, c.m_iaPiece) << "the pieces as sent";

      EXPECT_EQ(f.m_system.m_tracer.count_containing(c.m_pszLog), 1) << (int) c.m_uchCode;

      EXPECT_FALSE(psocket->IsSocks4());

      EXPECT_EQ(psocket->get_input_length(), 0) << "the reply was taken from the input buffer";

      EXPECT_EQ(psocket->count_of("OnConnect"), c.m_uchCode == 90 ? 1 : 0);

      EXPECT_EQ(psocket->count_of("OnConnectFailure"), c.m_uchCode >= 91 && c.m_uchCode <= 93 ? 1 : 0);

      EXPECT_EQ(psocket->IsCloseAndDelete() || !f.m_phandler->is_added(psocket), c.m_uchCode != 90) << (int) c.m_uchCode;

      psocket->close();

   }

}


// Without a proxy address nothing was connected, yet the socket was reported connected.
TEST(TcpSocket, ASocks4ProxyWithoutAnAddressFailsTheConnection)
{

   networking_test::socket_fixture f;

   f.m_system.m_psystem->m_pnetworking = networking_test::new_counting_networking(f.m_system.m_psystem);

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->set_socks4_host("proxy.without.address");

   psocket->set_socks4_port(1080);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_FALSE(psocket->open("127.0.0.1", networking_test::free_loopback_port()));

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   EXPECT_FALSE(psocket->CallOnConnect());

   EXPECT_FALSE(psocket->is_connecting());

   EXPECT_EQ(psocket->count_of("OnConnectFailure"), 1);

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id) << "no descriptor is left open";

   EXPECT_EQ(f.m_system.m_tracer.count_containing("open: the SOCKS4 server proxy.without.address has no address"), 1);

}


TEST(TcpSocket, WithTryDirectAProxyWithoutAddressIsPassedBy)
{

   networking_test::socket_fixture f;

   auto pnetworking = networking_test::new_counting_networking(f.m_system.m_psystem);

   f.m_system.m_psystem->m_pnetworking = pnetworking;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->SetFlushBeforeClose(false);

   ASSERT_TRUE(psocket->open("127.0.0.1", uPort));

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0; }));

   // The reconnection opens again inside the handler, which knows to try directly.
   f.engine_handler()->set_socks4_try_direct(true);

   psocket->set_socks4_host("proxy.without.address");

   psocket->set_socks4_port(1080);

   psocket->SetReconnect(true);

   psocket->SetCloseAndDelete(true);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnReconnect") > 0; }));

   EXPECT_FALSE(psocket->IsSocks4());

   EXPECT_EQ(psocket->count_of("OnConnectFailure"), 0);

   EXPECT_GE(pnetworking->calls_for("proxy.without.address"), 1) << "the proxy was looked for";

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return f.m_plistener->m_socketa.size() == 2; })) << "connected to the target itself";

   psocket->SetReconnect(false);

   psocket->SetCloseAndDelete(true);

   networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnDelete") > 0; });

}


TEST(TcpSocket, WithTryDirectARefusingSocks4ServerIsPassedBy)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listenerTarget;

   f.engine_handler()->set_socks4_try_direct(true);

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->SetFlushBeforeClose(false);

   psocket->set_socks4_host("127.0.0.1");

   psocket->set_socks4_port(networking_test::free_loopback_port());

   ASSERT_TRUE(psocket->open("127.0.0.1", listenerTarget.m_uPort));

   EXPECT_TRUE(psocket->IsSocks4());

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnect") > 0 || psocket->IsCloseAndDelete(); }));

   EXPECT_EQ(psocket->count_of("OnConnect"), 1) << "connected to the target itself";

   EXPECT_FALSE(psocket->IsSocks4());

   EXPECT_EQ(f.m_system.m_tracer.count_containing("OnSocks4ConnectFailed: connection to socks4 server failed, trying direct connection"), 1);

   EXPECT_EQ(psocket->count_of("OnConnectFailure"), 0);

   auto socketAccepted = listenerTarget.accept_one();

   EXPECT_NE(socketAccepted, INVALID_SOCKET);

   ::closesocket(socketAccepted);

   psocket->close();

   // The refusal told through the write set instead: the same road.
   auto psocketWrite = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocketWrite->set_handler(f.m_phandler);

   psocketWrite->set_socks4_host("127.0.0.1");

   psocketWrite->set_socks4_port(networking_test::free_loopback_port());

   ASSERT_TRUE(psocketWrite->open("127.0.0.1", listenerTarget.m_uPort));

   ASSERT_TRUE(refusal_is_in(psocketWrite->GetSocketId()));

   psocketWrite->OnWrite();

   EXPECT_TRUE(psocketWrite->RetryClientConnect()) << "to be tried directly";

   EXPECT_EQ(psocketWrite->count_of("OnConnectFailure"), 0);

   EXPECT_FALSE(psocketWrite->IsCloseAndDelete());

   psocketWrite->SetRetryClientConnect(false);

   psocketWrite->set_handler(nullptr);

   psocketWrite->close();

}


TEST(TcpSocket, ARefusedConnectFailsThroughTheExceptionSet)
{

   networking_test::socket_fixture f;

   auto uPort = networking_test::free_loopback_port();

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   // Refused later, not at once, on this system: the attempt is under way.
   ASSERT_TRUE(psocket->open("127.0.0.1", uPort));

   EXPECT_TRUE(psocket->is_connecting());

   // Once the refusal is in, the descriptor also reads as readable here: that is no peer's end.
   ASSERT_TRUE(refusal_is_in(psocket->GetSocketId()));

   psocket->OnRead();

   EXPECT_TRUE(psocket->is_connecting());

   EXPECT_FALSE(psocket->IsCloseAndDelete());

   f.m_phandler->add(psocket);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnConnectFailure") > 0; }));

   EXPECT_TRUE(psocket->IsCloseAndDelete() || psocket->count_of("OnDelete") > 0);

   EXPECT_EQ(psocket->count_of("OnDisconnect"), 0) << "never connected, never disconnected";

   EXPECT_FALSE(psocket->is_connecting());

   EXPECT_EQ(psocket->count_of("OnConnect"), 0);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return f.m_phandler->get_count() == 0; }));

   auto psocketReconnect = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocketReconnect->SetReconnect(true);

   EXPECT_TRUE(psocketReconnect->open("127.0.0.1", uPort));

   EXPECT_TRUE(psocketReconnect->is_connecting()) << "with reconnect on the attempt stays pending";

   EXPECT_FALSE(psocketReconnect->IsCloseAndDelete());

   psocketReconnect->close();

}


// A connection from the very local port of one that exists, to the same server, is refused by
// connect itself: the system cannot give the pair of ends twice.
TEST(TcpSocket, AConnectRefusedAtOnceFailsOrWaitsForTheReconnection)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listener;

   auto socketHeld = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

   BOOL bReuse = TRUE;

   ::setsockopt(socketHeld, SOL_SOCKET, SO_REUSEADDR, (const char *) &bReuse, sizeof(bReuse));

   ::sockaddr_in sockaddrLocal{};

   sockaddrLocal.sin_family = AF_INET;

   sockaddrLocal.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

   ASSERT_EQ(::bind(socketHeld, (::sockaddr *) &sockaddrLocal, sizeof(sockaddrLocal)), 0);

   int iLength = sizeof(sockaddrLocal);

   ::getsockname(socketHeld, (::sockaddr *) &sockaddrLocal, &iLength);

   ::sockaddr_in sockaddrServer = sockaddrLocal;

   sockaddrServer.sin_port = ::htons(listener.m_uPort);

   ASSERT_EQ(::connect(socketHeld, (::sockaddr *) &sockaddrServer, sizeof(sockaddrServer)), 0);

   auto socketAccepted = listener.accept_one();

   auto pnetworking = f.m_system.m_psystem->networking();

   auto paddressServer = pnetworking->create_address("127.0.0.1", 0, listener.m_uPort);

   auto paddressLocal = pnetworking->create_address("127.0.0.1", 0, ::ntohs(sockaddrLocal.sin_port));

   struct case_t { bool m_bReconnect; bool m_bOpen; bool m_bConnecting; bool m_bCloseAndDelete; const char * m_pszLine; };

   const case_t casea[] =
   {
      { false, false, false, true, "connect: failed 10049 " },
      { true, true, true, false, "connect: failed, reconnect pending 10049 " },
   };

   for (auto & c : casea)
   {

      auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

      psocket->SetReconnect(c.m_bReconnect);

      f.m_system.m_tracer.m_linea.clear();

      EXPECT_EQ(psocket->open(paddressServer, paddressLocal, true), c.m_bOpen) << c.m_bReconnect;

      EXPECT_EQ(f.m_system.m_tracer.count_containing(c.m_pszLine), 1) << c.m_bReconnect;

      EXPECT_EQ(psocket->is_connecting(), c.m_bConnecting) << c.m_bReconnect;

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bCloseAndDelete) << c.m_bReconnect;

      EXPECT_EQ(psocket->GetSocketId() != ::sockets::invalid_socket_id, c.m_bConnecting) << "the descriptor is kept only for the next attempt";

      EXPECT_EQ(psocket->count_of("OnConnect"), 0);

      if (psocket->GetSocketId() != ::sockets::invalid_socket_id)
      {

         psocket->close();

      }

   }

   // A SOCKS4 server refused the same way, with try-direct on: the target itself is connected.
   networking_test::plain_listener listenerTarget;

   auto paddressTarget = pnetworking->create_address("127.0.0.1", 0, listenerTarget.m_uPort);

   f.engine_handler()->set_socks4_try_direct(true);

   auto psocketDirect = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocketDirect->set_handler(f.m_phandler);

   psocketDirect->set_socks4_host("127.0.0.1");

   psocketDirect->set_socks4_port(listener.m_uPort);

   EXPECT_TRUE(psocketDirect->open(paddressTarget, paddressLocal, false)) << "the direct attempt is under way";

   EXPECT_FALSE(psocketDirect->IsSocks4());

   EXPECT_FALSE(psocketDirect->IsCloseAndDelete());

   EXPECT_EQ(psocketDirect->GetRemoteSocketAddress()->get_port(), listenerTarget.m_uPort);

   psocketDirect->set_handler(nullptr);

   psocketDirect->close();

   ::closesocket(socketAccepted);

   ::closesocket(socketHeld);

}


TEST(TcpSocket, AConnectTimeOutEndsTheAttemptWithOrWithoutARetry)
{

   networking_test::socket_fixture f;

   networking_test::plain_listener listener;

   for (int iRetry : { 0, 1 })
   {

      auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

      psocket->set_connection_retry(iRetry);

      ASSERT_TRUE(psocket->open("127.0.0.1", listener.m_uPort));

      ASSERT_TRUE(psocket->is_connecting());

      psocket->on_connection_timeout();

      EXPECT_FALSE(psocket->is_connecting()) << iRetry << ": the attempt is over, retried or not";

      EXPECT_EQ(psocket->count_of("OnConnectFailure"), iRetry == 0 ? 1 : 0) << iRetry;

      EXPECT_EQ(psocket->get_connection_retries(), iRetry) << iRetry;

      psocket->close();

   }

}


TEST(TcpSocket, ClosingWithoutADescriptorOnlyLogs)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   psocket->close();

   ASSERT_EQ(system.m_tracer.m_linea.size(), 1u);

   EXPECT_EQ(system.m_tracer.m_linea[0].m_strText, "socket::close: file descriptor invalid");

   EXPECT_TRUE(psocket->events().empty());

   EXPECT_FALSE(psocket->IsCloseAndDelete());

}


// The bytes of a write that could not be taken vanished with a log line only.
// Closing a descriptor that still holds unread bytes resets the connection; the TCP socket's own
// close shuts its send side and reads first, so the peer sees an orderly end.
TEST(TcpSocket, ASocketLetGoWithItsDescriptorEndsTheConnectionInOrder)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   // An engine socket of its own: an owning socket closes its engine before letting it go.
   auto psocket = ::pointer < ::sockets_bsd::tcp_socket >::adopt(new ::sockets_bsd::tcp_socket());

   psocket->initialize(f.m_system.m_psystem);

   psocket->Attach((::sockets::socket_id) pair.m_socketAccepted);

   psocket->SetNonblocking(true);

   psocket->SetConnected(true);

   ASSERT_EQ(::send(pair.m_socketConnecting, "unread", 6, 0), 6);

   ASSERT_TRUE(bytes_wait(pair.m_socketAccepted, 6));

   psocket.release();

   int iType = 0;

   int iLength = sizeof(iType);

   EXPECT_EQ(::getsockopt(pair.m_socketAccepted, SOL_SOCKET, SO_TYPE, (char *) &iType, &iLength), SOCKET_ERROR) << "the descriptor was closed with its socket";

   char ch = 0;

   EXPECT_EQ(::recv(pair.m_socketConnecting, &ch, 1, 0), 0) << "an orderly end, no reset: " << ::WSAGetLastError();

   ::closesocket(pair.m_socketConnecting);

}


TEST(TcpSocket, AnEngineSocketWithoutOwnerMakesNoServerContext)
{

   networking_test::network_system system;

   auto psocket = ::pointer < ::sockets_bsd::tcp_socket >::adopt(new ::sockets_bsd::tcp_socket());

   psocket->initialize(system.m_psystem);

   system.m_tracer.m_linea.clear();

   psocket->InitSSLServer();

   EXPECT_EQ(system.m_tracer.count_containing("InitSSLServer: You MUST implement your own InitSSLServer method"), 1);

   EXPECT_TRUE(psocket->IsCloseAndDelete());

}


TEST(TcpSocket, AWriteToASocketNeitherReadyNorConnectingIsRecordedAsAFailure)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   psocket->write("lost", 4);

   EXPECT_EQ(system.m_tracer.count_containing("write: Attempt to write to a non-ready socket"), 1);

   EXPECT_EQ(system.m_tracer.count_containing("write: * GetSocketId() == INVALID_SOCKET"), 1);

   EXPECT_EQ(system.m_tracer.count_containing("write: * IsCloseAndDelete()"), 0);

   EXPECT_EQ(psocket->get_output_length(), 0);

   EXPECT_EQ(psocket->get_error_status().as_i64(), (long long) ::failure_status(0x138B));

}


// A full input buffer dropped the bytes it could not take, while the connection stayed open.
TEST(TcpSocket, AFullInputBufferStopsTheReadingUntilItIsRead)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   f.m_phandler->add(psocket);

   auto str = pattern(40'000);

   ::send(pair.m_socketConnecting, str.data(), (int) str.size(), 0);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->get_input_length() == 16'400; }));

   f.m_phandler->select(0, 50000);

   EXPECT_EQ(psocket->get_input_length(), 16'400);

   EXPECT_EQ(psocket->data().size(), 16'400u) << "nothing read past the buffer";

   EXPECT_EQ(networking_test::engine_of(psocket)->m_iReadInterest, 0);

   EXPECT_FALSE(psocket->IsCloseAndDelete());

   EXPECT_EQ(f.m_system.m_tracer.count_containing("ibuf overflow"), 0);

   std::string strRead;

   std::vector < char > buffer(10'000);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]()
      {

         auto iRead = psocket->read_input(buffer.data(), (::memsize) buffer.size());

         strRead.append(buffer.data(), (size_t) iRead);

         return strRead.size() >= str.size();

      }));

   EXPECT_TRUE(strRead == str) << "every byte, in order, through the input buffer";

   EXPECT_TRUE(psocket->data() == str);

   EXPECT_EQ(psocket->get_bytes_received(false), str.size());

   ::send(pair.m_socketConnecting, str.data(), (int) str.size(), 0);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return networking_test::engine_of(psocket)->m_iReadInterest == 0; })) << "full again";

   psocket->disable_input_buffer(true);

   EXPECT_EQ(networking_test::engine_of(psocket)->m_iReadInterest, 1) << "with the input buffer off the reading goes on";

   EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->data().size() == 2 * str.size(); }));

   psocket->close();

   ::closesocket(pair.m_socketConnecting);

}


TEST(TcpSocket, TheLineProtocolAndNewDescriptorsGetTheirSettings)
{

   networking_test::socket_fixture f;

   auto uPort = networking_test::free_loopback_port();

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->SetLineProtocol(true);

   EXPECT_TRUE(psocket->engine_tcp_socket()->m_bInputBufferDisabled) << "lines do not go to the input buffer";

   psocket->SetLineProtocol(false);

   EXPECT_FALSE(psocket->engine_tcp_socket()->m_bInputBufferDisabled);

   ASSERT_TRUE(psocket->open("127.0.0.1", uPort));

   int iReuse = 0;

   int iKeepAlive = 0;

   int iLength = sizeof(int);

   ::getsockopt((SOCKET) psocket->GetSocketId(), SOL_SOCKET, SO_REUSEADDR, (char *) &iReuse, &iLength);

   iLength = sizeof(int);

   ::getsockopt((SOCKET) psocket->GetSocketId(), SOL_SOCKET, SO_KEEPALIVE, (char *) &iKeepAlive, &iLength);

   EXPECT_NE(iReuse, 0);

   EXPECT_NE(iKeepAlive, 0);

   EXPECT_TRUE(psocket->set_tcp_nodelay(true));

   psocket->close();

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_FALSE(psocket->set_tcp_nodelay(true));

   EXPECT_EQ(f.m_system.m_tracer.count_containing("setsockopt(IPPROTO_TCP, TCP_NODELAY) 10038"), 1);

}


TEST(TcpSocket, ThePeerEndingTheConnectionIsADisconnect)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

   f.m_phandler->add(psocket);

   ::closesocket(pair.m_socketConnecting);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnDisconnect") > 0; }));

   EXPECT_TRUE(psocket->is_lost());

   EXPECT_FALSE(psocket->FlushBeforeClose()) << "nothing more can be sent";

   EXPECT_EQ(psocket->GetShutdown() & 1, 1);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->count_of("OnDelete") > 0; })) << "closed at once, not after 5 s";

   EXPECT_EQ(f.m_phandler->get_count(), 0);

}


// The socket's own family choice goes first: IPv4 with IPv6 after it, or IPv6 alone where the
// machine has it (here it has not, so IPv4 alone).
TEST(TcpSocket, OpeningAHostNameResolvesItByTheSocketsFamilyChoice)
{

   struct case_t { int m_iFamilyMode; bool m_bOpen; std::vector < int > m_iaFamily; };

   const case_t casea[] =
   {
      { ::networking::e_address_family_mode_ip4, true, { AF_INET, AF_INET6 } },
      { ::networking::e_address_family_mode_ip6, false, { AF_INET } },
   };

   for (auto & c : casea)
   {

      networking_test::socket_fixture f;

      auto pnetworking = networking_test::new_counting_networking(f.m_system.m_psystem);

      f.m_system.m_psystem->m_pnetworking = pnetworking;

      pnetworking->m_mapNameAddresses["six.test"] = { "::1" };

      auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

      networking_test::engine_of(psocket)->m_iAddressFamilyMode = c.m_iFamilyMode;

      EXPECT_EQ(psocket->open("six.test", networking_test::free_loopback_port()), c.m_bOpen) << c.m_iFamilyMode;

      std::vector < int > iaFamily;

      for (auto & call : pnetworking->m_calla)
      {

         iaFamily.push_back(call.m_iFamily);

      }

      EXPECT_EQ(iaFamily, c.m_iaFamily) << c.m_iFamilyMode;

      if (psocket->GetSocketId() != ::sockets::invalid_socket_id)
      {

         psocket->close();

      }

   }

}


TEST(TcpSocket, AnOpenWithAnInvalidAddressFails)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto paddress = ::pointer < ::networking_bsd::address >::initialize_new(system.m_psystem, new ::networking_bsd::address());

   system.m_tracer.m_linea.clear();

   EXPECT_FALSE(psocket->open(paddress, false));

   EXPECT_EQ(system.m_tracer.count_containing("open Invalid ::networking::address"), 1);

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   EXPECT_FALSE(psocket->open(nullptr, nullptr, false)) << "no address at all";

   EXPECT_EQ(system.m_tracer.count_containing("open Invalid ::networking::address"), 2);

}





// Each wait of the handler is a round trip through the platform's socket service: a read that
// fills the buffer is followed, in the same event, by larger ones until one comes back short,
// and a read that finds nothing yet is no disconnection.
TEST(TcpSocket, AReadThatFillsTheBufferIsFollowedByLargerOnesBeforeTheNextWait)
{

   struct case_t { size_t m_iBytes; std::vector < size_t > m_iaReads; };

   const case_t casea[] = { { 60'000, { 16'400, 43'600 } }, { 16'400, { 16'400 } }, { 100, { 100 } } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_iBytes);

      networking_test::socket_fixture f;

      auto pair = networking_test::connected_descriptors();

      auto psocket = networking_test::attached_socket(f.m_system.m_psystem, pair.m_socketAccepted);

      psocket->disable_input_buffer(true);

      std::vector < size_t > iaReads;

      psocket->m_functionOnData = [&](networking_test::recording_socket *, const std::string & str) { iaReads.push_back(str.size()); };

      auto str = pattern(c.m_iBytes);

      ASSERT_EQ(::send(pair.m_socketConnecting, str.data(), (int) str.size(), 0), (int) str.size());

      // Handed to the handler only once every byte waits, so that one event can take them all.
      ASSERT_TRUE(bytes_wait(pair.m_socketAccepted, (u_long) str.size()));

      f.m_phandler->add(psocket);

      ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return !iaReads.empty(); }));

      EXPECT_EQ(iaReads, c.m_iaReads) << "in one event";

      EXPECT_TRUE(psocket->data() == str);

      EXPECT_EQ(psocket->count_of("OnDisconnect"), 0);

      EXPECT_FALSE(psocket->IsCloseAndDelete());

      ::send(pair.m_socketConnecting, "more", 4, 0);

      EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->data() == str + "more"; })) << "still connected";

      EXPECT_EQ(psocket->get_bytes_received(false), str.size() + 4);

      EXPECT_EQ(psocket->get_bytes_received(true), str.size() + 4) << "kept by a query without reset";

      EXPECT_EQ(psocket->get_bytes_received(false), 0u) << "reset by the query that asked for it";

      psocket->close();

      ::closesocket(pair.m_socketConnecting);

   }

}
