#include "../trace/trace_test_support.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/networking/networking.h"
#include "veru/platform/system.h"
#include "veru/sockets/listen_socket_impl.h"
#include "veru/sockets/socket_thread.h"
#include "veru/sockets/tcp_socket.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace
{


   // An implementation of the TCP interface for the native lane, where no engine runs: it keeps
   // the few states these tests look at, as the engine's implementation keeps them.
   class stateful_tcp_implementation :
      public ::sockets::tcp_socket
   {
   public:


      static inline int s_iMade = 0;

      bool m_bCloseAndDelete = false;
      int m_iReads = 0;
      std::vector < std::string > m_straLine;


      stateful_tcp_implementation()
      {

         s_iMade++;

      }


      // As the engine's implementations do: an implementation makes none of its own.
      void initialize(::particle * pparticleOwner) override
      {

         ::object::initialize(pparticleOwner);

      }


      void SetCloseAndDelete(bool bCloseAndDelete) override
      {

         m_bCloseAndDelete = bCloseAndDelete;

      }


      bool IsCloseAndDelete() override
      {

         return m_bCloseAndDelete;

      }


      void OnRead() override
      {

         m_iReads++;

      }


      void OnLine(const ::string & strLine) override
      {

         m_straLine.push_back(strLine.c_str());

      }


      // The calls the composite passed on, with their arguments.
      std::vector < std::string > m_straCall;


      bool record(const std::string & strCall)
      {

         m_straCall.push_back(strCall);

         return true;

      }


      void on_set_parent() override { record("on_set_parent"); }
      void set_timeout(const ::veru::time & time) override { record("set_timeout " + std::to_string(time.m_iSecond)); }
      void OnWrite() override { record("OnWrite"); }
      void OnData(char *, ::memsize iSize) override { record("OnData " + std::to_string(iSize)); }
      bool OnConnectRetrying() override { return record("OnConnectRetrying"); }
      bool IsDeleteByHandler() override { return record("IsDeleteByHandler"); }
      void set_read_disabled(bool b) override { record("set_read_disabled " + std::to_string(b)); }
      void set_lost() override { record("set_lost"); }
      bool set_ip_recverr(bool b) override { return record("set_ip_recverr " + std::to_string(b)); }
      bool set_ip_mtu_discover(bool b) override { return record("set_ip_mtu_discover " + std::to_string(b)); }
      bool set_so_oobinline(bool b) override { return record("set_so_oobinline " + std::to_string(b)); }
      bool set_so_rcvbuf(int i) override { return record("set_so_rcvbuf " + std::to_string(i)); }
      bool set_so_sndbuf(int i) override { return record("set_so_sndbuf " + std::to_string(i)); }
      bool set_so_reuseaddr(bool b) override { return record("set_so_reuseaddr " + std::to_string(b)); }
      bool set_so_keepalive(bool b) override { return record("set_so_keepalive " + std::to_string(b)); }
      void SetSsl(bool b) override { record("SetSsl " + std::to_string(b)); }
      bool IsIpv6() override { return record("IsIpv6"); }
      bool is_pooling() override { return record("is_pooling"); }
      void OnSocks4Connect() override { record("OnSocks4Connect"); }
      bool Subscribe(int i) override { return record("Subscribe " + std::to_string(i)); }
      bool Unsubscribe(int i) override { return record("Unsubscribe " + std::to_string(i)); }
      void SetRetryClientConnect(bool b) override { record("SetRetryClientConnect " + std::to_string(b)); }
      void OnRawData(char *, ::memsize iSize) override { record("OnRawData " + std::to_string(iSize)); }
      void SetLineProtocol(bool b) override { record("SetLineProtocol " + std::to_string(b)); }


   };


   class network_fixture
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      network_fixture()
      {

         stateful_tcp_implementation::s_iMade = 0;

      }


      void register_tcp_implementation()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < stateful_tcp_implementation, ::sockets::tcp_socket >();

      }


      ::pointer < ::sockets::tcp_socket > new_initialized_socket()
      {

         auto psocket = ::pointer < ::sockets::tcp_socket >::adopt(new ::sockets::tcp_socket());

         psocket->initialize(m_psystem);

         return psocket;

      }


   };


   // Family availability as the test sets it.
   class availability_networking :
      public ::networking::networking
   {
   public:


      bool m_bIp4 = true;
      bool m_bIp6 = true;


      bool has_ip4_internet() override
      {

         return m_bIp4;

      }


      bool has_ip6_internet() override
      {

         return m_bIp6;

      }


   };


   class socket_on_test_networking :
      public ::sockets::tcp_socket
   {
   public:


      ::pointer < availability_networking > m_pnetworking = ::pointer < availability_networking >::adopt(new availability_networking());


      ::networking::networking * networking() override
      {

         return m_pnetworking;

      }


   };


   class protocol_recording_listener :
      public ::sockets::listen_socket_impl
   {
   public:


      std::string m_strProtocol;
      int m_iDepth = -1;


      int Bind(::networking::address *, const ::scoped_string & scopedstrProtocol, int iDepth) override
      {

         m_strProtocol = ::string(scopedstrProtocol).c_str();

         m_iDepth = iDepth;

         return 0;

      }


      using ::sockets::listen_socket_impl::Bind;


   };


} // namespace


TEST(SocketInterface, InitializeWithoutAnImplementationThrowsNamingTheType)
{

   network_fixture f;

   auto psocket = ::pointer < ::sockets::tcp_socket >::adopt(new ::sockets::tcp_socket());

   try
   {

      psocket->initialize(f.m_psystem);

      FAIL() << "no implementation is registered";

   }
   catch (const ::exception & exception)
   {

      std::string strMessage = exception.m_strMessage.c_str();

      EXPECT_NE(strMessage.find("No factory for type : '"), std::string::npos) << strMessage;

      EXPECT_NE(strMessage.find("sockets::tcp_socket"), std::string::npos) << strMessage;

   }

   EXPECT_EQ(f.m_tracer.count_containing("No factory for type : '"), 1);

   EXPECT_FALSE(psocket->m_ptcpsocketImpl);

}


TEST(SocketInterface, InitializingTwiceMakesOneImplementationThatKnowsItsComposite)
{

   network_fixture f;

   f.register_tcp_implementation();

   auto psocket = f.new_initialized_socket();

   psocket->initialize(f.m_psystem);

   EXPECT_EQ(stateful_tcp_implementation::s_iMade, 1);

   auto pimpl = psocket->m_ptcpsocketImpl.get();

   ASSERT_NE(pimpl, nullptr);

   EXPECT_EQ(pimpl->m_ptcpsocketComposite, psocket.get());

   EXPECT_EQ(pimpl->m_uchImplementation, 1);

   EXPECT_EQ(psocket->m_uchImplementation, 0);

   EXPECT_EQ(psocket->base_socket_impl(), static_cast < ::sockets::base_socket * >(pimpl));

   EXPECT_EQ(psocket->tcp_socket_impl(), pimpl);

   EXPECT_EQ(pimpl->base_socket_composite(), static_cast < ::sockets::base_socket * >(psocket.get()));

   EXPECT_EQ(pimpl->tcp_socket_composite(), psocket.get());

   EXPECT_EQ(pimpl->tcp_socket_impl(), pimpl) << "an implementation answers with itself";

}


TEST(SocketInterface, ASocketWithoutImplementationAnswersTheAccessorsWithItself)
{

   auto psocket = ::pointer < ::sockets::tcp_socket >::adopt(new ::sockets::tcp_socket());

   const ::sockets::tcp_socket * psocketConst = psocket.get();

   EXPECT_EQ(psocket->base_socket_impl(), static_cast < ::sockets::base_socket * >(psocket.get()));

   EXPECT_EQ(psocket->base_socket_composite(), static_cast < ::sockets::base_socket * >(psocket.get()));

   EXPECT_EQ(psocket->stream_socket_impl(), static_cast < ::sockets::stream_socket * >(psocket.get()));

   EXPECT_EQ(psocket->stream_socket_composite(), static_cast < ::sockets::stream_socket * >(psocket.get()));

   EXPECT_EQ(psocketConst->tcp_socket_impl(), psocket.get());

   EXPECT_EQ(psocketConst->tcp_socket_composite(), psocket.get());

   // Forwarding to itself would never end: it answers the neutral values.
   EXPECT_FALSE(psocket->IsCloseAndDelete());

   EXPECT_EQ(psocket->GetSocketId(), ::sockets::invalid_socket_id);

   EXPECT_FALSE(psocket->Ready());

   EXPECT_FALSE(psocket->FlushBeforeClose());

   EXPECT_FALSE(psocket->OnLineOverLimit()) << "a line over the limit closes a socket that takes none";

}


TEST(SocketInterface, TheCompositePassesCallsToItsImplementationAndKeepsItsEvents)
{

   network_fixture f;

   f.register_tcp_implementation();

   auto psocket = f.new_initialized_socket();

   auto pimpl = dynamic_cast < stateful_tcp_implementation * >(psocket->m_ptcpsocketImpl.get());

   ASSERT_NE(pimpl, nullptr);

   psocket->SetCloseAndDelete(true);

   EXPECT_TRUE(pimpl->m_bCloseAndDelete);

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   psocket->OnRead();

   EXPECT_EQ(pimpl->m_iReads, 1);

   // An operation the implementation leaves to the interface ends at the implementation.
   EXPECT_FALSE(psocket->IsSsl());

   EXPECT_EQ(psocket->get_output_length(), 0);

   // A line raised on a composite that does not override it ends there: passed down, the
   // implementation would raise it up again.
   psocket->OnLine("x");

   EXPECT_TRUE(pimpl->m_straLine.empty());

   // Each operation reaches the implementation once, with its arguments, and answers its answer.
   char sz[3] = {};

   struct case_t { std::function < bool(::sockets::tcp_socket *) > function; const char * pszCall; };

   const case_t casea[] =
   {
      { [](auto p) { p->on_set_parent(); return true; }, "on_set_parent" },
      { [](auto p) { p->set_timeout(::veru::time(7, 0)); return true; }, "set_timeout 7" },
      { [](auto p) { p->OnWrite(); return true; }, "OnWrite" },
      // The base's own bodies, which the TCP interface replaces, pass the events on as well.
      { [](auto p) { p->::sockets::base_socket::OnWrite(); return true; }, "OnWrite" },
      { [&](auto p) { p->::sockets::base_socket::OnData(sz, 3); return true; }, "OnData 3" },
      { [](auto p) { return p->OnConnectRetrying(); }, "OnConnectRetrying" },
      { [](auto p) { return p->IsDeleteByHandler(); }, "IsDeleteByHandler" },
      { [](auto p) { p->set_read_disabled(true); return true; }, "set_read_disabled 1" },
      { [](auto p) { p->set_lost(); return true; }, "set_lost" },
      { [](auto p) { return p->set_ip_recverr(true); }, "set_ip_recverr 1" },
      { [](auto p) { return p->set_ip_mtu_discover(false); }, "set_ip_mtu_discover 0" },
      { [](auto p) { return p->set_so_oobinline(true); }, "set_so_oobinline 1" },
      { [](auto p) { return p->set_so_rcvbuf(4096); }, "set_so_rcvbuf 4096" },
      { [](auto p) { return p->set_so_sndbuf(8192); }, "set_so_sndbuf 8192" },
      { [](auto p) { return p->set_so_reuseaddr(true); }, "set_so_reuseaddr 1" },
      { [](auto p) { return p->set_so_keepalive(false); }, "set_so_keepalive 0" },
      { [](auto p) { p->SetSsl(true); return true; }, "SetSsl 1" },
      { [](auto p) { return p->IsIpv6(); }, "IsIpv6" },
      { [](auto p) { return p->is_pooling(); }, "is_pooling" },
      { [](auto p) { p->OnSocks4Connect(); return true; }, "OnSocks4Connect" },
      { [](auto p) { return p->Subscribe(5); }, "Subscribe 5" },
      { [](auto p) { return p->Unsubscribe(6); }, "Unsubscribe 6" },
      { [](auto p) { p->SetRetryClientConnect(true); return true; }, "SetRetryClientConnect 1" },
      { [&](auto p) { p->OnRawData(sz, 2); return true; }, "OnRawData 2" },
      { [](auto p) { p->SetLineProtocol(true); return true; }, "SetLineProtocol 1" },
   };

   for (auto & c : casea)
   {

      pimpl->m_straCall.clear();

      EXPECT_TRUE(c.function(psocket)) << c.pszCall;

      EXPECT_EQ(pimpl->m_straCall, std::vector < std::string >{ c.pszCall });

   }

   psocket->finalize();

   EXPECT_FALSE(psocket->m_ptcpsocketImpl) << "finalizing lets the implementation go";

}


TEST(SocketInterface, InitSslServerThatNoClassGivesClosesTheSocket)
{

   network_fixture f;

   f.register_tcp_implementation();

   auto psocket = f.new_initialized_socket();

   psocket->InitSSLServer();

   EXPECT_TRUE(psocket->IsCloseAndDelete());

   EXPECT_EQ(f.m_tracer.count_containing("InitSSLServer: You MUST implement your own InitSSLServer method"), 1);

}


TEST(SocketInterface, SwitchAddressFamilyTakesTheOtherModeWhenAvailable)
{

   struct case_t { int m_iMode; bool m_bIp4; bool m_bIp6; int m_iExpected; };

   const case_t casea[] =
   {
      { 2, true, true, 1 },
      { 1, true, true, 2 },
      { 0, true, true, 2 },
      { 2, false, true, 2 },
      { 1, true, false, 1 },
      { 0, true, false, 1 },
      { 2, false, false, 2 },
      { 1, false, false, 1 },
   };

   for (auto & c : casea)
   {

      auto psocket = ::pointer < socket_on_test_networking >::adopt(new socket_on_test_networking());

      psocket->m_iAddressFamilyMode = c.m_iMode;

      psocket->m_pnetworking->m_iDefaultAddressFamilyMode = 1;

      psocket->m_pnetworking->m_bIp4 = c.m_bIp4;

      psocket->m_pnetworking->m_bIp6 = c.m_bIp6;

      psocket->switch_address_family();

      EXPECT_EQ(psocket->m_iAddressFamilyMode, c.m_iExpected) << "mode " << c.m_iMode << " ip4 " << c.m_bIp4 << " ip6 " << c.m_bIp6;

   }

}


TEST(SocketInterface, AddressFamilyFallsBackToTheNetworkingDefault)
{

   auto psocket = ::pointer < socket_on_test_networking >::adopt(new socket_on_test_networking());

   psocket->m_pnetworking->m_iDefaultAddressFamilyMode = 2;

   EXPECT_EQ(psocket->address_family(), 2);

   psocket->m_iAddressFamilyMode = 1;

   EXPECT_EQ(psocket->address_family(), 1);

}


TEST(SocketInterface, OperationsOnlyAnImplementationGivesWarnOrThrow)
{

   network_fixture f;

   auto psocket = ::pointer < ::sockets::base_socket >::adopt(new ::sockets::base_socket());

   EXPECT_EQ(psocket->GetPort(), 0);

   EXPECT_EQ(f.m_tracer.count_containing("GetPort only implemented for listen_socket"), 1);

   psocket->OnSocks4Connect();

   psocket->OnSocks4ConnectFailed();

   EXPECT_FALSE(psocket->OnSocks4Read());

   EXPECT_EQ(f.m_tracer.count_containing("Use with tcp_socket only"), 3);

   EXPECT_THROW(psocket->set_ip_pktinfo(true), ::interface_only);

   EXPECT_THROW(psocket->set_ip_recvtos(true), ::interface_only);

   EXPECT_THROW(psocket->set_ip_recvttl(true), ::interface_only);

   EXPECT_THROW(psocket->write_raw("x", 1), ::interface_only);

   for (auto & line : f.m_tracer.m_linea)
   {

      EXPECT_EQ(line.m_iCategory, 36) << line.m_strText << ": sockets trace in the \"socket\" category";

   }

}


TEST(SocketInterface, AListenerWithoutImplementationHasNoneToAnswer)
{

   auto plistener = ::pointer < ::sockets::listen_socket_impl >::adopt(new ::sockets::listen_socket_impl());

   EXPECT_EQ(plistener->base_socket_impl(), nullptr);

   EXPECT_EQ(plistener->base_socket_composite(), nullptr);

   EXPECT_FALSE(plistener->Ready());

   EXPECT_EQ(plistener->Bind(nullptr, "tcp", 5), 0);

   EXPECT_EQ(plistener->Bind("localhost", 80, "tcp", 5), -1);

   EXPECT_THROW(plistener->Bind("localhost", 80, 5), ::interface_only);

   EXPECT_EQ(plistener->Bind(80, "tcp", 5), 0);

   EXPECT_EQ(plistener->Bind(80, 5), 0);

   EXPECT_EQ(plistener->get_depth(), plistener->m_iDepth) << "its own depth";

   EXPECT_THROW(plistener->create_incoming_socket(), ::interface_only);

   // The TLS texts have nothing to reach.
   plistener->set_ssl_certificate("bundle.cat");

   plistener->set_ssl_cipher_list("ECDHE-RSA-AES128-GCM-SHA256");

   EXPECT_FALSE(plistener->DetachAccepted());

   plistener->SetDetachAccepted();

   EXPECT_TRUE(plistener->DetachAccepted());

   EXPECT_NO_THROW(plistener->finalize()) << "no implementation to end beside itself";

}


TEST(SocketInterface, BindByAddressAndDepthBindsWithTcp)
{

   auto plistener = ::pointer < protocol_recording_listener >::adopt(new protocol_recording_listener());

   EXPECT_EQ(plistener->Bind((::networking::address *) nullptr, 7), 0);

   EXPECT_EQ(plistener->m_strProtocol, "tcp");

   EXPECT_EQ(plistener->m_iDepth, 7);

}


TEST(SocketInterface, ASocketThreadIsMadeThroughTheItemTheNetworkingObjectRegisters)
{

   network_fixture f;

   auto psocket = ::pointer < ::sockets::base_socket >::adopt(new ::sockets::base_socket());

   psocket->initialize(f.m_psystem);

   EXPECT_THROW(psocket->create_socket_thread(), ::exception);

   auto pnetworking = ::pointer < ::networking::networking >::adopt(new ::networking::networking());

   pnetworking->initialize(f.m_psystem);

   auto psocketthread = psocket->create_socket_thread();

   EXPECT_TRUE(psocketthread);

   EXPECT_FALSE(psocketthread->has_running_thread()) << "made, not started";

}
