#include "http_socket_test_support.h"

#include "veru/file/file_context.h"
#include "veru/http/cookie.h"
#include "veru/platform/application.h"

#include <algorithm>
#include <fstream>
#include <thread>


namespace
{


   using http_socket_test::recording_http_socket;


   std::string request_head_of(recording_http_socket * psocket)
   {

      ::string strHead;

      if (!psocket->request_head(strHead))
      {

         return "(refused)";

      }

      return strHead.c_str();

   }


   std::string response_head_of(recording_http_socket * psocket)
   {

      ::string strHead;

      if (!psocket->response_head(strHead))
      {

         return "(refused)";

      }

      return strHead.c_str();

   }


   ::pointer < recording_http_socket > get_request_socket(::particle * pparticleOwner)
   {

      auto psocket = http_socket_test::new_socket < recording_http_socket >(pparticleOwner);

      psocket->m_request.attribute("http_method") = "GET";

      psocket->m_request.attribute("request_uri") = "/a";

      return psocket;

   }


   ::pointer < recording_http_socket > ok_response_socket(::particle * pparticleOwner)
   {

      auto psocket = http_socket_test::new_socket < recording_http_socket >(pparticleOwner);

      psocket->m_response.attribute("http_status_code") = 200;

      psocket->m_response.attribute("http_status") = "OK";

      return psocket;

   }


} // namespace


TEST(HttpHead, TheHostLineCarriesThePortUnlessItIsTheSchemesOwn)
{

   networking_test::network_system system;

   struct case_t { bool m_bSsl; unsigned short uPort; int m_iProxyPort; const char * m_pszHostLine; };

   const case_t casea[] =
   {
      { false, 8080, 0, "Host: h:8080\r\n" },
      { true, 443, 0, "Host: h\r\n" },
      { false, 443, 0, "Host: h:443\r\n" },
      { true, 80, 0, "Host: h:80\r\n" },
      { false, 80, 0, "Host: h\r\n" },
      { false, 80, 3128, "Host: h:80\r\n" },
   };

   for (auto & c : casea)
   {

      auto psocket = get_request_socket(system.m_psystem);

      psocket->SetSsl(c.m_bSsl);

      psocket->set_connection_port(c.uPort);

      psocket->m_iProxyPort = c.m_iProxyPort;

      psocket->m_request.header("host") = "h";

      EXPECT_EQ(request_head_of(psocket), std::string("GET /a HTTP/1.1\r\n") + c.m_pszHostLine + "\r\n") << c.m_bSsl << " " << c.uPort << " " << c.m_iProxyPort;

   }

   auto psocket = get_request_socket(system.m_psystem);

   EXPECT_EQ(request_head_of(psocket), "GET /a HTTP/1.1\r\n\r\n") << "no host header, no Host line";

}


TEST(HttpHead, BlanksInsideTheRequestUriGoEscaped)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszUri; const char * m_pszLine; };

   const case_t casea[] =
   {
      { "/a b", "GET /a%20b HTTP/1.1\r\n" },
      { "/a\tb?q=1 2", "GET /a%09b?q=1%202 HTTP/1.1\r\n" },
      { " /a ", "GET %20/a%20 HTTP/1.1\r\n" },
      { "/a%20b", "GET /a%20b HTTP/1.1\r\n" },
   };

   for (auto & c : casea)
   {

      auto psocket = get_request_socket(system.m_psystem);

      psocket->m_request.attribute("request_uri") = c.m_pszUri;

      EXPECT_EQ(request_head_of(psocket), std::string(c.m_pszLine) + "\r\n") << c.m_pszUri;

   }

}


TEST(HttpHead, RequestHeadersAreWrittenInOrderTrimmedAndBlankOnesLeftOut)
{

   networking_test::network_system system;

   auto psocket = get_request_socket(system.m_psystem);

   psocket->set_connection_port(80);

   psocket->m_request.header("user-agent") = "  agent/1 \t";
   psocket->m_request.header("x-blank") = " \t ";
   psocket->m_request.header("content-type") = "";
   psocket->m_request.header("HOST") = "other";
   psocket->m_request.header("accept") = "*/*";

   EXPECT_EQ(request_head_of(psocket), "GET /a HTTP/1.1\r\nuser-agent: agent/1\r\nContent-Type: \r\naccept: */*\r\n\r\n");

}


TEST(HttpHead, ACarriageReturnOrLineFeedInsideAHeadTextRefusesTheHead)
{

   networking_test::network_system system;

   struct case_t { const char * m_pszMethod; const char * m_pszUri; const char * m_pszKey; const char * m_pszValue; };

   const case_t casea[] =
   {
      { "GET\r\nX-Injected: 1", "/a", "accept", "*/*" },
      { "GET", "/a HTTP/1.1\r\nX-Injected: 1\r\n", "accept", "*/*" },
      { "GET", "/a", "accept", "*/*\r\nSet-Cookie: stolen=1" },
      { "GET", "/a", "x-a\nx-b", "1" },
      { "GET", "/a", "content-type", "text/plain\rX: 1" },
      { "GET", "/a", "host", "h\r\nX: 1" },
   };

   for (auto & c : casea)
   {

      auto psocket = get_request_socket(system.m_psystem);

      psocket->m_request.attribute("http_method") = c.m_pszMethod;
      psocket->m_request.attribute("request_uri") = c.m_pszUri;
      psocket->m_request.header(c.m_pszKey) = c.m_pszValue;

      EXPECT_EQ(request_head_of(psocket), "(refused)") << c.m_pszMethod << c.m_pszUri << c.m_pszKey << c.m_pszValue;

   }

   auto psocket = ok_response_socket(system.m_psystem);

   psocket->m_response.header("location") = "/x\r\nSet-Cookie: stolen=1";

   EXPECT_EQ(response_head_of(psocket), "(refused)");

   auto psocketCookie = ok_response_socket(system.m_psystem);

   psocketCookie->m_response.m_cookies.get_cookie("a").m_payloadValue = "1\r\nX: 1";

   EXPECT_EQ(response_head_of(psocketCookie), "(refused)") << "a cookie's value too";

   // Blanks at the ends of a value are trimmed, not refused.
   auto psocketTrim = get_request_socket(system.m_psystem);

   psocketTrim->set_connection_port(80);

   psocketTrim->m_request.header("accept") = "*/*\r\n";

   EXPECT_EQ(request_head_of(psocketTrim), "GET /a HTTP/1.1\r\naccept: */*\r\n\r\n");

}


TEST(HttpHead, ResponseHeadsCompleteTheLengthWriteListsAndCookies)
{

   networking_test::network_system system;

   {

      auto psocket = ok_response_socket(system.m_psystem);

      EXPECT_EQ(response_head_of(psocket), "HTTP/1.1 200 OK\r\ncontent-length: 0\r\n\r\n");

   }

   {

      auto psocket = ok_response_socket(system.m_psystem);

      psocket->m_response.m_pmemoryfileBody->write("hello", 5);

      auto & stra = psocket->m_response.header("link").string_array_reference();

      stra.add("a=1");
      stra.add("b=2");
      stra.add("c=3");
      auto & straAllow = psocket->m_response.header("allow").string_array_reference();
      straAllow.add("GET");
      straAllow.add("HEAD");
      psocket->m_response.header("set-cookie") = "never=1";
      psocket->m_response.header("host") = "h";
      psocket->m_response.m_cookies.get_cookie("s").m_payloadValue = "v";
      psocket->m_response.m_cookies.get_cookie("t").m_payloadValue = "w";

      EXPECT_EQ(response_head_of(psocket), "HTTP/1.1 200 OK\r\nHost: h\r\nlink: a=1\r\nlink: b=2\r\nlink: c=3\r\nallow: GET\r\nallow: HEAD\r\ncontent-length: 5\r\nSet-Cookie: s=v\r\nSet-Cookie: t=w\r\n\r\n");

   }

   {

      auto psocket = ok_response_socket(system.m_psystem);

      psocket->m_response.attribute("http_status_code") = 304;
      psocket->m_response.attribute("http_status") = "Not Modified";
      psocket->m_response.header("content-length") = 10;

      EXPECT_EQ(response_head_of(psocket), "HTTP/1.1 304 Not Modified\r\n\r\n");

   }

}


TEST(HttpHead, AResponseGoesOverALoopbackConnectionWithItsBodyExceptFor304)
{

   networking_test::socket_fixture f;

   for (int iCode : { 200, 304 })
   {

      auto pair = networking_test::connected_descriptors();

      auto psocket = ok_response_socket(f.m_system.m_psystem);

      dynamic_cast < ::sockets_bsd::socket * >(psocket->base_socket_impl())->Attach((::sockets::socket_id) pair.m_socketAccepted);

      psocket->SetNonblocking(true);

      psocket->SetConnected(true);

      f.m_phandler->add(psocket);

      psocket->m_response.attribute("http_status_code") = iCode;

      psocket->m_response.m_pmemoryfileBody->write("body!", 5);

      psocket->send_response_head();

      EXPECT_NE(std::string(psocket->m_strLastResponseHead.c_str()).find("Response for request "), std::string::npos);

      psocket->SetCloseAndDelete(true);

      networking_test::run_until(f.m_phandler, [&]() { return psocket->m_iDelete > 0; });

      auto strReceived = http_socket_test::receive_until(pair.m_socketConnecting, "(read until the close)");

      if (iCode == 200)
      {

         EXPECT_EQ(strReceived, "HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nbody!");

      }
      else
      {

         EXPECT_EQ(strReceived, "HTTP/1.1 304 OK\r\n\r\n") << "no length and no body";

      }

      ::closesocket(pair.m_socketConnecting);

      psocket->finalize();

   }

}


TEST(HttpHead, ABodyFileIsSentInPiecesThroughTheFileAccessOfTheSocketsContext)
{

   char szFolder[MAX_PATH];

   ::GetTempPathA(MAX_PATH, szFolder);

   std::string strPath = std::string(szFolder) + "http_head_body_" + std::to_string(::GetCurrentProcessId()) + ".bin";

   std::string strBody;

   for (int i = 0; i < 3 * 1048576 + 17; i++)
   {

      strBody += (char) (i % 249);

   }

   {

      std::ofstream stream(strPath, std::ios::binary);

      stream.write(strBody.data(), (std::streamsize) strBody.size());

   }

   // A file shorter than the length its head gave ends the connection after its bytes: the
   // peer must not read the next answer as the rest of this body. A file that grew after the
   // head gave its length sends that length: the rest would be read as the next answer. A
   // file that cannot be opened, or no file access, ends it at once.
   struct case_t { long long m_iDeclared; long long m_iFileLength; bool m_bFile; bool m_bContext; const char * m_pszClosing; };

   const long long iSize = (long long) strBody.size();

   const case_t casea[] =
   {
      { iSize, iSize, true, true, nullptr },
      { iSize + 100, iSize + 100, true, true, "the body file ended" },
      { iSize - 1000, -1, true, true, nullptr },
      { 0, -1, true, true, nullptr },
      { 10, -1, false, true, "the body file cannot be read" },
      { 10, -1, true, false, "the body file cannot be read" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(&c - casea);

      // A handler and system of its own for each connection.
      networking_test::socket_fixture f;

      auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

      papplication->m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

      auto pair = networking_test::connected_descriptors();

      auto psocket = ::pointer < recording_http_socket >::adopt(new recording_http_socket());

      psocket->m_pcontext = c.m_bContext ? papplication.m_p : nullptr;

      psocket->initialize(f.m_system.m_psystem);

      dynamic_cast < ::sockets_bsd::socket * >(psocket->base_socket_impl())->Attach((::sockets::socket_id) pair.m_socketAccepted);

      psocket->SetNonblocking(true);

      psocket->SetConnected(true);

      // A small send buffer: the body waits in the output queue and goes on as it drains.
      psocket->set_so_sndbuf(16384);

      f.m_phandler->add(psocket);

      psocket->m_response.attribute("http_status_code") = 200;

      psocket->m_response.attribute("http_status") = "OK";

      psocket->m_response.header("content-length") = c.m_iDeclared;

      psocket->m_response.m_strBodyFilePath = c.m_bFile ? strPath.c_str() : (strPath + ".missing").c_str();

      psocket->m_response.m_iBodyFileLength = c.m_iFileLength;

      std::string strReceived;

      std::thread threadReceive([&]() { strReceived = http_socket_test::receive_until(pair.m_socketConnecting, "(read until the close)"); });

      psocket->send_response_head();

      EXPECT_TRUE(networking_test::run_until(f.m_phandler, [&]() { return psocket->get_output_length() == 0 && !psocket->m_pfileBodySending; }, 30));

      if (!c.m_pszClosing)
      {

         psocket->SetCloseAndDelete(true);

      }

      bool bClosed = networking_test::run_until(f.m_phandler, [&]() { return psocket->m_iDelete > 0; }, 30);

      EXPECT_TRUE(bClosed);

      // Else the reader would wait for the close for ever.
      if (!bClosed)
      {

         psocket->SetCloseAndDelete(true);

         networking_test::run_until(f.m_phandler, [&]() { return psocket->m_iDelete > 0; });

      }

      threadReceive.join();

      std::string strHead = "HTTP/1.1 200 OK\r\ncontent-length: " + std::to_string(c.m_iDeclared) + "\r\n\r\n";

      auto strSent = c.m_bFile && c.m_bContext ? strBody.substr(0, (size_t) std::min(c.m_iDeclared, iSize)) : std::string();

      EXPECT_EQ(strReceived.size(), strHead.size() + strSent.size());
      EXPECT_TRUE(strReceived == strHead + strSent) << "the body file's bytes, whole and in order";
      EXPECT_EQ(f.m_system.m_tracer.count_containing("http_socket: the body file"), c.m_pszClosing ? 1 : 0) << "no read past the body's end";

      if (c.m_pszClosing)
      {

         EXPECT_EQ(f.m_system.m_tracer.count_containing(c.m_pszClosing), 1);

      }

      ::closesocket(pair.m_socketConnecting);

      psocket->finalize();

      papplication->m_pfilecontext.release();

   }

   ::DeleteFileA(strPath.c_str());

}
