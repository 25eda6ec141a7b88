#include "http_client_test_support.h"

#include "veru/http/cookie.h"
#include "veru/http/get_socket.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using counted_get_socket = http_client_test::counting < ::http::get_socket >;

   using get_case = http_client_test::client_case < counted_get_socket >;


   // The server answers every /get-* path with "hello"; the outside check reads the headers it got.
   void get_from(counted_get_socket * psocket, const char * pszPath, const ::payload & payloadMinimal)
   {

      psocket->set_get_url(::url::parsed_url(http_client_test::test_server_url(pszPath)));

      if (!payloadMinimal.is_new())
      {

         psocket->m_request.attribute("minimal_headers") = payloadMinimal;

      }

   }


} // namespace


TEST(HttpGetSocket, UrlPartsMakeTheUrlWithoutTheThirdArgumentAndTheMethodIsGet)
{

   networking_test::network_system system;

   auto psocket = http_client_test::new_client < counted_get_socket >(system.m_psystem);

   psocket->m_emethod = ::e_http_method_put;

   psocket->set_url_parts("http", "example", 12345, "/a?b=1");

   EXPECT_STREQ(psocket->m_url.m_str.c_str(), "http://example/a?b=1");
   EXPECT_EQ(psocket->m_emethod, ::e_http_method_get);
   EXPECT_EQ(psocket->get_connection_port(), 80);
   EXPECT_STREQ(psocket->m_request.attribute("request_uri").as_string().c_str(), "/a?b=1");

   psocket->finalize();

}


TEST(HttpGetSocketOnLoopback, DefaultHeadersOnlyWhenMinimalHeadersIsExplicitlyFalse)
{

   SKIP_WITHOUT_TEST_SERVER();

   struct case_t { const char * pszPath; ::payload payloadMinimal; const char * pszPresetEncoding; };

   const case_t cases[] =
   {
      { "/get-minimal-absent", ::payload(), nullptr },
      { "/get-minimal-true", ::payload(true), nullptr },
      { "/get-default", ::payload(false), nullptr },
      { "/get-preset", ::payload(false), "identity" },
   };

   for (auto & c : cases)
   {

      get_case transfer(c.pszPath, [&](counted_get_socket * psocket)
      {

         get_from(psocket, c.pszPath, c.payloadMinimal);

         if (c.pszPresetEncoding)
         {

            psocket->m_request.header("accept-encoding") = c.pszPresetEncoding;

         }

      });

      ASSERT_TRUE(transfer.run()) << c.pszPath;

      EXPECT_EQ(transfer.body(), "hello") << c.pszPath;

   }

}


TEST(HttpGetSocketOnLoopback, ARedirectKeepsItsLocationAndDropsItsBody)
{

   SKIP_WITHOUT_TEST_SERVER();

   get_case transfer("/moved", [](counted_get_socket * psocket) { get_from(psocket, "/moved", {}); });

   ASSERT_TRUE(transfer.run());

   EXPECT_STREQ(transfer.m_psocket->m_strLocation.c_str(), "/hello");
   EXPECT_EQ(transfer.body(), "");

}


TEST(HttpGetSocketOnLoopback, SetCookieAlsoReachesAnOutsideListWhenOneIsGiven)
{

   SKIP_WITHOUT_TEST_SERVER();

   ::http::cookies cookies;

   {

      get_case transfer("/cookies", [&](counted_get_socket * psocket)
      {

         get_from(psocket, "/cookies", {});

         psocket->m_pcookies = &cookies;

      });

      ASSERT_TRUE(transfer.run());

      EXPECT_EQ(transfer.m_psocket->m_response.m_cookies.get_count(), 2);

   }

   EXPECT_EQ(cookies.get_count(), 2);
   EXPECT_STREQ(cookies.get_cookie("second").m_payloadValue.as_string().c_str(), "2");

   get_case transferWithoutList("/cookies", [](counted_get_socket * psocket) { get_from(psocket, "/cookies", {}); });

   ASSERT_TRUE(transferWithoutList.run());

   EXPECT_EQ(transferWithoutList.m_psocket->m_response.m_cookies.get_count(), 2);

}


TEST(HttpGetSocketOnLoopback, LargeBodiesArriveWholePlainChunkedAndGzip)
{

   SKIP_WITHOUT_TEST_SERVER();

   // The server's body: one 1 MiB block of bytes 0x40 to 0x4F, three times.
   const size_t iBlock = 1024 * 1024;

   for (auto pszPath : { "/large-plain", "/large-chunked", "/large-gzip" })
   {

      get_case transfer(pszPath, [&](counted_get_socket * psocket) { get_from(psocket, pszPath, {}); });

      ASSERT_TRUE(transfer.run()) << pszPath;

      auto strBody = transfer.body();

      ASSERT_EQ(strBody.size(), 3 * iBlock) << pszPath;

      EXPECT_EQ(strBody.find_first_not_of("@ABCDEFGHIJKLMNO"), std::string::npos) << pszPath;
      EXPECT_EQ(strBody.compare(0, iBlock, strBody, iBlock, iBlock), 0) << pszPath;
      EXPECT_EQ(strBody.compare(0, iBlock, strBody, 2 * iBlock, iBlock), 0) << pszPath;

   }

}
