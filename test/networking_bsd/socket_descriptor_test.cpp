#include "socket_test_support.h"

#include "networking_bsd/sockets/pool_socket.h"
#include "veru/exception/exception.h"


namespace
{


   // Counts the descriptors it closes.
   class counting_close_socket :
      public ::sockets_bsd::stream_socket
   {
   public:


      int m_iCloses = 0;


      int socket_close(::sockets::socket_id socketid) override
      {

         m_iCloses++;

         return ::sockets_bsd::stream_socket::socket_close(socketid);

      }


   };


   bool in_any_list(::sockets_bsd::socket_handler * phandler, ::sockets::socket_id socketid)
   {

      for (int iList = ::sockets_bsd::e_list_call_on_connect; iList <= ::sockets_bsd::e_list_close; iList++)
      {

         auto & list = phandler->get_list(iList);

         if (std::find(list.begin(), list.end(), socketid) != list.end())
         {

            return true;

         }

      }

      return false;

   }


} // namespace


TEST(SocketDescriptor, AnEmptyProtocolNameIsTcpWithoutALookUp)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = psocket->engine_socket();

   auto socketid = pengine->create_socket(AF_INET, "");

   ASSERT_NE(socketid, ::sockets::invalid_socket_id);

   EXPECT_EQ(pengine->m_iProtocolNumber, 6);

   EXPECT_EQ(pengine->m_iAddressFamily, 2);

   EXPECT_EQ(pengine->m_iSocketType, 1);

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id) << "the caller attaches it";

   ::closesocket((SOCKET) socketid);

   socketid = pengine->create_socket(AF_INET, "tcp");

   EXPECT_EQ(pengine->m_iProtocolNumber, 6);

   EXPECT_STREQ(pengine->get_socket_protocol().c_str(), "tcp");

   ::closesocket((SOCKET) socketid);

}


TEST(SocketDescriptor, AnUnknownProtocolNameThrowsAndMarksTheSocketForClosing)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   try
   {

      psocket->engine_socket()->create_socket(AF_INET, "nosuchproto");

      FAIL() << "a protocol nobody knows was looked up";

   }
   catch (const ::exception & exception)
   {

      std::string strMessage = exception.m_strMessage.c_str();

      EXPECT_EQ(strMessage.rfind("getprotobyname() failed: ", 0), 0u) << strMessage;

      EXPECT_GT(strMessage.size(), std::string("getprotobyname() failed: ").size()) << "with the error's text";

   }

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   EXPECT_EQ(system.m_tracer.count_containing("getprotobyname"), 1);

   EXPECT_EQ(system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_fatal);

}


TEST(SocketDescriptor, ClosingTwiceClosesOnceAndWarnsOnce)
{

   networking_test::socket_fixture f;

   auto psocket = ::pointer < counting_close_socket >::adopt(new counting_close_socket());

   psocket->initialize(f.m_system.m_psystem);

   psocket->Attach(psocket->create_socket(AF_INET, "tcp"));

   f.m_phandler->add(psocket);

   f.m_system.m_tracer.m_linea.clear();

   psocket->close();

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket::close: file descriptor invalid"), 0);

   psocket->close();

   EXPECT_EQ(psocket->m_iCloses, 1);

   EXPECT_EQ(f.m_system.m_tracer.count_containing("socket::close: file descriptor invalid"), 1);

   EXPECT_EQ(f.m_system.m_tracer.m_linea.size(), 1u) << "only the warning";

   EXPECT_EQ(f.m_system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_warning);

   auto psocketAlone = ::pointer < counting_close_socket >::adopt(new counting_close_socket());

   psocketAlone->close();

   EXPECT_EQ(f.m_system.m_tracer.m_linea.size(), 1u) << "a socket without handler closes silently";

}


TEST(SocketDescriptor, ANewStreamSocketFlushesBeforeCloseAndCountsNothing)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   EXPECT_TRUE(psocket->FlushBeforeClose());

   EXPECT_EQ(psocket->get_connection_retry(), 0);

   EXPECT_EQ(psocket->get_connection_retries(), 0);

   EXPECT_EQ(psocket->GetShutdown(), 0);

   EXPECT_FALSE(psocket->CallOnConnect());

   EXPECT_FALSE(psocket->RetryClientConnect());

   EXPECT_FALSE(psocket->is_connecting());

   psocket->increase_connection_retries();

   psocket->increase_connection_retries();

   EXPECT_EQ(psocket->get_connection_retries(), 2);

   psocket->reset_connection_retries();

   EXPECT_EQ(psocket->get_connection_retries(), 0);

   auto pengine = dynamic_cast < ::sockets_bsd::stream_socket * >(psocket->engine_socket());

   EXPECT_EQ(pengine->m_iAddressFamily, -1);

   EXPECT_EQ(pengine->m_iProtocolNumber, -1);

   EXPECT_EQ(pengine->m_iSocketType, -1);

}


TEST(SocketDescriptor, AStreamSocketIsNotReadyWhileConnecting)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   auto pengine = dynamic_cast < ::sockets_bsd::stream_socket * >(psocket->engine_socket());

   EXPECT_TRUE(psocket->Ready());

   pengine->set_connecting(true);

   EXPECT_FALSE(psocket->Ready());

   EXPECT_TRUE(psocket->is_connecting());

   pengine->set_connecting(false);

   EXPECT_TRUE(psocket->Ready());

   psocket->SetCloseAndDelete(true);

   EXPECT_FALSE(psocket->Ready());

   psocket->close();

}


TEST(SocketDescriptor, CallOnConnectAndRetryGoInAndOutOfTheHandlersLists)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   // Without a time-out the handler lists the descriptor nowhere when it takes the socket.
   psocket->set_timeout({ 0, 0 });

   f.m_phandler->add(psocket);

   auto socketid = psocket->GetSocketId();

   auto phandler = f.engine_handler();

   psocket->SetCallOnConnect(true);

   EXPECT_TRUE(psocket->CallOnConnect());

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_call_on_connect), ::sockets_bsd::socket_id_list{ socketid });

   psocket->SetCallOnConnect(false);

   EXPECT_FALSE(in_any_list(phandler, socketid));

   psocket->SetRetryClientConnect(true);

   EXPECT_EQ(phandler->get_list(::sockets_bsd::e_list_retry), ::sockets_bsd::socket_id_list{ socketid });

   psocket->SetRetryClientConnect(false);

   EXPECT_FALSE(in_any_list(phandler, socketid));

   psocket->SetCloseAndDelete(true);

   EXPECT_EQ(phandler->get_list(7), ::sockets_bsd::socket_id_list{ socketid }) << "other list kinds are the close list";

   psocket->close();

   EXPECT_FALSE(in_any_list(phandler, socketid)) << "a closed descriptor leaves the lists";

}


TEST(SocketDescriptor, TheHandlersListsRefuseTheInvalidDescriptor)
{

   networking_test::socket_fixture f;

   f.m_system.m_tracer.m_linea.clear();

   f.engine_handler()->AddList(::sockets::invalid_socket_id, ::sockets_bsd::e_list_close, true);

   EXPECT_TRUE(f.engine_handler()->get_list(::sockets_bsd::e_list_close).empty());

   EXPECT_EQ(f.m_system.m_tracer.count_containing("AddList:  invalid_socket"), 1);

   f.engine_handler()->add_to_list(5, ::sockets_bsd::e_list_timeout);

   f.engine_handler()->add_to_list(5, ::sockets_bsd::e_list_timeout);

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout).size(), 1u) << "an id is listed once";

}


TEST(SocketDescriptor, AHandlerKeepsRunningWhileItHoldsSockets)
{

   networking_test::socket_fixture f;

   EXPECT_EQ(f.m_phandler->get_count(), 0);

   EXPECT_FALSE(f.m_phandler->keep_running());

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_phandler->get_count(), 1);

   EXPECT_TRUE(f.m_phandler->keep_running());

   EXPECT_TRUE(f.m_phandler->is_added(psocket));

   f.m_system.m_tracer.m_linea.clear();

   f.m_phandler->add(psocket);

   EXPECT_EQ(f.m_system.m_tracer.count_containing(" socket is already being handled by another handler"), 1);

   EXPECT_EQ(f.m_phandler->get_count(), 1);

}


TEST(SocketDescriptor, AddressQueriesOfASocketWithoutAConnectionThrow)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   try
   {

      psocket->GetPeerName();

      FAIL() << "an unconnected socket has a peer";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "GetPeerName");

   }

   psocket->close();

   try
   {

      psocket->GetSockName();

      FAIL() << "a closed socket has a name";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "GetSockName");

   }

}


namespace
{


   // 0 while the descriptor is a socket still open.
   int descriptor_error(::sockets::socket_id socketid)
   {

      int iType = 0;

      int iLength = sizeof(iType);

      return ::getsockopt((SOCKET) socketid, SOL_SOCKET, SO_TYPE, (char *) &iType, &iLength) == 0 ? 0 : ::WSAGetLastError();

   }


} // namespace


TEST(SocketDescriptor, DestructionClosesTheDescriptorUnlessItIsKept)
{

   networking_test::socket_fixture f;

   ::sockets::socket_id socketidClosed;

   ::sockets::socket_id socketidKept;

   ::sockets::socket_id socketidPooled;

   {

      // A pool entry is a plain Winsock socket: its own destruction closes the connection it took.
      auto ppoolsocket = ::pointer < ::sockets_bsd::pool_socket >::adopt(new ::sockets_bsd::pool_socket(f.new_socket_with_descriptor()));

      socketidPooled = ppoolsocket->GetSocketId();

      auto psocketClosed = f.new_socket_with_descriptor();

      auto psocketKept = f.new_socket_with_descriptor();

      socketidClosed = psocketClosed->GetSocketId();

      socketidKept = psocketKept->GetSocketId();

      EXPECT_EQ(descriptor_error(socketidClosed), 0);

      dynamic_cast < ::sockets_bsd::base_socket * >(psocketKept->base_socket_impl())->m_bKeepDescriptor = true;

   }

   EXPECT_EQ(descriptor_error(socketidClosed), WSAENOTSOCK);

   EXPECT_EQ(descriptor_error(socketidPooled), WSAENOTSOCK) << "the pool entry's";

   EXPECT_EQ(descriptor_error(socketidKept), 0);

   ::closesocket((SOCKET) socketidKept);

}


TEST(SocketDescriptor, CopyConnectionTakesTheOtherSocketsSettingsAndAddresses)
{

   networking_test::socket_fixture f;

   auto psocketPooled = networking_test::new_recording_socket(f.m_system.m_psystem);

   auto paddressRemote = f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 443);

   auto paddressClient = f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 8443);

   psocketPooled->SetIpv6(true);

   psocketPooled->set_socket_type(1);

   psocketPooled->set_socket_protocol("tcp");

   psocketPooled->SetRemoteAddress(paddressRemote);

   psocketPooled->set_client_remote_address(paddressClient);

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   psocket->copy_connection(psocketPooled);

   EXPECT_TRUE(psocket->IsIpv6());

   EXPECT_EQ(psocket->get_socket_type(), 1);

   EXPECT_STREQ(psocket->get_socket_protocol().c_str(), "tcp");

   EXPECT_EQ(psocket->GetRemoteSocketAddress().get(), paddressRemote.get());

   EXPECT_EQ(psocket->get_client_remote_address().get(), paddressClient.get());

   EXPECT_EQ(psocket->get_remote_port(), 443);

}
