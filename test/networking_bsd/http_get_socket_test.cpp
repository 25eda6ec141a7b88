#include "http_client_test_support.h"

#include "veru/http/cookie.h"
#include "veru/function/callable_function.h"
#include "veru/http/get_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>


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


TEST(HttpGetSocket, AProgressFunctionIsStoredItselfOrWithItsTimeOut)
{

   networking_test::network_system system;

   auto psocket = http_client_test::new_client < counted_get_socket >(system.m_psystem);

   int iCalls = 0;

   auto function = ::function_of < void(double, long long, long long) >([&iCalls](double, long long, long long) { iCalls++; });

   psocket->set_transfer_progress_function(function, {});

   EXPECT_EQ(psocket->m_ptransferprogress.get_callable(), function.get_callable());

   psocket->set_transfer_progress_function(function, ::veru::time(7, 0));

   auto ptimeout = dynamic_cast < ::add_particle_timeout < ::function_base_4 < double, long long, long long > > * >(psocket->m_ptransferprogress.get_callable());

   ASSERT_NE(ptimeout, nullptr);
   EXPECT_NE(psocket->m_ptransferprogress.get_callable(), function.get_callable());
   EXPECT_EQ(ptimeout->timeout().m_iSecond, 7);

   // A callable that already carries a time-out takes the new one and is stored itself.
   ::function < void(double, long long, long long) > functionTimed = psocket->m_ptransferprogress;

   psocket->set_transfer_progress_function(functionTimed, ::veru::time(9, 0));

   EXPECT_EQ(psocket->m_ptransferprogress.get_callable(), functionTimed.get_callable());
   EXPECT_EQ(ptimeout->timeout().m_iSecond, 9);

   psocket->m_iContentLength = 10;

   EXPECT_DOUBLE_EQ(psocket->report_transfer_progress(4), 0.4);
   EXPECT_EQ(iCalls, 1);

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


// As the request loop does between its wait steps.
TEST(HttpGetSocketOnLoopback, EachWaitStepReportsTheFractionThenTheBytes)
{

   SKIP_WITHOUT_TEST_SERVER();

   using progress_call = std::tuple < double, long long, long long >;

   for (auto pszPath : { "/large-plain", "/nolength" })
   {

      auto plistener = ::pointer < http_client_test::progress_step_listener >::adopt(new http_client_test::progress_step_listener());

      std::vector < progress_call > calls;

      get_case transfer(pszPath, [&](counted_get_socket * psocket)
      {

         get_from(psocket, pszPath, {});

         psocket->m_listenera.add(::pointer < ::scalar_source::listener >(plistener.m_p));

         psocket->set_transfer_progress_function(::function_of < void(double, long long, long long) >([&calls](double d, long long iBody, long long iLength)
         {

            calls.emplace_back(d, iBody, iLength);

         }), {});

      });

      int iSteps = 0;

      // Steps once the head gave a length: only those call the progress function.
      int iStepsWithLength = 0;

      long long iBody = 0;

      bool bComplete = false;

      while (!bComplete && iSteps < 100000)
      {

         transfer.m_fixture.m_phandler->select(0, 20000);

         bComplete = transfer.m_psocket->m_bComplete;

         iBody = std::max(iBody, transfer.m_psocket->m_iBodyReceived);

         transfer.m_psocket->report_transfer_progress(iBody);

         iSteps++;

         iStepsWithLength += transfer.m_psocket->m_iContentLength > 0 ? 1 : 0;

      }

      ASSERT_TRUE(bComplete) << pszPath;

      ASSERT_EQ(plistener->m_calls.size(), 2u * iSteps) << pszPath;

      for (size_t i = 0; i < plistener->m_calls.size(); i += 2)
      {

         EXPECT_EQ(plistener->m_calls[i].first, 3u) << pszPath << " " << i;
         EXPECT_EQ(plistener->m_calls[i + 1].first, 2u) << pszPath << " " << i;

      }

      if (std::string(pszPath) == "/nolength")
      {

         EXPECT_TRUE(calls.empty());
         EXPECT_EQ(plistener->m_calls.back().first, 2u);
         EXPECT_EQ(plistener->m_calls[plistener->m_calls.size() - 2].second, 0.0);
         EXPECT_EQ(plistener->m_calls.back().second, 13.0);

         continue;

      }

      ASSERT_EQ(calls.size(), (size_t) iStepsWithLength);

      for (auto & call : calls)
      {

         EXPECT_EQ(std::get < 2 >(call), 3 * 1024 * 1024);
         EXPECT_DOUBLE_EQ(std::get < 0 >(call), (double) std::get < 1 >(call) / (3.0 * 1024 * 1024));

      }

      EXPECT_EQ(calls.back(), progress_call(1.0, 3 * 1024 * 1024, 3 * 1024 * 1024));
      EXPECT_DOUBLE_EQ(plistener->m_calls[plistener->m_calls.size() - 2].second, 1.0);

   }

}
