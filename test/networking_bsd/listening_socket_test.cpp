#include "socket_test_support.h"

#include "networking_bsd/sockets/listen_socket_impl.h"

#include "veru/exception/exception.h"


namespace
{


   // Connects the socket's descriptor to the loopback port, blocking.
   bool connect_descriptor(::sockets::base_socket * psocket, unsigned short uPort)
   {

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      sockaddr.sin_port = ::htons(uPort);

      return ::connect((SOCKET) psocket->GetSocketId(), (::sockaddr *) &sockaddr, sizeof(sockaddr)) == 0;

   }


   // What the peer sees: 0 or less once the connection was closed on the other side.
   bool connection_was_closed(networking_test::loopback_client & client)
   {

      return client.receive_some() <= 0;

   }


} // namespace


TEST(ListeningSocket, ALoopbackConnectionIsAcceptedIntoASocketOfTheServer)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   f.m_plistener->set_ssl_certificate("certificate text");

   f.m_plistener->set_ssl_cipher_list("cipher list");

   auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(f.m_system.m_psystem->networking());

   auto iSerial = pnetworking->m_iConnectionSerial;

   auto pclient = f.new_socket_with_descriptor();

   ASSERT_TRUE(connect_descriptor(pclient, uPort));

   auto ppeer = pclient->GetPeerName();

   ASSERT_TRUE(ppeer);

   EXPECT_EQ(ppeer->get_port(), uPort) << "the client's peer is the bound port";

   EXPECT_EQ(networking_test::address_text(ppeer), "127.0.0.1");

   networking_test::stdout_capture capture;

   f.m_plistener->OnRead();

   auto strPrinted = capture.text();

   ASSERT_EQ(f.m_plistener->m_socketa.size(), 1u);

   std::string strProgress = "listen_socket_impl::OnRead accept succeeded\n";

   for (auto pszStep : { "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "C", "D" })
   {

      strProgress += "listen_socket_impl::OnRead " + std::string(pszStep) + "\n";

   }

   EXPECT_EQ(strPrinted, strProgress);

   auto paccepted = f.m_plistener->m_socketa[0];

   EXPECT_EQ(paccepted->m_iAccepts, 1);

   EXPECT_TRUE(paccepted->IsConnected());

   EXPECT_TRUE(paccepted->IsDeleteByHandler());

   EXPECT_TRUE(paccepted->IsDetach()) << "asked to detach";

   EXPECT_NE(paccepted->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_TRUE(f.m_phandler->is_added(paccepted));

   EXPECT_EQ(f.m_phandler->get_count(), 2);

   EXPECT_EQ(paccepted->get_parent(), static_cast < ::sockets::base_socket * >(f.m_plistener->m_plistensocketimplImpl.get()));

   auto plocal = pclient->GetSockName();

   auto premote = paccepted->GetRemoteSocketAddress();

   ASSERT_TRUE(premote);

   EXPECT_EQ(premote->get_port(), plocal->get_port());

   EXPECT_EQ(dynamic_cast < ::networking_bsd::address * >(premote.get())->address_length(), 16);

   EXPECT_EQ(paccepted->GetPeerName()->get_port(), plocal->get_port());

   EXPECT_EQ(pnetworking->m_iConnectionSerial, iSerial + 1);

   auto pengine = ::sockets_bsd::implementation_of(paccepted);

   EXPECT_STREQ(pengine->m_strSslServerCertificate.c_str(), "certificate text") << "the listener's TLS texts go to each accepted socket";

   EXPECT_STREQ(pengine->m_strSslServerCipherList.c_str(), "cipher list");

   EXPECT_FALSE(paccepted->IsSsl());

   pclient->close();

}


// The address queries offered 16 bytes, so every IPv6 query failed.
TEST(ListeningSocket, Ip6AddressesOfBothEndsAreRead)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("::1", true);

   ASSERT_NE(uPort, 0) << "the host has the IPv6 loopback address";

   auto plocal = f.m_plistener->GetSockName();

   EXPECT_TRUE(plocal->is_ipv6());

   EXPECT_EQ(networking_test::address_text(plocal), "::1");

   networking_test::loopback_client client(uPort, AF_INET6);

   ASSERT_TRUE(client.m_bConnected);

   networking_test::stdout_capture capture;

   f.m_plistener->OnRead();

   auto strPrinted = capture.text();

   ASSERT_EQ(f.m_plistener->m_socketa.size(), 1u);

   std::string strProgress = "listen_socket_impl::OnRead accept succeeded\n";

   for (auto pszStep : { "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "C", "D" })
   {

      strProgress += "listen_socket_impl::OnRead " + std::string(pszStep) + "\n";

   }

   EXPECT_EQ(strPrinted, strProgress);

   auto paccepted = f.m_plistener->m_socketa[0];

   auto ppeer = paccepted->GetPeerName();

   EXPECT_TRUE(ppeer->is_ipv6());

   EXPECT_EQ(ppeer->get_port(), client.local_port());

   auto premote = paccepted->GetRemoteSocketAddress();

   EXPECT_TRUE(premote->is_ipv6());

   EXPECT_EQ(premote->get_port(), client.local_port());

   EXPECT_EQ(dynamic_cast < ::networking_bsd::address * >(premote.get())->address_length(), 28);

   EXPECT_TRUE(paccepted->GetSockName()->is_ipv6());

}


TEST(ListeningSocket, AHandlerHolding64SocketsRefusesTheNextConnection)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   std::vector < ::pointer < networking_test::recording_socket > > socketa;

   while (f.m_phandler->get_count() < 64)
   {

      socketa.push_back(f.new_socket_with_descriptor());

      f.m_phandler->add(socketa.back());

   }

   f.m_system.m_tracer.m_linea.clear();

   networking_test::loopback_client client(uPort);

   ASSERT_TRUE(client.m_bConnected);

   f.m_plistener->OnRead();

   EXPECT_EQ(f.m_system.m_tracer.count_containing("accept 64 base_socket_handler fd_set limit reached"), 1);

   EXPECT_TRUE(f.m_plistener->m_socketa.empty()) << "no socket is made for it";

   EXPECT_EQ(f.m_phandler->get_count(), 64);

   EXPECT_TRUE(connection_was_closed(client));

}


// Thrown from inside the handler's dispatch, the failure ended the handler's thread after the
// socket had started, and the accepted descriptor leaked.
TEST(ListeningSocket, AConnectionForASocketThatWouldNotBeDetachedIsRefusedWithoutAThrow)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", false);

   ASSERT_NE(uPort, 0);

   networking_test::loopback_client client(uPort);

   ASSERT_TRUE(client.m_bConnected);

   f.m_system.m_tracer.m_linea.clear();

   networking_test::stdout_capture capture;

   EXPECT_NO_THROW(f.m_plistener->OnRead());

   EXPECT_EQ(capture.text(), "listen_socket_impl::OnRead accept succeeded\nlisten_socket_impl::OnRead Exception... is it not detached?!?!\n");

   EXPECT_EQ(f.m_system.m_tracer.count_containing("listen_socket_impl::OnRead Exception... is it not detached?!?!"), 1);

   EXPECT_TRUE(f.m_plistener->m_socketa.empty()) << "no socket is made, so none starts";

   EXPECT_EQ(f.m_phandler->get_count(), 1) << "the listener alone";

   EXPECT_TRUE(connection_was_closed(client));

   networking_test::loopback_client clientSecond(uPort);

   ASSERT_TRUE(clientSecond.m_bConnected);

   EXPECT_NO_THROW(f.m_phandler->select(1, 0)) << "the listener keeps serving its handler";

   EXPECT_TRUE(connection_was_closed(clientSecond));

}


TEST(ListeningSocket, BindingAPortInUseFailsWithoutADescriptor)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   auto plistenerSecond = ::pointer < networking_test::recording_listener >::adopt(new networking_test::recording_listener());

   plistenerSecond->initialize(f.m_system.m_psystem);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_EQ(plistenerSecond->Bind(f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, uPort), 8), -1);

   EXPECT_EQ(plistenerSecond->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("bind() failed for port " + std::to_string(uPort) + ", 10048, Address already in use."), 1);

   plistenerSecond->finalize();

}


TEST(ListeningSocket, BindingTracesTheAddressAndTheListenDepth)
{

   networking_test::socket_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   ASSERT_NE(f.listen("127.0.0.1", true), 0);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("bind() succeeded for address 127.0.0.1 and port 0 with socket "), 1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("listen() succeeded with depth 8 for socket "), 1);

   EXPECT_EQ(f.m_plistener->get_depth(), 8);

}


TEST(ListeningSocket, AnInterfaceNameIsResolvedBeforeBinding)
{

   networking_test::socket_fixture f;

   f.m_system.m_psystem->m_pnetworking = networking_test::new_counting_networking(f.m_system.m_psystem);

   auto plistener = ::pointer < networking_test::recording_listener >::adopt(new networking_test::recording_listener());

   plistener->initialize(f.m_system.m_psystem);

   f.m_system.m_tracer.m_linea.clear();

   EXPECT_EQ(plistener->Bind("interface.without.address", 0, 8), -1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("Bind: name resolution of interface name failed"), 1);

   EXPECT_EQ(plistener->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_EQ(plistener->Bind("127.0.0.1", 0, "tcp", 8), 0);

   EXPECT_EQ(networking_test::address_text(plistener->GetSockName()), "127.0.0.1");

   EXPECT_EQ(plistener->get_depth(), 8);

   plistener->finalize();

}


// Bound by port alone, a server meant for this computer was reachable from the network.
TEST(ListeningSocket, BoundByPortAloneAServerServesTheLoopbackAddressOnly)
{

   networking_test::socket_fixture f;

   struct case_t { bool m_bIpv6; const char * m_pszAddress; };

   const case_t casea[] = { { false, "127.0.0.1" }, { true, "::1" } };

   for (auto & c : casea)
   {

      auto plistener = ::pointer < networking_test::recording_listener >::adopt(new networking_test::recording_listener());

      plistener->initialize(f.m_system.m_psystem);

      plistener->SetIpv6(c.m_bIpv6);

      ASSERT_EQ(plistener->Bind((unsigned short) 0, 8), 0) << c.m_pszAddress;

      auto plocal = plistener->GetSockName();

      EXPECT_EQ(networking_test::address_text(plocal), c.m_pszAddress);

      EXPECT_NE(plocal->get_port(), 0) << "a port the system chose";

      EXPECT_EQ(::sockets_bsd::implementation_of(plistener)->m_iBoundPort, 0) << "taken from the address before binding";

      plistener->finalize();

   }

}


TEST(ListeningSocket, TheEnginesOwnBindFormsTakeAddressBytes)
{

   networking_test::socket_fixture f;

   auto plistener = ::pointer < networking_test::recording_listener >::adopt(new networking_test::recording_listener());

   plistener->initialize(f.m_system.m_psystem);

   auto pengine = dynamic_cast < ::sockets_bsd::listen_socket_impl * >(plistener->m_plistensocketimplImpl.get());

   // A port the system gave and took back: free, and not 0.
   unsigned short uPort = networking_test::plain_listener().m_uPort;

   ASSERT_EQ(pengine->Bind((unsigned int) ::htonl(INADDR_LOOPBACK), uPort, 4), 0);

   EXPECT_EQ(networking_test::address_text(plistener->GetSockName()), "127.0.0.1");

   EXPECT_EQ(plistener->GetSockName()->get_port(), uPort);

   EXPECT_EQ(pengine->get_depth(), 4);

   EXPECT_TRUE(pengine->Ready()) << "bound and listening";

   EXPECT_TRUE(plistener->Ready()) << "the framework socket answers its engine's readiness";

   EXPECT_EQ(pengine->get_bytes_sent(false), 0u) << "a listener carries no bytes";

   EXPECT_EQ(pengine->get_bytes_received(false), 0u);

   EXPECT_EQ(pengine->get_remote_port(), 0) << "and has no peer";

   f.m_system.m_tracer.m_linea.clear();

   pengine->close();

   EXPECT_EQ(pengine->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_FALSE(networking_test::loopback_client(uPort).m_bConnected) << "the port no longer listens";

   EXPECT_FALSE(pengine->Ready());

   EXPECT_FALSE(plistener->Ready());

   pengine->close();

   EXPECT_TRUE(f.m_system.m_tracer.m_linea.empty()) << "closing is quiet, twice too";

   const unsigned char uchaLoopback6[16] = { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 };

   ASSERT_EQ(pengine->Bind(uchaLoopback6, (unsigned short) 0, "tcp", 6), 0);

   EXPECT_EQ(networking_test::address_text(plistener->GetSockName()), "::1");

   EXPECT_EQ(pengine->get_depth(), 6);

   plistener->finalize();

}


TEST(ListeningSocket, AnAcceptedSocketStartsWithFreshTimes)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   // Made long before the connection, as a server may keep sockets ready.
   f.m_plistener->m_functionOnCreate = [](networking_test::recording_socket * psocket)
   {

      auto pengine = ::sockets_bsd::implementation_of(psocket);

      pengine->m_timeReset.m_iSecond -= 100;

      pengine->m_timeReadTouch.m_iSecond -= 100;

      pengine->m_timeWriteTouch.m_iSecond -= 100;

   };

   networking_test::loopback_client client(uPort);

   ASSERT_TRUE(client.m_bConnected);

   f.m_plistener->OnRead();

   ASSERT_EQ(f.m_plistener->m_socketa.size(), 1u);

   auto pengine = ::sockets_bsd::implementation_of(f.m_plistener->m_socketa[0]);

   EXPECT_LT(pengine->m_timeReset.elapsed(), ::veru::time(10, 0));

   EXPECT_LT(pengine->m_timeReadTouch.elapsed(), ::veru::time(10, 0));

   EXPECT_FALSE(f.m_plistener->m_socketa[0]->timeout_elapsed());

}



// Each connection waiting to be accepted holds one of the listener's places; one that failed
// must give it back, or the listener stops accepting after as many failures as it has places.
TEST(ListeningSocket, PeersThatResetBeforeTheirAcceptLeaveTheListenerServing)
{

   networking_test::socket_fixture f;

   auto uPort = f.listen("127.0.0.1", true);

   ASSERT_NE(uPort, 0);

   for (long long i = 0; i <= ::sockets_bsd::listen_socket_impl::open_connection_limit; i++)
   {

      networking_test::loopback_client client(uPort);

      ASSERT_TRUE(client.m_bConnected);

      const ::linger lingerReset{ 1, 0 };

      ::setsockopt(client.m_socket, SOL_SOCKET, SO_LINGER, (const char *) &lingerReset, sizeof(lingerReset));

      ::closesocket(client.m_socket);

      client.m_socket = INVALID_SOCKET;

      ASSERT_NO_THROW(f.m_plistener->OnRead());

   }

   EXPECT_TRUE(f.m_plistener->m_socketa.empty()) << "a reset peer is not accepted";

   networking_test::loopback_client client(uPort);

   ASSERT_TRUE(client.m_bConnected);

   f.m_plistener->OnRead();

   EXPECT_EQ(f.m_plistener->m_socketa.size(), 1u) << "the listener still accepts";

}
