#include "remote_store_fixture.h"
#include "../../veru/thread/thread_test_support.h"

#include "apex/simpledb/simpledb.h"
#include "apex/simpledb/storage.h"
#include "apex/simpledb/thread.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/memory/block.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


namespace
{


   class SimpledbRemoteWriter :
      public ::simpledb_test::remote_store_test
   {
   public:

      ::pointer < ::thread_test::recording_logger > m_plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());

      void save(const char * pszKey, const char * pszValue)
      {
         m_pserver->data_server_save(nullptr, pszKey, ::block(pszValue, (memsize) strlen(pszValue)), 0);
      }

      // A writer of the storage that has not looked at its queue yet.
      ::pointer < ::simpledb::thread > start_writer(const std::vector < std::pair < const char *, const char * > > & saves)
      {
         auto pwriter = ::pointer < ::simpledb::thread >::adopt(new ::simpledb::thread());
         pwriter->m_ptarget = m_plogger;
         pwriter->initialize(m_pserver->m_pstorage);
         pwriter->m_pstorage = m_pserver->m_pstorage;
         for (auto & save : saves)
         {
            pwriter->queue_save(save.first, ::block(save.second, (memsize) strlen(save.second)));
         }
         pwriter->create_thread(false, {});
         return pwriter;
      }

      bool wait_requests(int iCount)
      {
         for (int i = 0; i < 2000 && m_service.request_count() < iCount; i++)
         {
            ::sleep({ 0, 10'000'000 });
         }
         return m_service.request_count() >= iCount;
      }

      bool wait_line(const std::string & strLine)
      {
         for (int i = 0; i < 2000; i++)
         {
            auto stra = request_lines();
            if (!stra.empty() && stra.back() == strLine)
            {
               return true;
            }
            ::sleep({ 0, 10'000'000 });
         }
         return false;
      }

      std::vector < std::string > request_lines()
      {
         std::vector < std::string > stra;
         for (int i = 0; i < m_service.request_count(); i++)
         {
            stra.push_back(m_service.request_line(i));
         }
         return stra;
      }

   };


   std::string save_line(const char * pszQuery)
   {
      return std::string("GET /api/account/str_set_save?") + pszQuery + " HTTP/1.1";
   }


} // namespace


TEST_F(SimpledbRemoteWriter, SendsTheNewestValueOfEachKeyInTheOrderOfThoseValues)
{

   set_service(m_service.base_url());

   auto pwriter = start_writer({ { "k", "v1" }, { "cfg/a b", "x" }, { "k", "v2" } });

   ASSERT_TRUE(wait_requests(2));

   pwriter->finish_and_wait();

   // The value as Base64 ("x" is "eA==", "v2" is "djI="), both texts percent-encoded.
   std::vector < std::string > straExpected = { save_line("key=cfg%2Fa%20b&value=eA%3D%3D"), save_line("key=k&value=djI%3D") };

   EXPECT_EQ(request_lines(), straExpected);

}


TEST_F(SimpledbRemoteWriter, ValueTheServiceDidNotTakeIsDroppedAndTheNextSent)
{

   set_service(m_service.base_url());

   m_service.m_mapRawAnswer["/api/account/str_set_save?key=lost&value=MQ%3D%3D"] = "not an answer";

   auto pwriter = start_writer({ { "lost", "1" }, { "kept", "2" } });

   ASSERT_TRUE(wait_requests(2));

   // Not sent again: a third request would come within the pauses.
   ::sleep({ 1, 0 });

   pwriter->finish_and_wait();

   std::vector < std::string > straExpected = { save_line("key=lost&value=MQ%3D%3D"), save_line("key=kept&value=Mg%3D%3D") };

   EXPECT_EQ(request_lines(), straExpected);

   EXPECT_EQ(m_plogger->count_containing("the value of \"lost\" was not sent"), 1);

}


TEST_F(SimpledbRemoteWriter, WaitsWhileNoServiceIsSet)
{

   auto pwriter = start_writer({ { "k", "1" } });

   ::sleep({ 0, 600'000'000 });

   EXPECT_EQ(m_service.request_count(), 0);

   set_service(m_service.base_url());

   EXPECT_TRUE(wait_requests(1)) << "sent once the service is set";

   pwriter->finish_and_wait();

}


TEST_F(SimpledbRemoteWriter, EveryRemoteSaveIsSentWithTheKeyItIsStoredUnder)
{

   set_service(m_service.base_url());

   save("cfg\\x", "1");

   ASSERT_TRUE(wait_requests(1));

   // The same bytes again: sent again, remote saves are not compared with the cache.
   save("cfg/x", "1");

   ASSERT_TRUE(wait_requests(2));

   std::vector < std::string > straExpected = { save_line("key=cfg%2Fx&value=MQ%3D%3D"), save_line("key=cfg%2Fx&value=MQ%3D%3D") };

   EXPECT_EQ(request_lines(), straExpected);

   ::memory memory;

   EXPECT_TRUE(m_pserver->data_server_load(nullptr, "cfg/x", memory, 0));
   EXPECT_EQ(::simpledb_test::bytes_of(memory), "1");

   simpledb_test::outside_reader reader((m_folder.m_path / "app.sqlite").string());

   EXPECT_EQ(reader.texts("select count(*) from blobtable"), std::vector < std::string > { "0" }) << "nothing goes to the file";

}


TEST_F(SimpledbRemoteWriter, WriterThatEndedIsReplacedByTheNextSave)
{

   set_service(m_service.base_url());

   save("first", "1");

   auto pwriter = m_pserver->m_pstorage->m_pthread;

   ASSERT_TRUE(pwriter);

   pwriter->finish_and_wait();

   EXPECT_FALSE(m_pserver->m_pstorage->m_pthread) << "the ended writer let go of the storage";

   save("second", "2");

   ASSERT_TRUE(m_pserver->m_pstorage->m_pthread);
   EXPECT_NE(m_pserver->m_pstorage->m_pthread.m_p, pwriter.m_p);

   EXPECT_TRUE(wait_line(save_line("key=second&value=Mg%3D%3D")));

}
