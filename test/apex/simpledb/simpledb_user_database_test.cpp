#include "simpledb_test_support.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/simpledb/simpledb.h"
#include "veru/database/database.h"
#include "veru/exception/exception.h"
#include "veru/memory/block.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // A store whose values live in the fun_user_str_set table of another store's file.
   class SimpledbUserDatabase :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_simpledb_user_database" };
      ::pointer < ::simpledb::server > m_pserverFile;
      ::pointer < ::simpledb::server > m_pserver;

      void SetUp() override
      {
         ::simpledb_test::link_sqlite_component();
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_papplication->m_pcontext = m_fixture.m_papplication;
         m_pserverFile = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         m_pserverFile->initialize_simpledb_server(m_fixture.m_papplication, path().c_str());
         m_pserverFile->m_pdatabase->exec("CREATE TABLE fun_user_str_set (user TEXT, key TEXT, value TEXT, PRIMARY KEY (user, key))");
         m_pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         m_pserver->initialize(m_fixture.m_papplication);
      }

      void TearDown() override
      {
         m_pserver->finalize();
         m_pserver.release();
         m_pserverFile->finalize();
         m_pserverFile.release();
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      std::string path() const
      {
         return (m_folder.m_path / "users.sqlite").string();
      }

      bool load(const char * pszKey, std::string & str)
      {
         ::memory memory;
         bool bFound = m_pserver->data_server_load(nullptr, pszKey, memory, 0);
         str = ::simpledb_test::bytes_of(memory);
         return bFound;
      }

   };


} // namespace


TEST_F(SimpledbUserDatabase, WithoutADatabaseTheStoreThrowsAndStaysUninitialized)
{

   EXPECT_THROW(m_pserver->initialize_user_database(nullptr, "someone"), ::exception);

   EXPECT_FALSE(m_pserver->m_bInitialized);

}


TEST_F(SimpledbUserDatabase, NamesAndKeysWithQuotesAreStoredAndFoundAsTheyAreWithTheValueAsBase64)
{

   m_pserver->initialize_user_database(m_pserverFile->m_pdatabase, "o'neil \"x\"");

   EXPECT_TRUE(m_pserver->m_bInitialized);

   EXPECT_FALSE(m_pserver->m_bRemote);

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   m_pserver->data_server_save(nullptr, "it's\\a \"key\"", ::block("secret value", 12), 0);

   m_pserver->data_server_save(nullptr, "other", ::block("v1", 2), 0);

   m_pserver->data_server_save(nullptr, "other", ::block("v2", 2), 0);

   std::string str;

   EXPECT_TRUE(load("it's/a \"key\"", str));

   EXPECT_EQ(str, "secret value");

   EXPECT_TRUE(load("other", str));

   EXPECT_EQ(str, "v2");

   EXPECT_FALSE(load("missing", str));

   // The value is never traced; the key is.
   EXPECT_EQ(tracer.count_containing("c2VjcmV0IHZhbHVl"), 0);

   EXPECT_EQ(tracer.count_containing("secret value"), 0);

   EXPECT_EQ(tracer.count_containing("it's/a \"key\""), 1);

   ::simpledb_test::outside_reader reader(path());

   EXPECT_EQ(reader.texts("select value from fun_user_str_set where user = ? and key = ?", { "o'neil \"x\"", "it's/a \"key\"" }), std::vector < std::string >{ "c2VjcmV0IHZhbHVl" });

   EXPECT_EQ(reader.texts("select count(*) from fun_user_str_set"), std::vector < std::string >{ "2" });

}
