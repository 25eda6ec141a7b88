#include "http_socket_test_support.h"


namespace
{


   using http_texts = std::vector < std::string >;
   using http_socket_test::recording_http_socket;


   ::pointer < recording_http_socket > parsed(::particle * pparticleOwner, const http_texts & straBlock)
   {

      auto psocket = http_socket_test::new_socket < recording_http_socket >(pparticleOwner);

      http_socket_test::feed(psocket.get(), straBlock);

      return psocket;

   }


   // Every byte as a read of its own.
   http_texts bytes_of(const std::string & str)
   {

      http_texts stra;

      for (char ch : str)
      {

         stra.push_back(std::string(1, ch));

      }

      return stra;

   }


} // namespace


TEST(HttpSocket, FirstLinesAreRequestOrStatusLines)
{

   networking_test::network_system system;

   {

      auto psocket = parsed(system.m_psystem, { "GET /a?b=1 HTTP/1.1\r\n" });

      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_method")), "get");
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("request_uri")), "/a?b=1");
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_version")), "HTTP/1.1");
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_protocol")), "http");
      EXPECT_EQ(psocket->m_request.m_atomMethod.as_string(), "get");
      EXPECT_TRUE(psocket->m_bKeepAlive);
      EXPECT_TRUE(psocket->m_bIsRequest);
      EXPECT_EQ(psocket->m_iRequestCount, 0);
      EXPECT_EQ(psocket->events(), http_texts{ "OnFirst" });

   }

   {

      auto psocket = parsed(system.m_psystem, { "http/1.0 404   Not Found\r\n" });

      EXPECT_TRUE(psocket->m_bIsResponse);
      EXPECT_EQ(psocket->m_response.attribute("http_status_code").as_int(), 404);
      EXPECT_EQ(http_socket_test::text(psocket->m_response.attribute("http_status")), "Not Found");
      EXPECT_EQ(http_socket_test::text(psocket->m_response.attribute("http_version")), "http/1.0");
      EXPECT_EQ(psocket->m_iRequestCount, -1) << "a status line is no request";
      EXPECT_FALSE(psocket->m_bKeepAlive);

   }

   struct case_t { const char * m_pszLine; const char * m_pszMethod; const char * m_pszUri; const char * m_pszVersion; bool m_bKeepAlive; };

   const case_t casea[] =
   {
      { "HTTP x y\r\n", "http", "x", "y", false },
      { "\r\n", "", "", "", false },
      { "PUT  /u   HTTP/1.0\r\n", "put", "/u", "HTTP/1.0", false },
      { "get /1.1 http/1.1\r\n", "get", "/1.1", "http/1.1", true },
      { "GET / HTTP/1.1x\r\n", "get", "/", "HTTP/1.1x", false },
   };

   for (auto & c : casea)
   {

      auto psocket = parsed(system.m_psystem, { c.m_pszLine });

      EXPECT_TRUE(psocket->m_bIsRequest) << c.m_pszLine;
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_method")), c.m_pszMethod) << c.m_pszLine;
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("request_uri")), c.m_pszUri) << c.m_pszLine;
      EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_version")), c.m_pszVersion) << c.m_pszLine;
      EXPECT_EQ(psocket->m_bKeepAlive, c.m_bKeepAlive) << c.m_pszLine << " (\"/1.1\" compared exactly)";

   }

}


TEST(HttpSocket, HeaderLinesAreTrimmedLoweredAndSetTheMessageState)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszFirst; const char * m_pszHeader; const char * m_pszEvent; bool m_bKeepAlive; bool m_bChunked; };

   const case_t casea[] =
   {
      { "GET / HTTP/1.1", "Content-Type:  text/html ", "OnHeaderField content-type=text/html", true, false },
      { "GET / HTTP/1.1", "NoColon Here", "OnHeaderField nocolon here=", true, false },
      { "GET / HTTP/1.1", "Connection: CLOSE", "OnHeaderField connection=CLOSE", false, false },
      { "GET / HTTP/1.1", "Connection:", "OnHeaderField connection=", true, false },
      { "GET / HTTP/1.0", "Connection: Keep-Alive", "OnHeaderField connection=Keep-Alive", true, false },
      { "GET / HTTP/1.0", "Connection: close", "OnHeaderField connection=close", false, false },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: gzip, chunked", "OnHeaderField transfer-encoding=gzip, chunked", false, true },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: chunked, gzip", "OnHeaderField transfer-encoding=chunked, gzip", false, false },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: CHUNKED", "OnHeaderField transfer-encoding=CHUNKED", false, true },
      { "HTTP/1.1 200 OK", "Transfer-Encoding: gzip,chunked", "OnHeaderField transfer-encoding=gzip,chunked", false, true },
   };

   for (auto & c : casea)
   {

      auto psocket = parsed(system.m_psystem, { std::string(c.m_pszFirst) + "\r\n" + c.m_pszHeader + "\r\n" });

      EXPECT_FALSE(psocket->IsCloseAndDelete()) << c.m_pszHeader;
      EXPECT_EQ(psocket->events(), (http_texts{ "OnFirst", c.m_pszEvent })) << c.m_pszHeader;
      EXPECT_EQ(psocket->m_bKeepAlive, c.m_bKeepAlive) << c.m_pszFirst << " / " << c.m_pszHeader;
      EXPECT_EQ(psocket->m_bChunked, c.m_bChunked) << c.m_pszHeader;

   }

   // Whitespace before the colon makes a field some readers take and others do not.
   for (auto pszHeader : { "Content-Type : text/html", "Transfer-Encoding\t: chunked" })
   {

      auto psocketRefused = parsed(system.m_psystem, { std::string("GET / HTTP/1.1\r\n") + pszHeader + "\r\n" });

      EXPECT_TRUE(psocketRefused->IsCloseAndDelete()) << pszHeader;
      EXPECT_EQ(psocketRefused->events(), http_texts{ "OnFirst" }) << pszHeader;

   }

   auto psocket = parsed(system.m_psystem, { "GET /p HTTP/1.1\r\nHost: h.example\r\nCookie: a=1; b=2\r\nCONTENT-TYPE: x\r\n\r\n" });

   EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("http_host")), "h.example");
   EXPECT_EQ(std::string(psocket->m_request.m_strHost.c_str()), "h.example");
   EXPECT_EQ(http_socket_test::text(psocket->m_request.header("content-type")), "x");
   EXPECT_EQ(psocket->m_request.m_cookies.get_count(), 2);
   EXPECT_EQ(std::string(psocket->composite_text().c_str()), "http://h.example/p") << "the URL is built at the end of the head";
   EXPECT_EQ(psocket->events().back(), "OnDataComplete") << "a request without a body is complete at its head's end";

}


// A length another reader would take otherwise (or not at all) would let the body be framed
// two ways: anything but one decimal value within 63 bits closes the connection.
TEST(HttpSocket, ContentLengthIsRead64BitAndAnythingElseClosesTheConnection)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszValue; long long m_iLength; bool m_bClosed; };

   const case_t casea[] =
   {
      { "5", 5, false },
      { " 3000000000 ", 3000000000LL, false },
      { "9223372036854775807", 9223372036854775807LL, false },
      { "5\r\nContent-Length: 5", 5, false },
      { "  +12abc", 0, true },
      { "abc", 0, true },
      { "", 0, true },
      { "12, 12", 0, true },
      { "9223372036854775808", 0, true },
      { "99999999999999999999999", 0, true },
      { "-1", 0, true },
      { " -5", 0, true },
      { "5\r\nContent-Length: 6", 0, true },
   };

   for (auto & c : casea)
   {

      auto psocket = parsed(system.m_psystem, { std::string("POST /u HTTP/1.1\r\nContent-Length: ") + c.m_pszValue + "\r\n\r\nbody" });

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszValue;

      if (c.m_bClosed)
      {

         EXPECT_TRUE(psocket->body().empty()) << c.m_pszValue;
         EXPECT_EQ(psocket->m_iDataComplete, 0) << c.m_pszValue;
         continue;

      }

      auto iExpectedBody = c.m_iLength < 4 ? c.m_iLength : 4;

      EXPECT_EQ((long long) psocket->body().size(), iExpectedBody) << c.m_pszValue;
      EXPECT_EQ(psocket->m_iContentLeft + psocket->m_iBodyReceived, c.m_iLength) << c.m_pszValue;

   }

}


TEST(HttpSocket, ChunkedBodiesAreReadWithExtensionsTrailersAndSplitReads)
{

   networking_test::network_system system;

   std::string strData(26, 'q');

   std::string strMessage = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1A;e=1\r\n" + strData + "\r\n0\r\n\r\n";

   for (auto & straBlock : { http_texts{ strMessage }, bytes_of(strMessage) })
   {

      auto psocket = parsed(system.m_psystem, straBlock);

      EXPECT_EQ(psocket->body(), strData) << straBlock.size() << " reads";
      EXPECT_EQ(psocket->m_iDataComplete, 1);

      auto straEvent = psocket->events();

      ASSERT_GE(straEvent.size(), 3u);
      EXPECT_EQ(straEvent[straEvent.size() - 2], "OnChunkEnd");
      EXPECT_EQ(straEvent.back(), "OnDataComplete");
      EXPECT_FALSE(psocket->m_bChunked);
      EXPECT_TRUE(psocket->m_bExpectFirstLine) << "ready for the next message";

   }

   // Trailer fields belong to the body; the message after them starts with its own first line.
   auto strTwo = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Trailer: 1\r\nX-Other: 2\r\n\r\n"
      "HTTP/1.1 201 Created\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nde\r\n0\r\n\r\n";

   for (auto & straBlock : { http_texts{ strTwo }, bytes_of(strTwo) })
   {

      auto psocket = parsed(system.m_psystem, straBlock);

      EXPECT_EQ(psocket->body(), "abcde");
      EXPECT_EQ(psocket->m_iDataComplete, 2) << straBlock.size() << " reads";
      EXPECT_EQ(psocket->m_response.attribute("http_status_code").as_int(), 201);

      auto straEvent = psocket->events();

      EXPECT_EQ(std::count(straEvent.begin(), straEvent.end(), "OnFirst"), 2);
      EXPECT_EQ(std::count(straEvent.begin(), straEvent.end(), "OnHeaderField x-trailer=1"), 0) << "a trailer is no header of the next message";

   }

}


// A size another reader would frame otherwise: only hex digits, within 64 bits.
TEST(HttpSocket, AChunkSizeThatIsNoHexNumberClosesTheConnection)
{

   networking_test::network_system system;

   struct case_t { const char * pszSize; bool bClosed; };

   const case_t cases[] =
   {
      { "1", false },
      { "1;name=value", false },
      { "1 ;name", false },
      { "0000000000000000000001", false },
      { "10000000000000001", true },
      { "100000001", false },
      { "zz", true },
      { "-1", true },
      { "0x1", true },
      { "", true },
      { "1 2", true },
   };

   for (auto & c : cases)
   {

      auto psocket = parsed(system.m_psystem, { std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + c.pszSize + "\r\nz\r\n0\r\n\r\n" });

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.bClosed) << "\"" << c.pszSize << "\"";

      if (c.bClosed)
      {

         EXPECT_EQ(psocket->m_iDataComplete, 0) << c.pszSize;

         EXPECT_TRUE(psocket->body().empty()) << c.pszSize;

      }
      else if (std::string(c.pszSize) == "100000001")
      {

         EXPECT_EQ(psocket->m_iChunkLeft, 0x100000001LL - 8) << "a size past 32 bits is not wrapped: the rest is data";

      }
      else
      {

         EXPECT_EQ(psocket->body(), "z") << c.pszSize;

         EXPECT_EQ(psocket->m_iDataComplete, 1) << c.pszSize;

      }

   }

}


TEST(HttpSocket, AChunkLineOverTheLimitClosesTheConnection)
{

   networking_test::network_system system;

   auto strHead = std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");

   {

      auto psocket = parsed(system.m_psystem, { strHead, std::string(40000, '1'), std::string(40000, '1') });

      EXPECT_TRUE(psocket->IsCloseAndDelete()) << "a size line";
      EXPECT_LE(psocket->m_strChunkLine.length(), (long long) ::sockets::http_socket::max_chunk_line_length);

   }

   {

      auto psocket = parsed(system.m_psystem, { strHead + "0\r\n", std::string(70000, 'x') });

      EXPECT_TRUE(psocket->IsCloseAndDelete()) << "a trailer line";
      EXPECT_EQ(psocket->m_iDataComplete, 0);

   }

   {

      auto psocket = parsed(system.m_psystem, { strHead + std::string(65000, '0') + "1\r\nz\r\n0\r\n\r\n" });

      EXPECT_FALSE(psocket->IsCloseAndDelete()) << "a long line within the limit";
      EXPECT_EQ(psocket->body(), "z");

   }

   auto psocket = parsed(system.m_psystem, { "GET / HTTP/1.1\r\nX-Long: " + std::string(70000, 'y') });

   EXPECT_TRUE(psocket->IsCloseAndDelete()) << "a header line";

}


TEST(HttpSocket, AKeptAliveBodyIsFollowedByTheNextRequestInTheSameRead)
{

   networking_test::network_system system;

   auto psocket = parsed(system.m_psystem, { "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloGET /b HTTP/1.1\r\n\r\n" });

   EXPECT_EQ(psocket->events(), (http_texts{ "OnFirst", "OnHeaderField content-length=5", "OnHeadersEnd", "OnBodyData 5", "OnDataComplete", "OnFirst", "OnHeadersEnd", "OnDataComplete" }));
   EXPECT_EQ(psocket->body(), "hello");
   EXPECT_EQ(psocket->m_iRequestCount, 1);
   EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("request_uri")), "/b");

}


// A CR with no LF after it ends a line here but not for readers that split at LF: the head is
// refused, wherever the reads cut it. A CR LF cut between two reads, or a bare LF, is a line end.
TEST(HttpSocket, ABareCarriageReturnInsideAHeadClosesTheConnection)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszName; http_texts m_straBlock; bool m_bClosed; };

   const case_t casea[] =
   {
      { "bare CR inside a read", { "GET / HTTP/1.1\r\nX-A: b\rX-B: c\r\n\r\n" }, true },
      { "bare CR ending a read", { "GET / HTTP/1.1\r\nX-A: b\r", "Transfer-Encoding: chunked\r\n\r\n" }, true },
      { "bare CR one byte before a read's end", { "GET / HTTP/1.1\r\nX-A: b\rT", "ransfer-Encoding: chunked\r\n\r\n" }, true },
      { "bare CR before the blank line", { "GET / HTTP/1.1\r\nX-A: b\r\r\n" }, true },
      { "bare CR ending a read before a CR LF", { "GET / HTTP/1.1\r\nX-A: b\r", "\r\n" }, true },
      { "whole lines in reads of their own", { "GET / HTTP/1.1\r\n", "X-A: b\r\n", "\r\n" }, false },
      { "CR LF cut between reads", { "GET / HTTP/1.1\r", "\nX-A: b\r", "\n\r", "\n" }, false },
      { "bare LF", { "GET / HTTP/1.1\nX-A: b\n\n" }, false },
   };

   for (auto & c : casea)
   {

      auto psocket = parsed(system.m_psystem, c.m_straBlock);

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_pszName;

      EXPECT_EQ(psocket->m_iDataComplete, c.m_bClosed ? 0 : 1) << c.m_pszName;

   }

}


// The head bound counts one message: the heads of kept-alive answers may pass it together.
TEST(HttpSocket, TheHeadBoundRestartsAtEachKeptAliveMessage)
{

   networking_test::network_system system;

   std::string strAnswer = "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(80, 'p') + "\r\nContent-Length: 2\r\n\r\nok";

   ASSERT_GT(strAnswer.size() * 1000, (size_t) ::sockets::http_socket::max_head_length);

   auto psocket = http_socket_test::new_socket < recording_http_socket >(system.m_psystem);

   // As a kept-alive session readies its socket for each request's answer.
   for (int i = 0; i < 1000; i++)
   {

      http_socket_test::feed(psocket.get(), { strAnswer });

      psocket->reset_message();

   }

   EXPECT_EQ(psocket->m_iDataComplete, 1000);
   EXPECT_EQ(psocket->body().size(), 2000u);
   EXPECT_FALSE(psocket->IsCloseAndDelete());

}


// A 1xx head's fields belong to it: its framing never applies to the answer after it.
TEST(HttpSocket, AnInterimHeadsFramingDoesNotFrameTheFinalAnswer)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszInterimField; const char * m_pszFinal; };

   const case_t casea[] =
   {
      { "Transfer-Encoding: chunked", "Content-Length: 2\r\n\r\nok" },
      { "Content-Length: 10", "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n" },
   };

   for (auto & c : casea)
   {

      auto psocket = parsed(system.m_psystem, { std::string("HTTP/1.1 103 Early Hints\r\n") + c.m_pszInterimField + "\r\n\r\n", std::string("HTTP/1.1 200 OK\r\n") + c.m_pszFinal });

      EXPECT_EQ(psocket->m_response.attribute("http_status_code").as_int(), 200) << c.m_pszInterimField;
      EXPECT_EQ(psocket->body(), "ok") << c.m_pszInterimField;
      EXPECT_EQ(psocket->m_iDataComplete, 1) << c.m_pszInterimField;
      EXPECT_FALSE(psocket->IsCloseAndDelete()) << c.m_pszInterimField;

   }

}


// Interim heads are bounded per answer: a peer cannot keep the reader waiting with them.
TEST(HttpSocket, InterimHeadsPastTheirBoundCloseTheConnection)
{

   networking_test::network_system system;

   struct case_t { int m_iInterim; bool m_bClosed; };

   const case_t casea[] = { { ::sockets::http_socket::max_interim_heads, false }, { ::sockets::http_socket::max_interim_heads + 1, true } };

   for (auto & c : casea)
   {

      http_texts straBlock((size_t) c.m_iInterim, "HTTP/1.1 102 Processing\r\n\r\n");

      straBlock.push_back("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");

      auto psocket = parsed(system.m_psystem, straBlock);

      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed) << c.m_iInterim;
      EXPECT_EQ(psocket->body(), c.m_bClosed ? "" : "ok") << c.m_iInterim;

   }

   // The count starts again at each answer of a kept-alive connection.
   http_texts straAnswer((size_t) ::sockets::http_socket::max_interim_heads, "HTTP/1.1 102 Processing\r\n\r\n");

   straAnswer.push_back("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");

   auto psocket = http_socket_test::new_socket < recording_http_socket >(system.m_psystem);

   for (int i = 0; i < 2; i++)
   {

      http_socket_test::feed(psocket.get(), straAnswer);

      psocket->reset_message();

   }

   EXPECT_FALSE(psocket->IsCloseAndDelete());
   EXPECT_EQ(psocket->body(), "okok");

}


// A 204 or 304 answer ends with its head whatever length or coding it names, and so does any
// answer read for its head only: a reader waiting for those bytes would take the next answer's.
TEST(HttpSocket, AnswersWithoutABodyEndWithTheirHead)
{

   networking_test::network_system system;

   struct case_t { bool m_bOnlyHeaders; const char * m_pszHead; bool m_bEnded; bool m_bClosed; };

   const case_t casea[] =
   {
      { false, "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\n", true, false },
      { false, "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\n", true, false },
      { false, "HTTP/1.1 304 Not Modified\r\nTransfer-Encoding: chunked\r\nConnection: keep-alive\r\n\r\n", true, false },
      { false, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\n", false, false },
      { true, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\n", true, true },
      { true, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true, true },
      { true, "HTTP/1.1 200 OK\r\n\r\n", true, true },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszHead);

      auto psocket = http_socket_test::new_socket < recording_http_socket >(system.m_psystem);

      psocket->m_bOnlyHeaders = c.m_bOnlyHeaders;

      http_socket_test::feed(psocket.get(), { c.m_pszHead });

      EXPECT_EQ(psocket->m_iDataComplete, c.m_bEnded ? 1 : 0);
      EXPECT_EQ(psocket->IsCloseAndDelete(), c.m_bClosed);

      if (!c.m_bEnded || c.m_bClosed)
      {

         continue;

      }

      psocket->reset_message();

      http_socket_test::feed(psocket.get(), { "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok" });

      EXPECT_EQ(psocket->body(), "ok") << "the next answer on the connection";
      EXPECT_EQ(psocket->m_iDataComplete, 2);

   }

}


TEST(HttpSocket, ARequestWithoutLengthOnAClosingConnectionHasNoBody)
{

   networking_test::network_system system;

   auto psocket = parsed(system.m_psystem, { "GET / HTTP/1.0\r\n\r\nstray", " bytes", " more" });

   EXPECT_EQ(psocket->m_iDataComplete, 1) << "later reads complete nothing again";
   EXPECT_TRUE(psocket->body().empty());

}


TEST(HttpSocket, ResetMessageReadiesTheSocketForTheNextHead)
{

   networking_test::network_system system;

   auto psocket = parsed(system.m_psystem, { "GET /a HTTP/1.1\r\nX: 1\r\n\r\n" });

   psocket->reset_message();

   EXPECT_TRUE(psocket->m_bExpectFirstLine);
   EXPECT_EQ(psocket->m_request.m_setHeader.get_count(), 0);
   EXPECT_TRUE(psocket->m_bKeepAlive) << "kept";

   http_socket_test::feed(psocket.get(), { "GET /b HTTP/1.1\r\n\r\n" });

   EXPECT_EQ(http_socket_test::text(psocket->m_request.attribute("request_uri")), "/b");
   EXPECT_EQ(psocket->m_iRequestCount, 1);

}


TEST(HttpSocket, HeadersAreNotPrintedToStandardOutput)
{

   networking_test::network_system system;

   std::string strOutput;

   {

      networking_test::stdout_capture capture;

      parsed(system.m_psystem, { "GET / HTTP/1.1\r\nCookie: session=SECRET1\r\nAuthorization: Basic SECRET2\r\n\r\n" });

      strOutput = capture.text();

   }

   EXPECT_EQ(strOutput.find("SECRET"), std::string::npos) << strOutput;
   EXPECT_EQ(strOutput.find("Header Key"), std::string::npos) << strOutput;

}


TEST(HttpSocket, EachRequestLineTakesTheNextProcessWideNumber)
{

   networking_test::network_system system;

   auto psocketA = parsed(system.m_psystem, { "GET / HTTP/1.1\r\n" });

   auto psocketB = parsed(system.m_psystem, { "GET / HTTP/1.1\r\n" });

   EXPECT_EQ(psocketB->request_number(), psocketA->request_number() + 1);

   EXPECT_NE(std::string(psocketA->user_agent().c_str()).find("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:10.0) Gecko/20100101 "), std::string::npos);

}
