#include "../apex_layer_fixture.h"
#include "../../veru/platform/loopback_http_server.h"

#include "veru/factory/factory.h"
#include "veru/http/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


void crypto_openssl_factory(::factory::factory * pfactory);


namespace
{


   // The pauses between attempts are recorded, not slept.
   class build_query_application :
      public ::apex::application
   {
   public:

      std::vector < long long > m_iaPauseMilliseconds;

      void wait_build_query_retry(const ::veru::time & time) override
      {
         m_iaPauseMilliseconds.push_back(time.m_iSecond * 1000 + time.m_iNanosecond / 1'000'000);
      }

   };


   // The installer service on 127.0.0.1.
   class BuildQuery :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   public:

      ::loopback_test::loopback_http_server m_service;
      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());
      ::pointer < ::http::context > m_phttp = ::pointer < ::http::context >::adopt(new ::http::context());
      ::pointer < build_query_application > m_pbuildapplication = ::pointer < build_query_application >::adopt(new build_query_application());

      BuildQuery()
      {
         crypto_openssl_factory(m_pfactory);
         m_phttp->m_pfactory = m_pfactory;
         m_pbuildapplication->m_phttp = m_phttp;
         m_pbuildapplication->m_strInstallerServer = m_service.base_url().c_str();
         m_service.start();
      }

      ~BuildQuery()
      {
         m_pbuildapplication->m_phttp.release();
      }

      void answer(const std::string & strQuery, const std::string & strBody)
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer["/api/qvzignition/query?" + strQuery] = { 200, "", strBody };
      }

      std::string latest(const char * pszConfiguration, const char * pszId)
      {
         return m_pbuildapplication->get_latest_build(pszConfiguration, pszId).c_str();
      }

   };


   const char * const BUILD_TEXT = "ABCDEFGHIJKLMNOPQRS";


} // namespace


TEST_F(BuildQuery, AnEmptyConfigurationAsksForBasisAndAQuotedAnswerIsCleanedAndCached)
{

   answer("node=build&configuration=basis&id=i", std::string("'") + BUILD_TEXT + "'\n");

   EXPECT_EQ(latest("", "i"), BUILD_TEXT);

   EXPECT_EQ(latest("", "i"), BUILD_TEXT);

   EXPECT_EQ(latest("basis", "other"), BUILD_TEXT);

   ASSERT_EQ(m_service.request_count(), 1);

   EXPECT_EQ(m_service.request_line(0), "GET /api/qvzignition/query?node=build&configuration=basis&id=i HTTP/1.1");

   EXPECT_TRUE(m_pbuildapplication->m_iaPauseMilliseconds.empty());

   m_pbuildapplication->clear_build_cache();

   EXPECT_EQ(latest("", "i"), BUILD_TEXT);

   EXPECT_EQ(m_service.request_count(), 2);

}


TEST_F(BuildQuery, AnswersOfAnotherLengthAreAskedElevenTimesWithGrowingPausesAndGiveNothing)
{

   const std::string straAnswer[] = { std::string(BUILD_TEXT).substr(0, 18), std::string(BUILD_TEXT) + "T", "\"" + std::string(BUILD_TEXT) + "'" };

   for (auto & strAnswer : straAnswer)
   {

      answer("node=build&configuration=stage&id=7", strAnswer);

      m_pbuildapplication->m_iaPauseMilliseconds.clear();

      auto iBefore = m_service.request_count();

      EXPECT_EQ(latest("stage", "7"), "") << strAnswer;

      EXPECT_EQ(m_service.request_count() - iBefore, 11) << strAnswer;

      EXPECT_EQ(m_pbuildapplication->m_iaPauseMilliseconds, (std::vector < long long >{ 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100 })) << strAnswer;

   }

   // Each pass takes one pair of quotes off: a megabyte of them is cleaned in one sweep, not
   // copied once a pair.
   const std::string strQuotes(512 * 1024, '\'');
   const std::string straCleaned[] = { std::string(" \"") + BUILD_TEXT + "\" ", strQuotes + BUILD_TEXT + strQuotes };

   for (auto & strAnswer : straCleaned)
   {

      m_pbuildapplication->clear_build_cache();

      answer("node=build&configuration=stage&id=7", strAnswer);

      EXPECT_EQ(latest("stage", "7"), BUILD_TEXT) << strAnswer.size();

   }

}


TEST_F(BuildQuery, AnErrorAnswerIsAFailedAttemptAndIsNotCached)
{

   struct case_t { int m_iStatus; const char * m_pszBody; };

   // Each body is 19 characters once cleaned: only its status tells it apart from a build.
   const case_t casea[] = { { 503, "Service Unavailable\n" }, { 404, BUILD_TEXT }, { 302, BUILD_TEXT }, { 300, BUILD_TEXT } };

   for (auto & c : casea)
   {

      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer["/api/qvzignition/query?node=build&configuration=stage&id=7"] = { c.m_iStatus, "", c.m_pszBody };
      }

      auto iBefore = m_service.request_count();

      EXPECT_EQ(latest("stage", "7"), "") << c.m_iStatus;

      EXPECT_EQ(m_service.request_count() - iBefore, 11) << c.m_iStatus;

      EXPECT_EQ(latest("stage", "7"), "") << c.m_iStatus << ": nothing was cached";

      EXPECT_EQ(m_service.request_count() - iBefore, 22) << c.m_iStatus << ": the second call asks again";

   }

   // No server at all: the attempts fail, nothing is raised, and the answer is empty.
   ::loopback_test::loopback_http_server serviceClosed;

   m_pbuildapplication->m_strInstallerServer = serviceClosed.base_url().c_str();

   serviceClosed.stop();

   m_pbuildapplication->m_iaPauseMilliseconds.clear();

   std::string strAnswer = "not asked";

   EXPECT_NO_THROW(strAnswer = latest("stage", "7"));

   EXPECT_EQ(strAnswer, "");

   EXPECT_EQ(m_pbuildapplication->m_iaPauseMilliseconds.size(), 11u) << "eleven attempts";

}


TEST_F(BuildQuery, TheConfigurationAndTheIdAreEncodedSoThatTheyAddNoParameters)
{

   answer("node=build&configuration=a%26id%3Dx&id=1%262", BUILD_TEXT);

   EXPECT_EQ(latest("a&id=x", "1&2"), BUILD_TEXT);

   ASSERT_EQ(m_service.request_count(), 1);

}
