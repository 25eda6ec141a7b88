#include "line_fed_http_socket.h"

#include "veru/file/memory_file.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"

#include <gtest/gtest.h>


namespace
{


   using http_parser_events = std::vector < std::string >;


   ::pointer < http_parser_test::line_fed_http_socket > http_parser_fed(::platform::system * psystem, const std::vector < std::string > & straBlock)
   {

      auto psocket = ::pointer < http_parser_test::line_fed_http_socket >::adopt(new http_parser_test::line_fed_http_socket());

      psocket->initialize(psystem);

      for (auto & strBlock : straBlock)
      {

         psocket->feed(strBlock);

      }

      return psocket;

   }


   std::string http_parser_text(const ::payload & payload)
   {

      return payload.as_string().c_str();

   }


   class http_parser :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


   };


} // namespace


TEST_F(http_parser, first_lines)
{

   struct case_t { const char * m_pszLine; bool m_bResponse; const char * m_pszA; const char * m_pszB; const char * m_pszC; bool m_bKeepAlive; };

   // A request gives method, URI and version; a response gives version, code and status text.
   const case_t casea[] =
   {
      { "GET /a?b=1 HTTP/1.1", false, "get", "/a?b=1", "HTTP/1.1", true },
      { "http/1.0 404   Not Found", true, "http/1.0", "404", "Not Found", false },
      { "HTTP x y", false, "http", "x", "y", false },
      { "", false, "", "", "", false },
      { "POST /p HTTP/1.0", false, "post", "/p", "HTTP/1.0", false },
      { "HTTP/1.1 99999999999 Big", true, "HTTP/1.1", "2147483647", "Big", false },
   };

   for (auto & c : casea)
   {

      auto psocket = http_parser_fed(m_psystem, { std::string(c.m_pszLine) + "\r\n" });

      EXPECT_EQ(psocket->m_bIsResponse, c.m_bResponse) << c.m_pszLine;
      EXPECT_EQ(psocket->m_bKeepAlive, c.m_bKeepAlive) << c.m_pszLine;

      if (c.m_bResponse)
      {

         EXPECT_EQ(http_parser_text(psocket->m_response.attribute("http_version")), c.m_pszA) << c.m_pszLine;
         EXPECT_EQ(http_parser_text(psocket->m_response.attribute("http_status_code")), c.m_pszB) << c.m_pszLine;
         EXPECT_EQ(http_parser_text(psocket->m_response.attribute("http_status")), c.m_pszC) << c.m_pszLine;

      }
      else
      {

         EXPECT_EQ(http_parser_text(psocket->m_request.attribute("http_method")), c.m_pszA) << c.m_pszLine;
         EXPECT_EQ(http_parser_text(psocket->m_request.attribute("request_uri")), c.m_pszB) << c.m_pszLine;
         EXPECT_EQ(http_parser_text(psocket->m_request.attribute("http_version")), c.m_pszC) << c.m_pszLine;
         EXPECT_EQ(psocket->m_iRequestCount, 0) << c.m_pszLine;

      }

   }

}


TEST_F(http_parser, header_lines)
{

   struct case_t { const char * m_pszFirst; const char * m_pszHeader; const char * m_pszField; bool m_bKeepAlive; bool m_bChunked; long long m_iLength; bool m_bClosed; };

   const case_t casea[] =
   {
      { "GET / HTTP/1.1", "Content-Type : text/html ", "content-type=text/html", true, false, 0, false },
      { "GET / HTTP/1.1", "Connection: Close", "connection=Close", false, false, 0, false },
      { "GET / HTTP/1.0", "connection: KEEP-ALIVE", "connection=KEEP-ALIVE", true, false, 0, false },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: gzip, chunked", "transfer-encoding=gzip, chunked", false, true, 0, false },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: chunked, gzip", "transfer-encoding=chunked, gzip", false, false, 0, false },
      { "HTTP/1.1 200 OK", "Content-Length: 4294967296", "content-length=4294967296", false, false, 4294967296LL, false },
      { "HTTP/1.1 200 OK", "Content-Length: -3", "content-length=-3", false, false, 0, true },
   };

   for (auto & c : casea)
   {

      auto psocket = http_parser_fed(m_psystem, { std::string(c.m_pszFirst) + "\r\n" + c.m_pszHeader + "\r\n" });

      EXPECT_EQ(psocket->m_straEvent, (http_parser_events{ "OnFirst", std::string("OnHeaderField ") + c.m_pszField })) << c.m_pszHeader;
      EXPECT_EQ(psocket->m_bKeepAlive, c.m_bKeepAlive) << c.m_pszHeader;
      EXPECT_EQ(psocket->m_bChunked, c.m_bChunked) << c.m_pszHeader;
      EXPECT_EQ(psocket->m_iContentLeft, c.m_iLength) << c.m_pszHeader;
      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszHeader;

   }

}


TEST_F(http_parser, a_host_with_a_bad_port_leaves_the_url_as_text)
{

   auto psocket = http_parser_fed(m_psystem, { "GET /p HTTP/1.1\r\nHost: h:abc\r\n\r\n" });

   EXPECT_EQ(std::string(psocket->composite_text().c_str()), "http://h:abc/p");
   EXPECT_EQ(std::string(psocket->get_text().c_str()), "url: http://h:abc/p\n");
   EXPECT_EQ(psocket->m_iDataComplete, 1);

}


TEST_F(http_parser, bodies)
{

   std::string strData(26, 'z');

   struct case_t { const char * m_pszName; std::vector < std::string > m_straBlock; std::string m_strBody; int m_iComplete; http_parser_events m_straTail; };

   const case_t casea[] =
   {
      { "chunked with an extension", { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1A;e=1\r\n" + strData + "\r\n0\r\n\r\n" }, strData, 1, { "OnBodyData 26", "OnChunkEnd", "OnDataComplete" } },
      { "chunked with trailers", { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\nT: 1\r\n\r\n" }, "ab", 1, { "OnBodyData 2", "OnChunkEnd", "OnDataComplete" } },
      { "two chunked messages", { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\nb\r\n0\r\n\r\n" }, "ab", 2, { "OnBodyData 1", "OnChunkEnd", "OnDataComplete" } },
      { "kept-alive length then the next request", { "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /b HTTP/1.1\r\n\r\n" }, "hello", 2, { "OnDataComplete", "OnFirst", "OnHeadersEnd", "OnDataComplete" } },
      { "a length over several reads", { "POST /a HTTP/1.0\r\nContent-Length: 6\r\n\r\nab", "cd", "efgh" }, "abcdef", 1, { "OnBodyData 2", "OnBodyData 2", "OnDataComplete" } },
      { "no length on a request that closes", { "GET / HTTP/1.0\r\n\r\nxyz", "more" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
      { "no length on a response: until the close", { "HTTP/1.0 200 OK\r\n\r\nabc", "def" }, "abcdef", 0, { "OnBodyData 3", "OnBodyData 3" } },
      { "no body on a 204", { "HTTP/1.1 204 No Content\r\n\r\n" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
   };

   for (auto & c : casea)
   {

      auto psocket = http_parser_fed(m_psystem, c.m_straBlock);

      EXPECT_EQ(psocket->m_strBody, c.m_strBody) << c.m_pszName;
      EXPECT_EQ(psocket->m_iDataComplete, c.m_iComplete) << c.m_pszName;

      auto & straEvent = psocket->m_straEvent;

      ASSERT_GE(straEvent.size(), c.m_straTail.size()) << c.m_pszName;
      EXPECT_EQ(http_parser_events(straEvent.end() - (long) c.m_straTail.size(), straEvent.end()), c.m_straTail) << c.m_pszName;

   }

   auto psocket = http_parser_fed(m_psystem, { "HTTP/1.0 200 OK\r\n\r\nabc" });

   psocket->OnDisconnect();

   EXPECT_EQ(psocket->m_iDataComplete, 1) << "the close completes a body without length";

}


TEST_F(http_parser, heads_refuse_line_breaks_inside_texts)
{

   auto psocket = http_parser_fed(m_psystem, {});

   psocket->m_request.attribute("http_method") = "GET";
   psocket->m_request.attribute("request_uri") = "/a";
   psocket->m_request.header("user-agent") = " ua ";

   ::string strHead;

   ASSERT_TRUE(psocket->request_head(strHead));
   EXPECT_EQ(std::string(strHead.c_str()), "GET /a HTTP/1.1\r\nuser-agent: ua\r\n\r\n");

   psocket->m_request.header("x") = "1\r\nInjected: 2";

   EXPECT_FALSE(psocket->request_head(strHead));

   psocket->m_response.attribute("http_status_code") = 200;
   psocket->m_response.attribute("http_status") = "OK\nX: 1";

   EXPECT_FALSE(psocket->response_head(strHead));

}
