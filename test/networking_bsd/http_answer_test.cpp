#include "socket_test_support.h"
#include "../apex/apex_layer_fixture.h"

#include "apex/networking/application.h"
#include "apex/networking/application_socket.h"
#include "networking_bsd/sockets/base_socket.h"
#include "networking_bsd/sockets/socket.h"
#include "veru/base64/base64.h"
#include "veru/exception/exception.h"
#include "veru/memory/block.h"
#include "veru/file/memory_file.h"
#include "veru/httpd/byte_ranges.h"
#include "veru/httpd/incoming_socket.h"
#include "veru/httpd/incoming_socket_thread.h"
#include "veru/httpd/socket.h"
#include "veru/sockets/listen_socket.h"
#include "veru/sockets/socket_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>


void compress_zlib_factory(::factory::factory * pfactory);
void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   // A connection whose owner's answer the test sets; it writes to no peer.
   class answering_socket :
      public ::netserver::socket
   {
   public:


      std::function < void(answering_socket *) > m_functionBuild;


      void build_response() override
      {

         if (m_functionBuild)
         {

            m_functionBuild(this);

         }

      }


   };


   class plain_httpd_socket :
      public ::httpd::socket
   {
   };


   // A listener thread whose steps the test calls one by one.
   template < typename BASE >
   class stepping_thread :
      public BASE
   {
   public:


      using BASE::check_configuration;


   };


   class HttpAnswer :
      public ::testing::Test
   {
   public:


      ::apex_test::apex_layer_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_http_answer_" };


      HttpAnswer()
      {

         ::veru_windows_common_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::networking_bsd_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::compress_zlib_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::crypto_openssl_factory(m_fixture.m_psystem->m_pfactoryProcess);

         m_fixture.m_psystem->::platform::system::networking();

         std::string strData;

         for (int i = 0; i < 1000; i++)
         {

            strData += (char) (i % 251);

         }

         m_folder.write("data.bin", strData);

         m_folder.write("style.css", "body { color: black; }\n");

         m_folder.write("archive.zip", "zip bytes");

         std::filesystem::create_directories(m_folder.m_path / "folder");

      }


      template < typename SOCKET >
      ::pointer < SOCKET > new_socket()
      {

         auto psocket = ::pointer < SOCKET >::adopt(new SOCKET());

         psocket->m_pcontext = m_fixture.m_papplication;

         psocket->initialize(m_fixture.m_papplication);

         return psocket;

      }


      std::string file_bytes(int iFirst, int iLast)
      {

         std::string str;

         for (int i = iFirst; i <= iLast; i++)
         {

            str += (char) (i % 251);

         }

         return str;

      }


   };


   std::string body_text(::sockets::http_socket * psocket)
   {

      auto pfile = psocket->m_response.m_pmemoryfileBody;

      return std::string((const char *) pfile->data_begin(), (size_t) pfile->get_size());

   }


   std::string header_text(::sockets::http_socket * psocket, const char * pszKey)
   {

      return psocket->m_response.header(pszKey).as_string().c_str();

   }


   std::string base64_of(const std::string & str)
   {

      return ::base64().encode_to_string(::block(str.data(), (::memsize) str.size())).c_str();

   }


} // namespace


TEST_F(HttpAnswer, FilesFoldersDigestsAndMissingPathsAnswerTheirKind)
{

   struct case_t { const char * pszName; const char * pszType; bool bAnswer; int iStatus; const char * pszKind; };

   const case_t cases[] =
   {
      { "style.css", "", true, 200, "file" },
      { "style.css", "unknown", true, 200, "file" },
      { "archive.zip.md5", "", true, 0, "file" },
      { "folder", "", false, 200, "directory" },
      { "missing.txt", "", false, 404, "" },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      EXPECT_EQ(psocket->send_file(m_folder.path(c.pszName), {}, c.pszType), c.bAnswer) << c.pszName;

      EXPECT_EQ(psocket->response_status_code(), c.iStatus) << c.pszName;

      EXPECT_EQ(header_text(psocket, "x-fstype"), c.pszKind) << c.pszName;

      if (c.iStatus == 404)
      {

         EXPECT_EQ(header_text(psocket, "http_status"), "") << "the reason is an attribute";

         EXPECT_STREQ(psocket->m_response.attribute("http_status").as_string().c_str(), "Not Found");

      }

      psocket->finalize();

   }

   auto psocket = new_socket < plain_httpd_socket >();

   psocket->send_file(m_folder.path("style.css"), {}, "");

   EXPECT_EQ(header_text(psocket, "content-type"), "text/css");

   EXPECT_STREQ(psocket->m_response.m_strBodyFilePath.c_str(), m_folder.path("style.css").c_str()) << "streamed, not copied";

   psocket->finalize();

   // An audio file goes as stored, streamed like any other.
   psocket = new_socket < plain_httpd_socket >();

   EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), {}, "audio/mpeg"));

   EXPECT_STREQ(psocket->m_response.m_strBodyFilePath.c_str(), m_folder.path("data.bin").c_str());

   EXPECT_EQ(body_text(psocket), "");

   EXPECT_EQ(header_text(psocket, "content-type"), "audio/mpeg");

   psocket->finalize();

   psocket = new_socket < plain_httpd_socket >();

   psocket->send_file(m_folder.path("archive.zip.md5"), {}, "");

   EXPECT_EQ(header_text(psocket, "content-type"), "text/plain");

   EXPECT_EQ(body_text(psocket), "91E39F164925E8B875B65C81497A0106") << "the MD5 of \"zip bytes\" in upper case";

   psocket->finalize();

}


TEST_F(HttpAnswer, RangesGivePartialContentAndUnsatisfiableOnesAre416)
{

   // A range of the whole file is streamed from the file, as a whole file is.
   struct case_t { ::sockets::byte_range_array ranges; int iStatus; const char * pszContentRange; std::string strBody; bool bStreamed; };

   const case_t cases[] =
   {
      { { { 0, 99 } }, 206, "bytes 0-99/1000", file_bytes(0, 99), false },
      { { { 500, -1 } }, 206, "bytes 500-999/1000", file_bytes(500, 999), false },
      { { { 0, -1 } }, 206, "bytes 0-999/1000", "", true },
      { { { 0, 999 } }, 206, "bytes 0-999/1000", "", true },
      { { { 950, 5000 } }, 206, "bytes 950-999/1000", file_bytes(950, 999), false },
      { { { 950, 1000 } }, 206, "bytes 950-999/1000", file_bytes(950, 999), false },
      { { { 1000, -1 } }, 416, "bytes */1000", "", false },
      { { { 2000, 3000 }, { 1000, -1 } }, 416, "bytes */1000", "", false },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), c.ranges, ""));

      EXPECT_EQ(psocket->response_status_code(), c.iStatus) << c.pszContentRange;

      EXPECT_EQ(header_text(psocket, "Content-range"), c.pszContentRange);

      EXPECT_EQ(body_text(psocket), c.strBody) << c.pszContentRange;

      EXPECT_EQ(psocket->m_response.m_strBodyFilePath.length() > 0, c.bStreamed) << c.pszContentRange;

      psocket->finalize();

   }

   // Bytes already in the body: the whole file is added after them.
   auto psocket = new_socket < plain_httpd_socket >();

   psocket->write_body(::block("head:", 5));

   EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), { { 0, -1 } }, ""));

   EXPECT_EQ(body_text(psocket), "head:" + file_bytes(0, 999));

   EXPECT_EQ(psocket->m_response.m_strBodyFilePath.length(), 0);

   psocket->finalize();

}


// Each request starts from no declared length; one past an int is held at its largest value.
TEST_F(HttpAnswer, TheDeclaredLengthStartsAtZeroEachRequestAndIsHeldToAnInt)
{

   struct case_t { const char * pszValue; int iLength; };

   const case_t cases[] = { { "12", 12 }, { " 7x", 7 }, { "abc", 0 }, { "99999999999", INT_MAX } };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      psocket->m_iContentLength = 5;

      psocket->OnFirst();

      EXPECT_EQ(psocket->m_iContentLength, 0) << c.pszValue;

      psocket->OnHeaderField("content-length", c.pszValue);

      EXPECT_EQ(psocket->m_iContentLength, c.iLength) << c.pszValue;

      // An idle connection, or one whose head never ends, is closed after 30 seconds.
      auto pengine = dynamic_cast < ::sockets_bsd::base_socket * >(psocket->base_socket_impl());

      ASSERT_NE(pengine, nullptr);

      EXPECT_EQ(pengine->m_timeTimeout, ::veru::time(30, 0));

      psocket->finalize();

   }

   // A head still coming 30 seconds after it began is timed out, however fresh its last line.
   auto psocket = new_socket < plain_httpd_socket >();

   auto pengine = dynamic_cast < ::sockets_bsd::base_socket * >(psocket->base_socket_impl());

   ASSERT_NE(pengine, nullptr);

   pengine->m_timeReadTouch = ::veru::time::now();

   psocket->m_bInHeader = true;

   psocket->m_timeHeadStart = ::veru::time::now();

   EXPECT_FALSE(psocket->timeout_elapsed());

   psocket->m_timeHeadStart = ::veru::time::now() - ::veru::time(31, 0);

   EXPECT_TRUE(psocket->timeout_elapsed());

   psocket->finalize();

}


// A text file answers its lines joined by line feeds; a missing one answers nothing.
TEST_F(HttpAnswer, ATextFileAnswersItsLinesJoinedByLineFeeds)
{

   m_folder.write("lines.txt", "one\ntwo\nthree");

   struct case_t { const char * pszName; const char * pszBody; };

   const case_t cases[] = { { "lines.txt", "one\ntwo\nthree" }, { "missing.txt", "" } };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(psocket->send_text_file(m_folder.path(c.pszName))) << c.pszName;

      EXPECT_EQ(body_text(psocket), c.pszBody) << c.pszName;

      psocket->finalize();

   }

}


// Every range is copied into the answer: repeated or overlapping ones would make it many times
// the file.
TEST_F(HttpAnswer, RangesAskingForMoreThanTheFileGetTheWholeFile)
{

   struct case_t { const char * pszName; ::sockets::byte_range_array ranges; };

   const case_t cases[] =
   {
      { "bytes=1- a hundred times", ::sockets::byte_range_array(100, ::sockets::byte_range{ 1, -1 }) },
      { "two thousand one-byte ranges", ::sockets::byte_range_array(2000, ::sockets::byte_range{ 5, 5 }) },
      { "two overlapping halves", { { 0, 599 }, { 400, 999 } } },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), c.ranges, "")) << c.pszName;

      EXPECT_EQ(psocket->response_status_code(), 200) << c.pszName;

      EXPECT_EQ(body_text(psocket), "") << c.pszName;

      EXPECT_STREQ(psocket->m_response.m_strBodyFilePath.c_str(), m_folder.path("data.bin").c_str()) << c.pszName << ": the file, streamed";

      psocket->finalize();

   }

   auto psocket = new_socket < plain_httpd_socket >();

   EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), { { 0, 499 }, { 500, 999 } }, ""));

   EXPECT_EQ(header_text(psocket, "content-type"), "multipart/x-byteranges; boundary=THIS_STRING_SEPARATES") << "ranges within the file stay parts";

   psocket->finalize();

   // Up to the bound on their count, one-byte ranges within the file stay parts.
   struct count_case_t { int iCount; int iStatus; bool bStreamed; };

   const count_case_t countcases[] = { { 64, 206, false }, { 65, 200, true } };

   for (auto & c : countcases)
   {

      ::sockets::byte_range_array ranges;

      for (int i = 0; i < c.iCount; i++)
      {

         ranges.push_back({ i * 10, i * 10 });

      }

      psocket = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), ranges, "")) << c.iCount;

      EXPECT_EQ(psocket->response_status_code(), c.iStatus) << c.iCount << " ranges";

      EXPECT_EQ(psocket->m_response.m_strBodyFilePath.length() > 0, c.bStreamed) << c.iCount << " ranges";

      EXPECT_EQ(body_text(psocket).empty(), c.bStreamed) << c.iCount << " ranges";

      psocket->finalize();

   }

}


// A referer on a trusted domain or below it may use the web fonts served here, nothing else.
TEST_F(HttpAnswer, WebFontsGiveTheirOriginOnlyToTrustedReferers)
{

   struct case_t { const char * pszReferer; const char * pszFile; const char * pszOrigin; };

   const case_t cases[] =
   {
      { "https://fonts.vestrel.example/page.html", "face.woff2", "https://fonts.vestrel.example" },
      { "https://vestrel-store.example:8443/p?q=1", "face.ttf", "https://vestrel-store.example:8443" },
      { "http://VESTREL.example/", "face.otf", "http://VESTREL.example" },
      { "https://fonts.vestrel.example/page.html", "picture.png", "" },
      { "https://notvestrel.example/page.html", "face.woff2", "" },
      { "https://vestrel.example.page.example/", "face.woff", "" },
      { "", "face.woff2", "" },
   };

   for (auto & c : cases)
   {

      m_folder.write(c.pszFile, "bytes");

      auto psocket = new_socket < plain_httpd_socket >();

      if (*c.pszReferer)
      {

         psocket->m_request.header("referer") = c.pszReferer;

      }

      psocket->send_file(m_folder.path(c.pszFile), {}, "");

      auto pproperty = psocket->m_response.m_setHeader.find_property("access-control-allow-origin");

      EXPECT_EQ(pproperty ? std::string(pproperty->as_string().c_str()) : std::string(), c.pszOrigin) << c.pszReferer << " " << c.pszFile;

      EXPECT_EQ(psocket->m_response.m_setHeader.find_property("vary") != nullptr, *c.pszOrigin != 0) << c.pszReferer << " " << c.pszFile;

      if (*c.pszOrigin)
      {

         EXPECT_EQ(header_text(psocket, "vary"), "origin");

      }

      psocket->finalize();

   }

}


// The answer is compressed when its type names text or javascript; reading the type adds none.
TEST_F(HttpAnswer, SendingCompressesTextAndScriptAnswersAndAddsNoEmptyType)
{

   struct case_t { const char * pszType; bool bGzip; };

   const case_t cases[] = { { "application/javascript", true }, { "text/html", true }, { "image/png", false }, { nullptr, false } };

   for (auto & c : cases)
   {

      auto psocket = new_socket < answering_socket >();

      psocket->m_request.header("accept-encoding") = "gzip";

      psocket->m_functionBuild = [&](answering_socket * p)
      {

         if (c.pszType)
         {

            p->m_response.header("content-type") = c.pszType;

         }

         p->write_body(::block("function f() { return 1; }", 26));

      };

      psocket->respond();

      auto pproperty = psocket->m_response.m_setHeader.find_property("content-encoding");

      EXPECT_EQ(pproperty != nullptr, c.bGzip) << (c.pszType ? c.pszType : "no type");

      ::string strHead;

      ASSERT_TRUE(psocket->response_head(strHead));

      EXPECT_EQ(std::string(strHead.c_str()).find("content-type:") != std::string::npos, c.pszType != nullptr) << strHead.c_str();

      psocket->finalize();

   }

   m_folder.write("blob.unknownkind", "bytes");

   auto psocket = new_socket < answering_socket >();

   psocket->m_functionBuild = [&](answering_socket * p) { p->send_file(m_folder.path("blob.unknownkind"), {}, ""); };

   psocket->respond();

   ::string strHead;

   ASSERT_TRUE(psocket->response_head(strHead));

   EXPECT_EQ(std::string(strHead.c_str()).find("content-type"), std::string::npos) << "a file of no known type: " << strHead.c_str();

   psocket->finalize();

}


// A text file another program holds open without sharing cannot be read, for gzip (a type that
// is compressed) or as it is (a file of no known type).
TEST_F(HttpAnswer, ATextFileThatCannotBeOpenedIsNoEmptyAnswer)
{

   struct case_t { const char * pszName; const char * pszType; };

   const case_t cases[] = { { "held.css", "text/css" }, { "held.txt", "" } };

   for (auto & c : cases)
   {

      m_folder.write(c.pszName, "some text to compress");

      HANDLE hFile = ::CreateFileW((m_folder.m_path / c.pszName).wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

      ASSERT_NE(hFile, INVALID_HANDLE_VALUE);

      auto psocket = new_socket < answering_socket >();

      psocket->m_request.header("accept-encoding") = "gzip";

      psocket->m_functionBuild = [&](answering_socket * p) { p->send_file(m_folder.path(c.pszName), {}, ""); };

      psocket->respond();

      EXPECT_EQ(header_text(psocket, "content-type"), c.pszType) << c.pszName;

      EXPECT_EQ(psocket->response_status_code(), 500) << c.pszName;

      EXPECT_EQ(psocket->m_response.m_setHeader.find_property("content-encoding"), nullptr) << c.pszName;

      ::CloseHandle(hFile);

      psocket->finalize();

   }

   // Held, a file asked for by ranges or added to bytes already in the body answers false and
   // leaves the body as it was.
   m_folder.write("held.bin", "0123456789");

   HANDLE hFile = ::CreateFileW((m_folder.m_path / "held.bin").wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

   ASSERT_NE(hFile, INVALID_HANDLE_VALUE);

   for (const auto & ranges : { ::sockets::byte_range_array{}, ::sockets::byte_range_array{ { 0, 4 } } })
   {

      auto psocket = new_socket < plain_httpd_socket >();

      psocket->write_body(::block("head:", 5));

      EXPECT_FALSE(psocket->send_file(m_folder.path("held.bin"), ranges, "")) << ranges.size() << " ranges";

      EXPECT_EQ(body_text(psocket), "head:") << ranges.size() << " ranges";

      psocket->finalize();

   }

   ::CloseHandle(hFile);

}


namespace
{


   // A sparse file of the size with the bytes written at their positions.
   bool write_sparse_file(const std::filesystem::path & path, long long iSize, const std::vector < std::pair < long long, std::string > > & writes)
   {

      HANDLE hFile = ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (hFile == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      LARGE_INTEGER li{};

      li.QuadPart = iSize;

      bool bOk = ::SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN) && ::SetEndOfFile(hFile);

      for (auto & [iPosition, strBytes] : writes)
      {

         li.QuadPart = iPosition;

         DWORD dwWritten = 0;

         bOk = bOk && ::SetFilePointerEx(hFile, li, nullptr, FILE_BEGIN) && ::WriteFile(hFile, strBytes.data(), (DWORD) strBytes.size(), &dwWritten, nullptr) && dwWritten == strBytes.size();

      }

      ::CloseHandle(hFile);

      return bOk;

   }


} // namespace


// Positions past 2 GiB: a whole-file range, or one longer than the copy limit, is streamed from
// its first byte; shorter ones read their own bytes.
TEST_F(HttpAnswer, RangesOfAFileOverTwoGibibytesNameAndSendTheirBytes)
{

   const long long iSize = 2147483648LL + 1048576;

   const long long iMarker = 2147483644LL;

   const std::vector < std::pair < long long, std::string > > writes = { { iMarker, "ACROSS2G" }, { iSize - 4, "tail" } };

   ASSERT_TRUE(write_sparse_file(m_folder.m_path / "large.bin", iSize, writes));

   auto bytes_of = [&](long long iFirst, long long iLast)
   {

      std::string str((size_t) (iLast - iFirst + 1), '\0');

      for (auto & [iPosition, strBytes] : writes)
      {

         for (size_t i = 0; i < strBytes.size(); i++)
         {

            if (iPosition + (long long) i >= iFirst && iPosition + (long long) i <= iLast)
            {

               str[(size_t) (iPosition + (long long) i - iFirst)] = strBytes[i];

            }

         }

      }

      return str;

   };

   struct case_t { ::sockets::byte_range range; const char * pszContentRange; long long iLast; bool bStreamed; };

   const case_t cases[] =
   {
      { { 0, -1 }, "bytes 0-2148532223/2148532224", iSize - 1, true },
      { { 2147483000, -1 }, "bytes 2147483000-2148532223/2148532224", iSize - 1, false },
      { { 2140000000, -1 }, "bytes 2140000000-2148532223/2148532224", iSize - 1, true },
      { { 2147483640, 2147483655 }, "bytes 2147483640-2147483655/2148532224", 2147483655, false },
      { { 2148532000, 9000000000 }, "bytes 2148532000-2148532223/2148532224", iSize - 1, false },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < answering_socket >();

      psocket->m_functionBuild = [&](answering_socket * p) { p->send_file(m_folder.path("large.bin"), { c.range }, ""); };

      psocket->respond();

      EXPECT_EQ(psocket->response_status_code(), 206) << c.pszContentRange;

      EXPECT_EQ(header_text(psocket, "Content-range"), c.pszContentRange);

      EXPECT_EQ(header_text(psocket, "content-length"), std::to_string(c.iLast - c.range.m_iFirst + 1)) << c.pszContentRange;

      EXPECT_EQ(psocket->m_response.m_strBodyFilePath.length() > 0, c.bStreamed) << c.pszContentRange;

      if (c.bStreamed)
      {

         EXPECT_EQ(psocket->m_response.m_iBodyFileFirst, c.range.m_iFirst) << "streamed from the range's first byte";

         EXPECT_EQ(psocket->m_response.m_iBodyFileLength, c.iLast - c.range.m_iFirst + 1) << c.pszContentRange;

      }

      psocket->finalize();

      if (c.bStreamed)
      {

         continue;

      }

      // The sent body is emptied: read the same range again without sending it.
      auto pplain = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(pplain->send_file(m_folder.path("large.bin"), { c.range }, ""));

      EXPECT_TRUE(body_text(pplain) == bytes_of(c.range.m_iFirst, c.iLast)) << c.pszContentRange << ": not the bytes of the range";

      pplain->finalize();

   }

   // The last bytes, named by their count.
   EXPECT_EQ(::httpd::byte_ranges_of("bytes=-4", iSize), ::sockets::byte_range_array({ { iSize - 4, iSize - 1 } }));

   std::error_code errorcode;

   std::filesystem::remove(m_folder.m_path / "large.bin", errorcode);

}


TEST_F(HttpAnswer, SeveralRangesMakeAMultipartBodyOfBase64Parts)
{

   auto part = [&](int iFirst, int iLast)
   {
      return "--THIS_STRING_SEPARATES\r\nContent-range: bytes " + std::to_string(iFirst) + "-" + std::to_string(iLast)
         + "/1000\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64_of(file_bytes(iFirst, iLast)) + "\r\n";
   };

   const std::string strEnd = "--THIS_STRING_SEPARATES--\r\n\r\n";

   struct case_t { ::sockets::byte_range_array ranges; std::string strBody; };

   const case_t cases[] =
   {
      { { { 0, 9 }, { 20, 29 } }, part(0, 9) + part(20, 29) + strEnd },
      { { { 0, -1 }, { 10, 19 } }, part(10, 19) + strEnd },
      { { { 990, -1 }, { 5000, 6000 } }, part(990, 999) + strEnd },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      EXPECT_TRUE(psocket->send_file(m_folder.path("data.bin"), c.ranges, ""));

      EXPECT_EQ(body_text(psocket), c.strBody);

      EXPECT_EQ(header_text(psocket, "content-type"), "multipart/x-byteranges; boundary=THIS_STRING_SEPARATES");

      EXPECT_EQ(psocket->response_status_code(), 206) << "parts were written";

      psocket->finalize();

   }

}


TEST_F(HttpAnswer, RespondFillsOnlyTheMissingStatusAndCookiesFollowTheContentType)
{

   struct case_t { const char * pszName; std::function < void(answering_socket *) > function; int iStatus; const char * pszStatus; };

   const case_t cases[] =
   {
      { "location only", [](answering_socket * p) { p->m_response.header("location") = "/elsewhere"; }, 303, "See Other" },
      { "nothing", [](answering_socket *) {}, 200, "OK" },
      { "404 code only", [](answering_socket * p) { p->m_response.attribute("http_status_code") = 404; }, 404, "Not Found" },
      { "missing file", [this](answering_socket * p) { p->send_file(m_folder.path("missing.txt"), {}, ""); }, 404, "Not Found" },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < answering_socket >();

      psocket->m_functionBuild = c.function;

      psocket->respond();

      EXPECT_EQ(psocket->response_status_code(), c.iStatus) << c.pszName;

      EXPECT_STREQ(psocket->m_response.attribute("http_status").as_string().c_str(), c.pszStatus) << c.pszName;

      EXPECT_STREQ(psocket->m_response.attribute("http_version").as_string().c_str(), "HTTP/1.1");

      psocket->finalize();

   }

   struct cookie_case_t { const char * pszType; bool bCookie; };

   const cookie_case_t cookiecases[] = { { "image/png", false }, { "text/css", false }, { "application/javascript", false }, { "text/html", true } };

   for (auto & c : cookiecases)
   {

      auto psocket = new_socket < answering_socket >();

      psocket->m_functionBuild = [&](answering_socket * p) { p->m_response.header("content-type") = c.pszType; };

      psocket->respond();

      EXPECT_EQ(psocket->filter_header("set-cookie", {}), c.bCookie) << c.pszType;

      EXPECT_TRUE(psocket->filter_header("location", {}));

      psocket->finalize();

   }

   auto phttpd = new_socket < plain_httpd_socket >();

   EXPECT_FALSE(phttpd->m_bSetCookie) << "an httpd socket starts without cookie permission";

   phttpd->m_response.attribute("http_status_code") = 200;

   phttpd->m_response.attribute("http_status") = "OK";

   phttpd->m_response.m_cookies.parse_cookie_header("session=1");

   ::string strHead;

   ASSERT_TRUE(phttpd->response_head(strHead));

   EXPECT_EQ(std::string(strHead.c_str()).find("Set-Cookie"), std::string::npos) << "the writer asks the permission";

   phttpd->finalize();

}


// A partial answer's Content-range counts the file's own bytes: gzip offered or not, a range of a
// text file goes as stored.
TEST_F(HttpAnswer, APartialAnswerOfATextFileIsNeverCompressed)
{

   std::string strText;

   while (strText.size() < 1990)
   {

      strText += "p { margin: " + std::to_string(strText.size()) + "px; }\n";

   }

   strText.resize(1990);

   m_folder.write("wide.css", strText);

   struct case_t { ::sockets::byte_range range; const char * pszContentRange; long long iLength; };

   const case_t cases[] =
   {
      { { 0, 99 }, "bytes 0-99/1990", 100 },
      { { 0, -1 }, "bytes 0-1989/1990", 1990 },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < answering_socket >();

      psocket->m_request.header("accept-encoding") = "gzip";

      psocket->m_functionBuild = [&](answering_socket * p) { p->send_file(m_folder.path("wide.css"), { c.range }, ""); };

      psocket->respond();

      EXPECT_EQ(psocket->response_status_code(), 206) << c.pszContentRange;

      EXPECT_EQ(header_text(psocket, "content-type"), "text/css") << c.pszContentRange;

      EXPECT_EQ(psocket->m_response.m_setHeader.find_property("content-encoding"), nullptr) << c.pszContentRange;

      EXPECT_EQ(header_text(psocket, "Content-range"), c.pszContentRange);

      EXPECT_EQ(header_text(psocket, "content-length"), std::to_string(c.iLength)) << c.pszContentRange;

      psocket->finalize();

   }

}


TEST_F(HttpAnswer, TextAnswersAreGzippedOnlyWhenTheClientOffersGzip)
{

   struct case_t { const char * pszAccept; const char * pszType; bool bGzip; };

   const case_t cases[] =
   {
      { "gzip, deflate", "application/javascript", true },
      { "deflate", "text/html", false },
      { "gzip", "image/png", false },
      { "gzip", "TEXT/plain", true },
   };

   for (auto & c : cases)
   {

      auto psocket = new_socket < plain_httpd_socket >();

      psocket->m_request.header("accept-encoding") = c.pszAccept;

      psocket->m_response.header("content-type") = c.pszType;

      psocket->write_body(::block("function f() { return 1; }", 26));

      psocket->compress_response();

      EXPECT_EQ(header_text(psocket, "content-encoding"), c.bGzip ? "gzip" : "") << c.pszAccept << " " << c.pszType;

      auto strBody = body_text(psocket);

      EXPECT_EQ(strBody.size() >= 2 && (unsigned char) strBody[0] == 0x1f && (unsigned char) strBody[1] == 0x8b, c.bGzip) << c.pszType;

      psocket->finalize();

   }

}


TEST_F(HttpAnswer, ListeningSocketsMakeOnlySocketsAndDetachOnRequest)
{

   auto plistensocket = ::pointer < ::httpd::incoming_socket >::adopt(new ::httpd::incoming_socket());

   plistensocket->initialize(m_fixture.m_papplication);

   EXPECT_FALSE(plistensocket->is_detach());

   plistensocket->set_detach();

   EXPECT_TRUE(plistensocket->is_detach());

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::networking::application, ::networking::application >();

   plistensocket->set_socket_type(::factory::key_of < ::networking::application >());

   EXPECT_FALSE(plistensocket->create_socket()) << "a type that is no socket";

   plistensocket->set_socket_type(::atom("no such type"));

   EXPECT_FALSE(plistensocket->create_socket());

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < plain_httpd_socket, plain_httpd_socket >();

   plistensocket->set_socket_type(::factory::key_of < plain_httpd_socket >());

   auto psocket = plistensocket->create_socket();

   EXPECT_TRUE(dynamic_cast < plain_httpd_socket * >(psocket.get()));

   psocket->finalize();

   // A number no port holds binds nothing: cut to 16 bits it would name another port.
   for (int iPort : { -1, 65536, 65536 + 80 })
   {

      EXPECT_EQ(plistensocket->bind("127.0.0.1", iPort, 5), -1) << iPort;

   }

   plistensocket->m_pinitializer = m_fixture.m_papplication;

   plistensocket->finalize();

   EXPECT_FALSE(plistensocket->m_pinitializer) << "its end lets the accepted sockets' initializer go";

}


TEST_F(HttpAnswer, ASocketThreadWithoutAHandlerRefusesTheConnection)
{

   auto pthread = ::pointer < ::sockets::socket_thread >::adopt(new ::sockets::socket_thread());

   pthread->initialize(m_fixture.m_papplication);

   pthread->m_atomSocketHandler = ::atom("");

   EXPECT_TRUE(dynamic_cast < ::sockets_bsd::socket_handler * >(pthread->get_socket_handler().get())) << "an empty type name is the registered handler";

   pthread->m_atomSocketHandler = ::factory::key_of < ::networking::application >();

   m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::networking::application, ::networking::application >();

   EXPECT_FALSE(pthread->get_socket_handler());

   auto psocket = new_socket < plain_httpd_socket >();

   auto pengine = dynamic_cast < ::sockets_bsd::socket * >(networking_test::engine_of(psocket));

   ASSERT_TRUE(pengine);

   pengine->m_socket = (::sockets::socket_id) ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);

   pthread->transfer(psocket);

   EXPECT_EQ(pengine->m_socket, ::sockets::invalid_socket_id) << "the connection was closed";

   EXPECT_FALSE(psocket->m_psocketthread) << "no thread took the socket";

   EXPECT_FALSE(pthread->has_running_thread());

   psocket->finalize();

   pthread->finalize();

}


TEST_F(HttpAnswer, ListenerThreadsRefuseABadConfigurationAndPassOnOnlyAConfiguredCipherList)
{

   struct case_t { const char * pszAddress; int iMinimum; int iMaximum; };

   const case_t cases[] = { { "", 10000, 10001 }, { "127.0.0.1", 10001, 10000 } };

   for (auto & c : cases)
   {

      auto pthread = ::pointer < stepping_thread < ::httpd::incoming_socket_thread > >::adopt(new stepping_thread < ::httpd::incoming_socket_thread >());

      pthread->m_strAddress = c.pszAddress;

      pthread->m_iPortMinimum = c.iMinimum;

      pthread->m_iPortMaximum = c.iMaximum;

      try
      {

         pthread->check_configuration();

         ADD_FAILURE() << "accepted " << c.pszAddress;

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ((long long) exception.m_estatus, -2);

         EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("Invalid address \"" + std::string(c.pszAddress) + "\" or invalid port range"), std::string::npos);

      }

   }

   // An empty list stays empty, so that the TLS layer's own AEAD default applies; a configured
   // list is passed on as it is.
   struct cipher_case_t { bool bNetworkServer; const char * pszCertificate; const char * pszConfigured; const char * pszCipherList; bool bSsl; };

   const cipher_case_t ciphercases[] =
   {
      { true, "", "", "", false },
      { true, "cat://bundle", "ECDHE-ECDSA-AES128-SHA", "ECDHE-ECDSA-AES128-SHA", true },
      { false, "", "", "", false },
      { false, "cat://bundle", "", "", true },
   };

   for (auto & c : ciphercases)
   {

      ::pointer < ::httpd::incoming_socket_thread > pthread;

      if (c.bNetworkServer)
      {

         pthread = ::pointer < ::netserver::incoming_socket_thread >::adopt(new ::netserver::incoming_socket_thread());

      }
      else
      {

         pthread = ::pointer < ::httpd::incoming_socket_thread >::adopt(new ::httpd::incoming_socket_thread());

      }

      EXPECT_STREQ(pthread->m_strAddress.c_str(), "127.0.0.1") << "a server answers this computer unless configured otherwise";

      pthread->m_strCertificate = c.pszCertificate;

      pthread->m_strCipherList = c.pszConfigured;

      pthread->m_pincomingsocket = ::pointer < ::httpd::incoming_socket >::adopt(new ::httpd::incoming_socket());

      pthread->m_pincomingsocket->initialize(m_fixture.m_papplication);

      EXPECT_TRUE(pthread->prepare_incoming_socket());

      auto pengine = dynamic_cast < ::sockets_bsd::base_socket * >(pthread->m_pincomingsocket->m_plistensocketimplImpl.get());

      ASSERT_TRUE(pengine);

      EXPECT_STREQ(pengine->m_strSslServerCipherList.c_str(), c.pszCipherList) << c.bNetworkServer << " " << c.pszConfigured;

      EXPECT_STREQ(pengine->m_strSslServerCertificate.c_str(), c.pszCertificate) << c.bNetworkServer << ": the bundle the accepted sockets take";

      EXPECT_EQ(pthread->m_pincomingsocket->IsSsl(), c.bSsl);

      EXPECT_TRUE(pthread->m_pincomingsocket->is_detach());

      pthread->m_pincomingsocket->finalize();

      pthread->m_pincomingsocket.release();

   }

   auto pnetserver = ::pointer < ::netserver::incoming_socket_thread >::adopt(new ::netserver::incoming_socket_thread());

   EXPECT_EQ(pnetserver->m_iPortMinimum, 10000);

   EXPECT_EQ(pnetserver->m_iPortMaximum, 19999);

   EXPECT_EQ(pnetserver->m_iBoundPort, -1);

   auto plisteningsocket = ::pointer < ::httpd::incoming_socket >::adopt(new ::httpd::incoming_socket());

   plisteningsocket->initialize(m_fixture.m_papplication);

   pnetserver->m_pincomingsocket = plisteningsocket;

   pnetserver->finalize();

   EXPECT_FALSE(pnetserver->m_pincomingsocket);

   EXPECT_FALSE(plisteningsocket->m_plistensocketimplImpl) << "the thread's end finalised the listening socket it held";

}


TEST_F(HttpAnswer, ACertificateNameBecomesItsBundlePathAndNoneKeepsPlainHttp)
{

   for (auto pszName : { "localhost", "" })
   {

      auto papplication = ::pointer < ::networking::application >::adopt(new ::networking::application());

      papplication->m_pcontext = m_fixture.m_papplication;

      papplication->initialize(m_fixture.m_papplication);

      papplication->m_strCertificate = pszName;

      papplication->m_iPortStart = 29990;

      papplication->start();

      auto pthread = papplication->m_pthread;

      ASSERT_TRUE(pthread);

      EXPECT_STREQ(pthread->m_strCertificate.c_str(), *pszName ? "matter://certificate/localhost.cat" : "") << pszName;

      EXPECT_STREQ(pthread->m_strAddress.c_str(), "127.0.0.1");

      pthread->request_finish();

      ::platform::wait_for_task_end(pthread, ::veru::time(10, 0));

      papplication->finalize();

   }

}


namespace
{


   // The information-level lines the socket traced, in order.
   std::vector < std::string > socket_traces(::apex_test::apex_layer_fixture & fixture, ::particle * psocket)
   {

      std::lock_guard lock(fixture.m_tracer.m_mutexLines);

      std::vector < std::string > stra;

      for (auto & line : fixture.m_tracer.m_linea)
      {

         if (line.m_pparticleSource == psocket && line.m_iLevel == e_trace_level_information)
         {

            stra.push_back(line.m_strText);

         }

      }

      return stra;

   }


   void clear_traces(::apex_test::apex_layer_fixture & fixture)
   {

      std::lock_guard lock(fixture.m_tracer.m_mutexLines);

      fixture.m_tracer.m_linea.clear();

   }


   void feed_request(::sockets::http_socket * psocket, const std::vector < std::string > & straLine)
   {

      for (auto & strLine : straLine)
      {

         psocket->OnLine(strLine.c_str());

      }

      psocket->OnLine("");

   }


} // namespace


TEST_F(HttpAnswer, TheEndOfTheHeadTracesTheAddressAndTheClientsOwnHeaders)
{

   struct case_t { std::vector < std::string > straLine; std::vector < std::string > straTrace; };

   const case_t cases[] =
   {
      { { "GET /a?b=1 HTTP/1.1", "host: 127.0.0.1:8080" }, { "http://127.0.0.1:8080/a?b=1" } },
      {
         { "GET /x/passthrough/y HTTP/1.1", "host: localhost", "user_agent: vestrel/1", "from: someone@example.com", "accept-language: de-DE" },
         { "http://localhost/x/passthrough/y", "Passthrough", "user-agent: vestrel/1", "from: someone@example.com", "accept-language: de-DE" }
      },
      { { "GET /passthrough HTTP/1.1", "host: h", "user-agent: browser" }, { "http://h/passthrough" } },
   };

   for (auto & c : cases)
   {

      clear_traces(m_fixture);

      auto psocket = new_socket < plain_httpd_socket >();

      feed_request(psocket, c.straLine);

      auto straTrace = socket_traces(m_fixture, psocket);

      std::vector < std::string > straHead;

      for (auto & str : straTrace)
      {

         if (str.rfind("Request for ", 0) == 0)
         {

            break;

         }

         straHead.push_back(str);

      }

      EXPECT_EQ(straHead, c.straTrace) << c.straLine[0];

      EXPECT_LT(straHead.size(), straTrace.size()) << "the request's own trace follows";

      EXPECT_TRUE(psocket->m_bExpectFirstLine) << "answered: the next line is a request line";

      psocket->finalize();

   }

}


TEST_F(HttpAnswer, TheRequestTraceGroupsItsHeadersInLinesOfEightyCharacters)
{

   std::vector < std::string > straLine = { "GET /page HTTP/1.1", "host: 127.0.0.1:20000" };

   std::string strPairs = "{host=127.0.0.1:20000}";

   for (int i = 1; i < 10; i++)
   {

      auto strKey = "x-header-0" + std::to_string(i);

      auto strValue = "value-0" + std::to_string(i);

      straLine.push_back(strKey + ": " + strValue);

      strPairs += "{" + strKey + "=" + strValue + "}";

   }

   std::string strLong(100, 'v');

   straLine.push_back("x-long: " + strLong);

   strPairs += "{x-long=" + strLong + "}";

   clear_traces(m_fixture);

   auto psocket = new_socket < plain_httpd_socket >();

   feed_request(psocket, straLine);

   std::string strRequestTrace;

   for (auto & str : socket_traces(m_fixture, psocket))
   {

      if (str.rfind("Request for ", 0) == 0)
      {

         strRequestTrace = str;

      }

   }

   ASSERT_FALSE(strRequestTrace.empty());

   std::vector < std::string > straTraceLine;

   for (size_t i = 0, iEnd; (iEnd = strRequestTrace.find('\n', i)) != std::string::npos; i = iEnd + 1)
   {

      straTraceLine.push_back(strRequestTrace.substr(i, iEnd - i));

   }

   ASSERT_GE(straTraceLine.size(), 4u) << strRequestTrace;

   EXPECT_EQ(straTraceLine[0].rfind("Request for ", 0), 0u);

   std::string strJoined;

   for (size_t i = 1; i < straTraceLine.size(); i++)
   {

      auto & strLine = straTraceLine[i];

      ASSERT_EQ(strLine.rfind("Headers ", 0), 0u) << strLine;

      auto strList = strLine.substr(8);

      bool bSinglePair = strList.find("}{") == std::string::npos;

      EXPECT_TRUE(strList.size() <= 80 || bSinglePair) << strList;

      if (i + 1 < straTraceLine.size())
      {

         auto strNextPair = straTraceLine[i + 1].substr(8, straTraceLine[i + 1].find('}') - 8 + 1);

         EXPECT_GT(strList.size() + strNextPair.size(), 80u) << "a line is closed only when the next pair would not fit: " << strList;

      }

      strJoined += strList;

   }

   // Reading the form has added the empty referer header by then.
   EXPECT_EQ(strJoined, strPairs + "{referer=}") << "every header once, in order";

   EXPECT_NE(std::find(straTraceLine.begin(), straTraceLine.end(), "Headers {x-long=" + strLong + "}"), straTraceLine.end()) << "a pair longer than a line stands alone";

   psocket->finalize();

}
