#include "socket_test_support.h"

#include "networking_bsd/networking/networking_error.h"
#include "networking_bsd/sockets/private_copy_file.h"
#include "networking_bsd/sockets/ssl_context.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/file/path.h"

#include <aclapi.h>


namespace
{


   ::veru::time seconds_ago(long long iMilliseconds)
   {

      return ::veru::time::now() - ::veru::time(iMilliseconds / 1000, (iMilliseconds % 1000) * 1'000'000);

   }


   // Records what it is handed, for the order against the owner's OnData.
   class recording_callback :
      public ::sockets_bsd::raw_data_callback
   {
   public:


      ::sockets::base_socket * m_psocket = nullptr;
      std::string m_strData;
      std::vector < std::string > * m_pstraOrder = nullptr;


      void on_raw_data(::sockets::base_socket * psocket, char * p, ::memsize iSize) override
      {

         m_psocket = psocket;

         m_strData.append(p, (size_t) iSize);

         m_pstraOrder->push_back("callback");

      }


   };


   std::string temporary_path(const char * pszName)
   {

      wchar_t wszFolder[MAX_PATH];

      ::GetTempPathW(MAX_PATH, wszFolder);

      char szFolder[MAX_PATH * 3];

      ::WideCharToMultiByte(CP_UTF8, 0, wszFolder, -1, szFolder, sizeof(szFolder), nullptr, nullptr);

      return std::string(szFolder) + pszName;

   }


} // namespace


TEST(SocketBase, CloseAndDeleteSetTwiceKeepsTheFirstCloseTimeAndOneListEntry)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   auto pengine = networking_test::engine_of(psocket);

   psocket->SetCloseAndDelete(true);

   // Moved into the past, the first stamp is told apart from one the second call would make.
   pengine->m_iCloseTime -= 100;

   auto iFirstCloseTime = pengine->m_iCloseTime;

   psocket->SetCloseAndDelete(true);

   EXPECT_EQ(pengine->m_iCloseTime, iFirstCloseTime);

   EXPECT_GE(psocket->time_since_close(), 100);

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_close), ::sockets_bsd::socket_id_list{ psocket->GetSocketId() });

   psocket->SetCloseAndDelete(false);

   EXPECT_TRUE(f.engine_handler()->get_list(::sockets_bsd::e_list_close).empty());

   psocket->close();

}


TEST(SocketBase, ANewSocketTimesOutOnlyAfter120SecondsOfSilence)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = networking_test::engine_of(psocket);

   EXPECT_FALSE(psocket->timeout_elapsed()) << "just made";

   struct case_t { long long m_iMillisecondsAgo; bool m_bTimedOut; };

   const case_t casea[] = { { 119'500, false }, { 120'500, true }, { 600'000, true } };

   for (auto & c : casea)
   {

      pengine->m_timeReadTouch = seconds_ago(c.m_iMillisecondsAgo);

      pengine->m_timeWriteTouch = pengine->m_timeReadTouch;

      EXPECT_EQ(psocket->timeout_elapsed(), c.m_bTimedOut) << c.m_iMillisecondsAgo << " ms";

   }

   pengine->m_timeWriteTouch = ::veru::time::now();

   EXPECT_FALSE(psocket->timeout_elapsed()) << "the later of the two touches counts";

   pengine->m_timeReadTouch = seconds_ago(500'000);

   pengine->m_timeWriteTouch = pengine->m_timeReadTouch;

   psocket->touch_times();

   EXPECT_FALSE(psocket->timeout_elapsed());

}


TEST(SocketBase, AConnectingSocketCountsFromItsConnectStart)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = dynamic_cast < ::sockets_bsd::stream_socket * >(psocket->engine_socket());

   pengine->set_connecting(true);

   pengine->m_timeReadTouch = seconds_ago(500'000);

   pengine->m_timeWriteTouch = pengine->m_timeReadTouch;

   psocket->touch_connect_time();

   EXPECT_FALSE(psocket->timeout_elapsed()) << "silence does not count while connecting";

   pengine->m_timeConnect = seconds_ago(120'500);

   EXPECT_TRUE(psocket->timeout_elapsed());

   psocket->set_connect_timeout({ 0, 0 });

   EXPECT_FALSE(psocket->timeout_elapsed()) << "no connect time-out";

}


TEST(SocketBase, AZeroTimeoutLeavesTheTimeoutListAndNeverElapses)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   f.m_phandler->add(psocket);

   auto socketid = psocket->GetSocketId();

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ socketid }) << "listed by add for its 120 s";

   psocket->set_timeout({ 0, 0 });

   EXPECT_TRUE(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout).empty());

   auto pengine = networking_test::engine_of(psocket);

   pengine->m_timeReadTouch = seconds_ago(100'000'000);

   pengine->m_timeWriteTouch = pengine->m_timeReadTouch;

   EXPECT_FALSE(psocket->timeout_elapsed());

   psocket->set_timeout({ 0, 1 });

   EXPECT_EQ(f.engine_handler()->get_list(::sockets_bsd::e_list_timeout), ::sockets_bsd::socket_id_list{ socketid }) << "a nanosecond is positive";

   EXPECT_TRUE(psocket->timeout_elapsed());

   psocket->close();

}


TEST(SocketBase, OnlyARetainedClientConnectionIsPoolableAndFor30Seconds)
{

   networking_test::network_system system;

   auto psocketServer = networking_test::new_recording_socket(system.m_psystem);

   psocketServer->set_retain();

   EXPECT_FALSE(psocketServer->is_reusable()) << "not a client: retain is refused";

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   psocket->set_is_client();

   EXPECT_TRUE(networking_test::engine_of(psocket)->is_pooling()) << "on by default";

   psocket->set_pooling(false);

   EXPECT_FALSE(networking_test::engine_of(psocket)->is_pooling());

   psocket->set_retain();

   EXPECT_FALSE(psocket->is_reusable()) << "pooling off: retain is refused";

   psocket->set_pooling(true);

   psocket->set_retain();

   EXPECT_TRUE(psocket->is_reusable());

   auto pengine = networking_test::engine_of(psocket);

   struct case_t { long long m_iMillisecondsAgo; bool m_bPoolable; };

   const case_t casea[] = { { 29'500, true }, { 30'000, false }, { 31'000, false } };

   for (auto & c : casea)
   {

      pengine->m_timeReset = seconds_ago(c.m_iMillisecondsAgo);

      EXPECT_EQ(psocket->is_reusable(), c.m_bPoolable) << c.m_iMillisecondsAgo << " ms after touch_times";

   }

   psocket->touch_times();

   EXPECT_TRUE(psocket->is_reusable());

   psocket->set_pooling(false);

   EXPECT_FALSE(psocket->is_reusable());

}


TEST(SocketBase, RequestDetachRefusesMisuseAndChangesNothing)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto expect_refusal = [&](const char * pszMessage)
   {

      try
      {

         psocket->prepare_detach();

         ADD_FAILURE() << "no refusal: " << pszMessage;

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), pszMessage);

      }

      EXPECT_FALSE(psocket->IsDetach()) << pszMessage;

   };

   expect_refusal("debug delete by handler");

   psocket->SetDeleteByHandler(true);

   psocket->SetDetached(true);

   expect_refusal("debug detach");

   psocket->SetDetached(false);

   EXPECT_TRUE(psocket->prepare_detach());

   EXPECT_TRUE(psocket->IsDetach());

}


TEST(SocketBase, OptionWrappersOnAnInvalidDescriptorFailWithTheirText)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto strError = std::string("10038, ") + ::networking_bsd::networking_error_text(WSAENOTSOCK).c_str();

   struct case_t { const char * m_pszText; std::function < bool() > m_function; };

   const case_t casea[] =
   {
      { "setsockopt(SOL_SOCKET, SO_RCVBUF)", [&]() { return psocket->set_so_rcvbuf(65536); } },
      { "setsockopt(SOL_SOCKET, SO_SNDBUF)", [&]() { return psocket->set_so_sndbuf(65536); } },
      { "setsockopt(SOL_SOCKET, SO_REUSEADDR)", [&]() { return psocket->set_so_reuseaddr(true); } },
      { "setsockopt(SOL_SOCKET, SO_KEEPALIVE)", [&]() { return psocket->set_so_keepalive(true); } },
      { "setsockopt(SOL_SOCKET, SO_LINGER)", [&]() { return psocket->set_so_linger(1, 5); } },
      { "setsockopt(IPPROTO_IP, IP_TOS) ", [&]() { return psocket->set_ip_tos(16); } },
      { "setsockopt(IPPROTO_IP, IP_TTL) ", [&]() { return psocket->set_ip_ttl(32); } },
      { "setsockopt(IPPROTO_IP, IP_PKTINFO) ", [&]() { return psocket->engine_socket()->set_ip_pktinfo(true); } },
      { "setsockopt(IPPROTO_IP, IP_MULTICAST_LOOP)", [&]() { return psocket->set_ip_multicast_loop(true); } },
   };

   for (auto & c : casea)
   {

      system.m_tracer.m_linea.clear();

      EXPECT_FALSE(c.m_function()) << c.m_pszText;

      ASSERT_EQ(system.m_tracer.m_linea.size(), 1u) << c.m_pszText;

      EXPECT_EQ(system.m_tracer.m_linea[0].m_strText, c.m_pszText + strError);

      EXPECT_EQ(system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_fatal);

      EXPECT_EQ(system.m_tracer.m_linea[0].m_iCategory, ::trace_category_socket);

   }

   system.m_tracer.m_linea.clear();

   EXPECT_EQ(psocket->get_ip_tos(), 0);

   EXPECT_EQ(psocket->get_so_rcvbuf(), 0);

   EXPECT_EQ(system.m_tracer.count_containing("getsockopt(IPPROTO_IP, IP_TOS) " + strError), 1);

   EXPECT_EQ(system.m_tracer.count_containing("getsockopt(SOL_SOCKET, SO_RCVBUF)" + strError), 1);

   system.m_tracer.m_linea.clear();

   EXPECT_EQ(psocket->GetPort(), 0);

   ASSERT_EQ(system.m_tracer.count_containing("GetPort only implemented for listen_socket"), 1);

   EXPECT_EQ(system.m_tracer.m_linea[0].m_iLevel, ::e_trace_level_warning);

}


TEST(SocketBase, OptionWrappersReachTheDescriptor)
{

   networking_test::socket_fixture f;

   auto psocket = f.new_socket_with_descriptor();

   EXPECT_TRUE(psocket->set_so_rcvbuf(32768));

   EXPECT_EQ(psocket->get_so_rcvbuf(), 32768);

   EXPECT_TRUE(psocket->set_ip_ttl(17));

   EXPECT_EQ(psocket->get_ip_ttl(), 17);

   EXPECT_EQ(psocket->get_so_type(), SOCK_STREAM);

   EXPECT_EQ(psocket->get_socket_error(), 0);

   EXPECT_FALSE(psocket->get_so_acceptconn());

   psocket->close();

}


TEST(SocketBase, NonBlockingIsKeptEvenWhenTheSystemRefuses)
{

   networking_test::socket_fixture f;

   auto & system = f.m_system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   EXPECT_FALSE(psocket->SetNonblocking(true));

   EXPECT_TRUE(networking_test::engine_of(psocket)->m_bNonBlocking);

   EXPECT_EQ(system.m_tracer.count_containing("ioctlsocket(FIONBIO) 10038"), 1);

}


TEST(SocketBase, AnExceptionOnTheDescriptorClosesTheSocket)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   system.m_tracer.m_linea.clear();

   psocket->OnException();

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   EXPECT_EQ(system.m_tracer.count_containing("exception on select 0 "), 1);

}


TEST(SocketBase, CopyConnectionTakesTheDescriptorTlsStateAndKeyPassword)
{

   networking_test::socket_fixture f;

   auto psocketPooled = f.new_socket_with_descriptor();

   auto pengineFrom = networking_test::engine_of(psocketPooled);

   auto socketid = psocketPooled->GetSocketId();

   auto psslcontext = ::pointer < ::sockets_bsd::ssl_context >::adopt(new ::sockets_bsd::ssl_context());

   pengineFrom->m_psslcontext = psslcontext;

   pengineFrom->m_strSslKeyPassword = "secret";

   auto paddress = f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 80);

   psocketPooled->set_client_remote_address(paddress);

   auto psocket = networking_test::new_recording_socket(f.m_system.m_psystem);

   auto pengine = networking_test::engine_of(psocket);

   pengine->copy_connection(psocketPooled);

   EXPECT_EQ(psocket->GetSocketId(), socketid);

   EXPECT_EQ(pengine->m_psslcontext.get(), psslcontext.get());

   EXPECT_STREQ(pengine->m_strSslKeyPassword.c_str(), "secret");

   EXPECT_EQ(psocket->get_client_remote_address().get(), paddress.get());

   EXPECT_EQ(psocketPooled->GetSocketId(), ::sockets::invalid_socket_id) << "nothing is left that could close the connection";

   EXPECT_FALSE(pengineFrom->m_psslcontext);

   EXPECT_TRUE(pengineFrom->m_strSslKeyPassword.is_empty());

   psocket->close();

}


// The engine's own events are its owner's to hear; an engine without owner lets them pass.
TEST(SocketBase, TheEnginesEventsReachItsOwnerAndPassWithoutOne)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = networking_test::engine_of(psocket);

   auto pengineAlone = ::pointer < ::sockets_bsd::tcp_socket >::adopt(new ::sockets_bsd::tcp_socket());

   pengineAlone->initialize(system.m_psystem);

   for (auto p : { (::sockets_bsd::base_socket *) pengine, (::sockets_bsd::base_socket *) pengineAlone.get() })
   {

      p->::sockets_bsd::base_socket::OnDelete();

      p->::sockets_bsd::base_socket::OnConnect();

      p->::sockets_bsd::base_socket::OnAccept();

      p->::sockets_bsd::base_socket::OnLine("line");

   }

   EXPECT_EQ(psocket->events(), (std::vector < std::string >{ "OnDelete", "OnConnect", "OnAccept" }));

   EXPECT_EQ(psocket->m_straLine, (std::vector < std::string >{ "line" }));

}


TEST(SocketBase, WithoutHandlerNothingIsSubscribedAndFinalizingLetsTheAddressesGo)
{

   networking_test::network_system system;

   auto psocket = ::pointer < ::sockets_bsd::tcp_socket >::adopt(new ::sockets_bsd::tcp_socket());

   psocket->initialize(system.m_psystem);

   EXPECT_FALSE(psocket->Subscribe(0));

   EXPECT_FALSE(psocket->Unsubscribe(0));

   auto paddress = system.m_psystem->networking()->create_address("127.0.0.1", 0, 80);

   psocket->SetRemoteAddress(paddress);

   psocket->set_client_remote_address(paddress);

   psocket->finalize();

   EXPECT_FALSE(psocket->GetRemoteSocketAddress());

   EXPECT_FALSE(psocket->get_client_remote_address());

}


TEST(SocketBase, TheRawDataCallbackHearsTheBytesBeforeTheOwner)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   std::vector < std::string > straOrder;

   auto pcallback = ::pointer < recording_callback >::adopt(new recording_callback());

   pcallback->m_pstraOrder = &straOrder;

   networking_test::engine_of(psocket)->m_prawdatacallback = pcallback;

   psocket->m_functionOnData = [&](networking_test::recording_socket *, const std::string &) { straOrder.push_back("owner"); };

   std::string strBlock = "abc";

   psocket->OnRawData(strBlock.data(), 3);

   EXPECT_EQ(straOrder, (std::vector < std::string >{ "callback", "owner" }));

   EXPECT_EQ(pcallback->m_strData, "abc");

   EXPECT_EQ(pcallback->m_psocket, static_cast < ::sockets::base_socket * >(networking_test::engine_of(psocket)));

   EXPECT_EQ(psocket->data(), "abc");

}


TEST(SocketBase, TheUrlOfAPlainSocketIsItsRemoteAddressText)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   auto pengine = networking_test::engine_of(psocket);

   EXPECT_TRUE(pengine->::sockets_bsd::base_socket::get_url().is_empty());

   psocket->SetRemoteAddress(system.m_psystem->networking()->create_address("127.0.0.1", 0, 443));

   EXPECT_STREQ(pengine->::sockets_bsd::base_socket::get_url().c_str(), "127.0.0.1");

   EXPECT_EQ(psocket->get_remote_port(), 443);

}


TEST(SocketBase, ErrorStatusIsRecorded)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   EXPECT_EQ(psocket->get_error_status().as_i64(), 0) << "0, not success, at first";

   psocket->set_error_status();

   EXPECT_EQ(psocket->get_error_status().as_i64(), (long long) ::failure_status(0x138B));

}


// The copies hold every byte of the connection, TLS plaintext included.
TEST(SocketBase, TrafficCopiesAreOffAndOnlyDebugBuildsWriteThem)
{

   networking_test::network_system system;

   auto psocket = networking_test::new_recording_socket(system.m_psystem);

   EXPECT_FALSE(psocket->get_traffic_file()) << "off by default";

   EXPECT_EQ(psocket->data_sink(), nullptr);

   auto strPath = temporary_path("vestrel_traffic_copy.bin");

   ::DeleteFileA(strPath.c_str());

   system.m_tracer.m_linea.clear();

   bool bTraffic = psocket->set_traffic_file(::file::path(strPath.c_str()));

   bool bInput = psocket->set_input_copy_file(::file::path((strPath + ".in").c_str()));

   if constexpr (::sockets_bsd::traffic_copies_allowed)
   {

      EXPECT_TRUE(bTraffic);

      EXPECT_TRUE(bInput);

      EXPECT_TRUE(psocket->get_traffic_file());

      EXPECT_NE(psocket->data_sink(), nullptr);

   }
   else
   {

      EXPECT_FALSE(bTraffic);

      EXPECT_FALSE(bInput);

      EXPECT_FALSE(psocket->get_traffic_file());

      EXPECT_EQ(psocket->data_sink(), nullptr);

      EXPECT_EQ(::GetFileAttributesA(strPath.c_str()), INVALID_FILE_ATTRIBUTES) << "no file is made";

      EXPECT_EQ(system.m_tracer.count_containing("debug builds only"), 2);

   }

   psocket->finalize();

   ::DeleteFileA(strPath.c_str());

   ::DeleteFileA((strPath + ".in").c_str());

}


TEST(SocketBase, ACopyFileIsOpenOnlyToTheUserAndTheSystem)
{

   auto strPath = temporary_path("vestrel_private_copy.bin");

   {

      auto pfile = ::sockets_bsd::create_private_file(::file::path(strPath.c_str()));

      ASSERT_TRUE(pfile);

      pfile->write("abc", 3);

   }

   std::wstring wstrPath(strPath.begin(), strPath.end());

   ACL * pacl = nullptr;

   PSECURITY_DESCRIPTOR psecuritydescriptor = nullptr;

   ASSERT_EQ(::GetNamedSecurityInfoW(wstrPath.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pacl, nullptr, &psecuritydescriptor), (DWORD) ERROR_SUCCESS);

   ASSERT_NE(pacl, nullptr);

   unsigned char sidWorld[SECURITY_MAX_SID_SIZE];

   DWORD dwWorld = sizeof(sidWorld);

   ASSERT_TRUE(::CreateWellKnownSid(WinWorldSid, nullptr, sidWorld, &dwWorld));

   unsigned char sidUsers[SECURITY_MAX_SID_SIZE];

   DWORD dwUsers = sizeof(sidUsers);

   ASSERT_TRUE(::CreateWellKnownSid(WinBuiltinUsersSid, nullptr, sidUsers, &dwUsers));

   EXPECT_EQ(pacl->AceCount, 2) << "the user and the system";

   for (DWORD i = 0; i < pacl->AceCount; i++)
   {

      ACCESS_ALLOWED_ACE * pace = nullptr;

      ASSERT_TRUE(::GetAce(pacl, i, (void **) &pace));

      EXPECT_FALSE(::EqualSid(&pace->SidStart, sidWorld)) << "nobody else";

      EXPECT_FALSE(::EqualSid(&pace->SidStart, sidUsers));

   }

   ::LocalFree(psecuritydescriptor);

   EXPECT_EQ(::GetFileAttributesA(strPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);

   ::DeleteFileA(strPath.c_str());

}
