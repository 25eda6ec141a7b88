#include "remote_store_fixture.h"
#include "../../veru/platform/loopback_http_server.h"

#include "apex/simpledb/remote_answer.h"
#include "apex/simpledb/simpledb.h"
#include "apex/simpledb/storage.h"
#include "veru/datetime/posix_time.h"
#include "veru/datetime/sleep.h"
#include "veru/memory/block.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>


namespace
{


   std::string load_answer(const char * pszPath, ::posix_time time, const char * pszBase64, const char * pszLineEnd = "\r\n")
   {
      return std::string(pszPath) + ":" + ::format_posix_time("%Y-%m-%d %H:%M:%S", time, 0).c_str() + pszLineEnd + pszBase64;
   }


   class SimpledbRemoteLoad :
      public ::simpledb_test::remote_store_test
   {
   public:

      void SetUp() override
      {
         ::simpledb_test::remote_store_test::SetUp();
         set_service(m_service.base_url());
      }

      void answer(const std::string & strKeyQuery, const std::string & strBody)
      {
         std::lock_guard lock(m_service.m_mutex);
         m_service.m_mapAnswer["/api/account/str_set_load?key=" + strKeyQuery] = { 200, "", strBody };
      }

      bool load(const char * pszKey, std::string & str)
      {
         ::memory memory;
         bool bFound = m_pserver->data_server_load(nullptr, pszKey, memory, 0);
         str = ::simpledb_test::bytes_of(memory);
         return bFound;
      }

      int load_requests()
      {
         int iCount = 0;
         for (int i = 0; i < m_service.request_count(); i++)
         {
            iCount += m_service.request_line(i).rfind("GET /api/account/str_set_load?", 0) == 0 ? 1 : 0;
         }
         return iCount;
      }

      // Ages the cached item of the key as if it had been filled that long ago.
      void age_cache(const char * pszKey, long long iSeconds)
      {
         auto pnode = m_pserver->m_pstorage->m_itemmap.find_node(pszKey);
         ASSERT_NE(pnode, nullptr);
         pnode->m_value.m_time = ::veru::time::now() - ::veru::time(iSeconds, 0);
      }

   };


} // namespace


TEST(SimpledbRemoteAnswer, TheFirstLineNamesTheLoadPathAndATimeWithinFiveSecondsOfOurs)
{

   const ::posix_time timeNow = 1'700'000'000;

   struct case_t { std::string m_strAnswer; bool m_bRead; };

   const case_t casea[] =
   {
      { load_answer("/api/account/str_set_load", timeNow - 6, "djE="), false },
      { load_answer("/api/account/str_set_load", timeNow - 5, "djE="), true },
      { load_answer("/api/account/str_set_load", timeNow + 5, "djE="), true },
      { load_answer("/api/account/str_set_load", timeNow + 6, "djE="), false },
      { load_answer("/API/ACCOUNT/STR_SET_LOAD", timeNow, "djE="), true },
      { load_answer("/api/account/str_set_load", timeNow, "djE=", "\n"), true },
      { load_answer("/api/account/str_set_load", timeNow, "djE=", "\r"), true },
      { load_answer("/api/account/str_set_save", timeNow, "djE="), false },
      { "/api/account/str_set_load:\r\ndjE=", false },
      { "", false },
   };

   for (auto & c : casea)
   {

      ::memory memory;

      memory.assign("old", 3);

      EXPECT_EQ(::simpledb::read_remote_load_answer(c.m_strAnswer.c_str(), timeNow, memory), c.m_bRead) << c.m_strAnswer;

      EXPECT_EQ(::simpledb_test::bytes_of(memory), c.m_bRead ? "v1" : "old") << c.m_strAnswer;

   }

}


TEST_F(SimpledbRemoteLoad, ALoadAsksTheServiceForTheNormalisedKeyAndKeepsTheValueTenSeconds)
{

   answer("a%2Fb", load_answer("/api/account/str_set_load", ::veru::time::now().m_iSecond, "djE="));

   std::string str;

   EXPECT_TRUE(load("a\\b", str));

   EXPECT_EQ(str, "v1");

   ASSERT_EQ(m_service.request_count(), 1);

   EXPECT_EQ(m_service.request_line(0), "GET /api/account/str_set_load?key=a%2Fb HTTP/1.1");

   age_cache("a/b", 9);

   EXPECT_TRUE(load("a/b", str));

   EXPECT_EQ(m_service.request_count(), 1);

   age_cache("a/b", 11);

   EXPECT_TRUE(load("a/b", str));

   EXPECT_EQ(m_service.request_count(), 2);

}


TEST_F(SimpledbRemoteLoad, ALoadSoonAfterASaveAnswersTheSavedBytesAndLaterAsksTheService)
{

   m_pserver->data_server_save(nullptr, "k", ::block("saved", 5), 0);

   answer("k", load_answer("/api/account/str_set_load", ::veru::time::now().m_iSecond, "ZnJvbSBzZXJ2aWNl"));

   age_cache("k", 9);

   std::string str;

   EXPECT_TRUE(load("k", str));

   EXPECT_EQ(str, "saved");

   age_cache("k", 11);

   EXPECT_TRUE(load("k", str));

   EXPECT_EQ(str, "from service");

   EXPECT_EQ(load_requests(), 1);

   EXPECT_EQ(m_papplication->m_iOpenNewDocument, 2) << "the application is asked before every remote load, the cached one too";

}


TEST_F(SimpledbRemoteLoad, AFailedLoadAnswersFalseAndLeavesTheMemoryAndTheCache)
{

   answer("stale", load_answer("/api/account/str_set_load", ::veru::time::now().m_iSecond - 60, "djE="));

   ::memory memory;

   memory.assign("old", 3);

   EXPECT_FALSE(m_pserver->data_server_load(nullptr, "stale", memory, 0));

   EXPECT_EQ(::simpledb_test::bytes_of(memory), "old");

   EXPECT_EQ(m_pserver->m_pstorage->m_itemmap.find_node("stale"), nullptr);

   {
      std::lock_guard lock(m_service.m_mutex);
      m_service.m_straClosePath.push_back("/api/account/str_set_load?key=gone");
   }

   std::string str;

   EXPECT_FALSE(load("gone", str));

}


TEST_F(SimpledbRemoteLoad, AServiceNotReachedOverHttpsIsNeverAsked)
{

   ::loopback_test::loopback_http_server serverPlain;

   serverPlain.m_answerOther = { 200, "", load_answer("/api/account/str_set_load", ::veru::time::now().m_iSecond, "djE=") };

   serverPlain.start();

   set_service(serverPlain.base_url());

   std::string str;

   EXPECT_FALSE(load("k", str));

   m_pserver->data_server_save(nullptr, "k", ::block("v", 1), 0);

   ::sleep(::veru::time(0, 300'000'000));

   EXPECT_EQ(serverPlain.request_count(), 0);

}
