#include "temporary_folder.h"
#include "../platform/loopback_http_server.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/open_flags.h"
#include "veru/http/context.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http_probe_list.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>


namespace
{


   class cache_directory_context :
      public ::directory_context
   {
   public:


      ::file::path m_pathCache;


      ::file::path cache_folder() override { return m_pathCache; }


   };


   std::string web_text_of(::file::file * pfile)
   {

      std::string str;

      char buffer[256];

      for (memsize iRead; (iRead = pfile->read(buffer, sizeof(buffer))) > 0;)
      {

         str.append(buffer, (size_t) iRead);

      }

      return str;

   }


   std::string web_file_bytes(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream ss;

      ss << stream.rdbuf();

      return ss.str();

   }


} // namespace


TEST(FileContextWeb, WholeAnswersAreCachedAndServedWhileFailedOnesLeaveNothing)
{

   ::temporary_folder folder("vestrel_web_");

   auto pdirectorycontext = ::pointer < cache_directory_context >::adopt(new cache_directory_context());

   pdirectorycontext->m_pathCache = folder.path("cache");

   auto pcontext = ::pointer < ::file_context >::adopt(new ::file_context());

   pcontext->m_pdirectorycontext = pdirectorycontext;

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/a"] = { 200, "", "whole" };

   server.m_mapAnswer["/empty"] = { 200, "", "" };

   server.m_mapRawAnswer["/cut"] = "HTTP/1.1 200 X\r\nContent-Length: 10\r\nConnection: close\r\n\r\nabc";

   server.start();

   auto open = [&](const std::string & strPath)
   {

      return pcontext->open_file(::payload(::string((server.base_url() + strPath).c_str())), ::file::e_open_read | ::file::e_open_no_exception);

   };

   auto pfile = open("/a?x=1");

   EXPECT_TRUE(!pfile || !pfile->is_opened()) << "another address: 404";

   pfile = open("/a?x=1");

   EXPECT_TRUE(!pfile || !pfile->is_opened()) << "a fetch that ended leaves its address free for the next";

   auto iRequestsBeforeEmpty = server.request_count();

   open("/empty");

   open("/empty");

   EXPECT_EQ(server.request_count(), iRequestsBeforeEmpty + 2) << "an empty cache file counts as none";

   pfile = open("/a");

   ASSERT_TRUE(pfile.is_set());

   EXPECT_EQ(web_text_of(pfile), "whole");

   auto iRequests = server.request_count();

   pfile = open("/a");

   ASSERT_TRUE(pfile.is_set());

   EXPECT_EQ(web_text_of(pfile), "whole");

   EXPECT_EQ(server.request_count(), iRequests) << "served from the cache";

   EXPECT_TRUE(std::filesystem::exists((const char *) pcontext->web_cache_path((server.base_url() + "/a").c_str()).c_str()));

   EXPECT_FALSE(std::filesystem::exists((const char *) pcontext->web_cache_path((server.base_url() + "/a?x=1").c_str()).c_str()));

   pfile = open("/cut");

   EXPECT_TRUE(!pfile || !pfile->is_opened()) << "a cut body is no answer";

   EXPECT_FALSE(std::filesystem::exists((const char *) pcontext->web_cache_path((server.base_url() + "/cut").c_str()).c_str()));

   // A ".." that normalising keeps (after a double separator) is escaped: it names no folder above.
   std::string strUp(pcontext->web_cache_path("http://h//../../x").c_str());

   EXPECT_NE(strUp.find("/%2E%2E/%2E%2E/x.cache"), std::string::npos) << strUp;

   pfile = pcontext->open_file(::payload(::string("data:image/png;base64,QUJD")), ::file::e_open_read);

   ASSERT_TRUE(pfile.is_set());

   EXPECT_EQ(web_text_of(pfile), "ABC");

}


TEST(FileContextWeb, ADownloadKeepsTheOldFileUnlessTheWholeBodyCame)
{

   ::temporary_folder folder("vestrel_download_");

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/new"] = { 200, "", "new" };

   server.m_mapRawAnswer["/cut"] = "HTTP/1.1 200 X\r\nContent-Length: 10\r\nConnection: close\r\n\r\nabc";

   server.start();

   folder.write("t.txt", "the old and longer body");

   auto phttp = ::pointer < ::http::context >::adopt(new ::http::context());

   for (auto pszPath : { "/missing", "/cut" })
   {

      EXPECT_THROW(phttp->download(folder.path("t.txt"), (server.base_url() + pszPath).c_str(), ::veru::time(60, 0)), ::exception) << pszPath;

      EXPECT_EQ(web_file_bytes(folder.m_path / "t.txt"), "the old and longer body") << pszPath;

   }

   phttp->download(folder.path("t.txt"), (server.base_url() + "/new").c_str(), ::veru::time(60, 0));

   EXPECT_EQ(web_file_bytes(folder.m_path / "t.txt"), "new");

}


TEST(FileContextWeb, AWebAddressIsAFileOnlyWhenItsServerAnswersTheHeadWith2xx)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/here"] = { 200, "", "body" };

   server.m_mapAnswer["/gone"] = { 410, "", "gone" };

   server.m_mapRawAnswer["/cut"] = "HTTP/1.1 200 X\r\nContent-Length: 10\r\nConnection: close\r\n\r\nabc";

   server.start();

   std::string strClosed;

   {

      ::loopback_test::loopback_http_server serverGone;

      strClosed = serverGone.base_url();

   }

   struct kind_case { std::string m_strUrl; unsigned int m_ekind; };

   const kind_case cases[] =
   {
      { server.base_url() + "/here", 9u },
      { server.base_url() + "/missing", ::file::e_type_doesnt_exist },
      { server.base_url() + "/gone", ::file::e_type_doesnt_exist },
      { server.base_url() + "/cut", 9u },
      { strClosed + "/here", ::file::e_type_doesnt_exist },
   };

   auto pcontext = ::pointer < ::file_context >::adopt(new ::file_context());

   for (auto & c : cases)
   {

      ::file::path path(c.m_strUrl.c_str());

      EXPECT_EQ(pcontext->get_scheme_type(path, 0), c.m_ekind) << c.m_strUrl;

      EXPECT_EQ(pcontext->get_type(path, 0), c.m_ekind) << "answered before any local query: " << c.m_strUrl;

   }

   auto iRequests = server.request_count();

   EXPECT_EQ(server.request_line(0), "GET /here HTTP/1.1") << "the probe asks with a GET and reads only the head";

   EXPECT_EQ(pcontext->get_scheme_type(::file::path(("HTTP" + server.base_url().substr(4) + "/here").c_str()), 0), ::file::e_type_none);

   EXPECT_EQ(server.request_count(), iRequests) << "the scheme is compared byte for byte";

}


TEST(FileContextWeb, TheProbeTellsAPageThatIsNotThereFromAnUnknownAnswer)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/here"] = { 204, "", "" };
   server.m_mapAnswer["/gone"] = { 410, "", "gone" };
   server.m_mapAnswer["/broken"] = { 500, "", "oops" };
   server.m_mapAnswer["/moved"] = { 301, "Location: /here\r\n", "" };

   server.start();

   std::string strClosed;

   {

      ::loopback_test::loopback_http_server serverGone;

      strClosed = serverGone.base_url();

   }

   struct status_case { std::string m_strUrl; unsigned int m_eflags; };

   const status_case cases[] =
   {
      { server.base_url() + "/here", 9u },
      { server.base_url() + "/missing", 0u },
      { server.base_url() + "/gone", 0u },
      { server.base_url() + "/broken", 0x80000000u },
      { server.base_url() + "/moved", 0x80000000u },
      { strClosed + "/here", 0x80000000u },
   };

   auto phttp = ::pointer < ::http::context >::adopt(new ::http::context());

   for (auto & c : cases)
   {

      ::property_set set;

      EXPECT_EQ(phttp->query_status(::url::parsed_url(c.m_strUrl.c_str()), set), c.m_eflags) << c.m_strUrl;

   }

}


TEST(FileContextWeb, ASecondProbeOfOneAddressWaitsForTheFirstAndNoOutcomeLeavesItListed)
{

   ::loopback_test::loopback_http_server server;

   server.m_mapAnswer["/here"] = { 200, "", "" };

   server.start();

   auto strUrl = server.base_url() + "/here";

   auto pcontext = ::pointer < ::file_context >::adopt(new ::file_context());

   unsigned int uKind = 0;

   ::platform::http_probe_list::enter(strUrl.c_str());

   std::thread thread([&] { uKind = pcontext->get_scheme_type(::file::path(strUrl.c_str()), 0); });

   EXPECT_EQ(server.request_count(), 0) << "the listed address is not asked";

   ::platform::http_probe_list::leave(strUrl.c_str());

   thread.join();

   EXPECT_EQ(uKind, 9u);

   EXPECT_EQ(server.request_count(), 1);

   std::string strClosed;

   {

      ::loopback_test::loopback_http_server serverGone;

      strClosed = serverGone.base_url() + "/here";

   }

   for (auto & str : { strUrl, server.base_url() + "/missing", strClosed })
   {

      pcontext->get_scheme_type(::file::path(str.c_str()), 0);

      EXPECT_FALSE(::platform::http_probe_list::contains(str.c_str())) << str;

   }

}


TEST(FileContextWeb, AnAnswerThatDoesNotComeWithinTheTimeLimitRaises)
{

   ::loopback_test::loopback_http_server server;

   server.m_bHold = true;

   server.start();

   auto phttp = ::pointer < ::http::context >::adopt(new ::http::context());

   ::string strBody;

   ::property_set set;

   EXPECT_THROW(phttp->get_with_properties(strBody, ::url::parsed_url((server.base_url() + "/slow").c_str()), set, ::veru::time(1, 0)), ::exception);

   server.m_bHold = false;

}
