#include "http_client_test_support.h"
#include "../crypto_openssl/test_tls_server.h"
#include "../veru/platform/loopback_http_server.h"
#include "../veru/file/temporary_folder.h"

#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/ssl_client_context.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/http/context_text.h"
#include "veru/http/cookie.h"
#include "veru/http/listener.h"
#include "veru/http/message.h"
#include "veru/platform/application.h"
#include "veru/platform/http_probe_list.h"
#include "veru/http/proxy.h"
#include "veru/progress/integer.h"
#include "veru/progress/listener.h"
#include "veru/http/redirect.h"
#include "veru/memory/memory.h"
#include "veru/http/request_options.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_client_socket.h"
#include "veru/sockets/http_session.h"
#include "veru/sockets/socket_handler.h"
#include "veru/factory/construct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>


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

   // What the context notes of itself when it starts.
   ASSERT_NE(m_pcontext->properties().find_property("max_http_post"), nullptr);
   ASSERT_NE(m_pcontext->properties().find_property("dw"), nullptr);
   EXPECT_EQ(m_pcontext->properties().find_property("max_http_post")->as_int64(), 5'242'880);
   EXPECT_EQ(m_pcontext->properties().find_property("dw")->get_type(), e_payload_time);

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
   // A plain count once the request is over, no longer the socket's own.
   m_psocket->m_iBodyReceived = 12345;
   EXPECT_EQ(set.find_property("http_body_size_downloaded")->as_int64(), 5);
   EXPECT_GT(set.find_property("http_get_serial")->as_int64(), 0);
   EXPECT_EQ(std::string(set.find_property("get_headers")->held_property_set().get_string("x-kind").c_str()), "text");

   ASSERT_EQ(m_pserver->request_count(), 1);
   EXPECT_EQ(m_pserver->request_line(0), "GET /a HTTP/1.1");
   EXPECT_NE(request_head(0).find("x-asked: yes\r\n"), std::string::npos) << request_head(0);
   EXPECT_EQ(request_head(0).find("accept-encoding: gzip,deflate\r\n"), std::string::npos) << "no default headers unless minimal headers are explicitly off";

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


// PUT by a readable file or the method's name, POST by fields or the method's name, else GET.
TEST_F(HttpRequestLoop, TheMethodIsChosenByTheUploadTheFieldsOrTheMethodsName)
{

   m_pserver->m_mapAnswer["/m"] = { 200, "", "m" };

   m_pserver->start();

   enum enum_input { e_input_none, e_input_put_file, e_input_post_fields };

   struct case_t { enum_input m_einput; const char * m_pszMethod; const char * m_pszLine; };

   const case_t casea[] =
   {
      { e_input_none, nullptr, "GET /m HTTP/1.1" },
      { e_input_put_file, nullptr, "PUT /m HTTP/1.1" },
      { e_input_none, "PUT", "PUT /m HTTP/1.1" },
      { e_input_none, "put", "PUT /m HTTP/1.1" },
      { e_input_post_fields, nullptr, "POST /m HTTP/1.1" },
      { e_input_none, "POST", "POST /m HTTP/1.1" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszLine + std::string(c.m_pszMethod ? " by name" : ""));

      int iBefore = m_pserver->request_count();

      ::property_set set;

      if (c.m_einput == e_input_put_file)
      {

         auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

         pfile->write("up", 2);

         pfile->translate(0, ::file::seek_begin);

         set.get_or_add_property("put") = ::payload(pfile.m_p);

      }
      else if (c.m_einput == e_input_post_fields)
      {

         set.get_or_add_property("post").as_property_set().set_property("k", ::payload(::string("v")));

      }

      if (c.m_pszMethod)
      {

         set.set_property("http_method", ::payload(::string(c.m_pszMethod)));

      }

      ASSERT_TRUE(get(url("/m"), set));

      ASSERT_EQ(m_pserver->request_count() - iBefore, 1);

      EXPECT_EQ(m_pserver->request_line(iBefore), c.m_pszLine);

   }

}


// A time-out at the ends of its kinds still lets the answer arrive: none overflows the loop's
// clock nor its wait step.
TEST_F(HttpRequestLoop, ATimeOutAtTheEndsOfItsKindsStillWaitsForTheAnswer)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "", "hello" };

   m_pserver->start();

   const ::payload payloada[] =
   {
      ::payload(LLONG_MAX),
      ::payload(3'000'000'000LL),
      ::payload(1e300),
      ::payload(::string("99999999999999999999")),
   };

   for (auto & payloadTimeout : payloada)
   {

      SCOPED_TRACE(payloadTimeout.get_string().c_str());

      ::property_set set;

      set.set_property("timeout", payloadTimeout);

      set.get_or_add_property("get_response") = ::string();

      ASSERT_TRUE(get(url("/a"), set));

      EXPECT_EQ(status_of(set), (long long) ::success);

      EXPECT_EQ(text_of(set, "get_response"), "hello");

   }

   EXPECT_EQ(m_system.m_tracer.count_containing("FAILING BY"), 0);

}


// A head over its bound fails the request, however its lines are cut.
TEST_F(HttpRequestLoop, AnAnswerHeadOverItsBoundFailsTheRequest)
{

   std::string strManyLines = "HTTP/1.1 200 OK\r\n";

   for (int i = 0; i < 2000; i++)
   {

      strManyLines += "X-Distinct-Header-" + std::to_string(i) + ": some value\r\n";

   }

   struct case_t { const char * m_pszPath; std::string m_strHead; };

   const case_t casea[] =
   {
      { "/many-lines", strManyLines },
      { "/one-long-line", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(70 * 1024, 'l') + "\r\n" },
      { "/long-status-line", "HTTP/1.1 200 " + std::string(70 * 1024, 'o') + "\r\n" },
   };

   for (auto & c : casea)
   {

      m_pserver->m_mapRawAnswer[c.m_pszPath] = c.m_strHead + "Content-Length: 2\r\nConnection: close\r\n\r\nok";

   }

   m_pserver->start();

   for (auto & c : casea)
   {

      ::property_set set;

      set.set_property("try", ::payload(1));

      set.set_property("get_response", ::payload(::string()));

      EXPECT_TRUE(get(url(c.m_pszPath), set)) << c.m_pszPath;

      EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED) << c.m_pszPath;

      EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 0) << c.m_pszPath;

      EXPECT_EQ(text_of(set, "get_response"), "") << c.m_pszPath;

   }

}


// Only the end its framing gives makes a body whole: a peer that closes, stalls or breaks the
// framing first leaves a failed request, never a short body taken as the answer.
TEST_F(HttpRequestLoop, AnAnswerWhoseBodyEndsBeforeItsFramingFailsTheRequest)
{

   const std::string strHead = "HTTP/1.1 200 OK\r\nConnection: close\r\n";

   const std::string strChunked = strHead + "Transfer-Encoding: chunked\r\n\r\n";

   struct case_t { const char * m_pszPath; std::string m_strAnswer; int m_iStatus; bool m_bWhole; const char * m_pszBody; };

   // 204 and 304 answers have no body, whatever length or coding their heads name.
   const case_t casea[] =
   {
      { "/length-cut", strHead + "Content-Length: 10\r\n\r\nabc", 200, false, "" },
      { "/chunked-without-last-chunk", strChunked + "3\r\nabc\r\n", 200, false, "" },
      { "/chunked-cut-inside-a-chunk", strChunked + "a\r\nabc", 200, false, "" },
      { "/chunked-size-no-number", strChunked + "3\r\nabc\r\nzz\r\ndef\r\n0\r\n\r\n", 200, false, "" },
      { "/chunked-whole", strChunked + "3\r\nabc\r\n0\r\n\r\n", 200, true, "abc" },
      { "/until-close", strHead + "\r\nabc", 200, true, "abc" },
      { "/length-whole", strHead + "Content-Length: 3\r\n\r\nabc", 200, true, "abc" },
      { "/no-content-with-a-length", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", 204, true, "" },
      { "/no-content-chunked", "HTTP/1.1 204 No Content\r\nTransfer-Encoding: chunked\r\n\r\n", 204, true, "" },
      // Last: the server holds this one open and answers nothing more.
      { "/length-stalled", strHead + "Content-Length: 10\r\n\r\nabc", 200, false, "" },
   };

   for (auto & c : casea)
   {

      m_pserver->m_mapRawAnswer[c.m_pszPath] = c.m_strAnswer;

   }

   m_pserver->m_straKeepOpenPath.push_back("/length-stalled");

   m_pserver->start();

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      ::property_set set;

      set.set_property("try", ::payload(1));

      set.set_property("timeout", ::payload(5LL));

      EXPECT_TRUE(get(url(c.m_pszPath), set));

      EXPECT_EQ(set.find_property("http_status_code")->as_int64(), c.m_iStatus);

      EXPECT_EQ(status_of(set), c.m_bWhole ? 1 : STATUS_REQUEST_FAILED);

      ::property_set setMemory;

      ::memory memory;

      setMemory.set_property("timeout", ::payload(5LL));

      EXPECT_EQ(m_pcontext->get_memory(memory, ::url::parsed_url(url(c.m_pszPath).c_str()), setMemory), c.m_bWhole);

      if (c.m_bWhole)
      {

         EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), c.m_pszBody);

      }

   }

}


// A peer may send interim heads without end: after a few the request fails, long before its
// time limit would end it.
TEST_F(HttpRequestLoop, AnEndlessRunOfInterimHeadsFailsTheRequestBeforeItsTimeLimit)
{

   m_pserver->m_straInterimStreamPath.push_back("/processing");

   m_pserver->start();

   ::property_set set;

   set.set_property("try", ::payload(1));

   set.set_property("timeout", ::payload(30LL));

   EXPECT_TRUE(get(url("/processing"), set));

   EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);

   EXPECT_EQ(m_system.m_tracer.count_containing("FAILING BY time_out"), 0);

   EXPECT_EQ(m_system.m_tracer.count_containing("more interim heads than an answer may have"), 1);

   // The server sees the client go at its next head or the one after.
   std::pair < int, bool > stream{ 0, false };

   for (int i = 0; i < 400; i++)
   {

      {

         std::lock_guard lock(m_pserver->m_mutex);

         if (!m_pserver->m_interimstreama.empty())
         {

            stream = m_pserver->m_interimstreama.front();

            break;

         }

      }

      std::this_thread::sleep_for(std::chrono::milliseconds(50));

   }

   EXPECT_TRUE(stream.second) << "the client ended the stream after " << stream.first << " heads";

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

   // Asked for, the target is stored and not followed, also an empty one.
   struct case_stored { const char * m_pszPath; const char * m_pszLocation; };

   const case_stored casestoreda[] = { { "/a/b", "/x" }, { "/nowhere", "" } };

   for (auto & c : casestoreda)
   {

      SCOPED_TRACE(c.m_pszPath);

      int iBefore = m_pserver->request_count();

      ::property_set set;

      set.get_or_add_property("redirect_location") = ::string("before");

      EXPECT_TRUE(get(url(c.m_pszPath), set));

      EXPECT_EQ(status_of(set), (long long) ::http::e_status_redirect_stored);
      EXPECT_EQ(text_of(set, "redirect_location"), c.m_pszLocation);
      EXPECT_EQ(m_pserver->request_count() - iBefore, 1);

   }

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


TEST_F(HttpRequestLoop, TheEntryPointsGiveTheBodyAsTextMemoryOrTruth)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "", "hello" };
   m_pserver->m_mapAnswer["/yes"] = { 200, "", "yes" };
   m_pserver->m_mapAnswer["/no"] = { 200, "", "no" };
   m_pserver->m_mapAnswer["/zero"] = { 200, "", "0" };
   m_pserver->m_mapAnswer["/empty"] = { 200, "", "" };

   m_pserver->start();

   EXPECT_EQ(m_pcontext->properties().find_property("max_http_post")->as_int64(), 5242880);

   ::property_set setString;

   ::string str;

   m_pcontext->get_string(str, ::url::parsed_url(url("/a").c_str()), setString);

   EXPECT_EQ(std::string(str.c_str()), "hello");
   EXPECT_EQ(text_of(setString, "bool_result"), "hello");
   EXPECT_TRUE(setString.find_property("raw_http")->is_true());

   ::property_set setMemory;

   ::memory memory;

   EXPECT_TRUE(m_pcontext->get_memory(memory, ::url::parsed_url(url("/a").c_str()), setMemory));

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "hello");

   struct case_t { const char * m_pszPath; bool m_bTrue; };

   const case_t casea[] = { { "/yes", true }, { "/no", false }, { "/zero", false }, { "/empty", false }, { "/missing", true } };

   // The answer's text decides, whatever its status: the 404 page says "not here".

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      ::property_set set;

      EXPECT_EQ(m_pcontext->request("DELETE", ::url::parsed_url(url(c.m_pszPath).c_str()), set), c.m_bTrue);

   }

}


TEST_F(HttpRequestLoop, GetMemoryFillsTheCallersOwnBlockThroughTheOptionAndLetsItGo)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "", "hello" };
   m_pserver->m_mapAnswer["/missing"] = { 404, "", "not here" };

   m_pserver->start();

   // The block lies on this stack: the options hold it only while the call runs.
   struct case_t { std::string m_strUrl; bool m_bWhole; const char * m_pszMemory; };

   const case_t casea[] =
   {
      { url("/a"), true, "hello" },
      { url("/missing"), false, "not here" },
      { "http://vestrel.invalid/a", false, "as it was" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_strUrl);

      ::memory memory;

      memory.assign("as it was", 9);

      ::property_set set;

      EXPECT_EQ(m_pcontext->get_memory(memory, ::url::parsed_url(c.m_strUrl.c_str()), set), c.m_bWhole);

      EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), c.m_pszMemory);
      EXPECT_FALSE(set.find_property("get_memory"));
      EXPECT_EQ(memory.m_countReference, 1) << "no holder left";

   }

   // An option that holds no block gets a new one with the body.
   ::property_set setText;

   setText.set_property("get_memory", ::payload(::string("not a block")));

   ASSERT_TRUE(get(url("/a"), setText));

   auto pproperty = setText.find_property("get_memory");

   ASSERT_EQ(pproperty->get_type(), ::e_payload_memory);
   EXPECT_EQ(std::string((const char *) pproperty->m_pmemory->data(), (size_t) pproperty->m_pmemory->size()), "hello");

}


TEST_F(HttpRequestLoop, TheDownloadListenersHearTheFractionThenTheBytesEachStep)
{

   m_pserver->m_mapAnswer["/sized"] = { 200, "", "hello" };
   m_pserver->m_mapRawAnswer["/unsized"] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nabc";

   m_pserver->start();

   struct case_t { const char * m_pszPath; double m_dRate; double m_dBytes; };

   const case_t casea[] = { { "/sized", 1.0, 5.0 }, { "/unsized", 0.0, 3.0 } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      auto plistenerRate = ::pointer < http_client_test::progress_step_listener >::adopt(new http_client_test::progress_step_listener());

      auto plistener = ::pointer < http_client_test::progress_step_listener >::adopt(new http_client_test::progress_step_listener());

      ::property_set set;

      set.get_or_add_property("http_downloaded_rate_listener").assign_particle(plistenerRate);

      set.get_or_add_property("http_downloaded_listener").assign_particle(plistener);

      auto plistenerProgress = ::pointer < ::progress::listener >::adopt(new ::progress::listener());

      set.get_or_add_property("progress_listener").assign_particle(plistenerProgress);

      ASSERT_TRUE(get(url(c.m_pszPath), set));

      EXPECT_EQ(m_psocket->m_pprogress->m_psink.m_p, plistenerProgress.m_p) << "kept as the socket's progress listener";

      EXPECT_EQ(status_of(set), (long long) ::success);

      for (auto p : { plistenerRate.m_p, plistener.m_p })
      {

         ASSERT_GE(p->m_calls.size(), 2u);
         ASSERT_EQ(p->m_calls.size() % 2, 0u);

         for (size_t i = 0; i < p->m_calls.size(); i += 2)
         {
            EXPECT_EQ(p->m_calls[i].first, 3u);
            EXPECT_EQ(p->m_calls[i + 1].first, 2u);
         }

         EXPECT_DOUBLE_EQ(p->m_calls[p->m_calls.size() - 2].second, c.m_dRate);
         EXPECT_DOUBLE_EQ(p->m_calls.back().second, c.m_dBytes);

      }

      EXPECT_DOUBLE_EQ(set.find_property("http_rate_downloaded")->as_double(), c.m_dRate);
      EXPECT_EQ(set.find_property("http_body_size_downloaded")->as_int64(), (long long) c.m_dBytes);

   }

}


TEST_F(HttpRequestLoop, ResolvingRedirectsFindsTheLastAddressWithoutItsContent)
{

   m_pserver->m_mapAnswer["/first"] = { 301, "Location: /second?x=1\r\n", "" };
   m_pserver->m_mapAnswer["/second?x=1"] = { 302, "Location: third\r\n", "" };
   m_pserver->m_mapAnswer["/third"] = { 200, "", "the content" };
   m_pserver->m_mapAnswer["/loop"] = { 302, "Location: /loop\r\n", "" };

   m_pserver->start();

   ::string str;

   m_pcontext->resolve_redirects(str, ::url::parsed_url(url("/first").c_str()));

   EXPECT_EQ(std::string(str.c_str()), url("/third"));
   EXPECT_EQ(m_pserver->request_count(), 3) << "each step asked once, none followed by the loop";
   EXPECT_EQ(m_system.m_tracer.count_containing("Redirect Location : " + url("/second")), 1) << "each step is logged";
   EXPECT_EQ(m_system.m_tracer.count_containing("Redirect Location : " + url("/third")), 1);

   m_pcontext->resolve_redirects(str, ::url::parsed_url(url("/third").c_str()));

   EXPECT_EQ(std::string(str.c_str()), url("/third"));

   int iBefore = m_pserver->request_count();

   m_pcontext->resolve_redirects(str, ::url::parsed_url(url("/loop").c_str()));

   EXPECT_EQ(m_pserver->request_count() - iBefore, ::http::MAXIMUM_REDIRECTS) << "a cycle ends at the bound";

}


namespace
{


   // TLS servers on 127.0.0.1 whose leaves a test root signs; the networking object's client
   // context trusts that root.
   class HttpsRequestLoop :
      public HttpRequestLoop
   {
   public:


      tls_test::key_certificate m_root{ "Vestrel Loop Root", nullptr, nullptr };


      HttpsRequestLoop()
      {

         auto pnetworking = dynamic_cast < ::networking_bsd::networking * >(m_system.m_psystem->networking());

         auto pcontext = pnetworking->m_psslclientcontextmap->get_context("", ::TLS_client_method());

         ::X509_STORE_add_cert(::SSL_CTX_get_cert_store(pcontext->m_pcontext), m_root.m_px509);

      }


      static std::string answer(const char * pszStatus, const std::string & strHeaders, const std::string & strBody)
      {

         return std::string("HTTP/1.1 ") + pszStatus + "\r\n" + strHeaders + "Content-Length: " + std::to_string(strBody.size()) + "\r\nConnection: close\r\n\r\n" + strBody;

      }


   };


} // namespace


TEST_F(HttpsRequestLoop, AnUpperCaseSchemeGoesOverTlsCheckedAgainstTheUrlsHost)
{

   tls_test::key_certificate leaf("localhost", "DNS:localhost", &m_root);

   tls_test::tls_server server(leaf, "");

   server.m_functionAnswer = [](const std::string &) { return answer("200 OK", "", "secret page"); };

   for (auto pszScheme : { "https", "HTTPS", "Https" })
   {

      SCOPED_TRACE(pszScheme);

      ::property_set set;

      set.get_or_add_property("get_response") = ::string();

      ASSERT_TRUE(get(std::string(pszScheme) + "://localhost:" + std::to_string(server.m_listener.m_iPort) + "/a", set));

      EXPECT_EQ(status_of(set), (long long) ::success);
      EXPECT_EQ(text_of(set, "get_response"), "secret page");

   }

   EXPECT_EQ(server.m_iRequests, 3);
   EXPECT_EQ(server.m_iHandshakesFailed, 0);

}


TEST_F(HttpsRequestLoop, ALeafForAnotherNameIsRefusedUnlessTheCallerSwitchesTheCheckOff)
{

   tls_test::key_certificate leaf("elsewhere", "DNS:elsewhere.example", &m_root);

   tls_test::tls_server server(leaf, "");

   server.m_functionAnswer = [](const std::string &) { return answer("200 OK", "", "page"); };

   auto strUrl = "https://localhost:" + std::to_string(server.m_listener.m_iPort) + "/a";

   ::property_set setChecked;

   get(strUrl, setChecked);

   EXPECT_NE(status_of(setChecked), (long long) ::success);
   EXPECT_EQ(server.m_iRequests, 0);

   ::property_set setUnchecked;

   setUnchecked.set_property("disable_common_name_cert_check", ::payload(true));

   ASSERT_TRUE(get(strUrl, setUnchecked));

   EXPECT_EQ(status_of(setUnchecked), (long long) ::success);
   EXPECT_EQ(server.m_iRequests, 1);
   EXPECT_EQ(m_system.m_tracer.count_containing("the certificate's host name is not checked"), 1);

}


TEST_F(HttpsRequestLoop, ARedirectFromHttpsToPlainHttpIsRefused)
{

   m_pserver->m_mapAnswer["/x"] = { 200, "", "plain" };

   m_pserver->start();

   tls_test::key_certificate leaf("localhost", "DNS:localhost", &m_root);

   tls_test::tls_server server(leaf, "");

   auto strPlain = m_pserver->base_url() + "/x";

   server.m_functionAnswer = [strPlain](const std::string &) { return answer("302 Found", "Location: " + strPlain + "\r\n", ""); };

   ::property_set set;

   EXPECT_TRUE(get("https://localhost:" + std::to_string(server.m_listener.m_iPort) + "/a", set));

   EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);
   EXPECT_EQ(server.m_iRequests, 1);
   EXPECT_EQ(m_pserver->request_count(), 0);
   EXPECT_EQ(m_system.m_tracer.count_containing("a redirect from HTTPS to plain HTTP is refused"), 1);

}


namespace
{


   // The cache folder below a folder of the test's own.
   class cache_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathHome;

      ::file::path application_home() override { return m_pathHome; }

   };


   // The request loop's context whose cache folder is the test's.
   class HttpContextQueries :
      public HttpRequestLoop
   {
   public:

      ::temporary_folder m_folder{ "vestrel_http_cache_" };
      ::pointer < cache_directory_system > m_pdirectorysystem = ::pointer < cache_directory_system >::adopt(new cache_directory_system());
      ::pointer < ::directory_system > m_pdirectorysystemBefore;

      HttpContextQueries()
      {
         m_pdirectorysystem->m_pathHome = m_folder.path("home");
         m_pdirectorysystemBefore = m_system.m_psystem->m_pdirectorysystem;
         m_system.m_psystem->m_pdirectorysystem = m_pdirectorysystem;
      }

      ~HttpContextQueries() override
      {
         m_system.m_psystem->m_pdirectorysystem = m_pdirectorysystemBefore;
      }

      std::string cache_text(const std::string & strUrl, const char * pszSuffix)
      {
         auto strName = ::http::cache_name(strUrl.c_str());
         std::ifstream stream(m_folder.m_path / "home" / "cache" / std::filesystem::u8path(std::string(strName.c_str()) + pszSuffix), std::ios::binary);
         return stream ? std::string(std::istreambuf_iterator < char >(stream), {}) : std::string("(no file)");
      }

      void write_cache_text(const std::string & strUrl, const char * pszSuffix, const std::string & strText)
      {
         auto path = m_folder.m_path / "home" / "cache" / std::filesystem::u8path(std::string(::http::cache_name(strUrl.c_str()).c_str()) + pszSuffix);
         std::filesystem::create_directories(path.parent_path());
         std::ofstream(path, std::ios::binary) << strText;
      }

   };


} // namespace


TEST_F(HttpContextQueries, TheTypeQueryNotesWhatTheProbeFoundInTheMetaInformationFile)
{

   m_pserver->m_mapAnswer["/here"] = { 200, "", "body" };

   m_pserver->start();

   struct case_t { const char * m_pszPath; unsigned int m_eflags; const char * m_pszNote; };

   const case_t casea[] = { { "/here", 9u, "matter" }, { "/missing", 0u, "itdoesntexist" } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      ::property_set set;

      EXPECT_EQ(m_pcontext->query_type(::url::parsed_url(url(c.m_pszPath).c_str()), set), c.m_eflags);

      EXPECT_EQ(cache_text(url(c.m_pszPath), ".meta_information"), c.m_pszNote);

      ::property_set setExists;

      EXPECT_EQ(m_pcontext->exists(::url::parsed_url(url(c.m_pszPath).c_str()), setExists), (c.m_eflags & 1) != 0);

   }

}


TEST_F(HttpContextQueries, TheLengthIsNotedInDecimalAndAnsweredFromTheNoteUntilNoCache)
{

   m_pserver->m_mapAnswer["/file"] = { 200, "", "twelve bytes" };

   m_pserver->start();

   auto strUrl = url("/file");

   ::property_set set;

   auto payload = m_pcontext->get_length(::url::parsed_url(strUrl.c_str()), set);

   EXPECT_EQ(payload.as_int64(), 12);
   EXPECT_EQ(cache_text(strUrl, ".length_question"), "12") << "the length itself, not a placeholder";
   ASSERT_EQ(m_pserver->request_count(), 1);
   EXPECT_NE(request_head(0).find("GET /file"), std::string::npos);

   ::property_set setAgain;

   EXPECT_EQ(m_pcontext->get_length(::url::parsed_url(strUrl.c_str()), setAgain).as_int64(), 12);
   EXPECT_EQ(m_pserver->request_count(), 1) << "answered from the note";

   ::property_set setNoCache;

   setNoCache.set_property("nocache", ::payload(true));

   EXPECT_EQ(m_pcontext->get_length(::url::parsed_url(strUrl.c_str()), setNoCache).as_int64(), 12);
   EXPECT_EQ(m_pserver->request_count(), 2);

   // A note this program never writes asks again; so does a missing page, which notes nothing.
   write_cache_text(strUrl, ".length_question", "-1");

   ::property_set setStale;

   EXPECT_EQ(m_pcontext->get_length(::url::parsed_url(strUrl.c_str()), setStale).as_int64(), 12);
   EXPECT_EQ(m_pserver->request_count(), 3);
   EXPECT_EQ(cache_text(strUrl, ".length_question"), "12");

   ::property_set setMissing;

   EXPECT_FALSE(m_pcontext->get_length(::url::parsed_url(url("/missing").c_str()), setMissing).is_set()) << "null for another status";
   EXPECT_EQ(cache_text(url("/missing"), ".length_question"), "(no file)");

}


TEST_F(HttpContextQueries, PerformSendsTheMessagesHeadersAndCookiesAndWritesTheOutcomeBack)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "X-Kind: text\r\n", "hello" };

   m_pserver->start();

   auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

   pmessage->m_url = ::url::parsed_url(url("/a").c_str());

   pmessage->properties().get_or_add_property("in_headers").as_property_set().set_property("x-asked", ::payload(::string("yes")));

   pmessage->m_pcookies = ::pointer < ::http::cookies >::adopt(new ::http::cookies());

   pmessage->m_pcookies->set_cookie("flavour", ::payload(::string("mint")), ::veru::time(0, 0), "", "", "");

   m_pcontext->perform(pmessage);

   EXPECT_TRUE(pmessage->m_bSucceeded);
   EXPECT_EQ(pmessage->m_iRequestStatus, (long long) ::success);
   EXPECT_EQ(std::string(pmessage->properties().find_property("out_headers")->held_property_set().get_string("x-kind").c_str()), "text");

   auto strHead = request_head(0);

   EXPECT_NE(strHead.find("x-asked: yes\r\n"), std::string::npos) << strHead;
   EXPECT_NE(strHead.find("flavour=mint"), std::string::npos) << strHead;

   // The options come back with the results.
   ::property_set set;

   m_pcontext->perform_url(::url::parsed_url(url("/missing").c_str()), set);

   EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 404);
   EXPECT_EQ(status_of(set), STATUS_REQUEST_FAILED);

}


TEST_F(HttpContextQueries, RunningAMessageHandsItToTheHttpClientOfItsContext)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "X-Kind: text\r\n", "hello" };

   m_pserver->start();

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   papplication->m_pfilecontext->m_phttp = m_pcontext.m_p;

   auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

   pmessage->m_url = ::url::parsed_url(url("/a").c_str());

   EXPECT_THROW(pmessage->run(), ::exception) << "no context, no client";

   pmessage->m_pcontext = papplication;

   EXPECT_TRUE(pmessage->run());

   pmessage->m_pcontext = nullptr;

   EXPECT_TRUE(pmessage->m_bSucceeded);
   EXPECT_EQ(pmessage->m_iRequestStatus, (long long) ::success);
   EXPECT_EQ(std::string(pmessage->properties().find_property("out_headers")->held_property_set().get_string("x-kind").c_str()), "text");
   EXPECT_EQ(m_pserver->request_count(), 1);

}


namespace
{


   // Every decision sends the request to the proxy the test runs.
   class proxied_context :
      public ::http::context
   {
   public:

      int m_iProxyPort = 0;

      void compute_proxy(const ::url::parsed_url &, ::http::proxy * pproxy) override
      {
         pproxy->m_bDirect = false;
         pproxy->m_strHost = "127.0.0.1";
         pproxy->m_iPort = m_iProxyPort;
      }

   };


} // namespace


TEST_F(HttpRequestLoop, TheProxyConfigurationSendsTheRequestThroughTheChosenProxyUnlessSwitchedOff)
{

   // The target's name does not resolve: only the proxy can answer for it. A plain web port
   // needs no tunnel, so the proxy gets the request itself.
   m_pserver->m_mapAnswer["/a"] = { 200, "", "via proxy" };

   m_pserver->start();

   auto pcontext = ::pointer < proxied_context >::adopt(new proxied_context());

   pcontext->m_iProxyPort = m_pserver->m_listener.m_iPort;

   pcontext->initialize(m_system.m_psystem);

   ::property_set set;

   set.get_or_add_property("get_response") = ::string();

   ::pointer < ::sockets::http_client_socket > psocket;

   ASSERT_TRUE(pcontext->get(psocket, ::url::parsed_url("http://vestrel.invalid/a"), set));

   EXPECT_EQ(text_of(set, "get_response"), "via proxy");
   ASSERT_EQ(m_pserver->request_count(), 1);
   EXPECT_EQ(m_pserver->request_line(0), "GET /a HTTP/1.1");
   EXPECT_NE(request_head(0).find("vestrel.invalid"), std::string::npos) << request_head(0);

   psocket->finalize();

   psocket.release();

   ::property_set setDirect;

   setDirect.set_property("no_proxy_config", ::payload(true));

   EXPECT_FALSE(pcontext->get(psocket, ::url::parsed_url("http://vestrel.invalid/a"), setDirect));
   EXPECT_EQ(status_of(setDirect), STATUS_REQUEST_FAILED);
   EXPECT_EQ(m_pserver->request_count(), 1) << "nothing reached the proxy";

   if (psocket)
   {
      psocket->finalize();
   }

   pcontext->finalize();

}


TEST_F(HttpRequestLoop, OpeningASessionConnectsToTheUrlsHostAndAnUnreachableOneIsReported)
{

   m_pserver->m_mapAnswer["/a"] = { 200, "", "hello" };

   m_pserver->start();

   ::pointer < ::sockets::http_session > psession;

   ::property_set set;

   ASSERT_TRUE(m_pcontext->open(psession, ::url::parsed_url(url("/a").c_str()), set, "HTTP/1.1"));

   ASSERT_TRUE(psession);
   EXPECT_EQ(m_system.m_tracer.count_containing("context::get open time "), 1);

   // The caller drives it: the first request goes out once the connection is up.
   ::pointer < ::sockets::socket_handler > phandler;

   ::factory::__øconstruct(m_system.m_psystem, m_system.m_psystem->m_pfactoryProcess, phandler);

   psession->SetFlushBeforeClose(false);

   psession->request(::e_http_method_get, "/a");

   phandler->add(psession);

   EXPECT_TRUE(networking_test::run_until(phandler, [&]() { return psession->m_bComplete; }));
   EXPECT_EQ(std::string((const char *) psession->body_data(), (size_t) psession->body_size()), "hello");

   psession->SetCloseAndDelete(true);

   networking_test::run_until(phandler, [&]() { return phandler->get_count() == 0; });

   phandler->finalize();

   // A name that does not resolve cannot be connected to at all.
   ::pointer < ::sockets::http_session > psessionClosed;

   ::property_set setClosed;

   EXPECT_FALSE(m_pcontext->open(psessionClosed, ::url::parsed_url("http://vestrel.invalid/a?token=zz9"), setClosed, ""));
   EXPECT_EQ(m_system.m_tracer.count_containing("Not Opened/Connected Result Total time ::http::platform::context::get(\"http://vestrel.invalid/a\") "), 1) << "the address without its query";

   if (psessionClosed)
   {
      psessionClosed->finalize();
   }

}


namespace
{


   // A progress function given through the options: each call, and what the options showed as
   // the body count at that moment.
   class progress_recorder :
      virtual public ::particle,
      virtual public ::function_base_4 < double, long long, long long >
   {
   public:

      ::property_set * m_pset = nullptr;
      std::vector < std::tuple < double, long long, long long > > m_calls;
      std::vector < long long > m_iaBodyInOptions;

      void operator()(double dRate, long long iBody, long long iLength) override
      {
         m_calls.emplace_back(dRate, iBody, iLength);
         m_iaBodyInOptions.push_back(m_pset->find_property("http_body_size_downloaded")->as_int64());
      }

   };


} // namespace


TEST_F(HttpRequestLoop, TheProgressFunctionHearsSizedBodiesAndTheSocketKeepsTheHttpListener)
{

   m_pserver->m_mapAnswer["/sized"] = { 200, "", "hello" };
   m_pserver->m_mapRawAnswer["/unsized"] = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nabc";

   m_pserver->start();

   struct case_t { const char * m_pszPath; bool m_bCalled; long long m_iBytes; };

   const case_t casea[] = { { "/sized", true, 5 }, { "/unsized", false, 3 } };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      ::property_set set;

      auto pprogress = ::pointer < progress_recorder >::adopt(new progress_recorder());

      pprogress->m_pset = &set;

      set.get_or_add_property("transfer_progress_function").assign_particle(pprogress);

      auto plistener = ::pointer < ::http::listener >::adopt(new ::http::listener());

      set.get_or_add_property("http_listener").assign_particle(plistener);

      ASSERT_TRUE(get(url(c.m_pszPath), set));

      EXPECT_EQ(m_psocket->m_plistener.m_p, plistener.m_p) << "kept as the socket's listener";

      if (c.m_bCalled)
      {

         ASSERT_FALSE(pprogress->m_calls.empty());
         EXPECT_EQ(pprogress->m_calls.back(), std::make_tuple(1.0, c.m_iBytes, c.m_iBytes));

         for (size_t i = 0; i < pprogress->m_calls.size(); i++)
         {
            EXPECT_EQ(pprogress->m_iaBodyInOptions[i], std::get < 1 >(pprogress->m_calls[i])) << "the options follow the socket's count";
         }

      }
      else
      {

         EXPECT_TRUE(pprogress->m_calls.empty()) << "no content length, no call";
         EXPECT_DOUBLE_EQ(set.find_property("http_rate_downloaded")->as_double(), 0.0);

      }

      // Once the call is over the count is a value of its own, which outlives the socket.
      m_psocket->finalize();

      m_psocket.release();

      EXPECT_EQ(set.find_property("http_body_size_downloaded")->get_type(), e_payload_int64);
      EXPECT_EQ(set.find_property("http_body_size_downloaded")->as_int64(), c.m_iBytes);

   }

}


TEST_F(HttpContextQueries, TheProbeRunsOverTheLoopAndTellsAMissingPageFromAnUnknownAnswer)
{

   m_pserver->m_mapAnswer["/here"] = { 200, "", "body" };
   m_pserver->m_mapAnswer["/gone"] = { 410, "", "" };
   m_pserver->m_mapAnswer["/broken"] = { 500, "", "" };
   m_pserver->m_mapRawAnswer["/stalled"] = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc";
   m_pserver->m_straKeepOpenPath.push_back("/stalled");

   m_pserver->start();

   std::string strClosed;

   {
      loopback_test::loopback_http_server serverGone;
      strClosed = serverGone.base_url();
   }

   struct case_t { std::string m_strUrl; unsigned int m_eflags; };

   const case_t casea[] =
   {
      { url("/here"), 9u },
      { url("/missing"), 0u },
      { url("/gone"), 0u },
      { url("/broken"), 0x80000000u },
      { strClosed + "/here", 0x80000000u },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_strUrl);

      auto iStarts = m_system.m_tracer.count_containing("Start: ");

      ::property_set set;

      EXPECT_EQ(m_pcontext->query_status(::url::parsed_url(c.m_strUrl.c_str()), set), c.m_eflags);

      EXPECT_EQ(m_system.m_tracer.count_containing("Start: "), iStarts + 1) << "one request of the loop";

      EXPECT_TRUE(set.find_property("only_headers")->is_true());

      ::property_set setExists;

      EXPECT_EQ(m_pcontext->exists(::url::parsed_url(c.m_strUrl.c_str()), setExists), c.m_eflags == 9u);

   }

   EXPECT_FALSE(::platform::http_probe_list::contains(url("/here").c_str())) << "no probe stays listed";

   // The probe ends with the head: a body that never comes is not waited for. Last: the server
   // holds this connection and answers nothing more.
   ::property_set setStalled;

   setStalled.set_property("timeout", ::payload(5LL));

   EXPECT_EQ(m_pcontext->query_status(::url::parsed_url(url("/stalled").c_str()), setStalled), 9u);
   EXPECT_EQ(m_system.m_tracer.count_containing("FAILING BY time_out"), 0);

}


TEST_F(HttpRequestLoop, AFrameworkMatterMessageIsProbedFirstUntilItsAddressIsKnownToExist)
{

   // "zv8" does not resolve: the proxy, the test's server, answers for it.
   auto strPrefix = "/matter/" + std::to_string(m_pserver->m_listener.m_iPort);

   m_pserver->m_mapAnswer[strPrefix + "/here"] = { 200, "", "matter" };
   m_pserver->m_mapAnswer["/other"] = { 200, "", "other" };

   m_pserver->start();

   auto strProxy = "127.0.0.1:" + std::to_string(m_pserver->m_listener.m_iPort);

   struct case_t { std::string m_strPath; bool m_bSucceeded; long long m_iStatus; int m_iRequests; };

   const case_t casea[] =
   {
      // Probed, not found: nothing more is asked.
      { strPrefix + "/missing", false, STATUS_REQUEST_FAILED, 1 },
      // Probed and found, then asked for.
      { strPrefix + "/here", true, (long long) ::success, 2 },
      // Known now: asked for at once.
      { strPrefix + "/here", true, (long long) ::success, 1 },
      // Not matter: no probe.
      { "/other", true, (long long) ::success, 1 },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_strPath);

      auto iBefore = m_pserver->request_count();

      auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

      pmessage->m_url = ::url::parsed_url(("http://zv8" + c.m_strPath).c_str());

      pmessage->properties().set_property("proxy", ::payload(::string(strProxy.c_str())));

      m_pcontext->perform(pmessage);

      EXPECT_EQ(pmessage->m_bSucceeded, c.m_bSucceeded);
      EXPECT_EQ(pmessage->m_iRequestStatus, c.m_iStatus);
      EXPECT_EQ(m_pserver->request_count() - iBefore, c.m_iRequests);

      if (c.m_bSucceeded)
      {
         EXPECT_FALSE(::http::option_true(pmessage->properties(), "only_headers")) << "the probe's options stay its own";
      }

   }

}


// The probe asks for headers only: the block or file the caller passed for the body is the
// request's to fill, never the probe's to empty.
TEST_F(HttpRequestLoop, TheMatterProbeLeavesTheCallersBodyBlockAndFileAlone)
{

   auto strPrefix = "/matter/" + std::to_string(m_pserver->m_listener.m_iPort) + "/output";

   m_pserver->m_mapAnswer[strPrefix + "/memory"] = { 200, "", "matter" };
   m_pserver->m_mapAnswer[strPrefix + "/file"] = { 200, "", "matter" };

   m_pserver->start();

   auto strProxy = "127.0.0.1:" + std::to_string(m_pserver->m_listener.m_iPort);

   struct case_t { bool m_bIntoFile; std::string m_strPath; const char * m_pszBody; int m_iRequests; };

   const case_t casea[] =
   {
      // Not found by the probe: nothing more is asked and the caller's bytes stay.
      { false, strPrefix + "/missing", "as it was", 1 },
      { true, strPrefix + "/missing", "as it was", 1 },
      // Probed, then asked for: the request's answer.
      { false, strPrefix + "/memory", "matter", 2 },
      { true, strPrefix + "/file", "matter", 2 },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE((c.m_bIntoFile ? "file " : "get_memory ") + c.m_strPath);

      auto iBefore = m_pserver->request_count();

      auto pmemory = ::pointer < ::memory >::adopt(new ::memory());

      pmemory->assign("as it was", 9);

      auto strUrl = "http://zv8" + c.m_strPath;

      if (c.m_bIntoFile)
      {

         auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(pmemory));

         auto pmessage = ::pointer < ::http::message >::adopt(new ::http::message());

         pmessage->m_url = ::url::parsed_url(strUrl.c_str());

         pmessage->properties().set_property("proxy", ::payload(::string(strProxy.c_str())));

         pmessage->properties().set_property("file", ::payload((::particle *) pfile.m_p));

         m_pcontext->perform(pmessage);

      }
      else
      {

         ::property_set set;

         set.set_property("proxy", ::payload(::string(strProxy.c_str())));

         m_pcontext->get_memory(*pmemory, ::url::parsed_url(strUrl.c_str()), set);

      }

      EXPECT_EQ(m_pserver->request_count() - iBefore, c.m_iRequests);

      EXPECT_EQ(std::string((const char *) pmemory->data(), (size_t) pmemory->size()), c.m_pszBody);

   }

}


TEST_F(HttpsRequestLoop, TheSessionIdentifierGoesOnlyOverHttpsToTheFrameworksHostAndNotToRawRequests)
{

   tls_test::key_certificate leaf("localhost", "DNS:localhost", &m_root);

   tls_test::tls_server server(leaf, "");

   std::mutex mutex;

   std::vector < std::string > straHead;

   server.m_functionAnswer = [&](const std::string & strHead)
   {
      std::lock_guard lock(mutex);
      straHead.push_back(strHead);
      return answer("200 OK", "", "ok");
   };

   m_pserver->start();

   m_pcontext->properties().set_property("session_identifier", ::payload(::string("s3cr3t")));

   auto strHttps = "https://localhost:" + std::to_string(server.m_listener.m_iPort) + "/a";

   auto strPlain = "http://localhost:" + std::to_string(m_pserver->m_listener.m_iPort) + "/a";

   struct case_t { const char * m_pszName; const char * m_pszHost; std::string m_strUrl; const char * m_pszOption; bool m_bOption; const char * m_pszCookie; const char * m_pszExpected; };

   const case_t casea[] =
   {
      { "framework host", "localhost", strHttps, nullptr, false, nullptr, "cookie: sessid=s3cr3t\r\n" },
      { "with a cookie", "localhost", strHttps, nullptr, false, "a=1", "cookie: a=1; sessid=s3cr3t\r\n" },
      { "switched off", "localhost", strHttps, "disable_zv8_sessid", true, nullptr, "" },
      { "raw request", "localhost", strHttps, "raw_http", true, nullptr, "" },
      { "look-alike host", "calhost", strHttps, nullptr, false, nullptr, "" },
      { "look-alike host called not raw", "calhost", strHttps, "raw_http", false, nullptr, "" },
      { "plain http", "localhost", strPlain, nullptr, false, nullptr, "" },
      { "plain http called not raw", "localhost", strPlain, "raw_http", false, nullptr, "" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszName);

      m_pcontext->properties().set_property("framework_web_host", ::payload(::string(c.m_pszHost)));

      ::property_set set;

      if (c.m_pszCookie)
      {
         set.set_property("cookie", ::payload(::string(c.m_pszCookie)));
      }

      ::pointer < ::sockets::http_client_socket > psocket;

      // prepare_options decides "raw_http" by the address; a caller's own word comes after it.
      m_pcontext->prepare_options(::url::parsed_url(c.m_strUrl.c_str()), set);

      if (c.m_pszOption)
      {
         set.set_property(c.m_pszOption, ::payload(c.m_bOption));
      }

      ASSERT_TRUE(m_pcontext->get(psocket, ::url::parsed_url(c.m_strUrl.c_str()), set));

      psocket->finalize();

      std::string strHead;

      if (c.m_strUrl == strPlain)
      {
         ASSERT_GE(m_pserver->request_count(), 1);
         strHead = request_head(m_pserver->request_count() - 1);
      }
      else
      {
         std::lock_guard lock(mutex);
         ASSERT_FALSE(straHead.empty());
         strHead = straHead.back();
      }

      if (*c.m_pszExpected)
      {
         EXPECT_NE(strHead.find(c.m_pszExpected), std::string::npos) << strHead;
         EXPECT_EQ(strHead.find("sessid=s3cr3t", strHead.find("sessid=s3cr3t") + 1), std::string::npos) << "once: " << strHead;
      }
      else
      {
         EXPECT_EQ(strHead.find("sessid"), std::string::npos) << strHead;
      }

   }

   // A "sessid" cookie of the caller's list carries the identifier, not the caller's value;
   // where no identifier goes, it goes empty.
   struct case_list { const char * m_pszHost; const char * m_pszExpected; };

   const case_list caselista[] = { { "localhost", "sessid=s3cr3t" }, { "calhost", "cookie: sessid=;\r\n" } };

   for (auto & c : caselista)
   {

      SCOPED_TRACE(c.m_pszHost);

      m_pcontext->properties().set_property("framework_web_host", ::payload(::string(c.m_pszHost)));

      auto pcookies = ::pointer < ::http::cookies >::adopt(new ::http::cookies());

      pcookies->set_cookie("sessid", ::payload(::string("stale")), ::veru::time(0, 0), "", "", "");

      ::property_set setList;

      setList.get_or_add_property("cookies").assign_particle(pcookies);

      m_pcontext->prepare_options(::url::parsed_url(strHttps.c_str()), setList);

      ::pointer < ::sockets::http_client_socket > psocket;

      ASSERT_TRUE(m_pcontext->get(psocket, ::url::parsed_url(strHttps.c_str()), setList));

      psocket->finalize();

      std::lock_guard lock(mutex);

      EXPECT_NE(straHead.back().find(c.m_pszExpected), std::string::npos) << straHead.back();
      EXPECT_EQ(straHead.back().find("stale"), std::string::npos) << straHead.back();

   }

   EXPECT_EQ(m_system.m_tracer.count_containing("s3cr3t"), 0) << "the identifier is never logged";

}


TEST_F(HttpRequestLoop, TheServicesGetRunsOverTheLoopFollowingRedirectsAndRaisingOnWhatItCannotGiveWhole)
{

   m_pserver->m_mapAnswer["/new"] = { 200, "", "new" };
   m_pserver->m_mapAnswer["/moved"] = { 302, "Location: /new\r\n", "" };
   m_pserver->m_mapAnswer["/large"] = { 200, "", std::string(100, 'x') };
   m_pserver->m_mapRawAnswer["/cut"] = "HTTP/1.1 200 X\r\nContent-Length: 10\r\nConnection: close\r\n\r\nabc";
   m_pserver->m_mapRawAnswer["/cut-chunked"] = "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n3\r\nabc\r\n";

   m_pserver->start();

   ::temporary_folder folder("vestrel_service_get_");

   folder.write("t.txt", "the old and longer body");

   auto read_file = [&]()
   {
      std::ifstream stream(folder.m_path / "t.txt", std::ios::binary);
      return std::string(std::istreambuf_iterator < char >(stream), {});
   };

   // Only a whole 2xx body replaces the file.
   struct case_t { const char * m_pszPath; bool m_bThrows; const char * m_pszFile; };

   const case_t casea[] =
   {
      { "/missing", true, "the old and longer body" },
      { "/cut", true, "the old and longer body" },
      { "/cut-chunked", true, "the old and longer body" },
      { "/moved", false, "new" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszPath);

      auto iStarts = m_system.m_tracer.count_containing("Start: ");

      bool bThrew = false;

      try
      {
         m_pcontext->download(folder.path("t.txt"), url(c.m_pszPath).c_str(), ::veru::time(60, 0));
      }
      catch (const ::exception &)
      {
         bThrew = true;
      }

      EXPECT_EQ(bThrew, c.m_bThrows);
      EXPECT_EQ(read_file(), c.m_pszFile);
      EXPECT_EQ(m_system.m_tracer.count_containing("Start: "), iStarts + 1) << "over the request loop";

   }

   // The size limit stops the answer; headers that could add lines of their own are refused
   // before anything is sent.
   ::property_set setLimited;

   setLimited.set_property("answer_size_limit", ::payload(10LL));

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   auto iRequests = m_pserver->request_count();

   EXPECT_THROW(m_pcontext->get(pfile, ::url::parsed_url(url("/large").c_str()), setLimited, ::veru::time(60, 0)), ::exception);
   EXPECT_EQ(m_pserver->request_count(), iRequests + 1);
   EXPECT_LE(pfile->get_memory()->size(), 10);

   ::property_set setInjected;

   setInjected.get_or_add_property("out_header").as_property_set().set_property("x-a", ::payload(::string("1\r\nx-b: 2")));

   EXPECT_THROW(m_pcontext->get(pfile, ::url::parsed_url(url("/new").c_str()), setInjected, ::veru::time(60, 0)), ::exception);
   EXPECT_EQ(m_pserver->request_count(), iRequests + 1) << "nothing sent";

   // The options come back with the status and headers only.
   ::property_set setPlain;

   setPlain.get_or_add_property("out_header").as_property_set().set_property("x-asked", ::payload(::string("yes")));

   m_pcontext->get(pfile, ::url::parsed_url(url("/new").c_str()), setPlain, ::veru::time(60, 0));

   EXPECT_EQ(std::string((const char *) pfile->get_memory()->data(), (size_t) pfile->get_memory()->size()), "new");
   EXPECT_EQ(setPlain.find_property("http_status_code")->as_int64(), 200);
   EXPECT_TRUE(setPlain.find_property("get_headers"));
   EXPECT_FALSE(setPlain.find_property("get_status"));
   EXPECT_NE(request_head(m_pserver->request_count() - 1).find("x-asked: yes\r\n"), std::string::npos);

}


namespace
{


   // A TLS server whose leaf a root of the test's own signs; only the context's authority file
   // names that root (the networking object's shared context does not trust it).
   class OwnRootsRequestLoop :
      public HttpRequestLoop
   {
   public:


      tls_test::key_certificate m_root{ "Vestrel Own Root", nullptr, nullptr };
      tls_test::key_certificate m_leaf{ "localhost", "DNS:localhost", &m_root };
      tls_test::tls_server m_server{ m_leaf, "" };
      tls_test::temporary_file m_fileRoot{ ".pem" };


      OwnRootsRequestLoop()
      {

         m_root.write_pem(m_fileRoot.m_path);

         m_server.m_functionAnswer = [](const std::string &) { return HttpsRequestLoop::answer("200 OK", "", "own roots"); };

      }


      std::string secure_url() const
      {

         return "https://localhost:" + std::to_string(m_server.m_listener.m_iPort) + "/a";

      }


   };


} // namespace


TEST_F(OwnRootsRequestLoop, TheLoopTrustsTheCallersAuthorityFileOnlyWhenItIsGiven)
{

   tls_test::temporary_file fileMissing(".pem");

   struct case_t { const char * m_pszName; std::string m_strAuthorityFile; bool m_bTrusted; };

   const case_t casea[] =
   {
      { "the file", m_fileRoot.text(), true },
      { "no file", "", false },
      { "a file that is not there", fileMissing.text(), false },
      { "the file again", m_fileRoot.text(), true },
   };

   int iRequests = 0;

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszName);

      m_pcontext->m_strCertificateAuthorityFile = c.m_strAuthorityFile.c_str();

      ::property_set set;

      set.get_or_add_property("get_response") = ::string();

      set.set_property("try", ::payload(1));

      get(secure_url(), set);

      iRequests += c.m_bTrusted ? 1 : 0;

      EXPECT_EQ(status_of(set) == (long long) ::success, c.m_bTrusted);
      EXPECT_EQ(text_of(set, "get_response"), c.m_bTrusted ? "own roots" : "");
      EXPECT_EQ(m_server.m_iRequests, iRequests);

   }

   EXPECT_EQ(m_system.m_tracer.count_containing("the certificate authority file cannot be read"), 1);

   // A file that could not be read is read again once it is there.
   m_root.write_pem(fileMissing.m_path);

   m_pcontext->m_strCertificateAuthorityFile = fileMissing.text().c_str();

   ::property_set setWritten;

   get(secure_url(), setWritten);

   EXPECT_EQ(status_of(setWritten), (long long) ::success);

}


TEST_F(OwnRootsRequestLoop, TheServicesGetWithTheCallersRootsRunsOverTheLoop)
{

   m_pcontext->m_strCertificateAuthorityFile = m_fileRoot.text().c_str();

   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

   auto iStarts = m_system.m_tracer.count_containing("Start: ");

   ::property_set set;

   m_pcontext->get(pfile, ::url::parsed_url(secure_url().c_str()), set, ::veru::time(60, 0));

   EXPECT_EQ(std::string((const char *) pfile->get_memory()->data(), (size_t) pfile->get_memory()->size()), "own roots");
   EXPECT_EQ(set.find_property("http_status_code")->as_int64(), 200);
   EXPECT_EQ(m_system.m_tracer.count_containing("Start: "), iStarts + 1) << "over the request loop";

   // Without the file the same peer is refused, and the service raises.
   m_pcontext->m_strCertificateAuthorityFile = "";

   ::property_set setUntrusted;

   EXPECT_THROW(m_pcontext->get(pfile, ::url::parsed_url(secure_url().c_str()), setUntrusted, ::veru::time(60, 0)), ::exception);
   EXPECT_EQ(m_server.m_iRequests, 1);

}
