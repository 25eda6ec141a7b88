#include "http_client_test_support.h"

#include "veru/file/memory_file.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"
#include "veru/platform/factory_registration.h"
#include "veru/sockets/http_client_socket.h"

#include <gtest/gtest.h>

#include <string>

void compress_zlib_factory(::factory::factory * pfactory);


namespace
{


   ::factory_registration g_registrationCompressZlibForHttpClient{ "compress_zlib", &compress_zlib_factory, nullptr };


   const bool g_bCompressZlibForHttpClientLinked = []
   {
      ::link_factory_registration(&g_registrationCompressZlibForHttpClient);
      return true;
   }();


   // The derived sockets send the request; this one sends the plain head.
   class loopback_client :
      public http_client_test::counting < ::sockets::http_client_socket >
   {
   public:


      bool send_request() override
      {

         send_request_head();

         return true;

      }


   };


   using client_case = http_client_test::client_case < loopback_client >;


   ::pointer < loopback_client > new_client(::particle * pparticleOwner)
   {

      return http_client_test::new_client < loopback_client >(pparticleOwner);

   }


} // namespace


TEST(HttpClientSocket, TheUrlGivesHostPortRequestAndTls)
{

   networking_test::network_system system;

   auto psocket = new_client(system.m_psystem);

   psocket->set_url(::url::parsed_url("https://example.test/a/b?c=1"));

   EXPECT_TRUE(psocket->IsSsl());
   EXPECT_EQ(psocket->get_connection_port(), 443);
   EXPECT_STREQ(psocket->get_connection_host().c_str(), "example.test");
   EXPECT_STREQ(psocket->m_request.header("host").as_string().c_str(), "example.test");
   EXPECT_STREQ(psocket->m_request.attribute("request_uri").as_string().c_str(), "/a/b?c=1");
   EXPECT_STREQ(psocket->m_response.attribute("request_uri").as_string().c_str(), "/a/b?c=1");
   EXPECT_STREQ(psocket->m_request.attribute("http_protocol").as_string().c_str(), "https");

   // The request URL alone leaves where the connection goes.
   psocket->set_request_url(::url::parsed_url("http://other.test:81/x"));

   EXPECT_EQ(psocket->get_connection_port(), 443);
   EXPECT_STREQ(psocket->get_connection_host().c_str(), "example.test");
   EXPECT_STREQ(psocket->m_request.header("host").as_string().c_str(), "other.test");
   EXPECT_STREQ(psocket->m_request.attribute("request_uri").as_string().c_str(), "/x");

   psocket->finalize();

}


TEST(HttpClientSocket, TheDownloadedScalarRunsUpToTheContentLength)
{

   networking_test::network_system system;

   auto psocket = new_client(system.m_psystem);

   EXPECT_EQ(::number::as_int64(psocket->get_scalar_maximum(2)), -1);

   psocket->m_iContentLength = 10;

   EXPECT_TRUE(psocket->set_scalar(2, ::number::from_int64(::e_number_i64, 10)));
   EXPECT_FALSE(psocket->set_scalar(2, ::number::from_int64(::e_number_i64, 11)));
   EXPECT_EQ(psocket->m_iDownloaded, 10);
   EXPECT_EQ(psocket->get_scalar(2).m_etype, ::e_number_i64);
   EXPECT_EQ(psocket->get_scalar(3).m_etype, ::e_number_i32);
   EXPECT_EQ(psocket->on_set_scalar(3, ::number::from_int64(::e_number_i64, 0), 0), 0);

   psocket->finalize();

}


TEST(HttpClientSocket, TheHeadTextAndAContentLengthAboveTwoGibibytes)
{

   networking_test::network_system system;

   auto psocket = new_client(system.m_psystem);

   psocket->OnHeaderField(::atom("content-length"), "3000000000");
   psocket->OnHeaderField(::atom("content-type"), "text/html");

   EXPECT_EQ(psocket->m_iContentLength, 3000000000LL);
   EXPECT_EQ(::number::as_int64(psocket->get_scalar_maximum(2)), 3000000000LL);
   EXPECT_STREQ(psocket->m_strContentType.c_str(), "text/html");
   EXPECT_STREQ(psocket->m_strHeaders.c_str(), "content-length: 3000000000\r\ncontent-type: text/html\r\n");

   psocket->finalize();

}


TEST(HttpClientSocket, TheUserAgentEndsInTheApplicationsTokenOrTheDefault)
{

   networking_test::network_system system;

   auto psocket = new_client(system.m_psystem);

   const char * pszPrefix = "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (zv8, like Gecko) ";

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   psocket->m_pcontext = papplication;

   psocket->m_pcontext->m_strAppId = "vestrel";
   psocket->m_pcontext->m_strAppCode = "";

   EXPECT_EQ(std::string(psocket->user_agent().c_str()), std::string(pszPrefix) + "zv8/1.0");

   psocket->m_pcontext->m_strAppCode = "2";

   EXPECT_EQ(std::string(psocket->user_agent().c_str()), std::string(pszPrefix) + "vestrel/2");

   psocket->m_pcontext = nullptr;

   EXPECT_EQ(std::string(psocket->user_agent().c_str()), std::string(pszPrefix) + "zv8/1.0");

   psocket->finalize();

}


TEST(HttpClientSocketOnLoopback, AResponseWithALengthKeepsItsHeadAndBody)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/hello");

   ASSERT_TRUE(c.run());

   EXPECT_STREQ(c.m_psocket->m_strHeaders.c_str(), "HTTP/1.1 200 OK\r\ncontent-length: 5\r\n");
   EXPECT_EQ(c.m_psocket->m_iContentLength, 5);
   EXPECT_EQ(c.body(), "hello");
   EXPECT_EQ(c.m_psocket->m_iBodyComplete, 1);
   EXPECT_TRUE(c.m_psocket->m_bBodyWhole);

}


TEST(HttpClientSocketOnLoopback, WithoutALengthTheBodyRunsToTheClose)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/nolength");

   ASSERT_TRUE(c.run());

   EXPECT_EQ(c.m_psocket->m_iContentLength, -1);
   EXPECT_EQ(::number::as_int64(c.m_psocket->get_scalar_maximum(2)), -1);
   EXPECT_EQ(c.body(), "until the end");
   EXPECT_STREQ(c.m_psocket->m_strContentType.c_str(), "text/plain");

}


TEST(HttpClientSocketOnLoopback, OnlyAWholeGzipCodingIsInflated)
{

   SKIP_WITHOUT_TEST_SERVER();

   struct case_t { const char * pszPath; bool bInflated; };

   const case_t cases[] =
   {
      { "/gzip-upper", true },
      { "/deflate", false },
      { "/gzip-br", false },
   };

   for (auto & test : cases)
   {

      client_case c(test.pszPath);

      ASSERT_TRUE(c.run()) << test.pszPath;

      if (test.bInflated)
      {

         EXPECT_EQ(c.body(), "hello") << test.pszPath;

      }
      else
      {

         EXPECT_EQ(c.body().size(), (size_t) c.m_psocket->m_iContentLength) << test.pszPath;
         EXPECT_NE(c.body(), "hello") << test.pszPath;

      }

   }

}


TEST(HttpClientSocketOnLoopback, AGzipBodyThatDoesNotInflateIsKeptAsReceived)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/bad-gzip");

   ASSERT_TRUE(c.run());

   EXPECT_EQ(c.body(), "this is not gzip");

}


TEST(HttpClientSocketOnLoopback, ARedirectsBodyIsDropped)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/redirect");

   ASSERT_TRUE(c.run());

   EXPECT_EQ(c.m_psocket->m_response.attribute("http_status_code").as_int(), 302);
   EXPECT_STREQ(c.m_psocket->m_response.header("location").as_string().c_str(), "/hello");
   EXPECT_EQ(c.body(), "");

}


TEST(HttpClientSocketOnLoopback, EverySetCookieReachesTheCookiesAndTheHeaderKeepsTheLast)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/cookies");

   ASSERT_TRUE(c.run());

   EXPECT_STREQ(c.m_psocket->m_response.header("set-cookie").as_string().c_str(), "second=2; Path=/");
   EXPECT_STREQ(c.m_psocket->m_response.m_cookies.get_cookie("first").m_payloadValue.as_string().c_str(), "1");
   EXPECT_STREQ(c.m_psocket->m_response.m_cookies.get_cookie("second").m_payloadValue.as_string().c_str(), "2");

}


TEST(HttpClientSocketOnLoopback, APeerAnsweringWithARequestIsDroppedAndTheTransferEnds)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/request-line");

   ASSERT_TRUE(c.run());

   EXPECT_TRUE(c.m_psocket->IsCloseAndDelete());
   EXPECT_EQ(c.m_psocket->m_iBodyComplete, 1);

}


TEST(HttpClientSocketOnLoopback, AConnectionClosedEarlyEndsTheTransferWithWhatCame)
{

   SKIP_WITHOUT_TEST_SERVER();

   client_case c("/early");

   ASSERT_TRUE(c.run());

   networking_test::run_until(c.m_fixture.m_phandler, [&]() { return c.m_psocket->m_iDelete > 0; });

   EXPECT_EQ(c.m_psocket->m_iContentLength, 100);
   EXPECT_EQ(c.body(), "0123456789");
   EXPECT_EQ(c.m_psocket->m_iBodyComplete, 1);
   EXPECT_FALSE(c.m_psocket->m_bBodyWhole) << "what came is not the whole body";

}


// An interim 1xx head is no answer: the final one follows it, in the same read or later.
TEST(HttpClientSocketOnLoopback, AnInterimAnswerIsFollowedByTheFinalOne)
{

   SKIP_WITHOUT_TEST_SERVER();

   for (auto pszPath : { "/interim-one-write", "/interim-two-writes" })
   {

      client_case c(pszPath);

      ASSERT_TRUE(c.run()) << pszPath;

      EXPECT_EQ(c.m_psocket->m_response.attribute("http_status_code").as_int(), 200) << pszPath;
      EXPECT_EQ(c.body(), "ok") << pszPath;
      EXPECT_EQ(c.m_psocket->m_iBodyComplete, 1) << pszPath;
      EXPECT_STREQ(c.m_psocket->m_strHeaders.c_str(), "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n") << pszPath;
      EXPECT_EQ(c.m_psocket->m_response.m_setHeader.find_index("link"), -1) << pszPath;

   }

}


// Many lines or one long one: the answer has no status, and no body is taken.
TEST(HttpClientSocketOnLoopback, AHeadOverTheLimitClosesTheConnection)
{

   SKIP_WITHOUT_TEST_SERVER();

   for (auto pszPath : { "/many-headers", "/long-header-line" })
   {

      client_case c(pszPath);

      ASSERT_TRUE(c.run()) << pszPath;

      networking_test::run_until(c.m_fixture.m_phandler, [&]() { return c.m_psocket->m_iDelete > 0; });

      EXPECT_LT(c.m_psocket->m_response.m_setHeader.get_count(), 2000) << pszPath;
      EXPECT_EQ(c.m_psocket->m_response.m_setAttribute.find_property("http_status_code"), nullptr) << pszPath;
      EXPECT_EQ(c.body(), "") << pszPath;

   }

}
