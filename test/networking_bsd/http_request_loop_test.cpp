#include "http_client_test_support.h"
#include "../veru/platform/loopback_http_server.h"

#include "veru/http/context.h"
#include "veru/http/redirect.h"
#include "veru/http/request_options.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/sockets/socket_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>


namespace
{


   // The client context of a system with the socket engine, and a server on 127.0.0.1.
   class HttpRequestLoop :
      public ::testing::Test
   {
   public:


      networking_test::network_system m_system;
      ::pointer < ::http::context > m_pcontext = ::pointer < ::http::context >::adopt(new ::http::context());
      std::unique_ptr < loopback_test::loopback_http_server > m_pserver;
      ::pointer < ::sockets::http_client_socket > m_psocket;


      HttpRequestLoop()
      {

         // Windows Sockets start with the engine; the server's own socket needs them.
         m_system.m_psystem->networking();

         m_pcontext->initialize(m_system.m_psystem);

         m_pserver = std::make_unique < loopback_test::loopback_http_server >();

      }


      ~HttpRequestLoop() override
      {

         if (m_psocket)
         {

            m_psocket->finalize();

         }

         m_pserver.reset();

         m_pcontext->finalize();

      }


      std::string url(const char * pszPath) const
      {

         return m_pserver->base_url() + pszPath;

      }


      bool get(const std::string & strUrl, ::property_set & set)
      {

         if (m_psocket)
         {

            m_psocket->finalize();

         }

         return m_pcontext->get(m_psocket, ::url::parsed_url(strUrl.c_str()), set);

      }


      static long long status_of(::property_set & set)
      {

         auto pproperty = set.find_property("get_status");

         return pproperty ? pproperty->as_int64() : 0;

      }


      static std::string text_of(::property_set & set, const char * pszName)
      {

         auto pproperty = set.find_property(pszName);

         return pproperty ? std::string(pproperty->get_string().c_str()) : std::string("(absent)");

      }


      std::string request_head(int i)
      {

         std::lock_guard lock(m_pserver->m_mutex);

         return m_pserver->m_straRequest[(size_t) i];

      }


   };


   const long long STATUS_REQUEST_FAILED = (long long) ::http::e_status_request_failed;


} // namespace


TEST_F(HttpRequestLoop, AnAnsweredRequestFillsTheResultsAndSendsTheOptionsHeaders)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "X-Kind: text\r\n", "hello" };

   m_pserver->start();

   ::property_set set;

   set.get_or_add_property("get_response") = ::string();

   set.get_or_add_property("headers").as_property_set().set_property("x-asked", ::payload(::string("yes")));

   ASSERT_TRUE(get(url("/a"), set));

   EXPECT_EQ(status_of(set), (long long) ::success);
   EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 200);
   EXPECT_EQ(text_of(set, "get_response"), "hello");
   EXPECT_EQ(set.find_property("http_content_length")->as_int64(), 5);
   EXPECT_EQ(set.find_property("http_body_size_downloaded")->as_int64(), 5);
   EXPECT_GT(set.find_property("http_get_serial")->as_int64(), 0);
   EXPECT_EQ(std::string(set.find_property("get_headers")->held_property_set().get_string("x-kind").c_str()), "text");

   ASSERT_EQ(m_pserver->request_count(), 1);
   EXPECT_EQ(m_pserver->request_line(0), "GET /a HTTP/1.1");
   EXPECT_NE(request_head(0).find("x-asked: yes\r\n"), std::string::npos) << request_head(0);

}


TEST_F(HttpRequestLoop, ANotFoundAnswerFailsTheRequestWhileTheLoopSucceeds)
{

   m_pserver->start();

   ::property_set set;

   ASSERT_TRUE(get(url("/missing"), set));

   EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);
   EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 404);
   EXPECT_EQ(m_pserver->request_count(), 1);

}


TEST_F(HttpRequestLoop, AServerThatClosesBeforeItsStatusLineIsAskedAgainUpToTheAttempts)
{

   m_pserver->m_straClosePath.push_back("/closing");

   m_pserver->start();

   struct case_t { ::payload m_payloadTry; int m_iRequests; };

   const case_t casea[] = { { ::payload(), 2 }, { ::payload(3), 3 } };

   for (auto & c : casea)
   {

      int iBefore = m_pserver->request_count();

      ::property_set set;

      if (!c.m_payloadTry.is_new())
      {

         set.set_property("try", c.m_payloadTry);

      }

      EXPECT_TRUE(get(url("/closing"), set));

      EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);
      EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 0);
      EXPECT_EQ(m_pserver->request_count() - iBefore, c.m_iRequests);
      EXPECT_EQ(m_system.m_tracer.count_containing("Too much tries(" + std::to_string(c.m_iRequests) + ")"), 1);

   }

}


TEST_F(HttpRequestLoop, AProxyThatIsNotExactlyHostAndPortFailsWithoutAConnection)
{

   m_pserver->start();

   for (auto pszProxy : { "hostonly", "a:b:c" })
   {

      SCOPED_TRACE(pszProxy);

      ::property_set set;

      set.set_property("proxy", ::payload(::string(pszProxy)));

      EXPECT_FALSE(get(url("/a"), set));

      EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);

   }

   EXPECT_EQ(m_pserver->request_count(), 0);
   EXPECT_EQ(m_system.m_tracer.count_containing("Not Opened/Connected Result Total time"), 2);

}


TEST_F(HttpRequestLoop, NoLoopReturnsOnceTheSocketIsHandedOver)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "", "hello" };

   m_pserver->start();

   ::property_set set;

   set.set_property("noloop", ::payload(true));

   ASSERT_TRUE(get(url("/a"), set));

   EXPECT_EQ(set.find_property("http_status_code"), nullptr);
   EXPECT_EQ(set.find_property("get_status"), nullptr);

   // The caller drives the transfer with the handler the options hold.
   auto phandler = dynamic_cast < ::sockets::base_socket_handler * >(set.find_property("socket_handler")->as_particle());

   ASSERT_NE(phandler, nullptr);

   EXPECT_TRUE(networking_test::run_until(phandler, [&]() { return m_psocket->m_bComplete; }));

   EXPECT_EQ(std::string((const char *) m_psocket->body_data(), (size_t) m_psocket->body_size()), "hello");

   m_psocket->SetCloseAndDelete(true);

   networking_test::run_until(phandler, [&]() { return phandler->get_count() == 0; });

   phandler->finalize();

}


TEST_F(HttpRequestLoop, ACancelledRequestEndsAfterItsFirstStep)
{

   m_pserver->m_bHold = true;

   m_pserver->start();

   ::property_set set;

   set.set_property("cancel", ::payload(true));

   EXPECT_TRUE(get(url("/held"), set));

   m_pserver->m_bHold = false;

   EXPECT_EQ(status_of(set), (long long) ::error_failed);
   EXPECT_EQ(m_system.m_tracer.count_containing("FAILING BY Cancellation at step 1 "), 1);

}


TEST_F(HttpRequestLoop, RedirectsAreFollowedResolvedAgainstThePortAndBounded)
{

   auto strBase = m_pserver->base_url();

   m_pserver->m_mapAnswer["/a/b"] = { 301, "Location: /x\r\n", "" };
   m_pserver->m_mapAnswer["/x"] = { 200, "", "at x" };
   m_pserver->m_mapAnswer["/upper"] = { 302, "Location: HTTP://" + strBase.substr(7) + "/x\r\n", "" };
   m_pserver->m_mapAnswer["/login"] = { 302, "Location: /x?next=http://elsewhere/\r\n", "" };
   m_pserver->m_mapAnswer["/x?next=http://elsewhere/"] = { 200, "", "login" };
   m_pserver->m_mapAnswer["/nowhere"] = { 303, "", "" };
   m_pserver->m_mapAnswer["/loop"] = { 302, "Location: loop\r\n", "" };

   m_pserver->start();

   struct case_t { const char * m_pszPath; long long m_iStatus; const char * m_pszBody; int m_iRequests; };

   const case_t casea[] =
   {
      { "/a/b", ::success, "at x", 2 },
      { "/upper", ::success, "at x", 2 },
      { "/login", ::success, "login", 2 },
      { "/nowhere", ::error_failed, "", 1 },
      { "/loop", STATUS_REQUEST_FAILED, "", 1 + ::http::MAXIMUM_REDIRECTS },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      int iBefore = m_pserver->request_count();

      ::property_set set;

      set.get_or_add_property("get_response") = ::string();

      EXPECT_TRUE(get(url(c.m_pszPath), set));

      EXPECT_EQ(status_of(set), c.m_iStatus);
      EXPECT_EQ(text_of(set, "get_response"), c.m_pszBody);
      EXPECT_EQ(m_pserver->request_count() - iBefore, c.m_iRequests);

   }

   // Asked for, the target is stored and not followed.
   int iBefore = m_pserver->request_count();

   ::property_set set;

   set.get_or_add_property("redirect_location") = ::string();

   EXPECT_TRUE(get(url("/a/b"), set));

   EXPECT_EQ(status_of(set), (long long) ::http::e_status_redirect_stored);
   EXPECT_EQ(text_of(set, "redirect_location"), "/x");
   EXPECT_EQ(m_pserver->request_count() - iBefore, 1);

}


// The cookies a redirect answer sets come back as the "cookie" option and go with the next
// request, as the authorization header does, but only to the same origin.
TEST_F(HttpRequestLoop, CredentialsStayWithTheOriginARedirectLeaves)
{

   loopback_test::loopback_http_server serverOther;

   serverOther.m_mapAnswer["/landing"] = { 200, "", "other" };

   serverOther.start();

   m_pserver->m_mapAnswer["/same"] = { 302, "Set-Cookie: id=42\r\nLocation: /here\r\n", "" };
   m_pserver->m_mapAnswer["/here"] = { 200, "", "here" };
   m_pserver->m_mapAnswer["/away"] = { 302, "Set-Cookie: id=42\r\nLocation: " + serverOther.base_url() + "/landing\r\n", "" };

   m_pserver->start();

   auto authorized = [](::property_set & set)
   {
      set.get_or_add_property("headers").as_property_set().set_property("authorization", ::payload(::string("Bearer sesame")));
   };

   ::property_set setSame;

   authorized(setSame);

   ASSERT_TRUE(get(url("/same"), setSame));

   EXPECT_EQ(status_of(setSame), (long long) ::success);
   ASSERT_EQ(m_pserver->request_count(), 2);
   EXPECT_NE(request_head(0).find("authorization: Bearer sesame\r\n"), std::string::npos) << request_head(0);
   EXPECT_NE(request_head(1).find("authorization: Bearer sesame\r\n"), std::string::npos) << request_head(1);
   EXPECT_NE(request_head(1).find("cookie: id=42;\r\n"), std::string::npos) << request_head(1);

   ::property_set setAway;

   authorized(setAway);

   ASSERT_TRUE(get(url("/away"), setAway));

   EXPECT_EQ(status_of(setAway), (long long) ::success);
   ASSERT_EQ(serverOther.request_count(), 1);

   std::string strHead;
   {
      std::lock_guard lock(serverOther.m_mutex);
      strHead = serverOther.m_straRequest[0];
   }

   EXPECT_EQ(strHead.find("sesame"), std::string::npos) << strHead;
   EXPECT_EQ(strHead.find("id=42"), std::string::npos) << strHead;
   EXPECT_NE(request_head(2).find("authorization: Bearer sesame\r\n"), std::string::npos) << "the first host had it";

}


TEST_F(HttpRequestLoop, TheLogShowsNoCredentialsNorQueryOfTheUrl)
{

   m_pserver->m_mapAnswer["/p?token=zz9"] = { 200, "", "ok" };

   m_pserver->start();

   ::property_set set;

   auto strUrl = "http://walter:pa55word@" + m_pserver->base_url().substr(7) + "/p?token=zz9";

   ASSERT_TRUE(get(strUrl, set));

   EXPECT_EQ(status_of(set), (long long) ::success);
   EXPECT_GE(m_system.m_tracer.count_containing("Start: "), 1);
   EXPECT_EQ(m_system.m_tracer.count_containing("pa55word"), 0);
   EXPECT_EQ(m_system.m_tracer.count_containing("zz9"), 0);
   EXPECT_EQ(m_system.m_tracer.count_containing("walter"), 0);

}
