#include "apex_system_fixture.h"

#include "../../veru/file/temporary_folder.h"
#include "../../veru/platform/loopback_http_server.h"
#include "../https_store.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/http/context.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   class time_folder_directory_system :
      public ::directory_system
   {
   public:

      ::file::path m_pathTime;

      ::file::path application_time() override { return m_pathTime; }

   };


   // Dated files go below the context's time root, in its "time" folder.
   class time_root_directory_context :
      public ::directory_context
   {
   public:

      ::file::path m_pathTimeRoot;

      ::file::path time_root() override { return m_pathTimeRoot; }

   };


   // The real HTTP client; each download's cookies object is kept.
   class cookie_recording_http :
      public ::http::context
   {
   public:

      std::vector < ::particle * > m_pparticleaCookies;

      void download_with_properties(const ::file::path & path, const ::url::parsed_url & url, ::property_set & set, const ::veru::time & timeLimit) override
      {
         auto pproperty = set.find_property("cookies");
         m_pparticleaCookies.push_back(pproperty ? pproperty->as_particle() : nullptr);
         ::http::context::download_with_properties(path, url, set, timeLimit);
      }

   };


   class http_fetch_fixture :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_http_fetch_" };
      ::loopback_test::loopback_http_server m_server;
      ::pointer < time_folder_directory_system > m_pdirectorysystem = ::pointer < time_folder_directory_system >::adopt(new time_folder_directory_system());
      ::pointer < time_root_directory_context > m_pdirectorycontext = ::pointer < time_root_directory_context >::adopt(new time_root_directory_context());
      ::pointer < cookie_recording_http > m_phttp = ::pointer < cookie_recording_http >::adopt(new cookie_recording_http());
      ::pointer < ::file_context > m_pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());
      ::pointer < ::object > m_pcookies = ::pointer < ::object >::adopt(new ::object());

      http_fetch_fixture()
      {
         m_pdirectorysystem->m_pathTime = m_folder.path("time");
         m_pdirectorycontext->m_pathTimeRoot = m_folder.path();
         m_pdirectorycontext->m_pdirectorysystem = m_pdirectorysystem;
         m_pfilecontext->m_pdirectorysystem = m_pdirectorysystem;
         m_pfilecontext->m_pdirectorycontext = m_pdirectorycontext;
         m_pfilecontext->m_phttp = m_phttp;
         m_fixture.m_papplication->m_pfilecontext = m_pfilecontext;
      }

      ~http_fetch_fixture() override
      {
         m_server.stop();
         m_fixture.m_papplication->m_pfilecontext.release();
      }

      std::string url(const char * pszPath) const
      {
         return m_server.base_url() + pszPath;
      }

      // What the fetches left in the time folder.
      int time_folder_file_count() const
      {
         int iCount = 0;
         std::error_code errorcode;
         for (std::filesystem::recursive_directory_iterator it(m_folder.m_path / "time", errorcode), end; !errorcode && it != end; it.increment(errorcode))
         {
            iCount += it->is_regular_file() ? 1 : 0;
         }
         return iCount;
      }

      bool fetch(::string & strResult, const char * pszPath)
      {
         return m_fixture.m_psystem->http_fetch(strResult, url(pszPath).c_str(), m_pcookies);
      }

   };


   std::string location_header(const std::string & strLocation)
   {

      return "Location: " + strLocation + "\r\n";

   }


} // namespace


TEST_F(http_fetch_fixture, AnAnswerWithoutLocationGivesItsBody)
{

   m_server.m_mapAnswer["/plain"] = { 200, "", "plain text" };

   m_server.start();

   ::string strResult("before");

   EXPECT_TRUE(fetch(strResult, "/plain"));

   EXPECT_STREQ(strResult.c_str(), "plain text");

   EXPECT_EQ(m_server.request_count(), 1);

   ASSERT_EQ(m_phttp->m_pparticleaCookies.size(), 1u);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[0], m_pcookies.m_p) << "the caller's cookies go with the request";

   EXPECT_EQ(time_folder_file_count(), 0) << "the temporary file is erased";

}


TEST_F(http_fetch_fixture, ALocationIsFollowedOnceIntoAFreshFileWithTheSameCookies)
{

   m_server.m_mapAnswer["/moved"] = { 302, location_header("/target"), "" };

   m_server.m_mapAnswer["/target"] = { 200, location_header("/third"), "target text" };

   m_server.m_mapAnswer["/third"] = { 200, "", "never" };

   m_server.start();

   // A path that result held on entry is no destination.
   m_folder.write("victim.txt", "keep me");

   ::string strResult(m_folder.path("victim.txt"));

   EXPECT_TRUE(fetch(strResult, "/moved"));

   EXPECT_STREQ(strResult.c_str(), "target text") << "the redirected body is the result";

   ASSERT_EQ(m_server.request_count(), 2) << "never a third download";

   EXPECT_EQ(m_server.request_line(1), "GET /target HTTP/1.1");

   ASSERT_EQ(m_phttp->m_pparticleaCookies.size(), 2u);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[1], m_pcookies.m_p) << "the same host gets the same cookies";

   EXPECT_EQ(time_folder_file_count(), 0) << "both temporary files are erased";

   std::ifstream stream(m_folder.m_path / "victim.txt");

   EXPECT_EQ(std::string(std::istreambuf_iterator < char >(stream), {}), "keep me");

}


TEST_F(http_fetch_fixture, FailuresAnswerFalseAndLeaveTheResult)
{

   struct case_t { const char * m_pszCase; const char * m_pszPath; int m_iRequests; int m_iDownloads; };

   const case_t casea[] =
   {
      { "missing page", "/missing", 1, 1 },
      { "broken answer", "/broken", 1, 1 },
      { "redirected to a missing page", "/moved-to-missing", 2, 2 },
      { "redirected to a redirection", "/moved-twice", 2, 2 },
      { "redirected to another scheme", "/moved-to-file", 1, 1 },
   };

   m_server.m_mapRawAnswer["/broken"] = "not an HTTP answer";

   m_server.m_mapAnswer["/moved-to-missing"] = { 302, location_header("/missing"), "" };

   m_server.m_mapAnswer["/moved-twice"] = { 301, location_header("/moved-again"), "" };

   m_server.m_mapAnswer["/moved-again"] = { 302, location_header("/never"), "" };

   m_server.m_mapAnswer["/moved-to-file"] = { 302, location_header("file:///etc/passwd"), "" };

   m_server.start();

   int iRequestsBefore = 0;

   size_t iDownloadsBefore = 0;

   for (auto & c : casea)
   {

      ::string strResult("before");

      EXPECT_FALSE(fetch(strResult, c.m_pszPath)) << c.m_pszCase;

      EXPECT_STREQ(strResult.c_str(), "before") << c.m_pszCase;

      EXPECT_EQ(m_server.request_count() - iRequestsBefore, c.m_iRequests) << c.m_pszCase;

      iRequestsBefore = m_server.request_count();

      EXPECT_EQ(m_phttp->m_pparticleaCookies.size() - iDownloadsBefore, (size_t) c.m_iDownloads) << c.m_pszCase << ": downloads asked for";

      iDownloadsBefore = m_phttp->m_pparticleaCookies.size();

      EXPECT_EQ(time_folder_file_count(), 0) << c.m_pszCase;

   }

   // Every numbered name of the time folder's top level taken: no file to fetch into.
   std::filesystem::create_directories(m_folder.m_path / "time" / "99");

   ::string strResult("before");

   EXPECT_THROW(fetch(strResult, "/missing"), ::exception) << "no free file";

   EXPECT_STREQ(strResult.c_str(), "before");

   EXPECT_EQ(m_phttp->m_pparticleaCookies.size(), iDownloadsBefore) << "nothing asked for";

}


TEST_F(http_fetch_fixture, AnotherHostGetsNoCookies)
{

   m_server.m_mapAnswer["/away"] = { 302, location_header("http://127.0.0.2:" + std::to_string(m_server.m_listener.m_iPort) + "/target"), "" };

   m_server.start();

   ::string strResult("before");

   // Nothing listens there: the download fails after it was asked for without cookies.
   EXPECT_FALSE(fetch(strResult, "/away"));

   ASSERT_EQ(m_phttp->m_pparticleaCookies.size(), 2u);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[0], m_pcookies.m_p);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[1], nullptr);

   // The same host, a step down from https to http: no cookies either.
   ::apex_test::https_store store;

   store.set_answer("/secure", "HTTP/1.1 302 Found\r\nLocation: http://localhost:" + std::to_string(m_server.m_listener.m_iPort) + "/plain\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");

   {
      std::lock_guard lock(m_server.m_mutex);
      m_server.m_mapAnswer["/plain"] = { 200, "", "plain text" };
   }

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   crypto_openssl_factory(pfactory);

   m_phttp->m_pfactory = pfactory;

   m_phttp->m_strCertificateAuthorityFile = store.authority_file().c_str();

   m_fixture.m_psystem->http_fetch(strResult, store.url("/secure").c_str(), m_pcookies);

   ASSERT_EQ(store.requests(), (std::vector < std::string >{ "/secure" })) << "the https answer was read";

   ASSERT_EQ(m_phttp->m_pparticleaCookies.size(), 4u);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[2], m_pcookies.m_p);

   EXPECT_EQ(m_phttp->m_pparticleaCookies[3], nullptr) << "the step down to http";

   m_phttp->m_pfactory = nullptr;

}


TEST_F(http_fetch_fixture, RelativeLocationsAreResolvedAgainstTheFirstAddress)
{

   m_server.m_mapAnswer["/dir/moved"] = { 303, location_header("next"), "" };

   m_server.m_mapAnswer["/dir/next"] = { 200, "", "beside" };

   m_server.start();

   ::string strResult;

   EXPECT_TRUE(fetch(strResult, "/dir/moved"));

   EXPECT_STREQ(strResult.c_str(), "beside");

}
