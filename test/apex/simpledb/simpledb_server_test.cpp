#include "simpledb_test_support.h"
#include "../../veru/thread/thread_test_support.h"
#include "../../veru/trace/trace_test_support.h"

#include "apex/simpledb/queue_item.h"
#include "apex/simpledb/simpledb.h"
#include "apex/simpledb/storage.h"
#include "apex/simpledb/thread_localdatabase.h"
#include "veru/database/database.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/memory/block.h"
#include "veru/payload/payload.h"
#include "veru/platform/logger.h"
#include "veru/trace/trace_statement.h"
#include "veru/task/task_start_attributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <thread>


using ::simpledb_test::bytes_of;
using ::simpledb_test::outside_reader;
using ::simpledb_test::statement_recorder;
using ::simpledb_test::write_of;


namespace
{


   // The application's store on a file in a fresh folder (in a folder that does not exist yet).
   class SimpledbServer :
      public ::testing::Test
   {
   public:

      ::apex_test::apex_system_fixture m_fixture;
      ::temporary_folder m_folder{ "vestrel_simpledb" };
      std::string m_strPath = (m_folder.m_path / "Halvern" / "app.sqlite").string();
      ::pointer < ::simpledb::server > m_pserver;

      void SetUp() override
      {
         ::simpledb_test::link_sqlite_component();
         m_fixture.m_psystem->create_file_services();
         // As the system starts it, the application is its own context.
         m_fixture.m_papplication->m_pcontext = m_fixture.m_papplication;
         m_pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         try
         {
            m_pserver->initialize_simpledb_server(m_fixture.m_papplication, m_strPath.c_str());
         }
         catch (const ::exception & exception)
         {
            FAIL() << "the store did not open: " << exception.m_strMessage.c_str();
         }
      }

      void TearDown() override
      {
         m_pserver->finalize();
         m_pserver.release();
         m_fixture.m_papplication->m_pcontext = nullptr;
      }

      bool load(const char * pszKey, std::string & str)
      {
         ::memory memory;
         memory.assign(str.data(), (memsize) str.size());
         bool b = m_pserver->data_server_load(nullptr, pszKey, memory, 0);
         str = bytes_of(memory);
         return b;
      }

      void save(const char * pszKey, const std::string & str)
      {
         m_pserver->data_server_save(nullptr, pszKey, ::block(str.data(), (memsize) str.size()), 0);
      }

      // Polls until the outside reader sees the value (never a timed assertion on speed).
      bool wait_stored(const char * pszKey, const std::string & str)
      {
         for (int i = 0; i < 2000; i++)
         {
            outside_reader reader(m_strPath);
            auto stra = reader.value_of(pszKey);
            if (stra.size() == 1 && stra[0] == str)
            {
               return true;
            }
            ::sleep({ 0, 5'000'000 });
         }
         return false;
      }

      ::simpledb::storage * storage() { return m_pserver->m_pstorage; }

   };


} // namespace


TEST_F(SimpledbServer, BackslashKeysAreSlashKeys)
{

   save("a\\b", "1");

   std::string str;

   ASSERT_TRUE(load("a/b", str));
   EXPECT_EQ(str, "1");

   ASSERT_TRUE(wait_stored("a/b", "1")) << "stored under the slash key";

}


TEST_F(SimpledbServer, MissingKeyAnswersFalseAndLeavesTheMemoryThenAnswersFromTheCache)
{

   std::string str = "kept";

   EXPECT_FALSE(load("nowhere", str));
   EXPECT_EQ(str, "kept");

   ASSERT_TRUE(storage()->m_itemmap.find_node("nowhere")) << "the miss is cached";

   str = "kept";

   EXPECT_FALSE(load("nowhere", str));
   EXPECT_EQ(str, "") << "the cached miss answers its empty bytes";

}


TEST_F(SimpledbServer, SaveThenLoadAnswersTheNewBytesBeforeTheRowIsWritten)
{

   {

      // The writer cannot write while the connection is held here.
      ::database::connection_lock_scope lock(m_pserver->m_pdatabase);

      save("cfg/x", "new");

      std::string str;

      ASSERT_TRUE(load("cfg/x", str));
      EXPECT_EQ(str, "new");

      outside_reader reader(m_strPath);

      EXPECT_TRUE(reader.value_of("cfg/x").empty()) << "not yet written";

   }

   EXPECT_TRUE(wait_stored("cfg/x", "new"));

}


TEST_F(SimpledbServer, EmptyValueSavedAfterAMissIsKept)
{

   std::string str = "x";

   EXPECT_FALSE(load("k", str));

   save("k", "");

   str = "x";

   EXPECT_TRUE(load("k", str));
   EXPECT_EQ(str, "");

   EXPECT_TRUE(wait_stored("k", ""));

}


TEST_F(SimpledbServer, SameBytesTwiceAreWrittenOnce)
{

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   save("k", "v");

   ASSERT_TRUE(wait_stored("k", "v"));

   save("k", "v");

   m_pserver->finalize();

   std::vector < std::string > straExpected = { write_of("k", "76") };

   EXPECT_EQ(recorder.writes(), straExpected);

}


TEST_F(SimpledbServer, FinishWritesWhatIsStillQueued)
{

   const int iCount = 200;

   std::string strValue(1000, 'v');

   {

      // Nothing can be written before the writer is asked to finish.
      ::database::connection_lock_scope lock(m_pserver->m_pdatabase);

      for (int i = 0; i < iCount; i++)
      {
         save(("key/" + std::to_string(i)).c_str(), strValue);
      }

      storage()->m_plocaldatabase->request_finish();

   }

   m_pserver->finalize();

   outside_reader reader(m_strPath);

   auto stra = reader.texts("select count(*) from blobtable");

   ASSERT_EQ(stra.size(), 1u);
   EXPECT_EQ(stra[0], std::to_string(iCount));

}


TEST_F(SimpledbServer, LoadsAndSavesOfAnotherThreadWhileTheStoreClosesEndBeforeItOrFindItClosed)
{

   std::atomic < int > iCalls{ 0 };

   std::atomic < bool > bStop{ false };

   // The last value of each key whose save was answered as done.
   std::map < std::string, std::string > mapSaved;

   std::thread thread([&]
   {
      for (int i = 0; !bStop; i++, iCalls++)
      {
         auto strKey = "key/" + std::to_string(i % 50);
         auto strValue = std::to_string(i);
         try
         {
            if (m_pserver->data_server_save(nullptr, strKey.c_str(), ::block(strValue.data(), (memsize) strValue.size()), 0))
            {
               mapSaved[strKey] = strValue;
            }
            ::memory memory;
            m_pserver->data_server_load(nullptr, ("key/" + std::to_string((i + 7) % 50)).c_str(), memory, 0);
         }
         catch (const ::exception &)
         {
            // A closed store throws or answers false.
         }
      }
   });

   while (iCalls < 200)
   {
      std::this_thread::yield();
   }

   m_pserver->finalize();

   // The other thread goes on against the closed store.
   for (int iAfter = iCalls + 200; iCalls < iAfter;)
   {
      std::this_thread::yield();
   }

   bStop = true;

   thread.join();

   // Back to the state before the first opening.
   EXPECT_FALSE(m_pserver->m_bInitialized);
   EXPECT_FALSE(m_pserver->m_pdatabase);
   EXPECT_FALSE(m_pserver->m_pstorage);
   EXPECT_FALSE(m_pserver->m_psimpledb);

   ASSERT_FALSE(mapSaved.empty()) << "the saves before the close are answered as done";

   outside_reader reader(m_strPath);

   for (auto & [strKey, strValue] : mapSaved)
   {
      EXPECT_EQ(reader.value_of(strKey.c_str()), std::vector < std::string >{ strValue }) << strKey;
   }

}


TEST_F(SimpledbServer, NewFileGetsTheTableAndItsIndex)
{

   outside_reader reader(m_strPath);

   auto straTable = reader.texts("select sql from sqlite_master where type = 'table' and name = 'blobtable'");

   ASSERT_EQ(straTable.size(), 1u);
   EXPECT_EQ(straTable[0], "CREATE TABLE 'blobtable' (id TEXT primary key, value BLOB)");

   auto straIndex = reader.texts("select tbl_name from sqlite_master where type = 'index' and name = 'primary_unique'");

   ASSERT_EQ(straIndex.size(), 1u);
   EXPECT_EQ(straIndex[0], "blobtable");

}


TEST_F(SimpledbServer, FileThatHasTheTableIsLeftAsItIs)
{

   auto strOther = (m_folder.m_path / "other.sqlite").string();

   {
      sqlite3 * psqlite = nullptr;
      ASSERT_EQ(sqlite3_open(strOther.c_str(), &psqlite), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(psqlite, "create table blobtable (id TEXT primary key, value BLOB, extra INTEGER);"
         "insert into blobtable values ('kept', x'6f6c64', 7);", nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(psqlite);
   }

   save("before", "1");

   m_pserver->initialize_simpledb_server(m_fixture.m_papplication, strOther.c_str());

   EXPECT_EQ(storage()->m_itemmap.get_count(), 0) << "the second opening starts with an empty cache";

   std::string str;

   ASSERT_TRUE(load("kept", str));
   EXPECT_EQ(str, "old");
   EXPECT_FALSE(load("before", str)) << "the first file is closed";

   outside_reader reader(strOther);

   auto straTable = reader.texts("select sql from sqlite_master where name = 'blobtable'");

   ASSERT_EQ(straTable.size(), 1u);
   EXPECT_EQ(straTable[0], "CREATE TABLE blobtable (id TEXT primary key, value BLOB, extra INTEGER)");
   EXPECT_TRUE(reader.texts("select name from sqlite_master where name = 'primary_unique'").empty());

   outside_reader readerFirst(m_strPath);

   EXPECT_EQ(readerFirst.value_of("before"), std::vector < std::string > { "1" }) << "written before the first file closed";

}


TEST_F(SimpledbServer, PayloadsGoThroughTheBinaryStream)
{

   ::payload payload;

   m_pserver->data_server_load_payload(payload, nullptr, "missing", 0);

   EXPECT_EQ(payload.get_type(), ::e_payload_null);

   ::payload payloadSaved(::string("Vestrel"));

   m_pserver->data_server_save_payload(nullptr, "name", payloadSaved, 0);

   ::payload payloadLoaded;

   m_pserver->data_server_load_payload(payloadLoaded, nullptr, "name", 0);

   EXPECT_EQ(payloadLoaded.get_type(), payloadSaved.get_type());
   EXPECT_EQ(std::string(payloadLoaded.as_string().c_str()), "Vestrel");

   ::payload payloadNumber(42LL);

   m_pserver->data_server_save_payload(nullptr, "n", payloadNumber, 0);

   ::payload payloadNumberLoaded;

   m_pserver->data_server_load_payload(payloadNumberLoaded, nullptr, "n", 0);

   EXPECT_EQ(payloadNumberLoaded.get_type(), payloadNumber.get_type());
   EXPECT_EQ(payloadNumberLoaded.as_int(), 42);

}


TEST_F(SimpledbServer, EveryCallWritesItsLine)
{

   ::testing::internal::CaptureStdout();

   std::string str;

   load("cfg/x", str);

   save("cfg/y", "1");

   auto strOut = ::testing::internal::GetCapturedStdout();

   EXPECT_NE(strOut.find("data_server_load key : cfg/x\n"), std::string::npos) << strOut;
   EXPECT_NE(strOut.find("data_server_save key : cfg/y\n"), std::string::npos) << strOut;

}


TEST_F(SimpledbServer, LoadOfAFileManagerFrameKeyIsTraced)
{

   auto plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());

   ::tracer tracer;

   tracer.m_ptarget = plogger;

   // Loads on the test's thread, outside any task: their traces go to the system's tracer.
   ::trace_test::system_tracer_scope scope(&tracer);

   const std::pair < const char *, int > cases[] =
   {
      { "filemanager::frame", 1 },
      { "app/filemanager::frame/window", 1 },
      { "filemanager/frame", 0 },
      { "filemanager::framework", 1 },
      { "cfg/x", 0 },
   };

   for (auto & item : cases)
   {
      plogger->m_stra.clear();
      std::string str;
      load(item.first, str);
      EXPECT_EQ(plogger->count("filemanager"), item.second) << item.first;
   }

}


TEST_F(SimpledbServer, EraseDropsTheCachedValueAndTheRow)
{

   save("gone", "1");

   ASSERT_TRUE(wait_stored("gone", "1"));

   EXPECT_TRUE(m_pserver->m_psimpledb->erase("gone"));

   std::string str;

   EXPECT_FALSE(load("gone", str));

   outside_reader reader(m_strPath);

   EXPECT_TRUE(reader.value_of("gone").empty());
   EXPECT_FALSE(m_pserver->m_psimpledb->erase("never"));

   // A row of the file that no load or save of this opening has cached is erased too.
   save("file only", "2");
   ASSERT_TRUE(wait_stored("file only", "2"));
   m_pserver->initialize_simpledb_server(m_fixture.m_papplication, m_strPath.c_str());
   EXPECT_TRUE(m_pserver->m_psimpledb->erase("file only"));
   EXPECT_TRUE(outside_reader(m_strPath).value_of("file only").empty());

}


TEST_F(SimpledbServer, WriterThatEndedIsReplacedByTheNextSave)
{

   save("first", "1");

   auto pwriter = storage()->m_plocaldatabase;

   ASSERT_TRUE(pwriter);

   pwriter->finish_and_wait();

   EXPECT_FALSE(storage()->m_plocaldatabase) << "an ended writer lets go of the storage";

   save("second", "2");

   EXPECT_TRUE(storage()->m_plocaldatabase);
   EXPECT_TRUE(wait_stored("first", "1"));
   EXPECT_TRUE(wait_stored("second", "2"));

}


namespace
{


   // The store opened again on the same file (with nothing cached), and another program that
   // holds the whole of the file.
   class SimpledbHeldFile :
      public SimpledbServer
   {
   public:

      std::unique_ptr < ::simpledb_test::file_holder > m_pholder;

      void hold()
      {
         m_pholder = std::make_unique < ::simpledb_test::file_holder >(m_strPath);
         ASSERT_TRUE(m_pholder->m_bHeld);
      }

      void open_again()
      {
         m_pserver->finalize();
         m_pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         ASSERT_NO_THROW(m_pserver->initialize_simpledb_server(m_fixture.m_papplication, m_strPath.c_str()));
      }

      // Polls until the store answers the value (never a timed assertion on speed).
      bool wait_loaded(const char * pszKey, const std::string & strExpected)
      {
         std::string str;
         for (int i = 0; i < 2000 && !(load(pszKey, str) && str == strExpected); i++)
         {
            ::sleep({ 0, 5'000'000 });
         }
         return str == strExpected;
      }

   };


} // namespace


TEST_F(SimpledbHeldFile, ReadsAnswerAtOnceAndTheFilesValuesArriveOnceItIsLetGo)
{

   save("read", "stored");
   save("saved", "old");
   ASSERT_TRUE(wait_stored("read", "stored"));
   ASSERT_TRUE(wait_stored("saved", "old"));

   open_again();

   hold();

   auto timeStart = std::chrono::steady_clock::now();

   std::string str = "kept";

   EXPECT_FALSE(load("read", str)) << "not known yet";
   EXPECT_EQ(str, "kept");
   EXPECT_FALSE(load("saved", str));
   EXPECT_FALSE(load("read", str)) << "still waiting for the writer";

   // A start reads many values: once the file was found held, none waits for it again.
   for (int i = 0; i < 25; i++)
   {
      EXPECT_FALSE(load(("start/" + std::to_string(i)).c_str(), str));
   }

   save("saved", "new");

   // A generous bound: each statement used to wait ten seconds for the file, and each read
   // that waits 200 ms would take as long as the bound.
   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(5));

   ASSERT_TRUE(load("saved", str));
   EXPECT_EQ(str, "new");

   m_pholder->let_go();

   EXPECT_TRUE(wait_loaded("read", "stored")) << "the writer read it once the file was let go";
   EXPECT_TRUE(wait_stored("saved", "new"));
   ASSERT_TRUE(load("saved", str));
   EXPECT_EQ(str, "new") << "the save is newer than the file's value read late";

}


TEST_F(SimpledbHeldFile, AFileHeldBeforeItHadTheTableOpensAtOnceAndGetsItFromTheWriter)
{

   m_pserver->finalize();
   std::filesystem::remove(m_strPath);

   hold();

   auto timeStart = std::chrono::steady_clock::now();

   open_again();

   std::string str;

   EXPECT_FALSE(load("k", str));

   save("k", "v");

   // A generous bound: the table's question used to wait ten seconds for the file.
   EXPECT_LT(std::chrono::steady_clock::now() - timeStart, std::chrono::seconds(5));

   m_pholder->let_go();

   EXPECT_TRUE(wait_stored("k", "v"));

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.texts("select count(*) from sqlite_master where name in ('blobtable', 'primary_unique')"), std::vector < std::string > { "2" });

}


TEST(SimpledbServerFailure, UnopenablePathThrowsAndLeavesTheServerUninitialized)
{

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->create_file_services();

   ::simpledb_test::link_sqlite_component();

   ::temporary_folder folder("vestrel_simpledb_bad");

   // A file where the folder should be: neither the folder nor the database can be made.
   folder.write("blocker", "x");

   auto pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());

   auto strPath = (folder.m_path / "blocker" / "app.sqlite").string();

   EXPECT_THROW(pserver->initialize_simpledb_server(fixture.m_papplication, strPath.c_str()), ::exception);
   EXPECT_FALSE(pserver->m_bInitialized);

   ::memory memory;

   EXPECT_FALSE(pserver->data_server_load(nullptr, "k", memory, 0)) << "a server without store finds nothing";

   pserver->finalize();

}


namespace
{


   // Writes straight into a writer that has not looked at its queue yet.
   class SimpledbWriter :
      public SimpledbServer
   {
   public:

      ::pointer < ::thread_test::recording_logger > m_plogger = ::pointer < ::thread_test::recording_logger >::adopt(new ::thread_test::recording_logger());

      std::vector < std::string > write_queued(const std::vector < std::pair < const char *, const char * > > & saves)
      {
         statement_recorder recorder(m_pserver->m_pdatabase->get_handle());
         write_all(saves);
         return recorder.writes();
      }

      void write_all(const std::vector < std::pair < const char *, const char * > > & saves)
      {
         start_writer(saves)->finish_and_wait();
      }

      ::pointer < ::simpledb::thread_localdatabase > start_writer(const std::vector < std::pair < const char *, const char * > > & saves)
      {
         auto pwriter = create_writer(m_plogger);
         for (auto & save : saves)
         {
            pwriter->queue_save(save.first, ::block(save.second, (memsize) strlen(save.second)));
         }
         pwriter->create_thread(false, {});
         return pwriter;
      }

      // The storage's own writer, before any save: the store's saves and erases reach it.
      ::pointer < ::simpledb::thread_localdatabase > start_store_writer(::logger * plogger)
      {
         auto pwriter = create_writer(plogger);
         storage()->m_plocaldatabase = pwriter;
         pwriter->create_thread(false, {});
         return pwriter;
      }

      ::pointer < ::simpledb::thread_localdatabase > create_writer(::logger * plogger)
      {
         auto pwriter = ::pointer < ::simpledb::thread_localdatabase >::adopt(new ::simpledb::thread_localdatabase());
         pwriter->m_ptarget = plogger;
         pwriter->initialize(storage());
         pwriter->m_pstorage = storage();
         return pwriter;
      }

      // Every row written into the file makes the next commit fail (a deferred reference to a
      // row that is never there), until the trigger is dropped.
      void make_commits_fail()
      {
         ASSERT_TRUE(m_pserver->m_pdatabase->exec("PRAGMA foreign_keys = ON"));
         ASSERT_TRUE(m_pserver->m_pdatabase->exec("create table parent (id INTEGER primary key)"));
         ASSERT_TRUE(m_pserver->m_pdatabase->exec("create table child (parent INTEGER references parent (id) deferrable initially deferred)"));
         ASSERT_TRUE(m_pserver->m_pdatabase->exec("create trigger refuse after insert on blobtable begin insert into child values (1); end"));
      }

      int logged_with(const std::string & strText)
      {
         return m_plogger->count_containing(strText);
      }

   };


} // namespace


TEST_F(SimpledbWriter, OnlyTheNewestValueOfAKeyIsWritten)
{

   std::vector < std::string > straExpected = { write_of("k", "7633") };

   EXPECT_EQ(write_queued({ { "k", "v1" }, { "k", "v2" }, { "k", "v3" } }), straExpected);

}


TEST_F(SimpledbWriter, KeysAreWrittenInTheOrderOfTheirNewestValue)
{

   std::vector < std::string > straExpected = { write_of("B", "62"), write_of("A", "32") };

   EXPECT_EQ(write_queued({ { "A", "1" }, { "B", "b" }, { "A", "2" } }), straExpected);

}


// The text hash keeps only the last characters of a long key: keys that differ in their first
// characters share it, and must still be told apart by their text.
TEST_F(SimpledbWriter, KeysOfOneTextHashAreKeptApart)
{

   std::vector < std::string > straExpected = { write_of("a/shared-tail", "33"), write_of("c/shared-tail", "34"), write_of("b/shared-tail", "35") };

   EXPECT_EQ(write_queued({ { "a/shared-tail", "1" }, { "b/shared-tail", "2" }, { "a/shared-tail", "3" }, { "c/shared-tail", "4" }, { "b/shared-tail", "5" } }), straExpected);

}


TEST_F(SimpledbWriter, ManyKeysOfOneTextHashAreEachWrittenOnceWithTheirNewestValue)
{

   std::vector < std::string > straKey;

   for (int i = 0; i < 3000; i++)
   {
      straKey.push_back(std::to_string(10000 + i) + "/common");
   }

   std::vector < std::pair < const char *, const char * > > saves;

   for (auto & strKey : straKey)
   {
      saves.push_back({ strKey.c_str(), "o" });
   }

   for (auto & strKey : straKey)
   {
      saves.push_back({ strKey.c_str(), "n" });
   }

   std::vector < std::string > straExpected;

   for (auto & strKey : straKey)
   {
      straExpected.push_back(write_of(strKey.c_str(), "6e"));
   }

   EXPECT_EQ(write_queued(saves), straExpected);

}


// A memory's default growth room is a page: 100,000 cached values would hold 400 MB.
TEST_F(SimpledbServer, CachedAndQueuedValuesAreHeldAtTheirSize)
{

   std::string strValue(100, 'v');

   ::simpledb::queue_item item("k", ::block(strValue.data(), (memsize) strValue.size()));

   EXPECT_LT(item.m_memory.m_iCapacity, 200);

   save("saved", strValue);

   // Under the connection's lock, as the writer thread uses the connection.
   {

      ::database::connection_lock_scope lock(m_pserver->m_pdatabase);

      ASSERT_TRUE(m_pserver->m_pdatabase->exec("insert into blobtable (id, value) values ('filed', zeroblob(100))"));

   }

   std::string str;

   ASSERT_TRUE(load("filed", str));

   EXPECT_EQ(str.size(), 100u);

   for (auto pszKey : { "saved", "filed" })
   {
      auto pnode = storage()->m_itemmap.find_node(pszKey);
      ASSERT_TRUE(pnode) << pszKey;
      EXPECT_LT(pnode->m_value.m_memory.m_iCapacity, 200) << pszKey;
   }

}


TEST_F(SimpledbWriter, FailedWriteIsTracedWithItsKeyAndTheRestIsWritten)
{

   ASSERT_TRUE(m_pserver->m_pdatabase->exec("drop table blobtable"));
   ASSERT_TRUE(m_pserver->m_pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB CHECK (length(value) < 2))"));

   EXPECT_EQ(write_queued({ { "too/long", "xyz" }, { "ok", "1" } }).size(), 2u);

   ASSERT_EQ(m_plogger->m_stra.size(), 1u);
   EXPECT_NE(m_plogger->m_stra[0].find("the value of \"too/long\" was not written"), std::string::npos) << m_plogger->m_stra[0];

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.value_of("ok"), std::vector < std::string > { "1" });
   EXPECT_TRUE(reader.value_of("too/long").empty());

}


TEST_F(SimpledbWriter, WhatItFindsQueuedIsWrittenInOneTransaction)
{

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   write_all({ { "a", "1" }, { "b", "2" }, { "a", "3" }, { "c", "4" }, { "d", "5" } });

   std::vector < std::string > straExpected = { "begin", "row", "row", "row", "row", "commit" };

   EXPECT_EQ(recorder.transactions(), straExpected);

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.texts("select count(*) from blobtable"), std::vector < std::string > { "4" });

}


namespace
{


   // Records like statement_recorder and, at the first statement that begins with the trigger
   // text, queues one more save on the writer: a save that arrives while it writes.
   struct save_during_batch
   {

      statement_recorder * m_precorder;
      ::simpledb::thread_localdatabase * m_pwriter;
      const char * m_pszTrigger;
      bool m_bQueued = false;

      static int trace(unsigned int uType, void * pContext, void * pStatement, void * pExtra)
      {
         auto pthis = (save_during_batch *) pContext;
         statement_recorder::trace(uType, pthis->m_precorder, pStatement, pExtra);
         auto psz = sqlite3_sql((sqlite3_stmt *) pStatement);
         if (!pthis->m_bQueued && psz && std::string(psz).rfind(pthis->m_pszTrigger, 0) == 0)
         {
            pthis->m_bQueued = true;
            pthis->m_pwriter->queue_save("late", ::block("9", 1));
         }
         return 0;
      }

   };


} // namespace


TEST_F(SimpledbWriter, ASaveQueuedWhileABatchIsWrittenJoinsItsTransaction)
{

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   auto pwriter = create_writer(m_plogger);

   pwriter->queue_save("early", ::block("1", 1));

   save_during_batch during{ &recorder, pwriter, "REPLACE INTO blobtable" };

   sqlite3_trace_v2((sqlite3 *) m_pserver->m_pdatabase->get_handle(), SQLITE_TRACE_STMT, &save_during_batch::trace, &during);

   pwriter->create_thread(false, {});

   pwriter->finish_and_wait();

   sqlite3_trace_v2((sqlite3 *) m_pserver->m_pdatabase->get_handle(), 0, nullptr, nullptr);

   EXPECT_TRUE(during.m_bQueued);

   std::vector < std::string > straExpected = { "begin", "row", "row", "commit" };

   EXPECT_EQ(recorder.transactions(), straExpected) << "one commit for both";

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.texts("select id || '=' || value from blobtable order by id"), (std::vector < std::string > { "early=1", "late=9" }));

}


TEST_F(SimpledbWriter, FailedRowDoesNotStopItsBatch)
{

   ASSERT_TRUE(m_pserver->m_pdatabase->exec("drop table blobtable"));
   ASSERT_TRUE(m_pserver->m_pdatabase->exec("create table blobtable (id TEXT primary key, value BLOB CHECK (length(value) < 2))"));

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   write_all({ { "a", "1" }, { "too/long", "xyz" }, { "b", "2" } });

   std::vector < std::string > straExpected = { "begin", "row", "row", "row", "commit" };

   EXPECT_EQ(recorder.transactions(), straExpected);

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.texts("select id from blobtable order by id"), (std::vector < std::string > { "a", "b" }));

}


TEST_F(SimpledbWriter, BatchThatDidNotCommitIsWrittenOnceTheFileTakesIt)
{

   make_commits_fail();

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   auto pwriter = create_writer(m_plogger);

   // A save that arrives as the failed batch is rolled back, before it is queued again: it is
   // kept along with the batch.
   auto queue_meanwhile = [](void * p)
   {
      static std::atomic < bool > s_bQueued;
      if (!s_bQueued.exchange(true))
      {
         static_cast < ::simpledb::thread_localdatabase * >(p)->queue_save("m", ::block("4", 1));
      }
   };
   sqlite3_rollback_hook((sqlite3 *) m_pserver->m_pdatabase->get_handle(), queue_meanwhile, pwriter.m_p);

   pwriter->queue_save("k", ::block("1", 1));
   pwriter->queue_save("j", ::block("2", 1));

   pwriter->create_thread(false, {});

   auto failed = [&] { return logged_with("2 values were not committed: ") > 0; };

   for (int i = 0; i < 2000 && !failed(); i++)
   {
      ::sleep({ 0, 5'000'000 });
   }

   ASSERT_TRUE(failed()) << "the failed commit is traced";

   auto stra = recorder.transactions();

   EXPECT_GE(std::count(stra.begin(), stra.end(), "rollback"), 1) << "the failed commit is rolled back";

   // Meanwhile a newer value of one key: the newer one is written.
   pwriter->queue_save("k", ::block("3", 1));

   ASSERT_TRUE(m_pserver->m_pdatabase->exec("drop trigger refuse"));

   EXPECT_TRUE(wait_stored("k", "3"));
   EXPECT_TRUE(wait_stored("j", "2"));
   EXPECT_TRUE(wait_stored("m", "4"));

   sqlite3_rollback_hook((sqlite3 *) m_pserver->m_pdatabase->get_handle(), nullptr, nullptr);

   pwriter->finish_and_wait();

   EXPECT_EQ(logged_with("was not written"), 0);

}


TEST_F(SimpledbWriter, SaveWhileAnotherProgramHoldsTheFileIsWrittenAfterItLetsGo)
{

   // The other program holds its write lock longer than the store waits for it.
   sqlite3_busy_timeout((sqlite3 *) m_pserver->m_pdatabase->get_handle(), 50);

   sqlite3 * psqliteOther = nullptr;

   ASSERT_EQ(sqlite3_open(m_strPath.c_str(), &psqliteOther), SQLITE_OK);
   ASSERT_EQ(sqlite3_exec(psqliteOther, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

   auto pwriter = start_writer({ { "k", "1" } });

   auto failed = [&] { return logged_with("1 values were not committed: ") > 0; };

   for (int i = 0; i < 2000 && !failed(); i++)
   {
      ::sleep({ 0, 5'000'000 });
   }

   EXPECT_TRUE(failed()) << "the busy file is traced";

   ASSERT_EQ(sqlite3_exec(psqliteOther, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
   sqlite3_close(psqliteOther);

   EXPECT_TRUE(wait_stored("k", "1"));

   pwriter->finish_and_wait();

   EXPECT_EQ(logged_with("was not written"), 0);

}


TEST_F(SimpledbWriter, BatchThatNeverCommitsIsNamedKeyByKeyAtTheEnd)
{

   make_commits_fail();

   statement_recorder recorder(m_pserver->m_pdatabase->get_handle());

   write_all({ { "k", "1" }, { "j", "2" } });

   auto stra = recorder.transactions();

   EXPECT_EQ(std::count(stra.begin(), stra.end(), "commit"), std::count(stra.begin(), stra.end(), "rollback")) << "every failed commit is rolled back";
   EXPECT_GE(std::count(stra.begin(), stra.end(), "commit"), 3) << "tried again before giving up";

   EXPECT_EQ(logged_with("the value of \"k\" was not written: the file did not commit"), 1);
   EXPECT_EQ(logged_with("the value of \"j\" was not written: the file did not commit"), 1);

   outside_reader reader(m_strPath);

   EXPECT_EQ(reader.texts("select count(*) from blobtable"), std::vector < std::string > { "0" });

}


namespace
{


   // Holds the writer for a moment where it says that its batch did not commit, the first time
   // only: that batch is then neither stored nor queued again.
   class held_logger :
      public ::thread_test::recording_logger
   {
   public:

      std::mutex m_mutexHold;
      std::condition_variable m_condition;
      bool m_bHeld = false;
      bool m_bReleased = false;

      void print(::trace_statement & statement, bool bFlush) override
      {
         std::string str = statement.as_string().c_str();
         ::thread_test::recording_logger::print(statement, bFlush);
         if (str.find("were not committed") == std::string::npos)
         {
            return;
         }
         std::unique_lock lock(m_mutexHold);
         if (m_bHeld)
         {
            return;
         }
         m_bHeld = true;
         m_condition.notify_all();
         // Bounded: a writer that makes the erase wait must not wait for the erase.
         m_condition.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_bReleased; });
      }

      bool wait_held()
      {
         std::unique_lock lock(m_mutexHold);
         return m_condition.wait_for(lock, std::chrono::seconds(20), [this] { return m_bHeld; });
      }

      void release()
      {
         std::lock_guard lock(m_mutexHold);
         m_bReleased = true;
         m_condition.notify_all();
      }

   };


} // namespace


TEST_F(SimpledbWriter, KeyErasedWhileItsBatchFailsToCommitIsNotWrittenBack)
{

   make_commits_fail();

   auto plogger = ::pointer < held_logger >::adopt(new held_logger());

   auto pwriter = start_store_writer(plogger);

   save("k", "1");

   ASSERT_TRUE(plogger->wait_held()) << "the batch did not commit";

   EXPECT_TRUE(m_pserver->m_psimpledb->erase("k"));

   plogger->release();

   ASSERT_TRUE(m_pserver->m_pdatabase->exec("drop trigger refuse"));

   save("j", "2");

   EXPECT_TRUE(wait_stored("j", "2"));

   pwriter->finish_and_wait();

   outside_reader reader(m_strPath);

   EXPECT_TRUE(reader.value_of("k").empty()) << "the erased value came back";

   std::string str;

   EXPECT_FALSE(load("k", str));

}


namespace
{


   // The folder the outside reader's check names (a Unix path, reached through drive Z: under
   // Wine), else none.
   std::string outside_reader_folder()
   {
      auto psz = std::getenv("VESTREL_SQLITE_DIR");
      if (!psz || !*psz)
      {
         return {};
      }
#ifdef _WIN32
      std::string str = std::string("Z:") + psz;
      for (auto & ch : str)
      {
         ch = ch == '/' ? '\\' : ch;
      }
      return str;
#else
      return psz;
#endif
   }


   bool wait_for_file(const std::filesystem::path & path)
   {
      for (int i = 0; i < 2400; i++)
      {
         if (std::filesystem::exists(path))
         {
            return true;
         }
         ::sleep({ 0, 50'000'000 });
      }
      return false;
   }


} // namespace


// Run by the outside reader's check: the store's file is read by Debian's sqlite3 while the
// store is still open, and again once the program has ended.
TEST(SimpledbOutsideReader, StoreFileWhileTheProgramRuns)
{

   auto strFolder = outside_reader_folder();

   if (strFolder.empty())
   {
      GTEST_SKIP() << "run by the outside reader's check";
   }

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->create_file_services();

   fixture.m_papplication->m_pcontext = fixture.m_papplication;

   ::simpledb_test::link_sqlite_component();

   std::filesystem::path pathFolder(strFolder);

   auto strPath = (pathFolder / "Halvern" / "VestrelPro" / "app.sqlite").string();

   auto pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());

   pserver->initialize_simpledb_server(fixture.m_papplication, strPath.c_str());

   auto save = [&](const char * pszKey, const std::string & str)
   {
      pserver->data_server_save(nullptr, pszKey, ::block(str.data(), (memsize) str.size()), 0);
   };

   save("cfg\\window", "x");
   save("quote'key\"", "o'brien");
   save("bin", std::string("\0\1\xff", 3));
   save("empty", "");

   for (int i = 0; i < 2000; i++)
   {
      outside_reader reader(strPath);
      if (reader.texts("select count(*) from blobtable") == std::vector < std::string > { "4" })
      {
         break;
      }
      ::sleep({ 0, 5'000'000 });
   }

   { std::ofstream stream(pathFolder / "written"); }

   EXPECT_TRUE(wait_for_file(pathFolder / "checked")) << "the check did not answer";

   // Saved just before the end: written before the program ends.
   save("late", "last");

   pserver->finalize();

   fixture.m_papplication->m_pcontext = nullptr;

}
