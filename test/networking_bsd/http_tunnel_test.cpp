#include "http_socket_test_support.h"

#include "veru/networking/networking.h"

#include <string>
#include <utility>
#include <vector>


namespace
{


   using http_socket_test::recording_http_socket;
   using http_socket_test::recording_tunnel;


   std::string tunnel_body(recording_tunnel * ptunnel)
   {

      auto pfile = dynamic_cast < ::memory_file * >(ptunnel->m_pfile.get());

      if (!pfile)
      {

         return {};

      }

      return std::string((const char *) pfile->data_begin(), (size_t) pfile->get_size());

   }


   ::pointer < recording_tunnel > proxied_tunnel(::particle * pparticleOwner, const char * pszUrl, unsigned short uProxyPort)
   {

      auto ptunnel = http_socket_test::new_socket < recording_tunnel >(pparticleOwner);

      ptunnel->m_url = ::url::parsed_url(pszUrl);

      ptunnel->m_strProxyHost = "127.0.0.1";

      ptunnel->m_iProxyPort = uProxyPort;

      ptunnel->m_request.attribute("http_method") = "GET";

      ptunnel->m_request.attribute("request_uri") = "/x";

      ptunnel->m_request.header("host") = "host";

      ptunnel->SetFlushBeforeClose(false);

      return ptunnel;

   }


   // An HTTP server of the test on a loopback port.
   class http_server
   {
   public:


      ::pointer < http_socket_test::http_listener > m_plistener;
      unsigned short m_uPort = 0;


      http_server(networking_test::socket_fixture & f)
      {

         m_plistener = ::pointer < http_socket_test::http_listener >::adopt(new http_socket_test::http_listener());

         m_plistener->m_pparticleOwner = f.m_system.m_psystem;

         m_plistener->initialize(f.m_system.m_psystem);

         m_plistener->SetDetachAccepted();

         auto paddress = f.m_system.m_psystem->networking()->create_address("127.0.0.1", 0, 0);

         if (m_plistener->Bind(paddress, 8) == 0)
         {

            f.m_phandler->add(m_plistener);

            m_uPort = m_plistener->GetSockName()->get_port();

         }

      }


      ~http_server()
      {

         networking_test::finalize_accepted(m_plistener->m_socketa);

         m_plistener->finalize();

      }


   };


   // A blocking plain connection to a loopback port; INVALID_SOCKET when refused.
   SOCKET plain_client_of(unsigned short uPort)
   {

      SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

      ::sockaddr_in sockaddr{};

      sockaddr.sin_family = AF_INET;

      sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

      sockaddr.sin_port = ::htons(uPort);

      if (::connect(s, (::sockaddr *) &sockaddr, sizeof(sockaddr)) != 0)
      {

         ::closesocket(s);

         return INVALID_SOCKET;

      }

      return s;

   }


   // A tunnel opened towards a plain proxy of the test, stepped by the fixture's handler.
   class proxy_case
   {
   public:


      networking_test::socket_fixture m_fixture;
      networking_test::plain_listener m_proxy;
      ::pointer < recording_tunnel > m_ptunnel;
      SOCKET m_socketProxy = INVALID_SOCKET;
      bool m_bOpened = false;


      // With TLS asked for, as the request loop asks for it for an https URL.
      explicit proxy_case(const char * pszUrl, bool bTls = false)
      {

         m_ptunnel = proxied_tunnel(m_fixture.m_system.m_psystem, pszUrl, m_proxy.m_uPort);

         m_ptunnel->SetSsl(bTls);

         m_bOpened = m_ptunnel->open_connection(false);

         m_fixture.m_phandler->add(m_ptunnel);

      }


      ~proxy_case()
      {

         m_ptunnel->SetCloseAndDelete(true);

         networking_test::run_until(m_fixture.m_phandler, [&]() { return m_ptunnel->m_iDelete > 0; });

         ::closesocket(m_socketProxy);

         m_ptunnel->finalize();

      }


      template < typename CONDITION >
      bool run_until(CONDITION condition)
      {

         return networking_test::run_until(m_fixture.m_phandler, condition);

      }


      // The proxy's end of the connection and the first head that came on it.
      std::string accept_head()
      {

         m_socketProxy = m_proxy.accept_one();

         return http_socket_test::receive_until(m_socketProxy, "\r\n\r\n");

      }


   };


} // namespace


TEST(HttpTunnel, TheTargetPortIsTheExplicitOneOrTheSchemesDefault)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszUrl; int m_iPort; const char * m_pszHost; };

   const case_t casea[] =
   {
      { "https://host/x", 443, "host" },
      { "wss://host/x", 443, "host" },
      { "http://host:8080/", 8080, "host" },
      { "http://h.example/", 80, "h.example" },
      { "ftp://host/x", -1, "host" },
      { "HTTPS://host/x", -1, "host" },
   };

   for (auto & c : casea)
   {

      auto ptunnel = http_socket_test::new_socket < recording_tunnel >(system.m_psystem);

      ptunnel->m_url = ::url::parsed_url(c.m_pszUrl);

      EXPECT_EQ(ptunnel->target_port(), c.m_iPort) << c.m_pszUrl << " (the scheme compared exactly)";
      EXPECT_EQ(std::string(ptunnel->target_host().c_str()), c.m_pszHost) << c.m_pszUrl;

   }

}


TEST(HttpTunnel, ThroughAProxyToPort443TheConnectExchangeComesFirstThenTheRequest)
{

   proxy_case c("https://host/x");

   auto ptunnel = c.m_ptunnel;

   ASSERT_TRUE(c.m_bOpened);
   EXPECT_FALSE(ptunnel->m_bDirect);
   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 1; }));

   EXPECT_EQ(c.accept_head(), "CONNECT host:443 HTTP/1.0\r\nhost: host:443\r\n\r\n");
   EXPECT_EQ(ptunnel->m_iSentRequests, 0) << "nothing before the proxy answers";

   http_socket_test::send_text(c.m_socketProxy, "HTTP/1.0 200 Connection established\r\nProxy-Agent: t\r\n\r\n");

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iSentRequests == 1; }));

   EXPECT_EQ(ptunnel->m_iTunnelState, 2);
   EXPECT_TRUE(ptunnel->m_bTunnelReady);
   ASSERT_EQ(ptunnel->m_straProxyReply.get_count(), 3);
   EXPECT_EQ(std::string(ptunnel->m_straProxyReply[0].c_str()), "HTTP/1.0 200 Connection established");

   auto strRequest = http_socket_test::receive_until(c.m_socketProxy, "\r\n\r\n");

   EXPECT_EQ(strRequest.substr(0, 17), "GET /x HTTP/1.1\r\n") << strRequest;

   // A body file left from before is emptied by the answer's head.
   ptunnel->m_pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ptunnel->m_pfile->write("older", 5);

   // From now on the lines are the target's answer.
   http_socket_test::send_text(c.m_socketProxy, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc");

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iDataComplete == 1; }));

   EXPECT_TRUE(ptunnel->m_bHeadersEnd);
   EXPECT_EQ(tunnel_body(ptunnel), "abc");
   EXPECT_EQ(ptunnel->m_response.attribute("http_status_code").as_int(), 200);

}


TEST(HttpTunnel, AProxyRefusingTheTunnelEndsTheConnectionWithoutARequest)
{

   for (auto pszStatus : { "HTTP/1.0 407 Proxy Authentication Required", "HTTP/1.1 300 Multiple Choices" })
   {

      SCOPED_TRACE(pszStatus);

      proxy_case c("https://host/x");

      auto ptunnel = c.m_ptunnel;

      ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 1; }));

      c.accept_head();

      http_socket_test::send_text(c.m_socketProxy, std::string(pszStatus) + "\r\n\r\nHTTP/1.1 200 OK\r\n\r\n");

      ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iDelete > 0; }));

      EXPECT_EQ(ptunnel->m_iSentRequests, 0);
      EXPECT_EQ(ptunnel->m_iTunnelState, 1);
      EXPECT_FALSE(ptunnel->m_bTunnelReady);
      EXPECT_NE(ptunnel->get_error_status(), ::success);

   }

}


TEST(HttpTunnel, AProxyAnswerOverTheHeadLimitEndsTheConnection)
{

   proxy_case c("https://host/x");

   auto ptunnel = c.m_ptunnel;

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 1; }));

   c.accept_head();

   std::string strAnswer = "HTTP/1.0 200 Connection established\r\n";

   for (int i = 0; i < 2000; i++)
   {

      strAnswer += "X-Proxy-Line-" + std::to_string(i) + ": a value of some length\r\n";

   }

   ASSERT_GT(strAnswer.size(), ::sockets::http_socket::max_head_length);

   http_socket_test::send_text(c.m_socketProxy, strAnswer + "\r\n");

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iDelete > 0; }));

   EXPECT_EQ(ptunnel->m_iSentRequests, 0);
   EXPECT_FALSE(ptunnel->m_bTunnelReady);
   EXPECT_LT(ptunnel->m_straProxyReply.get_count(), 2000);

}


TEST(HttpTunnel, ThroughAProxyToPort80TheRequestIsSentOnConnect)
{

   proxy_case c("http://host/x");

   auto ptunnel = c.m_ptunnel;

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iSentRequests == 1; }));

   EXPECT_EQ(ptunnel->m_iTunnelState, 0) << "no CONNECT";

   auto strRequest = c.accept_head();

   EXPECT_EQ(strRequest.substr(0, 17), "GET /x HTTP/1.1\r\n") << strRequest;

}


TEST(HttpTunnel, WithoutAProxyTheConnectionGoesStraightToTheConnectHost)
{

   // Off port 80 too: a straight connection has no CONNECT exchange.
   for (auto pszUrl : { "http://host/x", "http://host:8443/x" })
   {

      SCOPED_TRACE(pszUrl);

      networking_test::socket_fixture f;

      http_server server(f);

      ASSERT_NE(server.m_uPort, 0);

      auto ptunnel = proxied_tunnel(f.m_system.m_psystem, pszUrl, 0);

      ptunnel->m_strProxyHost.clear();

      ptunnel->set_connection_host("127.0.0.1");

      ptunnel->set_connection_port(server.m_uPort);

      ASSERT_TRUE(ptunnel->open_connection(false));

      EXPECT_TRUE(ptunnel->m_bDirect);

      f.m_phandler->add(ptunnel);

      ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return server.m_plistener->first_accepted() && server.m_plistener->first_accepted()->m_iDataComplete == 1; }));

      EXPECT_EQ(ptunnel->m_iSentRequests, 1);
      EXPECT_EQ(ptunnel->m_iTunnelState, 0) << "no CONNECT";

      auto paccepted = server.m_plistener->first_accepted();

      EXPECT_EQ(http_socket_test::text(paccepted->m_request.attribute("request_uri")), "/x");

      if (std::string(pszUrl) == "http://host/x")
      {

         EXPECT_EQ(http_socket_test::text(paccepted->m_request.attribute("http_host")), "host:" + std::to_string(server.m_uPort)) << "a plain connection off port 80 names its port";

      }

      ptunnel->SetCloseAndDelete(true);

      networking_test::run_until(f.m_phandler, [&]() { return ptunnel->m_iDelete > 0; });

      ptunnel->finalize();

   }

}


TEST(HttpTunnel, OpeningThroughNoProxyFails)
{

   networking_test::socket_fixture f;

   auto ptunnel = proxied_tunnel(f.m_system.m_psystem, "https://host/x", 0);

   EXPECT_FALSE(ptunnel->open_through_proxy("", 0));
   EXPECT_TRUE(ptunnel->IsCloseAndDelete());

   // A host without a port, or a port without a host, is no proxy: nothing of it is kept.
   for (auto [pszHost, uPort] : { std::pair < const char *, unsigned short > { "", 8080 }, { "127.0.0.1", 0 } })
   {

      auto ptunnelHalf = proxied_tunnel(f.m_system.m_psystem, "https://host/x", 0);

      ptunnelHalf->m_strProxyHost = "kept";

      EXPECT_FALSE(ptunnelHalf->open_through_proxy(pszHost, uPort)) << pszHost << ":" << uPort;
      EXPECT_EQ(std::string(ptunnelHalf->m_strProxyHost.c_str()), "kept");
      EXPECT_EQ(ptunnelHalf->m_iProxyPort, 0);

      ptunnelHalf->finalize();

   }

   // A proxy whose name cannot become an address fails at once, not as a connection under way.
   auto ptunnelUnnamed = proxied_tunnel(f.m_system.m_psystem, "https://host/x", 0);

   EXPECT_FALSE(ptunnelUnnamed->open_through_proxy("256.256.256.256", 8080));
   EXPECT_TRUE(ptunnelUnnamed->IsCloseAndDelete());

   ptunnelUnnamed->finalize();

   auto ptunnelRefused = proxied_tunnel(f.m_system.m_psystem, "https://host/x", networking_test::free_loopback_port());

   ptunnelRefused->open_connection(false);

   f.m_phandler->add(ptunnelRefused);

   EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return ptunnelRefused->m_iDelete > 0; })) << "a proxy that refuses the connection";
   EXPECT_EQ(ptunnelRefused->m_iSentRequests, 0);

   ptunnel->finalize();

   ptunnelRefused->finalize();

}


TEST(HttpSocketOverLoopback, AResponseWithoutLengthIsReadUntilThePeerCloses)
{

   networking_test::socket_fixture f;

   auto pair = networking_test::connected_descriptors();

   auto psocket = http_socket_test::new_socket < recording_http_socket >(f.m_system.m_psystem);

   dynamic_cast < ::sockets_bsd::socket * >(psocket->base_socket_impl())->Attach((::sockets::socket_id) pair.m_socketConnecting);

   psocket->SetNonblocking(true);

   psocket->SetConnected(true);

   f.m_phandler->add(psocket);

   http_socket_test::send_text(pair.m_socketAccepted, "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nhello ");

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->body() == "hello "; }));

   http_socket_test::send_text(pair.m_socketAccepted, "world");

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->body() == "hello world"; }));

   EXPECT_EQ(psocket->m_iDataComplete, 0) << "not before the end";

   ::closesocket(pair.m_socketAccepted);

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->m_iDataComplete > 0; }));

   EXPECT_EQ(psocket->m_iDataComplete, 1);
   EXPECT_EQ(psocket->body(), "hello world");

   networking_test::run_until(f.m_phandler, [&]() { return psocket->m_iDelete > 0; });

   psocket->finalize();

}


TEST(HttpSocketOverLoopback, AChunkedMegabyteInSmallPiecesArrivesWhole)
{

   networking_test::socket_fixture f;

   http_server server(f);

   ASSERT_NE(server.m_uPort, 0);

   std::string strBody;

   for (int i = 0; i < 1024 * 1024; i++)
   {

      strBody += (char) ('a' + i % 23);

   }

   std::string strMessage = "POST /up HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n";

   for (size_t i = 0; i < strBody.size(); i += 1000)
   {

      auto strPiece = strBody.substr(i, 1000);

      char szSize[16];

      std::snprintf(szSize, sizeof(szSize), "%zx\r\n", strPiece.size());

      strMessage += szSize + strPiece + "\r\n";

   }

   strMessage += "0\r\n\r\n";

   SOCKET s = plain_client_of(server.m_uPort);

   ASSERT_NE(s, INVALID_SOCKET);

   std::thread threadSend([&]()
      {

         for (size_t i = 0; i < strMessage.size(); i += 777)
         {

            auto strPiece = strMessage.substr(i, 777);

            ::send(s, strPiece.data(), (int) strPiece.size(), 0);

         }

      });

   ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return server.m_plistener->first_accepted() && server.m_plistener->first_accepted()->m_iDataComplete > 0; }, 30));

   threadSend.join();

   auto paccepted = server.m_plistener->first_accepted();

   EXPECT_EQ(paccepted->m_iDataComplete, 1);
   EXPECT_TRUE(paccepted->body() == strBody) << paccepted->body().size();

   ::closesocket(s);

}


TEST(HttpSocketOverLoopback, XForwardedProtoIsBelievedOnlyFromTrustedProxies)
{

   struct case_t { bool m_bTrustLoopback; const char * m_pszProto; bool m_bHttps; };

   const case_t casea[] =
   {
      { true, "HTTPS", true },
      { true, "http", false },
      { false, "HTTPS", false },
   };

   // The loopback of either family is trusted from the start.
   {

      auto psocket = ::pointer < recording_http_socket >::adopt(new recording_http_socket());

      std::vector < std::string > straTrusted;

      for (auto & str : psocket->m_straTrustedProxy)
      {

         straTrusted.push_back(str.c_str());

      }

      EXPECT_EQ(straTrusted, (std::vector < std::string > { "127.0.0.1", "::1" }));

   }

   for (auto & c : casea)
   {

      networking_test::socket_fixture f;

      http_server server(f);

      ASSERT_NE(server.m_uPort, 0);

      if (!c.m_bTrustLoopback)
      {

         server.m_plistener->m_functionOnCreate = [](recording_http_socket * psocket) { psocket->m_straTrustedProxy.clear(); };

      }

      SOCKET s = plain_client_of(server.m_uPort);

      ASSERT_NE(s, INVALID_SOCKET);

      http_socket_test::send_text(s, std::string("GET / HTTP/1.1\r\nHost: h\r\nX-Forwarded-Proto: ") + c.m_pszProto + "\r\n\r\n");

      ASSERT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return server.m_plistener->first_accepted() && server.m_plistener->first_accepted()->m_iDataComplete > 0; }));

      auto paccepted = server.m_plistener->first_accepted();

      EXPECT_EQ(paccepted->m_request.attribute("https").is_true(), c.m_bHttps) << c.m_bTrustLoopback << " " << c.m_pszProto;
      EXPECT_EQ(http_socket_test::text(paccepted->m_request.attribute("http_protocol")), c.m_bHttps ? "https" : "http");
      EXPECT_EQ(std::string(paccepted->composite_text().c_str()), std::string(c.m_bHttps ? "https" : "http") + "://h/");

      ::closesocket(s);

   }

}


TEST(HttpTunnel, ATlsTargetBehindTheProxyStartsTlsOnceTheTunnelStands)
{

   proxy_case c("https://host/x", true);

   auto ptunnel = c.m_ptunnel;

   EXPECT_TRUE(ptunnel->m_bSslAfterConnect);
   EXPECT_FALSE(ptunnel->IsSsl()) << "no TLS with the proxy itself";

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 1; }));

   EXPECT_EQ(c.accept_head(), "CONNECT host:443 HTTP/1.0\r\nhost: host:443\r\n\r\n") << "the proxy reads the CONNECT head in the clear";

   http_socket_test::send_text(c.m_socketProxy, "HTTP/1.1 200 OK\r\n\r\n");

   ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 3; }));

   EXPECT_TRUE(ptunnel->m_bTunnelReady);
   EXPECT_TRUE(ptunnel->IsSsl());
   EXPECT_EQ(ptunnel->m_iSentRequests, 0) << "the request waits for TLS";

}



// Only a CONNECT tunnel puts TLS off until it stands; a plainly proxied port gets no tunnel.
TEST(HttpTunnel, TlsWaitsForTheTunnelOnlyOnPortsThatGetOne)
{

   struct case_t { const char * m_pszUrl; bool m_bAfterTunnel; };

   const case_t casea[] =
   {
      { "https://host/x", true },
      { "https://host:8443/x", true },
      { "https://host:80/x", false },
      { "https://host:8080/x", false },
   };

   for (auto & c : casea)
   {

      proxy_case proxycase(c.m_pszUrl, true);

      EXPECT_EQ(proxycase.m_ptunnel->m_bSslAfterConnect, c.m_bAfterTunnel) << c.m_pszUrl;
      EXPECT_EQ(proxycase.m_ptunnel->IsSsl(), !c.m_bAfterTunnel) << c.m_pszUrl;

   }

}


// Until TLS stands on the tunnel every byte comes from the proxy: what it sends after its
// answer, a whole forged answer or part of a line, never passes for the target's.
TEST(HttpTunnel, BytesAProxySendsAfterItsAnswerNeverPassForTheTlsTargets)
{

   for (auto pszAfter : { "HTTP/1.1 299 Forged\r\nContent-Length: 4\r\n\r\nevil", "HTTP/1.1 299", "H" })
   {

      SCOPED_TRACE(pszAfter);

      proxy_case c("https://host/x", true);

      auto ptunnel = c.m_ptunnel;

      ASSERT_TRUE(c.run_until([&]() { return ptunnel->m_iTunnelState == 1; }));

      c.accept_head();

      http_socket_test::send_text(c.m_socketProxy, std::string("HTTP/1.1 200 OK\r\n\r\n") + pszAfter);

      EXPECT_TRUE(c.run_until([&]() { return ptunnel->m_iDelete > 0; })) << "the connection is closed";
      EXPECT_EQ(ptunnel->m_iDataComplete, 0);
      EXPECT_EQ(ptunnel->body(), "");
      EXPECT_EQ(ptunnel->m_iSentRequests, 0);
      EXPECT_EQ(ptunnel->m_response.m_setAttribute.find_property("http_status_code"), nullptr);

   }

}
