#include "http_client_test_support.h"

#include "veru/file/memory_file.h"
#include "veru/sockets/http_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Keeps each answer's body as it completes, before a request waiting for it goes.
   class counted_session :
      public http_client_test::counting < ::sockets::http_session >
   {
   public:


      std::vector < std::string > m_straBody;


      using http_client_test::counting < ::sockets::http_session >::counting;


      void on_body_complete() override
      {

         http_client_test::counting < ::sockets::http_session >::on_body_complete();

         m_straBody.emplace_back((const char *) body_data(), (size_t) body_size());

      }


   };


   ::pointer < counted_session > new_session(::particle * pparticleOwner, const ::string & strUrl)
   {

      auto psession = ::pointer < counted_session >::adopt(new counted_session(::url::parsed_url(strUrl)));

      psession->initialize(pparticleOwner);

      return psession;

   }


   // One session on the test server, opened before the first request is asked.
   class session_case
   {
   public:


      networking_test::socket_fixture m_fixture;
      ::pointer < counted_session > m_psession;


      session_case()
      {

         m_psession = new_session(m_fixture.m_system.m_psystem, http_client_test::test_server_url(""));

         m_psession->SetFlushBeforeClose(false);

         m_psession->open_connection(false);

         m_fixture.m_phandler->add(m_psession);

      }


      ~session_case()
      {

         m_psession->SetCloseAndDelete(true);

         networking_test::run_until(m_fixture.m_phandler, [&]() { return m_psession->m_iDelete > 0; });

         m_psession->finalize();

      }


      bool run()
      {

         return networking_test::run_until(m_fixture.m_phandler, [&]() { return m_psession->m_bComplete; });

      }


      std::string body()
      {

         return std::string((const char *) m_psession->body_data(), (size_t) m_psession->body_size());

      }


      std::string status()
      {

         return m_psession->m_response.attribute("http_status_code").as_string().c_str();

      }


   };


} // namespace


TEST(HttpSession, ConstructionTakesTheHostPortAndTlsFromTheUrl)
{

   networking_test::network_system system;

   struct case_t { const char * pszUrl; bool bSsl; int iPort; const char * pszHost; };

   const case_t cases[] =
   {
      { "https://example.com/x", true, 443, "example.com" },
      { "http://example.com/x", false, 80, "example.com" },
      { "http://example.com:8081", false, 8081, "example.com" },
   };

   for (auto & c : cases)
   {

      auto psession = new_session(system.m_psystem, c.pszUrl);

      EXPECT_EQ(psession->IsSsl(), c.bSsl) << c.pszUrl;
      EXPECT_EQ(psession->get_connection_port(), c.iPort) << c.pszUrl;
      EXPECT_STREQ(psession->m_request.header("host").as_string().c_str(), c.pszHost) << c.pszUrl;
      EXPECT_STREQ(psession->get_certificate_host().c_str(), c.bSsl ? c.pszHost : "") << c.pszUrl;
      EXPECT_FALSE(psession->m_bReady) << c.pszUrl;

      psession->finalize();

   }

}


TEST(HttpSession, ARequestByNameSetsTheMethodAndRequestAndWaitsForTheConnection)
{

   networking_test::network_system system;

   auto psession = new_session(system.m_psystem, "http://example.com:8081/");

   psession->request_by_name("PUT", "/a?b=1");

   EXPECT_EQ(psession->m_emethod, ::e_http_method_put);
   EXPECT_STREQ(psession->m_request.attribute("request_uri").as_string().c_str(), "/a?b=1");
   EXPECT_STREQ(psession->m_request.attribute("http_version").as_string().c_str(), "HTTP/1.1");
   EXPECT_STREQ(psession->m_url.m_str.c_str(), "http://example.com:8081/a?b=1");
   // Not sent: no response has completed and the connection is not up.
   EXPECT_TRUE(psession->m_request.header("connection").is_empty());

   psession->finalize();

}


TEST(HttpSessionOnLoopback, RequestsFollowEachOtherOnOneConnectionEachWithItsOwnAnswer)
{

   SKIP_WITHOUT_TEST_SERVER();

   session_case session;

   session.m_psession->request(::e_http_method_get, "/session-gzip");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.body(), "packed");
   EXPECT_TRUE(session.m_psession->m_bReady);

   // What the last answer left must not stand for the next: it is not complete yet, and
   // the gzip coding of the first is not applied to the second.
   session.m_psession->request(::e_http_method_get, "/session-second");

   EXPECT_FALSE(session.m_psession->m_bComplete);
   EXPECT_EQ(session.m_psession->m_iContentLength, -1);
   EXPECT_EQ(session.body(), "");
   EXPECT_STREQ(session.m_psession->m_strHeaders.c_str(), "");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.body(), "second");
   EXPECT_EQ(session.m_psession->m_iContentLength, 6);
   EXPECT_EQ(std::string(session.m_psession->m_strHeaders.c_str()).find("content-encoding"), std::string::npos) << session.m_psession->m_strHeaders.c_str();

   session.m_psession->request(::e_http_method_get, "/session-chunked");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.body(), "chunked");

   EXPECT_EQ(session.m_psession->m_iDelete, 0);

}


TEST(HttpSessionOnLoopback, ARequestAskedAfterTheConnectionCameUpGoesAtOnce)
{

   SKIP_WITHOUT_TEST_SERVER();

   session_case session;

   ASSERT_TRUE(networking_test::run_until(session.m_fixture.m_phandler, [&]() { return session.m_psession->IsConnected(); }));

   EXPECT_TRUE(session.m_psession->m_request.header("connection").is_empty()) << "nothing to send yet";

   session.m_psession->request(::e_http_method_get, "/session-after-connect");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.body(), "after-connect");

}


TEST(HttpSessionOnLoopback, ARequestAskedWhileAnAnswerArrivesGoesWhenThatAnswerIsWhole)
{

   SKIP_WITHOUT_TEST_SERVER();

   session_case session;

   session.m_psession->request(::e_http_method_get, "/session-halves");

   // The server holds the second half until the next request comes, or a second has passed.
   ASSERT_TRUE(networking_test::run_until(session.m_fixture.m_phandler, [&]() { return session.m_psession->body_size() > 0; }));

   ASSERT_FALSE(session.m_psession->m_bComplete);

   session.m_psession->request(::e_http_method_get, "/session-after-halves");

   ASSERT_TRUE(networking_test::run_until(session.m_fixture.m_phandler, [&]() { return session.m_psession->m_straBody.size() >= 2; }));

   EXPECT_EQ(session.m_psession->m_straBody, (std::vector < std::string >{ "first-half", "after-halves" }));

   EXPECT_EQ(session.body(), "after-halves");

   EXPECT_EQ(session.m_psession->m_iDelete, 0);

}


TEST(HttpSessionOnLoopback, PutAndPostGoOnTheSessionWithKeepAlive)
{

   SKIP_WITHOUT_TEST_SERVER();

   session_case session;

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pfile->write("put body", 8);

   session.m_psession->file = pfile;

   session.m_psession->request_by_name("PUT", "/session-put");

   EXPECT_EQ(session.m_psession->m_emethod, ::e_http_method_put);

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.status(), "201");
   EXPECT_EQ(session.body(), "created");
   EXPECT_STREQ(session.m_psession->m_request.header("connection").as_string().c_str(), "Keep-Alive");

   session.m_psession->fields.set_property("a", "1 2");

   session.m_psession->request_by_name("post", "/session-post");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.status(), "200");

   auto strEcho = session.body();

   EXPECT_NE(strEcho.find("connection: Keep-Alive\r\n"), std::string::npos) << strEcho;
   EXPECT_TRUE(strEcho.ends_with("\r\n\r\na=1+2")) << strEcho;

   session.m_psession->request_by_name("GET", "/session-last");

   ASSERT_TRUE(session.run());

   EXPECT_EQ(session.body(), "last");

   EXPECT_EQ(session.m_psession->m_iDelete, 0);

}
