#include "socket_test_support.h"
#include "../apex/apex_layer_fixture.h"
#include "../crypto_openssl/test_tls_server.h"

#include "apex/networking/application.h"
#include "apex/networking/application_socket.h"
#include "networking_bsd/sockets/connection_bound.h"
#include "networking_bsd/sockets/listen_socket_impl.h"
#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/httpd/confined_path.h"
#include "veru/httpd/incoming_socket.h"
#include "veru/httpd/incoming_socket_thread.h"
#include "veru/sockets/listen_socket.h"
#include "veru/sockets/socket_thread.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>


void compress_zlib_factory(::factory::factory * pfactory);
void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   // Serves the files of a root folder: each request path names a file under it, with the
   // request's ranges; paths that would leave the root are not found.
   class file_handler :
      public ::networking::application_handler
   {
   public:


      ::file::path m_pathRoot;


      void handle_request(long long & iResult, ::networking::application_socket * psocket, ::string &, const ::scoped_string & scopedstrUri, ::property_set &) override
      {

         auto strPath = ::networking::request_path_of(scopedstrUri);

         auto path = ::httpd::confined_path(m_pathRoot, std::string(strPath.c_str()).substr(6).c_str());

         if (path.length() <= 0)
         {

            psocket->m_response.attribute("http_status_code") = 404;

            iResult = 0;

            return;

         }

         psocket->send_ranged_file(path);

         iResult = 0;

      }


   };


   // Answers the process's private bytes in decimal, for the outside check to follow what an
   // answer costs (Wine counts them as the commit charge).
   class private_bytes_handler :
      public ::networking::application_handler
   {
   public:


      void handle_request(long long & iResult, ::networking::application_socket *, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         PROCESS_MEMORY_COUNTERS_EX counters{};

         counters.cb = sizeof(counters);

         ::K32GetProcessMemoryInfo(::GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS *) &counters, sizeof(counters));

         auto uPrivate = counters.PrivateUsage > counters.PagefileUsage ? counters.PrivateUsage : counters.PagefileUsage;

         strOutput += std::to_string((unsigned long long) uPrivate).c_str();

         iResult = 0;

      }


   };


   // Holds each request until the test lets go (at most a minute), counting those it holds.
   class holding_handler :
      public ::networking::application_handler
   {
   public:


      std::atomic < bool > m_bHold{ true };
      std::atomic < long long > m_iHeld{ 0 };


      void handle_request(long long & iResult, ::networking::application_socket *, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         m_iHeld++;

         for (int i = 0; i < 6000 && m_bHold; i++)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(10));

         }

         strOutput += "held";

         iResult = 0;

      }


   };


   // Answers with a result below 0: the request goes on to the next handler or the page.
   class declining_handler :
      public ::networking::application_handler
   {
   public:


      std::atomic < int > m_iCalls{ 0 };


      void handle_request(long long & iResult, ::networking::application_socket *, ::string &, const ::scoped_string &, ::property_set &) override
      {

         m_iCalls++;

         iResult = -1;

      }


   };


   class marking_handler :
      public ::networking::application_handler
   {
   public:


      void handle_request(long long & iResult, ::networking::application_socket *, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         strOutput += "handled";

         iResult = 0;

      }


   };


   // Answers the body the request brought and the form field "a" read from it.
   class body_echo_handler :
      public ::networking::application_handler
   {
   public:


      void handle_request(long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         auto pfile = psocket->m_request.m_pmemoryfileBody;

         strOutput += ::string((const char *) pfile->data_begin(), (long long) pfile->get_size());

         auto pproperty = psocket->m_request.m_form.m_setPost.find_property("a");

         strOutput += "|" + (pproperty ? pproperty->as_string() : ::string("<none>"));

         iResult = 0;

      }


   };


   class throwing_handler :
      public ::networking::application_handler
   {
   public:


      void handle_request(long long &, ::networking::application_socket *, ::string & strOutput, const ::scoped_string &, ::property_set &) override
      {

         strOutput += "half an answer";

         throw ::exception(::e_status(-1LL), "the handler failed");

      }


   };


   // Everything one connection answered to the request, read until the server closed it.
   std::string local_server_exchange(int iPort, const std::string & strRequest)
   {

      networking_test::loopback_client client((unsigned short) iPort);

      if (!client.m_bConnected)
      {

         return {};

      }

      client.send_text(strRequest);

      std::string strAnswer;

      char sz[4096];

      while (true)
      {

         int iRead = ::recv(client.m_socket, sz, sizeof(sz), 0);

         if (iRead <= 0)
         {

            return strAnswer;

         }

         strAnswer.append(sz, (size_t) iRead);

      }

   }


   std::string local_server_request(int iPort, const std::string & strPath, const std::string & strHeaders = {})
   {

      return "GET " + strPath + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(iPort) + "\r\n" + strHeaders + "\r\n";

   }


   std::string local_server_body(const std::string & strAnswer)
   {

      auto i = strAnswer.find("\r\n\r\n");

      return i == std::string::npos ? std::string() : strAnswer.substr(i + 4);

   }


   class LocalWebServer :
      public ::testing::Test
   {
   public:


      ::apex_test::apex_layer_fixture m_fixture;
      ::pointer < ::networking::application > m_papplication = ::pointer < ::networking::application >::adopt(new ::networking::application());


      LocalWebServer()
      {

         ::veru_windows_common_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::crypto_openssl_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::compress_zlib_factory(m_fixture.m_psystem->m_pfactoryProcess);

         m_fixture.m_psystem->::platform::system::networking();

         // As in the program, where the application is the context of what the system makes.
         m_papplication->m_pcontext = m_fixture.m_papplication;

         m_papplication->initialize(m_fixture.m_papplication);

      }


      ~LocalWebServer() override
      {

         if (auto pthread = m_papplication->m_pthread)
         {

            pthread->request_finish();

            ::platform::wait_for_task_end(pthread, ::veru::time(10, 0));

         }

         m_papplication->finalize();

      }


      // Publishes the port to the outside check and serves until it says it is done.
      void serve_outside_check(const std::filesystem::path & pathFolder, int iPort)
      {

         {

            std::ofstream stream(pathFolder / "port.part");

            stream << iPort;

         }

         std::filesystem::rename(pathFolder / "port.part", pathFolder / "port");

         auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(240);

         while (!std::filesystem::exists(pathFolder / "checked") && std::chrono::steady_clock::now() < timeEnd)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(100));

         }

         EXPECT_TRUE(std::filesystem::exists(pathFolder / "checked"));

      }


      std::shared_ptr < ::sockets_bsd::connection_bound > accepted_bound()
      {

         auto plistensocketimpl = dynamic_cast < ::sockets_bsd::listen_socket_impl * >(m_papplication->m_pthread->m_pincomingsocket->m_plistensocketimplImpl.get());

         return plistensocketimpl ? plistensocketimpl->m_pconnectionboundAccepted : nullptr;

      }


      using client_list = std::vector < std::unique_ptr < networking_test::loopback_client > >;


      // As many connections as the listener keeps open, each sending the request (nothing when empty).
      static void connect_to_the_bound(client_list & clients, int iPort, const std::string & strRequest, int iReceiveBuffer = 0)
      {

         for (long long i = 0; i < ::sockets_bsd::listen_socket_impl::open_connection_limit; i++)
         {

            clients.push_back(std::make_unique < networking_test::loopback_client >((unsigned short) iPort, AF_INET, iReceiveBuffer));

            ASSERT_TRUE(clients.back()->m_bConnected) << i;

            if (!strRequest.empty())
            {

               clients.back()->send_text(strRequest);

            }

         }

      }


      int start(int iFirst = 20000, int iLast = 29999)
      {

         m_papplication->m_iPortStart = iFirst;

         m_papplication->m_iPortEnd = iLast;

         m_papplication->start();

         return m_papplication->wait_port(::veru::time(20, 0));

      }


   };


} // namespace


TEST_F(LocalWebServer, BeforeStartThereIsNoPortAndAZeroWaitAnswersAtOnce)
{

   EXPECT_EQ(m_papplication->get_port(), -1);

   auto timeStart = std::chrono::steady_clock::now();

   EXPECT_EQ(m_papplication->wait_port({}), -1);

   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::milliseconds(250));

   // Port 1 is a port: a listener bound there is not waited for (an hour's wait would hang here).
   auto pthread = ::pointer < ::networking::application_incoming_socket_thread >::adopt(new ::networking::application_incoming_socket_thread());

   pthread->m_iBoundPort = 1;

   m_papplication->m_pthread = pthread;

   EXPECT_EQ(m_papplication->wait_port({ 3600, 0 }), 1);

   m_papplication->m_pthread.release();

}


TEST_F(LocalWebServer, AConnectionWithoutItsApplicationGetsTheDefaultPage)
{

   auto psocket = ::pointer < ::networking::application_socket >::adopt(new ::networking::application_socket());

   psocket->initialize(m_papplication);

   psocket->m_request.m_parsedurl.m_str = "/";

   psocket->build_response();

   auto pfile = psocket->m_response.m_pmemoryfileBody;

   ASSERT_TRUE(pfile);

   std::string strBody((const char *) pfile->data_begin(), (size_t) pfile->get_size());

   EXPECT_EQ(strBody.rfind("<html><head><meta charset=\"UTF-8\">", 0), 0u) << strBody;

}


TEST_F(LocalWebServer, AHeldPortIsSkippedForTheNextOneOfTheRange)
{

   // Port 20000 held by a socket of the test (or already by another program).
   SOCKET socketHeld = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

   ::sockaddr_in sockaddr{};

   sockaddr.sin_family = AF_INET;

   sockaddr.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);

   sockaddr.sin_port = ::htons(20000);

   ::bind(socketHeld, (::sockaddr *) &sockaddr, sizeof(sockaddr));

   ::listen(socketHeld, 1);

   int iPort = start(20000, 20009);

   EXPECT_GT(iPort, 20000) << "the held port was taken";

   EXPECT_LE(iPort, 20009);

   EXPECT_EQ(m_papplication->get_port(), iPort);

   ::closesocket(socketHeld);

}


// Port 0 asks the system for a free port: the server tells the one it was given.
TEST_F(LocalWebServer, ARangeOfPortZeroTellsThePortTheSystemGave)
{

   int iPort = start(0, 0);

   ASSERT_GT(iPort, 0);

   EXPECT_EQ(m_papplication->get_port(), iPort);

   auto strAnswer = local_server_exchange(iPort, local_server_request(iPort, "/"));

   EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << strAnswer;

}


TEST_F(LocalWebServer, AGetOverLoopbackGetsTheDefaultPageThenTheConnectionCloses)
{

   auto iReferences = (long long) m_papplication->m_countReference;

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strAnswer = local_server_exchange(iPort, local_server_request(iPort, "/"));

   EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << strAnswer;

   EXPECT_EQ(local_server_body(strAnswer).rfind("<html><head><meta charset=\"UTF-8\">", 0), 0u) << strAnswer;

   EXPECT_NE(strAnswer.find("\r\ncontent-length: " + std::to_string(local_server_body(strAnswer).size()) + "\r\n"), std::string::npos) << strAnswer;

   auto pthread = m_papplication->m_pthread;

   pthread->request_finish();

   ASSERT_TRUE(::platform::wait_for_task_end(pthread, ::veru::time(10, 0)));

   EXPECT_EQ((long long) m_papplication->m_countReference, iReferences) << "the ended listener and its listening socket let the server go";

}


TEST_F(LocalWebServer, HandlersAnswerTheirSegmentAndWhatBelongsBelowIt)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   struct case_t { const char * pszPath; bool bHandled; };

   const case_t cases[] = { { "/api", true }, { "/API/x", true }, { "/api?x=1", true }, { "/apix", false }, { "/API", false } };

   for (auto & c : cases)
   {

      auto strBody = local_server_body(local_server_exchange(iPort, local_server_request(iPort, c.pszPath)));

      if (c.bHandled)
      {

         EXPECT_EQ(strBody, "handled") << c.pszPath;

      }
      else
      {

         EXPECT_EQ(strBody.rfind("<html><head><meta charset=\"UTF-8\">", 0), 0u) << c.pszPath;

      }

   }

}


TEST_F(LocalWebServer, APostedBodyReachesTheHandlerWithItsFields)
{

   m_papplication->add_handler("echo", ::pointer < body_echo_handler >::adopt(new body_echo_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strHead = "POST /echo HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(iPort) + "\r\nContent-Type: application/x-www-form-urlencoded\r\n";

   struct case_t { std::string strRequest; const char * pszBody; };

   const case_t cases[] =
   {
      { strHead + "Content-Length: 11\r\n\r\na=1+2&b=xyz", "a=1+2&b=xyz|1 2" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\n3\r\na=7\r\n0\r\n\r\n", "a=7|7" },
   };

   for (auto & c : cases)
   {

      auto strAnswer = local_server_exchange(iPort, c.strRequest);

      EXPECT_EQ(local_server_body(strAnswer), c.pszBody) << strAnswer;

   }

}


TEST_F(LocalWebServer, ADecliningHandlerPassesTheRequestOnAndANullHandlerIsRefused)
{

   auto pdeclining = ::pointer < declining_handler >::adopt(new declining_handler());

   m_papplication->add_handler("api", pdeclining);

   long long iResult = 0;

   ::string strOutput;

   ::property_set set;

   m_papplication->handle_request(iResult, nullptr, strOutput, "http://127.0.0.1:20000/api/x", set);

   EXPECT_EQ(pdeclining->m_iCalls, 1);

   EXPECT_EQ(iResult, 1);

   EXPECT_EQ(std::string(strOutput.c_str()).rfind("<html><head><meta charset=\"UTF-8\">", 0), 0u);

   try
   {

      m_papplication->add_handler("k", nullptr);

      FAIL() << "a null handler was taken";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ((long long) exception.m_estatus, -2);

   }

   EXPECT_EQ(m_papplication->m_maphandler.size(), 1u);

   m_papplication->finalize();

   EXPECT_EQ(pdeclining->m_countReference, 1) << "the server's end lets its handlers go";

}


TEST_F(LocalWebServer, RequestsNamingAnotherHostOrFromAnotherOriginAreRefused)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strPort = std::to_string(iPort);

   struct case_t { std::string strRequest; const char * pszStatus; const char * pszBody; };

   // An answer the handler gave, not the default page.
   const char * pszHandled = "handled";

   const case_t cases[] =
   {
      { "GET /api HTTP/1.1\r\nHost: rebound.example:" + strPort + "\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n", "" },
      { "GET /api HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n", "" },
      { "GET /api HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n", "" },
      { "GET http://other.example/api HTTP/1.1\r\nHost: 127.0.0.1:" + strPort + "\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n", "" },
      { "GET http://127.0.0.1:" + strPort + "/api HTTP/1.1\r\nHost: 127.0.0.1:" + strPort + "\r\n\r\n", "HTTP/1.1 200 OK\r\n", pszHandled },
      { "GET http://localhost:" + strPort + "/api/headers?a=1 HTTP/1.1\r\nHost: 127.0.0.1:" + strPort + "\r\n\r\n", "HTTP/1.1 200 OK\r\n", pszHandled },
      { "GET /api HTTP/1.1\r\nHost: LOCALHOST:" + strPort + "\r\n\r\n", "HTTP/1.1 200 OK\r\n", pszHandled },
      { "POST /api HTTP/1.1\r\nHost: localhost:" + strPort + "\r\nOrigin: http://page.example\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n", "" },
      { "POST /api HTTP/1.1\r\nHost: localhost:" + strPort + "\r\nOrigin: http://localhost:" + strPort + "\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK\r\n", pszHandled },
   };

   for (auto & c : cases)
   {

      auto strAnswer = local_server_exchange(iPort, c.strRequest);

      EXPECT_EQ(strAnswer.rfind(c.pszStatus, 0), 0u) << c.strRequest << "\n" << strAnswer;

      if (*c.pszBody)
      {

         EXPECT_EQ(local_server_body(strAnswer), c.pszBody) << c.strRequest;

      }

   }

}


TEST_F(LocalWebServer, AHandlerThatThrowsGetsTheClient500AndTheServerGoesOn)
{

   m_papplication->add_handler("boom", ::pointer < throwing_handler >::adopt(new throwing_handler()));

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strAnswer = local_server_exchange(iPort, local_server_request(iPort, "/boom"));

   EXPECT_EQ(strAnswer.rfind("HTTP/1.1 500 Internal Server Error\r\n", 0), 0u) << strAnswer;

   EXPECT_EQ(strAnswer.find("half an answer"), std::string::npos) << strAnswer;

   strAnswer = local_server_exchange(iPort, local_server_request(iPort, "/api"));

   EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << strAnswer;

   EXPECT_EQ(local_server_body(strAnswer), "handled");

}


// Refused at the end of the head: nothing of a body is sent, and none is waited for.
TEST_F(LocalWebServer, HeadsThatCannotBeAnsweredGetTheirStatusAtOnce)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strHead = "POST /api HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(iPort) + "\r\n";

   // A head of exactly iTotal bytes, its last CR LF pair counted, then a body of four.
   auto padded_head = [&](size_t iTotal)
   {
      std::string strFixed = strHead + "Content-Length: 4\r\nX-Pad: \r\n\r\n";
      return strHead + "Content-Length: 4\r\nX-Pad: " + std::string(iTotal - strFixed.size(), 'p') + "\r\n\r\nbody";
   };

   struct case_t { std::string strRequest; const char * pszStatus; };

   const case_t cases[] =
   {
      { padded_head(65536), "HTTP/1.1 200 OK\r\n" },
      { padded_head(65537), "HTTP/1.1 431 Request Header Fields Too Large\r\n" },
      { strHead + "Content-Length: 9223372036854775807\r\n\r\n", "HTTP/1.1 413 Content Too Large\r\n" },
      { strHead + "Content-Length: 9223372036854775808\r\n\r\nbody", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: 4294967296\r\n\r\n", "HTTP/1.1 413 Content Too Large\r\n" },
      { strHead + "Origin: http://page.example\r\nContent-Length: 1000000\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n" },
      { strHead + "Origin: http://page.example\r\nContent-Length: 4\r\n\r\nbody", "HTTP/1.1 403 Forbidden\r\n" },
      { "POST /api HTTP/1.1\r\nHost: rebound.example:" + std::to_string(iPort) + "\r\nContent-Length: 1000000\r\n\r\n", "HTTP/1.1 403 Forbidden\r\n" },
      { strHead + "Content-Length: abc\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: -4\r\n\r\nbody", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: 4\r\nContent-Length: 40\r\n\r\nbody", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: 4\r\nContent-Length: 4\r\n\r\nbody", "HTTP/1.1 200 OK\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\n10000000000000004\r\nbody\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\n1000001\r\n", "HTTP/1.1 413 Content Too Large\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\n4;name=value\r\nbody\r\n0\r\n\r\n", "HTTP/1.1 200 OK\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\n\r\n4\r\nbodyX", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Transfer-Encoding: chunked, identity\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Transfer-Encoding: gzip, chunked\r\n\r\n", "HTTP/1.1 501 Not Implemented\r\n" },
      { strHead + "Transfer-Encoding : chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length\t: 4\r\n\r\nbody", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "X-Before: a\rTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: 4\r\r\n\r\nbody", "HTTP/1.1 400 Bad Request\r\n" },
      { strHead + "Content-Length: 5\r\n\r\n0\r\n\r\n", "HTTP/1.1 200 OK\r\n" },
      { "GET /" + std::string(100 * 1024, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414 URI Too Long\r\n" },
   };

   for (auto & c : cases)
   {

      auto strAnswer = local_server_exchange(iPort, c.strRequest);

      EXPECT_EQ(strAnswer.rfind(c.pszStatus, 0), 0u) << c.strRequest.substr(0, 200) << "\n" << strAnswer;

      // A request refused at its head never reaches the handler.
      EXPECT_EQ(strAnswer.find("handled") != std::string::npos, std::string(c.pszStatus) == "HTTP/1.1 200 OK\r\n") << c.strRequest.substr(0, 200) << "\n" << strAnswer;

   }

}


// The default limit to the byte, for a declared length and for chunks adding up to it.
TEST_F(LocalWebServer, TheBodyLimitHoldsToTheByte)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto strHead = "POST /api HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(iPort) + "\r\n";

   // 16 MiB, as the server's handlers take it.
   const long long iLimit = 0x1000000;

   std::string strBody((size_t) iLimit, 'b');

   std::string strChunked = strHead + "Transfer-Encoding: chunked\r\n\r\n1000000\r\n" + strBody + "\r\n";

   struct case_t { std::string strRequest; const char * pszStatus; };

   const case_t cases[] =
   {
      { strHead + "Content-Length: " + std::to_string(iLimit) + "\r\n\r\n" + strBody, "HTTP/1.1 200 OK\r\n" },
      { strHead + "Content-Length: " + std::to_string(iLimit + 1) + "\r\n\r\n", "HTTP/1.1 413 Content Too Large\r\n" },
      { strChunked + "0\r\n\r\n", "HTTP/1.1 200 OK\r\n" },
      { strChunked + "1\r\n", "HTTP/1.1 413 Content Too Large\r\n" },
   };

   for (auto & c : cases)
   {

      auto strAnswer = local_server_exchange(iPort, c.strRequest);

      EXPECT_EQ(strAnswer.rfind(c.pszStatus, 0), 0u) << c.strRequest.substr(0, 120) << "\n" << strAnswer.substr(0, 200);

   }

}


// Each open connection holds a thread: past the bound a connection waits in the listen queue,
// unanswered, until an open one closes. Connections being answered keep their places.
TEST_F(LocalWebServer, PastTheBoundOnOpenConnectionsTheNextWaitsUntilOneCloses)
{

   auto pholding = ::pointer < holding_handler >::adopt(new holding_handler());

   m_papplication->add_handler("hold", pholding);

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto pbound = accepted_bound();

   ASSERT_TRUE(pbound);

   const auto iLimit = ::sockets_bsd::listen_socket_impl::open_connection_limit;

   client_list clients;

   ASSERT_NO_FATAL_FAILURE(connect_to_the_bound(clients, iPort, local_server_request(iPort, "/hold")));

   auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);

   while (pholding->m_iHeld < iLimit && std::chrono::steady_clock::now() < timeEnd)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(20));

   }

   EXPECT_EQ(pholding->m_iHeld, iLimit) << "every connection was taken in and is being answered";

   EXPECT_EQ(pbound->open_count(), iLimit);

   networking_test::loopback_client clientWaiting((unsigned short) iPort);

   ASSERT_TRUE(clientWaiting.m_bConnected) << "the system completes it into the queue";

   clientWaiting.send_text(local_server_request(iPort, "/api"));

   ::fd_set fdset;

   FD_ZERO(&fdset);

   FD_SET(clientWaiting.m_socket, &fdset);

   ::timeval timeval{ 1, 0 };

   EXPECT_EQ(::select(0, &fdset, nullptr, nullptr, &timeval), 0) << "answered past the bound";

   EXPECT_EQ(pbound->open_count(), iLimit);

   pholding->m_bHold = false;

   std::string strAnswer;

   char sz[4096];

   for (int iRead; (iRead = ::recv(clientWaiting.m_socket, sz, sizeof(sz), 0)) > 0;)
   {

      strAnswer.append(sz, (size_t) iRead);

   }

   EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << strAnswer;

   EXPECT_EQ(local_server_body(strAnswer), "handled");

   clients.clear();

   timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);

   while (pbound->open_count() > 0 && std::chrono::steady_clock::now() < timeEnd)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(20));

   }

   EXPECT_EQ(pbound->open_count(), 0) << "closed connections gave their places back";

}


// A request whose head came whole is no slow head while its body is still coming: at the bound
// it keeps its place, and the next connection waits until one closes.
TEST_F(LocalWebServer, AtTheBoundARequestWhoseBodyIsStillComingKeepsItsPlace)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto pbound = accepted_bound();

   ASSERT_TRUE(pbound);

   const auto iLimit = ::sockets_bsd::listen_socket_impl::open_connection_limit;

   client_list clients;

   ASSERT_NO_FATAL_FAILURE(connect_to_the_bound(clients, iPort, "POST /api HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(iPort) + "\r\nContent-Length: 10\r\n\r\nhalf!"));

   auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);

   while (pbound->open_count() < iLimit && std::chrono::steady_clock::now() < timeEnd)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(20));

   }

   ASSERT_EQ(pbound->open_count(), iLimit);

   networking_test::loopback_client clientWaiting((unsigned short) iPort);

   ASSERT_TRUE(clientWaiting.m_bConnected);

   clientWaiting.send_text(local_server_request(iPort, "/api"));

   // Long enough for a place that could give way to have done so.
   std::this_thread::sleep_for(std::chrono::seconds(3));

   ::fd_set fdset;

   FD_ZERO(&fdset);

   FD_SET(clients.front()->m_socket, &fdset);

   FD_SET(clientWaiting.m_socket, &fdset);

   ::timeval timeval{ 0, 0 };

   EXPECT_EQ(::select(0, &fdset, nullptr, nullptr, &timeval), 0) << "the oldest was closed, or the next answered past the bound";

   clients.front().reset();

   std::string strAnswer;

   char sz[4096];

   for (int iRead; (iRead = ::recv(clientWaiting.m_socket, sz, sizeof(sz), 0)) > 0;)
   {

      strAnswer.append(sz, (size_t) iRead);

   }

   EXPECT_EQ(local_server_body(strAnswer), "handled") << strAnswer;

}


// A file larger than the connection's buffers goes block by block as the client reads it: whole,
// or a long range from its first byte, with the length it announces.
TEST_F(LocalWebServer, ALargeFileAndALongRangeOfItComeWholeOverALoopbackConnection)
{

   auto phandlerFiles = ::pointer < file_handler >::adopt(new file_handler());

   phandlerFiles->m_pathRoot = m_fixture.m_folder.path("");

   std::string strFile(6 * 1048576 + 7, '\0');

   for (size_t i = 0; i < strFile.size(); i++)
   {

      strFile[i] = (char) (i * 31 + i / 1021);

   }

   m_fixture.m_folder.write("wide.bin", strFile);

   m_papplication->add_handler("files", phandlerFiles);

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   struct case_t { const char * m_pszRange; size_t m_iFirst; size_t m_iLength; const char * m_pszStatus; };

   const case_t casea[] =
   {
      { "", 0, strFile.size(), "HTTP/1.1 200 OK\r\n" },
      { "Range: bytes=1-\r\n", 1, strFile.size() - 1, "HTTP/1.1 206 Partial Content\r\n" },
      { "Range: bytes=100-5000099\r\n", 100, 5000000, "HTTP/1.1 206 Partial Content\r\n" },
      { "Range: bytes=0-99\r\n", 0, 100, "HTTP/1.1 206 Partial Content\r\n" },
      { "Range: bytes=0-4456448\r\n", 0, 17 * 262144 + 1, "HTTP/1.1 206 Partial Content\r\n" },
   };

   for (auto & c : casea)
   {

      // A small receive buffer: the server's output waits for the client and goes on as it drains.
      networking_test::loopback_client client((unsigned short) iPort, AF_INET, 16384);

      ASSERT_TRUE(client.m_bConnected);

      client.send_text(local_server_request(iPort, "/files/wide.bin", c.m_pszRange));

      std::string strAnswer;

      std::vector < char > buffer(65536);

      int iRead;

      while ((iRead = ::recv(client.m_socket, buffer.data(), (int) buffer.size(), 0)) > 0)
      {

         strAnswer.append(buffer.data(), (size_t) iRead);

      }

      EXPECT_EQ(iRead, 0) << c.m_pszRange << ": the server closed once the body was sent, before the client's wait ran out";

      EXPECT_EQ(strAnswer.rfind(c.m_pszStatus, 0), 0u) << c.m_pszRange << strAnswer.substr(0, 200);

      EXPECT_NE(strAnswer.find("content-length: " + std::to_string(c.m_iLength) + "\r\n"), std::string::npos) << c.m_pszRange << strAnswer.substr(0, 300);

      auto strBody = local_server_body(strAnswer);

      EXPECT_EQ(strBody.size(), c.m_iLength) << c.m_pszRange;

      EXPECT_TRUE(strBody == strFile.substr(c.m_iFirst, c.m_iLength)) << c.m_pszRange << ": not the file's bytes";

   }

}


// Peers that never finish a request, or ask for a large file and read nothing, cannot hold every
// place: at the bound the oldest of them is closed for the request waiting, the newest keep theirs.
TEST_F(LocalWebServer, AtTheBoundTheOldestSlowConnectionGivesWay)
{

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   auto phandlerFiles = ::pointer < file_handler >::adopt(new file_handler());

   phandlerFiles->m_pathRoot = m_fixture.m_folder.path("");

   m_fixture.m_folder.write("large.bin", std::string(8 * 1048576, 'l'));

   m_papplication->add_handler("files", phandlerFiles);

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   auto pbound = accepted_bound();

   ASSERT_TRUE(pbound);

   const auto iLimit = ::sockets_bsd::listen_socket_impl::open_connection_limit;

   // A stalled reader's receive buffer is kept small: the server's output waits, not the system's.
   struct case_t { const char * m_pszName; std::string m_strRequest; };

   const case_t casea[] =
   {
      { "silent", "" },
      { "stalled reader", local_server_request(iPort, "/files/large.bin") },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszName);

      client_list clients;

      ASSERT_NO_FATAL_FAILURE(connect_to_the_bound(clients, iPort, c.m_strRequest, 4096));

      auto timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);

      while (pbound->open_count() < iLimit && std::chrono::steady_clock::now() < timeEnd)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(20));

      }

      ASSERT_EQ(pbound->open_count(), iLimit) << c.m_pszName << ": every connection was taken in";

      networking_test::loopback_client clientWaiting((unsigned short) iPort);

      ASSERT_TRUE(clientWaiting.m_bConnected);

      clientWaiting.send_text(local_server_request(iPort, "/api"));

      // Each read waits at most the client's receive time-out (10 s).
      std::string strAnswer;

      char sz[4096];

      for (int iRead; (iRead = ::recv(clientWaiting.m_socket, sz, sizeof(sz), 0)) > 0;)
      {

         strAnswer.append(sz, (size_t) iRead);

      }

      EXPECT_EQ(strAnswer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << c.m_pszName << ": " << strAnswer;

      EXPECT_EQ(local_server_body(strAnswer), "handled") << c.m_pszName;

      if (c.m_strRequest.empty())
      {

         EXPECT_EQ(::recv(clients.front()->m_socket, sz, sizeof(sz), 0), 0) << "the oldest was closed";

         ::fd_set fdset;

         FD_ZERO(&fdset);

         FD_SET(clients.back()->m_socket, &fdset);

         ::timeval timeval{ 0, 0 };

         EXPECT_EQ(::select(0, &fdset, nullptr, nullptr, &timeval), 0) << "the newest keeps its place";

      }
      else
      {

         auto iRead = ::recv(clients.back()->m_socket, sz, sizeof(sz), 0);

         EXPECT_EQ(std::string(sz, (size_t) (iRead > 0 ? iRead : 0)).rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << "a stalled reader was being answered";

      }

      clients.clear();

      timeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);

      while (pbound->open_count() > 0 && std::chrono::steady_clock::now() < timeEnd)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(20));

      }

      ASSERT_EQ(pbound->open_count(), 0) << c.m_pszName;

   }

}


// Run by the outside clients' check: serves a folder until the check says it is done.
TEST_F(LocalWebServer, OutsideClientsGetFilesRangesAndCompressedText)
{

   auto pszFolder = std::getenv("VESTREL_HTTP_SERVER_DIR");

   if (!pszFolder)
   {

      GTEST_SKIP() << "run by the outside clients' check";

   }

   std::filesystem::path pathFolder(pszFolder);

   auto phandler = ::pointer < file_handler >::adopt(new file_handler());

   // Wine shows the host's folders under drive Z.
   auto strRoot = (pathFolder / "root").generic_string();

   phandler->m_pathRoot = (strRoot.starts_with("/") ? "Z:" + strRoot : strRoot).c_str();

   m_papplication->add_handler("files", phandler);

   m_papplication->add_handler("private-bytes", ::pointer < private_bytes_handler >::adopt(new private_bytes_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   serve_outside_check(pathFolder, iPort);

}


// Run by the outside clients' check: the same server over TLS with a certificate made here.
TEST_F(LocalWebServer, OutsideClientsReachTheServerOverTls)
{

   auto pszFolder = std::getenv("VESTREL_HTTP_SERVER_DIR");

   if (!pszFolder)
   {

      GTEST_SKIP() << "run by the outside clients' check";

   }

   std::filesystem::path pathFolder(pszFolder);

   tls_test::key_certificate root("Vestrel Local Server Root", nullptr, nullptr);

   tls_test::key_certificate leaf("localhost", "IP:127.0.0.1,DNS:localhost", &root);

   root.write_pem(pathFolder / "ca.pem");

   m_papplication->m_strCertificate = ("cat://" + leaf.certificate_pem() + leaf.key_pem() + root.certificate_pem()).c_str();

   m_papplication->add_handler("api", ::pointer < marking_handler >::adopt(new marking_handler()));

   int iPort = start();

   ASSERT_GE(iPort, 20000);

   serve_outside_check(pathFolder, iPort);

}
