#include "line_fed_http_socket.h"

#include "veru/file/memory_file.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>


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
      { "GET / HTTP/1.1", "Content-Type:  text/html ", "content-type=text/html", true, false, 0, false },
      { "GET / HTTP/1.1", "Content-Type : text/html", nullptr, false, false, 0, true },
      { "GET / HTTP/1.1", ": no name", "=no name", true, false, 0, false },
      { "GET / HTTP/1.1", "\t: no name", nullptr, false, false, 0, true },
      { "HTTP/1.1 200 OK", "Transfer-Encoding\t: chunked", nullptr, false, false, 0, true },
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

      // Whitespace before the colon: no field at all.
      auto eventa = c.m_pszField ? http_parser_events{ "OnFirst", std::string("OnHeaderField ") + c.m_pszField } : http_parser_events{ "OnFirst" };

      EXPECT_EQ(psocket->m_straEvent, eventa) << c.m_pszHeader;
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


TEST_F(http_parser, a_request_gets_the_url_its_uri_and_host_name)
{

   struct case_t { const char * m_pszHead; const char * m_pszUrl; };

   // A URI in origin form is put after the Host header's authority; one in absolute form is the URL.
   const case_t casea[] =
   {
      { "GET /x?a=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "http://127.0.0.1:8080/x?a=1" },
      { "GET http://127.0.0.1:8080/x?a=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n\r\n", "http://127.0.0.1:8080/x?a=1" },
      { "GET http://127.0.0.1:8080 HTTP/1.1\r\nHost: other:1\r\n\r\n", "http://127.0.0.1:8080" },
   };

   for (auto & c : casea)
   {

      auto psocket = http_parser_fed(m_psystem, { c.m_pszHead });

      EXPECT_EQ(std::string(psocket->composite_text().c_str()), c.m_pszUrl) << c.m_pszHead;
      EXPECT_EQ(std::string(psocket->m_request.m_parsedurl.m_str.c_str()), c.m_pszUrl) << c.m_pszHead;

   }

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
      { "a chunked message then a longer one than a read, in the same read", { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n" + std::string(20000, 'y') }, "a" + std::string(20000, 'y'), 2, { "OnBodyData 20000", "OnDataComplete" } },
      { "kept-alive length then the next request", { "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /b HTTP/1.1\r\n\r\n" }, "hello", 2, { "OnDataComplete", "OnFirst", "OnHeadersEnd", "OnDataComplete" } },
      { "a length over several reads", { "POST /a HTTP/1.0\r\nContent-Length: 6\r\n\r\nab", "cd", "efgh" }, "abcdef", 1, { "OnBodyData 2", "OnBodyData 2", "OnDataComplete" } },
      { "no length on a request that closes", { "GET / HTTP/1.0\r\n\r\nxyz", "more" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
      { "no length on a response: until the close", { "HTTP/1.0 200 OK\r\n\r\nabc", "def" }, "abcdef", 0, { "OnBodyData 3", "OnBodyData 3" } },
      { "no body on a 204", { "HTTP/1.1 204 No Content\r\n\r\n" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
      { "no body on a 304", { "HTTP/1.1 304 Not Modified\r\nETag: \"e\"\r\n\r\nHTTP/1.1" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
      { "an interim 103 then the final answer", { "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok" }, "ok", 1, { "OnHeadersEnd", "OnBodyData 2", "OnDataComplete" } },
      { "an interim 100 then a chunked answer, split", { "HTTP/1.1 100 Continue\r\n\r", "\nHTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n" }, "ok", 1, { "OnBodyData 2", "OnChunkEnd", "OnDataComplete" } },
      { "an interim 103 then an answer running to the close", { "HTTP/1.1 103 Early Hints\r\n\r\nHTTP/1.0 200 OK\r\n\r\nabc" }, "abc", 0, { "OnHeadersEnd", "OnBodyData 3" } },
      { "a 101 is final", { "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n" }, "", 1, { "OnHeadersEnd", "OnDataComplete" } },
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


TEST_F(http_parser, an_interim_answer_is_followed_by_the_final_one)
{

   std::string strInterim = "HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\nContent-Length: 9\r\n\r\n";

   std::string strFinal = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

   for (auto & straBlock : { std::vector < std::string >{ strInterim + strFinal }, std::vector < std::string >{ strInterim, strFinal } })
   {

      auto psocket = http_parser_fed(m_psystem, straBlock);

      EXPECT_EQ(psocket->m_response.attribute("http_status_code").as_int(), 200) << straBlock.size() << " reads";
      EXPECT_EQ(psocket->m_strBody, "ok") << straBlock.size() << " reads";
      EXPECT_EQ(psocket->m_iDataComplete, 1) << straBlock.size() << " reads";
      EXPECT_EQ(std::count(psocket->m_straEvent.begin(), psocket->m_straEvent.end(), "OnHeadersEnd"), 1) << "the interim head ends no message";

   }

}


TEST_F(http_parser, a_head_over_the_limit_closes_the_connection)
{

   std::string strLines;

   for (int i = 0; i < 2000; i++)
   {

      strLines += "X-Distinct-Header-" + std::to_string(i) + ": some value\r\n";

   }

   ASSERT_GT(strLines.size(), ::sockets::http_socket::max_head_length);

   for (auto pszFirst : { "HTTP/1.1 200 OK\r\n", "GET / HTTP/1.1\r\n" })
   {

      auto psocket = http_parser_fed(m_psystem, { pszFirst + strLines + "\r\n" });

      EXPECT_TRUE(psocket->IsCloseAndDelete()) << pszFirst;
      EXPECT_LT(psocket->m_request.m_setHeader.get_count(), 2000) << pszFirst;
      EXPECT_EQ(psocket->m_iDataComplete, 0) << pszFirst;

   }

   // Exactly at the limit, line ends counted.
   std::string strHead = "HTTP/1.1 204 No Content\r\n";

   std::string strLast = "X-Fill: ";

   auto iFill = ::sockets::http_socket::max_head_length - strHead.size() - strLast.size() - 4;

   auto psocket = http_parser_fed(m_psystem, { strHead + strLast + std::string(iFill, 'f') + "\r\n\r\n" });

   EXPECT_FALSE(psocket->IsCloseAndDelete());
   EXPECT_EQ(psocket->m_iDataComplete, 1);

}


// The whole body counts, each chunk compared exactly with what is left of the limit.
TEST_F(http_parser, chunks_past_the_body_limit_close_the_connection)
{

   struct case_t { const char * m_pszChunks; bool m_bClosed; };

   const case_t casea[] =
   {
      { "a\r\n0123456789\r\n", false },
      { "b\r\n0123456789a\r\n", true },
      { "f\r\n0123456789abcde\r\n", true },
      { "5\r\n01234\r\n5\r\n56789\r\n", false },
      { "5\r\n01234\r\n5\r\n56789\r\n1\r\nx\r\n", true },
      { "a\r\n0123456789\r\n1\r\nx\r\n", true },
   };

   for (auto & c : casea)
   {

      auto psocket = ::pointer < http_parser_test::line_fed_http_socket >::adopt(new http_parser_test::line_fed_http_socket());

      psocket->initialize(m_psystem);

      psocket->m_iMaximumBody = 10;

      psocket->feed(std::string("POST /u HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") + c.m_pszChunks + "0\r\n\r\n");

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszChunks;
      EXPECT_LE(psocket->m_strBody.size(), 10u) << c.m_pszChunks;
      EXPECT_EQ(psocket->m_iDataComplete, c.m_bClosed ? 0 : 1) << c.m_pszChunks;

   }

}


TEST_F(http_parser, a_chunk_not_followed_by_cr_lf_closes_the_connection)
{

   struct case_t { const char * m_pszBody; bool m_bClosed; };

   const case_t casea[] =
   {
      { "1\r\na\r\n0\r\n\r\n", false },
      { "1\r\naXY0\r\n\r\n", true },
      { "1\r\na\rX0\r\n\r\n", true },
      { "1\r\na\n\r0\r\n\r\n", true },
   };

   for (auto & c : casea)
   {

      std::string strMessage = std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + c.m_pszBody;

      // In one read, and byte by byte.
      std::vector < std::string > straByte;

      for (char ch : strMessage)
      {

         straByte.push_back(std::string(1, ch));

      }

      for (auto & straBlock : { std::vector < std::string >{ strMessage }, straByte })
      {

         auto psocket = http_parser_fed(m_psystem, straBlock);

         EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszBody << " in " << straBlock.size() << " reads";
         EXPECT_EQ(psocket->m_iDataComplete, c.m_bClosed ? 0 : 1) << c.m_pszBody << " in " << straBlock.size() << " reads";

      }

   }

}


// Several lines make one list; a request whose last coding is not chunked, or that names
// another coding, cannot be read.
TEST_F(http_parser, transfer_codings_are_one_list_whose_last_decides)
{

   struct case_t { const char * m_pszFirst; const char * m_pszFields; bool m_bChunked; bool m_bClosed; };

   const case_t casea[] =
   {
      { "POST /u HTTP/1.1", "Transfer-Encoding: chunked", true, false },
      { "POST /u HTTP/1.1", "Transfer-Encoding: , Chunked ,", true, false },
      { "POST /u HTTP/1.1", "Transfer-Encoding: chunked, identity", false, true },
      { "POST /u HTTP/1.1", "Transfer-Encoding: gzip, chunked", true, true },
      { "POST /u HTTP/1.1", "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip", false, true },
      { "POST /u HTTP/1.1", "Transfer-Encoding: chunked, chunked", true, true },
      { "POST /u HTTP/1.1", "Transfer-Encoding:", false, true },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: gzip, chunked", true, false },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip", false, false },
   };

   for (auto & c : casea)
   {

      auto psocket = http_parser_fed(m_psystem, { std::string(c.m_pszFirst) + "\r\n" + c.m_pszFields + "\r\n\r\n" });

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszFirst << " / " << c.m_pszFields;

      if (!c.m_bClosed)
      {

         EXPECT_EQ(psocket->m_bChunked, c.m_bChunked) << c.m_pszFirst << " / " << c.m_pszFields;

      }

   }

}


TEST_F(http_parser, a_repeated_header_keeps_one_entry_with_its_last_value)
{

   auto psocket = http_parser_fed(m_psystem, { "GET / HTTP/1.1\r\nA: 1\r\nB: 2\r\na: 3\r\n\r\n" });

   auto & setHeader = psocket->m_request.m_setHeader;

   EXPECT_EQ(setHeader.find_index("a"), 0);
   EXPECT_EQ(setHeader.find_index("a", 1), -1);
   EXPECT_EQ(http_parser_text(psocket->m_request.header("a")), "3");
   EXPECT_EQ(http_parser_text(psocket->m_request.header("b")), "2");

}


TEST(http_decimal, digits_after_blanks_and_a_sign_clamped_to_the_range)
{

   struct case_t { const char * m_psz; long long m_iValue; };

   const case_t casea[] =
   {
      { "", 0 }, { "x1", 0 }, { " \t42x", 42 }, { "+7", 7 }, { "-7", -7 },
      { "9223372036854775807", LLONG_MAX }, { "9223372036854775808", LLONG_MAX },
      // The reading stops once one digit more could overflow, far below the clamp.
      { "18446744073709551616", LLONG_MAX }, { "-18446744073709551616", LLONG_MIN },
      { "-9223372036854775808", LLONG_MIN }, { "-9223372036854775809", LLONG_MIN },
   };

   for (auto & c : casea)
   {

      EXPECT_EQ(::sockets::http_decimal(c.m_psz), c.m_iValue) << c.m_psz;

   }

}
