#include "../../veru/file/temporary_folder.h"

#include "database_sqlite3/sqlite/database.h"
#include "veru/database/database_exception.h"
#include "veru/database/result_set.h"
#include "veru/database/transaction.h"
#include "veru/exception/exception.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload_array.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>


namespace
{


   std::string text_of(const ::string & str)
   {
      return std::string(str.c_str());
   }


   std::string bytes_of(const ::memory & memory)
   {
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }


   ::pointer < ::sqlite::database > open_database(const std::string & strPath)
   {
      auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());
      pdatabase->connect(strPath.c_str(), "", "", "", "", "", nullptr);
      return pdatabase;
   }


   // Sees what SQLite itself is sent: the statements of every connection to the file, in order.
   std::vector < std::string > * g_pstraTracedStatement = nullptr;


   int sqlite_test_trace(unsigned int, void *, void * pStatement, void *)
   {
      if (g_pstraTracedStatement)
      {
         g_pstraTracedStatement->push_back(sqlite3_sql((sqlite3_stmt *) pStatement));
      }
      return 0;
   }


   class SqliteDatabase :
      public ::testing::Test
   {
   public:

      ::temporary_folder m_folder{ "vestrel_sqlite" };
      ::pointer < ::sqlite::database > m_pdatabase = open_database((m_folder.m_path / "test.sqlite").string());

   };


} // namespace


TEST_F(SqliteDatabase, EmptyResultStillNamesItsColumns)
{

   auto presultset = m_pdatabase->query_result("select 1 as a where 0", -1, -1);

   ASSERT_TRUE(presultset);
   ASSERT_EQ(presultset->m_pfielda->get_count(), 1);
   EXPECT_EQ(text_of(presultset->m_pfielda->element_at(0)->m_strName), "a");
   EXPECT_EQ(presultset->row_count(), 0);

}


TEST_F(SqliteDatabase, RowValuesAreTextsOrNull)
{

   auto prow = m_pdatabase->query_row("select NULL, 42");

   ASSERT_TRUE(prow);
   ASSERT_EQ(prow->get_count(), 2);
   EXPECT_TRUE(prow->element_at(0).is_null());
   EXPECT_EQ(prow->element_at(1).get_type(), ::e_payload_string);
   EXPECT_EQ(text_of(prow->element_at(1).as_string()), "42");

   EXPECT_FALSE(m_pdatabase->query_row("select 1 where 0")) << "no row";

}


TEST_F(SqliteDatabase, TheConnectionReadsEveryRowAndColumnWhateverLimitsTheCallerPasses)
{

   const long long iaLimit[][2] = { { -1, -1 }, { 0, 0 }, { 10, 2 }, { 1, 5 } };

   for (auto & ia : iaLimit)
   {

      SCOPED_TRACE("rows " + std::to_string(ia[0]) + " columns " + std::to_string(ia[1]));

      auto presultset = m_pdatabase->query_result("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12) select i, i * 2, i * 3, i * 4 from n", ia[0], ia[1]);

      ASSERT_TRUE(presultset);
      ASSERT_TRUE(presultset->m_pfielda);
      EXPECT_EQ(presultset->m_pfielda->get_count(), 4);
      EXPECT_EQ(presultset->m_iRowLimit, -1);
      EXPECT_EQ(presultset->m_iColumnLimit, -1);
      ASSERT_EQ(presultset->row_count(), 12);

      for (::collection::index i = 0; i < presultset->row_count(); i++)
      {

         ASSERT_EQ(presultset->m_prowa->element_at(i)->get_count(), 4);

      }

      EXPECT_EQ(text_of(presultset->m_prowa->element_at(11)->element_at(3).as_string()), "48");

   }

}


TEST_F(SqliteDatabase, QueryItemAnswersTheDefaultOnlyWithoutARow)
{

   ::payload payloadDefault("default");

   EXPECT_EQ(text_of(m_pdatabase->query_item("select 1 where 0", payloadDefault).as_string()), "default");
   EXPECT_TRUE(m_pdatabase->query_item("select NULL, 1", payloadDefault).is_null());
   EXPECT_EQ(text_of(m_pdatabase->query_item("select 7").as_string()), "7");
   EXPECT_EQ(text_of(m_pdatabase->query_item("select from nowhere", payloadDefault).as_string()), "default") << "an SQL error";

}


TEST_F(SqliteDatabase, QueryItemsTakeTheFirstValueOfEveryRow)
{

   ASSERT_TRUE(m_pdatabase->exec("create table t (a, b); insert into t values (1, 'x'), (2, 'y'), (3, 'z');"));

   auto pitema = m_pdatabase->query_items("select a, b from t order by a");

   ASSERT_TRUE(pitema);
   ASSERT_EQ(pitema->get_count(), 3);
   EXPECT_EQ(text_of(pitema->element_at(2).as_string()), "3");

   auto prowa = m_pdatabase->query_rows("select a, b from t order by a");

   ASSERT_TRUE(prowa);
   ASSERT_EQ(prowa->get_count(), 3);
   EXPECT_EQ(text_of(prowa->element_at(1)->element_at(1).as_string()), "y");

}


TEST_F(SqliteDatabase, BlobKeepsTheLastValueWritten)
{

   ASSERT_TRUE(m_pdatabase->exec("create table 'blobtable' (id TEXT primary key, value BLOB)"));

   ::memory memory;

   memory.assign("kept", 4);

   EXPECT_FALSE(m_pdatabase->get_blob("k", memory));
   EXPECT_EQ(bytes_of(memory), "kept") << "a missing row leaves the target alone";

   m_pdatabase->set_blob("k", ::block("x", 1));
   m_pdatabase->set_blob("k", ::block("y", 1));

   ASSERT_TRUE(m_pdatabase->get_blob("k", memory));
   EXPECT_EQ(bytes_of(memory), "y");

   std::string strBinary("a\0b\xff", 4);

   m_pdatabase->set_blob("bin", ::block(strBinary.data(), 4));

   ASSERT_TRUE(m_pdatabase->get_blob("bin", memory));
   EXPECT_EQ(bytes_of(memory), strBinary);
   EXPECT_EQ(text_of(m_pdatabase->query_item("select count(*) from blobtable").as_string()), "2");

   // An empty value is an empty blob, not NULL.
   m_pdatabase->set_blob("empty", ::block());
   EXPECT_EQ(text_of(m_pdatabase->query_item("select typeof(value) from blobtable where id = 'empty'").as_string()), "blob");
   ASSERT_TRUE(m_pdatabase->get_blob("empty", memory));
   EXPECT_EQ(memory.size(), 0);

}


TEST_F(SqliteDatabase, WriteThatSqliteRefusesThrows)
{

   // No table to write into: the statement cannot even be prepared.
   EXPECT_THROW(m_pdatabase->set_blob("k", ::block("x", 1)), ::exception);

   // A table whose values may not be written: the step fails, and that is not a success.
   ASSERT_TRUE(m_pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB CHECK (length(value) < 2))"));

   m_pdatabase->set_blob("k", ::block("x", 1));

   try
   {
      m_pdatabase->set_blob("k", ::block("xy", 2));
      ADD_FAILURE() << "a refused write was taken as written";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(text_of(exception.m_strMessage), "Abort due to contraint violation");
   }

   ::memory memory;

   ASSERT_TRUE(m_pdatabase->get_blob("k", memory));
   EXPECT_EQ(bytes_of(memory), "x");

}


TEST_F(SqliteDatabase, FoundBlobLeavesNoReadLockOnTheFile)
{

   ASSERT_TRUE(m_pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB)"));

   m_pdatabase->set_blob("k", ::block("x", 1));

   ::memory memory;

   ASSERT_TRUE(m_pdatabase->get_blob("k", memory));

   auto pdatabaseOther = open_database((m_folder.m_path / "test.sqlite").string());

   // No waiting: a lock left by the read fails the write at once.
   sqlite3_busy_timeout((sqlite3 *) pdatabaseOther->get_handle(), 0);

   EXPECT_NO_THROW(pdatabaseOther->set_blob("j", ::block("y", 1))) << "after a found row";

   EXPECT_FALSE(m_pdatabase->get_blob("missing", memory));

   EXPECT_NO_THROW(pdatabaseOther->set_blob("j", ::block("z", 1))) << "after a missing row";

}


TEST_F(SqliteDatabase, ReadAndWriteOfAFileAnotherConnectionHoldsThrowBusy)
{

   ASSERT_TRUE(m_pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB)"));

   m_pdatabase->set_busy_wait(0);

   sqlite3 * psqliteOther = nullptr;

   ASSERT_EQ(sqlite3_open((m_folder.m_path / "test.sqlite").string().c_str(), &psqliteOther), SQLITE_OK);
   ASSERT_EQ(sqlite3_exec(psqliteOther, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

   try
   {
      m_pdatabase->set_blob("k", ::block("x", 1));
      ADD_FAILURE() << "a write into a held file was taken as written";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus, ::error_busy) << exception.m_strMessage.c_str();
   }

   ::memory memory;

   try
   {
      m_pdatabase->get_blob("k", memory);
      ADD_FAILURE() << "a read of a held file was taken as an answer";
   }
   catch (const ::exception & exception)
   {
      EXPECT_EQ(exception.m_estatus, ::error_busy) << exception.m_strMessage.c_str();
   }

   ASSERT_EQ(sqlite3_exec(psqliteOther, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
   sqlite3_close(psqliteOther);

   EXPECT_NO_THROW(m_pdatabase->set_blob("k", ::block("x", 1))) << "once the file is let go";
   EXPECT_TRUE(m_pdatabase->get_blob("k", memory));

}


TEST(SqliteDatabaseClosed, QueriesAnswerNoConnection)
{

   auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());

   EXPECT_FALSE(pdatabase->query_result("select 1", -1, -1));
   EXPECT_EQ(pdatabase->m_iLastResultCode, -1);
   EXPECT_EQ(text_of(pdatabase->m_strLastMessage), "No database Connection");
   EXPECT_FALSE(pdatabase->is_opened());
   EXPECT_EQ(pdatabase->connection_status(), 0);
   EXPECT_FALSE(pdatabase->exec("select 1"));

   pdatabase->begin_transaction();

   EXPECT_FALSE(pdatabase->in_transaction());

   EXPECT_EQ(text_of(pdatabase->get_error_text()), "Undefined SQLite error") << "exec's misuse code";

}


TEST(SqliteDatabaseClosed, DefaultsBeforeConnecting)
{

   auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());

   EXPECT_EQ(text_of(pdatabase->get_error_text()), "Unknown database error");
   EXPECT_EQ(text_of(pdatabase->m_strHost), "localhost");
   EXPECT_EQ(text_of(pdatabase->m_strName), "sqlite.m_strName");
   EXPECT_EQ(text_of(pdatabase->m_strUser), "root");

}


TEST(SqliteDatabaseText, ResultCodesHaveTheirTexts)
{

   struct case_t { int iCode; const char * pszText; };

   const case_t cases[] =
   {
      { 0, "Successful result" },
      { 5, "The database file is locked" },
      { 19, "Abort due to contraint violation" },
      { 20, "Data type mismatch" },
      { 21, "Undefined SQLite error" },
      { 100, "Undefined SQLite error" },
      { -1, "Undefined SQLite error" },
   };

   auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());

   for (const auto & c : cases)
   {
      pdatabase->set_result_code(c.iCode);
      EXPECT_EQ(text_of(pdatabase->get_error_text()), c.pszText) << c.iCode;
   }

}


TEST(SqliteDatabaseText, EscapeDecorateAndErrorText)
{

   auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());

   EXPECT_EQ(text_of(pdatabase->escape("a'b\"c")), "a''b\"\"c");
   EXPECT_EQ(text_of(pdatabase->escape("plain")), "plain");
   EXPECT_EQ(text_of(pdatabase->decorate_error("x")), "");
   EXPECT_EQ(text_of(pdatabase->set_error_text("mine")), "mine");
   EXPECT_EQ(text_of(pdatabase->get_error_text()), "mine");

}


TEST(SqliteDatabaseOpen, PathInMissingFolderThrowsAndStaysClosed)
{

   ::temporary_folder folder("vestrel_sqlite_missing");

   auto pdatabase = ::pointer < ::sqlite::database >::adopt(new ::sqlite::database());

   auto strPath = (folder.m_path / "absent" / "x.sqlite").string();

   EXPECT_THROW(pdatabase->connect(strPath.c_str(), "", "", "", "", "", nullptr), ::exception);
   EXPECT_FALSE(pdatabase->is_opened()) << "the handle SQLite gave back is closed";
   EXPECT_FALSE(pdatabase->query_result("select 1", -1, -1));

}


TEST(SqliteDatabaseOpen, ReopenKeepsWhatWasWritten)
{

   ::temporary_folder folder("vestrel_sqlite_reopen");

   auto pdatabase = open_database((folder.m_path / "r.sqlite").string());

   ASSERT_TRUE(pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB)"));

   pdatabase->set_blob("a/b", ::block("1", 1));

   pdatabase->close();

   EXPECT_EQ(pdatabase->connection_status(), 0);

   pdatabase->reopen();

   EXPECT_TRUE(pdatabase->is_opened());
   EXPECT_EQ(pdatabase->connection_status(), 1);

   ::memory memory;

   ASSERT_TRUE(pdatabase->get_blob("a/b", memory));
   EXPECT_EQ(bytes_of(memory), "1");

   pdatabase->erase_database();

   EXPECT_FALSE(pdatabase->is_opened());
   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "r.sqlite"));

}


TEST_F(SqliteDatabase, BoundParametersNeverBecomeSql)
{

   ASSERT_TRUE(m_pdatabase->exec("create table t (user TEXT, key TEXT, value BLOB)"));

   ::payload_array payloada;

   payloada.add(::payload("o'brien\"; drop table t; --"));
   payloada.add(::payload("k"));
   payloada.add(::payload("v"));

   ASSERT_TRUE(m_pdatabase->query_result_with_parameters("insert into t values (?, ?, ?)", payloada));

   ::payload_array payloadaKey;

   payloadaKey.add(::payload("o'brien\"; drop table t; --"));

   auto presultset = m_pdatabase->query_result_with_parameters("select key, value from t where user = ?", payloadaKey);

   ASSERT_TRUE(presultset);
   ASSERT_EQ(presultset->row_count(), 1);
   EXPECT_EQ(text_of(presultset->m_pfielda->element_at(1)->m_strName), "value");
   EXPECT_EQ(text_of(presultset->m_prowa->element_at(0)->element_at(0).as_string()), "k");

   EXPECT_FALSE(m_pdatabase->query_result_with_parameters("select nothing from", payloadaKey)) << "an SQL error";

}


TEST(DatabaseIdentifier, OnlyPlainNamesAreQuoted)
{

   struct case_t { const char * pszName; const char * pszQuoted; };

   const case_t cases[] =
   {
      { "blobtable", "`blobtable`" },
      { "Column_2", "`Column_2`" },
      // The ends of each range of plain characters.
      { "azAZ09_", "`azAZ09_`" },
      { "a{", nullptr },
      { "a@", nullptr },
      { "a[", nullptr },
      { "a`", nullptr },
      { "a/", nullptr },
      { "a:", nullptr },
      { "a`b", nullptr },
      { "a b", nullptr },
      { "t; drop table x", nullptr },
      { "", nullptr },
   };

   for (const auto & c : cases)
   {
      ::string str;
      bool bQuoted = ::database::quote_identifier(str, c.pszName);
      EXPECT_EQ(bQuoted, c.pszQuoted != nullptr) << c.pszName;
      if (c.pszQuoted)
      {
         EXPECT_EQ(text_of(str), c.pszQuoted) << c.pszName;
      }
   }

}


TEST_F(SqliteDatabase, TableItemOfCallerTextsIsNeverRun)
{

   ASSERT_TRUE(m_pdatabase->exec("create table t (a); insert into t values (5);"));

   EXPECT_EQ(text_of(m_pdatabase->query_table_item("t", "a", "1; drop table t", ::payload("default")).as_string()), "default");
   EXPECT_EQ(text_of(m_pdatabase->query_item("select count(*) from t").as_string()), "1");

}


TEST_F(SqliteDatabase, TransactionsSendOneEndEach)
{

   std::vector < std::string > stra;

   g_pstraTracedStatement = &stra;

   sqlite3_trace_v2((sqlite3 *) m_pdatabase->get_handle(), SQLITE_TRACE_STMT, &sqlite_test_trace, nullptr);

   {
      auto ptransaction = m_pdatabase->create_transaction();
      ptransaction->commit();
      ptransaction->rollback();
   }

   // Each command answers whether SQLite took it; a commit with nothing begun is refused.
   EXPECT_TRUE(m_pdatabase->begin_transaction());
   EXPECT_TRUE(m_pdatabase->rollback_transaction());
   EXPECT_TRUE(m_pdatabase->begin_transaction());
   EXPECT_TRUE(m_pdatabase->commit_transaction());
   EXPECT_FALSE(m_pdatabase->commit_transaction());
   EXPECT_FALSE(m_pdatabase->rollback_transaction());

   {
      auto ptransaction = m_pdatabase->create_transaction();
   }

   {
      auto ptransactionFirst = m_pdatabase->create_transaction();
      auto ptransactionSecond = m_pdatabase->create_transaction();
      EXPECT_TRUE(m_pdatabase->in_transaction());
      ptransactionFirst->commit();
      ptransactionSecond->commit();
   }

   g_pstraTracedStatement = nullptr;

   std::vector < std::string > straExpected = { "begin", "commit", "begin", "rollback", "begin", "commit", "commit", "rollback", "begin", "rollback", "begin", "begin", "commit", "commit" };

   EXPECT_EQ(stra, straExpected);

   EXPECT_EQ(text_of(m_pdatabase->get_error_text()), "SQL error or missing database") << "the nested begin and the second commit fail, and say so";

}


TEST_F(SqliteDatabase, ExecAnswersFalseOnEveryFailure)
{

   EXPECT_TRUE(m_pdatabase->exec("create table t (a)"));
   EXPECT_FALSE(m_pdatabase->exec("create table t (a)"));
   EXPECT_EQ(text_of(m_pdatabase->get_error_text()), "SQL error or missing database");

}


namespace
{


   // The connection base as it stands, with nothing to open.
   class base_connection :
      public ::database::database_impl
   {
   public:

      void open() override {}

   };


} // namespace


TEST(DatabaseBase, DefaultsOfTheConnectionBase)
{

   auto pdatabase = ::pointer < base_connection >::adopt(new base_connection());

   EXPECT_EQ(text_of(pdatabase->decorate_error("x")), "x (error)");
   EXPECT_EQ(text_of(pdatabase->set_error_text("x")), "");
   EXPECT_EQ(text_of(pdatabase->get_error_text()), "");
   EXPECT_FALSE(pdatabase->query_result("select 1", -1, -1));
   EXPECT_FALSE(pdatabase->query_row("select 1"));
   EXPECT_FALSE(pdatabase->query_items("select 1"));
   EXPECT_EQ(text_of(pdatabase->query_item("select 1", ::payload("d")).as_string()), "d");
   EXPECT_TRUE(pdatabase->null_value().is_null());
   EXPECT_EQ(pdatabase->false_value().get_type(), ::e_payload_bool);
   EXPECT_TRUE(pdatabase->false_value().is_false());
   EXPECT_FALSE(pdatabase->is_opened());
   EXPECT_FALSE(pdatabase->exec("select 1"));
   EXPECT_NE(pdatabase->connection_lock(), nullptr);
   {
      // No connection: no lock to take.
      ::database::connection_lock_scope lockNone(nullptr);
   }
   {
      ::database::connection_lock_scope lock(pdatabase);
   }
   // Let go at the end of its scope: another thread takes it.
   std::thread([&] { ::database::connection_lock_scope lock(pdatabase); }).join();

   // The interface's own answers, which a connection that does not override them gives.
   ::database::database * pinterface = pdatabase;
   EXPECT_FALSE(pinterface->begin_transaction());
   EXPECT_FALSE(pinterface->commit_transaction());
   EXPECT_FALSE(pinterface->rollback_transaction());
   ::payload payload;
   EXPECT_FALSE(pinterface->query_table_item(payload, "t", "f", "1"));
   EXPECT_EQ(text_of(pinterface->query_table_item("t", "f", "1", ::payload("d")).as_string()), "d");
   ::pointer < ::pointer_array < ::payload_array > > prowa;
   EXPECT_FALSE(pinterface->query_rows(prowa, "select 1"));
   ::pointer < ::payload_array > prow;
   EXPECT_FALSE(pinterface->query_row(prow, "select 1"));
   EXPECT_FALSE(pinterface->query_items(prow, "select 1"));
   EXPECT_FALSE(pinterface->query_item(payload, "select 1", ::payload("d")));
   ::memory memory;
   EXPECT_FALSE(pinterface->query_blob(memory, "select 1"));
   EXPECT_FALSE(pinterface->get_blob("k", memory));
   EXPECT_FALSE(pinterface->query_result_with_parameters("select 1", ::payload_array()));

   ::database::result_set resultset;
   EXPECT_EQ(resultset.row_count(), 0);

   pdatabase->report_error("bad");

   EXPECT_EQ(text_of(pdatabase->m_strLastMessage), "bad (error)");

   pdatabase->connect("name", "host", "third", "user", "password", "sixth", nullptr);

   EXPECT_EQ(text_of(pdatabase->m_strName), "name");
   EXPECT_EQ(text_of(pdatabase->m_strHost), "host");
   EXPECT_EQ(text_of(pdatabase->m_strSixth), "sixth");

}


TEST(DatabaseException, TheMessageIsTheFormattedTextAfterItsPrefixAndAnArgumentIsNeverAFormat)
{

   struct case_t { const char * m_pszArgument; const char * m_pszMessage; };

   const case_t casea[] =
   {
      { "no such table: t", "CDatabase Error: no such table: t" },
      { "%s%n", "CDatabase Error: %s%n" },
      { "", "CDatabase Error: " },
   };

   for (auto & c : casea)
   {
      ::database::exception exception("%s", c.m_pszArgument);
      EXPECT_EQ(text_of(exception.m_strMessage), c.m_pszMessage);
      EXPECT_EQ(text_of(exception.m_strText), c.m_pszArgument);
   }

}

