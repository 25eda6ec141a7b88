#include "loopback_http_server.h"
#include "node_test_support.h"

#include "veru/http/context.h"
#include "veru/platform/appmatter_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>


namespace
{


   std::string file_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


   ::file::path appmatter_path(const char * psz, unsigned long long eoption = 0)
   {

      ::file::path path(psz);

      path.m_eoption = eoption;

      return path;

   }


   // A cache in a temporary folder that asks a loopback server.
   class appmatter_fixture
   {
   public:

      node_test::node_fixture m_fixture;
      loopback_test::loopback_http_server m_server;
      ::pointer < ::http::context > m_phttp;
      ::pointer < ::platform::appmatter_cache > m_pcache;
      std::filesystem::path m_pathCache;
      std::filesystem::path m_pathInstalled;

      appmatter_fixture()
      {
         m_server.start();
         m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
         m_pcache = ::pointer < ::platform::appmatter_cache >::adopt(new ::platform::appmatter_cache());
         m_pcache->use_services(m_fixture.m_psystem->m_pdirectorysystem, m_fixture.m_psystem->file_system(), m_phttp);
         m_pathCache = m_fixture.m_folder.m_path / "cache";
         m_pathInstalled = m_fixture.m_folder.m_path / "installed";
         std::filesystem::create_directories(m_pathCache);
         std::filesystem::create_directories(m_pathInstalled);
         m_pcache->m_pathCache = m_fixture.m_folder.path("cache");
         m_pcache->m_pathInstalled = m_fixture.m_folder.path("installed");
         m_pcache->m_strServiceUrl = (m_server.base_url() + "/matter").c_str();
         m_pcache->m_bMissingResourceTree = true;
      }

      std::string path_text(const ::file::path & path) const
      {
         return std::string(path.c_str(), (size_t) path.length());
      }

      std::string cache_text(const char * pszRelative) const
      {
         return path_text(m_pcache->m_pathCache / pszRelative);
      }

   };


} // namespace


TEST(AppmatterCache, AnEntryInTheCacheIsAnsweredWithoutMetaOrService)
{

   appmatter_fixture f;

   std::ofstream(f.m_pathCache / "a.txt") << "cached";

   std::ofstream(f.m_pathCache / "a.txt.meta_information") << "itdoesntexist";

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/a.txt"))), f.cache_text("a.txt"));

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("APPMATTER:/none.txt", 0x100))), f.cache_text("none.txt")) << "cache path only";

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("matter://x"))), "matter://x") << "other paths unchanged";

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/"))), f.path_text(f.m_pcache->m_pathCache)) << "the cache folder itself";

   EXPECT_EQ(f.m_server.request_count(), 0);

}


TEST(AppmatterCache, AMissingMarkerStopsUnlessOptional)
{

   appmatter_fixture f;

   std::ofstream(f.m_pathCache / "b.txt.meta_information") << "itdoesntexist\n";

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/b.txt")).is_empty());

   EXPECT_EQ(f.m_server.request_count(), 0);

   f.m_server.m_mapAnswer["/matter/b.txt"] = { 200, "x-fstype: text\r\n", "now here" };

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/b.txt", 0x10))), f.cache_text("b.txt"));

   EXPECT_EQ(f.m_server.request_count(), 1);

   EXPECT_EQ(file_text(f.m_pathCache / "b.txt"), "now here");

   EXPECT_EQ(file_text(f.m_pathCache / "b.txt.meta_information"), "text");

}


TEST(AppmatterCache, WithoutCacheChecksTheCachedEntryAndItsMarkerAreNotConsulted)
{

   appmatter_fixture f;

   std::ofstream(f.m_pathCache / "c.txt") << "old";

   std::ofstream(f.m_pathCache / "c.txt.meta_information") << "itdoesntexist";

   f.m_server.m_mapAnswer["/matter/c.txt"] = { 200, "x-fstype: text\r\n", "fetched again" };

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/c.txt", 0x20))), f.cache_text("c.txt"));

   EXPECT_EQ(f.m_server.request_count(), 1) << "asked although an entry and a marker were there";

   EXPECT_EQ(file_text(f.m_pathCache / "c.txt"), "fetched again");

}


TEST(AppmatterCache, AProcessingMarkerIsWaitedOnUntilItChangesOrTheLimit)
{

   appmatter_fixture f;

   f.m_pcache->m_timePollInterval = ::veru::time(0, 20'000'000);

   f.m_pcache->m_timeStepLimit = ::veru::time(0, 200'000'000);

   std::ofstream(f.m_pathCache / "c.txt.meta_information") << "processing";

   std::ofstream(f.m_pathInstalled / "c.txt") << "installed";

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/c.txt")).is_empty()) << "still processing at the limit";

   f.m_pcache->m_timeStepLimit = ::veru::time(30, 0);

   std::thread thread([&f]
   {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::ofstream(f.m_pathCache / "c.txt.meta_information", std::ios::trunc) << "text";
   });

   auto path = f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/c.txt"));

   thread.join();

   EXPECT_EQ(f.path_text(path), f.cache_text("c.txt"));

   EXPECT_EQ(file_text(f.m_pathCache / "c.txt"), "installed") << "copied from the installed copy";

   EXPECT_EQ(f.m_server.request_count(), 0);

}


TEST(AppmatterCache, WithoutTheMissingTreeFlagNothingIsAsked)
{

   appmatter_fixture f;

   f.m_pcache->m_bMissingResourceTree = false;

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/d.txt")).is_empty());

   std::filesystem::create_directories(f.m_pathInstalled / "folder");

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/folder"))), f.cache_text("folder"));

   EXPECT_TRUE(std::filesystem::is_directory(f.m_pathCache / "folder")) << "an installed folder is made in the cache";

   EXPECT_EQ(f.m_server.request_count(), 0);

   // Without a directory system there is no cache to answer from, and nothing to ask.
   auto pcacheAlone = ::pointer < ::platform::appmatter_cache >::adopt(new ::platform::appmatter_cache());

   pcacheAlone->use_services(nullptr, nullptr, f.m_phttp);

   pcacheAlone->m_strServiceUrl = f.m_pcache->m_strServiceUrl;

   EXPECT_TRUE(pcacheAlone->appmatter_cache_path(appmatter_path("appmatter:/d.txt")).is_empty());

   EXPECT_EQ(f.m_server.request_count(), 0);

}


TEST(AppmatterCache, TheServiceAnswerDecidesFolderFileOrMissing)
{

   appmatter_fixture f;

   f.m_server.m_mapAnswer["/matter/dir"] = { 200, "X-FsType: directory\r\n", "" };
   f.m_server.m_mapAnswer["/matter/sub/e.png"] = { 200, "X-FsType: image\r\n", "PNGDATA" };
   f.m_server.m_mapAnswer["/matter/untyped"] = { 200, "", "body" };
   f.m_server.m_mapAnswer["/matter/gone"] = { 410, "", "" };
   f.m_server.m_mapAnswer["/matter/flaky"] = { 503, "", "proxy error page" };

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/dir"))), f.cache_text("dir"));
   EXPECT_TRUE(std::filesystem::is_directory(f.m_pathCache / "dir"));
   EXPECT_EQ(file_text(f.m_pathCache / "dir.meta_information"), "directory");

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/sub/e.png"))), f.cache_text("sub/e.png"));
   EXPECT_EQ(file_text(f.m_pathCache / "sub" / "e.png"), "PNGDATA");
   EXPECT_EQ(file_text(f.m_pathCache / "sub" / "e.png.meta_information"), "image");

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/untyped")).is_empty());
   EXPECT_EQ(file_text(f.m_pathCache / "untyped.meta_information"), "itdoesntexist");
   EXPECT_FALSE(std::filesystem::exists(f.m_pathCache / "untyped"));

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/gone")).is_empty());
   EXPECT_EQ(file_text(f.m_pathCache / "gone.meta_information"), "itdoesntexist") << "410 is for good";

   // A server fault is no answer about the entry: nothing is kept, the next request asks again.
   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/flaky")).is_empty());
   EXPECT_FALSE(std::filesystem::exists(f.m_pathCache / "flaky.meta_information"));
   EXPECT_FALSE(std::filesystem::exists(f.m_pathCache / "flaky"));
   auto iRequests = f.m_server.request_count();
   f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/flaky"));
   EXPECT_EQ(f.m_server.request_count(), iRequests + 1);

   // A body the cache cannot hold (a file stands where its folder would go) is no entry.
   f.m_server.m_mapAnswer["/matter/plain/e.png"] = { 200, "X-FsType: image\r\n", "PNGDATA" };
   std::ofstream(f.m_pathCache / "plain") << "a file";
   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/plain/e.png")).is_empty());

}


TEST(AppmatterCache, PathsThatLeaveTheCacheAreRefusedAndSegmentsAreEncoded)
{

   appmatter_fixture f;

   struct { const char * m_pszIn; bool m_bAccepted; const char * m_pszOut; } rowa[] =
   {
      { "../evil.txt", false, "" },
      { "a/../../evil.txt", false, "" },
      { "a\\..\\..\\evil.txt", false, "" },
      { "C:/evil.txt", false, "" },
      { "/a//./b/", true, "a/b" },
      { "", true, "" },
   };

   for (auto & row : rowa)
   {
      ::string strRelative;
      EXPECT_EQ(::platform::checked_relative_path(strRelative, row.m_pszIn), row.m_bAccepted) << row.m_pszIn;
      EXPECT_EQ(std::string(strRelative.c_str()), row.m_pszOut) << row.m_pszIn;
   }

   ::string strWithNul;

   EXPECT_FALSE(::platform::checked_relative_path(strWithNul, ::scoped_string("a\0b", 3)));

   // Whatever the path normalisation leaves of them, nothing lands outside the cache.
   for (auto psz : { "appmatter:/../evil.txt", "appmatter:/a/../../evil.txt", "appmatter:/C:/evil.txt", "appmatter:/a\\..\\..\\evil.txt" })
   {
      auto strPath = f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path(psz)));
      EXPECT_TRUE(strPath.empty() || strPath.starts_with(f.path_text(f.m_pcache->m_pathCache) + "/")) << psz << " gave " << strPath;
   }

   EXPECT_FALSE(std::filesystem::exists(f.m_fixture.m_folder.m_path / "evil.txt"));

   f.m_server.m_mapAnswer["/matter/a%20b/c%23d.txt"] = { 200, "x-fstype: text\r\n", "spaced" };

   EXPECT_EQ(f.path_text(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter://a b/c#d.txt"))), f.cache_text("a b/c#d.txt"));

   ASSERT_GE(f.m_server.request_count(), 1);

   EXPECT_EQ(f.m_server.request_line(f.m_server.request_count() - 1), "GET /matter/a%20b/c%23d.txt HTTP/1.1");

   struct { const char * m_pszUrl; bool m_bAcceptable; } rowaUrl[] =
   {
      { "https://matter.example/matter", true },
      { "http://matter.example/matter", false },
      { "http://127.0.0.1:8080/matter", true },
      { "http://localhost/matter", true },
      { "http://127.0.0.1.example/matter", false },
      { "ftp://127.0.0.1/matter", false },
      // The host is what the scan finds after a user part, not the text the URL begins with.
      { "http://127.0.0.1:80@matter.example/matter", false },
      { "http://localhost@matter.example", false },
      { "http://user@127.0.0.1:8080/matter", true },
      { "http://[::1]:8080/matter", true },
      { "https://", false },
   };

   for (auto & row : rowaUrl)
   {
      EXPECT_EQ(::platform::is_acceptable_service_url(row.m_pszUrl), row.m_bAcceptable) << row.m_pszUrl;
   }

   f.m_pcache->m_strServiceUrl = "http://10.0.0.1/matter";

   EXPECT_TRUE(f.m_pcache->appmatter_cache_path(appmatter_path("appmatter:/plain.txt")).is_empty()) << "plain http elsewhere than loopback is refused before any request";

}
