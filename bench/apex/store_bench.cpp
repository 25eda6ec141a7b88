// The key/value store: 100,000 distinct keys with 100-byte values saved until all are written,
// against a plain loop of prepared INSERT OR REPLACE statements into a table of the same layout
// in one transaction; and 100,000 loads from the cache and from the file.
#include "apex/application/application.h"
#include "apex/simpledb/server.h"
#include "apex/simpledb/simpledb.h"
#include "apex/system/system.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/platform/factory_registration.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>


void database_sqlite3_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iKeyCount = 100'000;


   ::factory_registration g_factoryregistrationStore = { "database_sqlite3", &::database_sqlite3_factory, nullptr };


   const bool g_bStoreLinked = [] { ::link_factory_registration(&g_factoryregistrationStore); return true; }();


   std::vector < std::string > store_keys()
   {
      std::vector < std::string > stra;
      for (int i = 0; i < g_iKeyCount; i++)
      {
         stra.push_back("bench/key/" + std::to_string(i));
      }
      return stra;
   }


   const std::string g_strValue(100, 'v');


   // An apex system with its application as its own context, as at start-up.
   class store_process
   {
   public:

      ::pointer < ::apex::system > m_psystem = ::pointer < ::apex::system >::adopt(new ::apex::system());
      ::pointer < ::apex::application > m_papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());
      std::filesystem::path m_path = std::filesystem::temp_directory_path() / "vestrel_store_bench.sqlite";

      store_process()
      {
         m_psystem->set_application(m_papplication);
         m_psystem->m_bCommandLineProcessed = true;
         m_psystem->create_file_services();
         m_papplication->m_pcontext = m_papplication;
      }

      ~store_process()
      {
         m_papplication->m_pcontext = nullptr;
         m_psystem->m_papplication.release();
         m_psystem->m_pcontext = nullptr;
         std::filesystem::remove(m_path);
      }

      ::pointer < ::simpledb::server > open_store()
      {
         auto pserver = ::pointer < ::simpledb::server >::adopt(new ::simpledb::server());
         pserver->initialize_simpledb_server(m_papplication, m_path.string().c_str());
         return pserver;
      }

   };


   void BM_StoreSavesUntilWritten(benchmark::State & state)
   {
      auto straKey = store_keys();
      store_process process;
      for (auto _ : state)
      {
         std::filesystem::remove(process.m_path);
         auto pserver = process.open_store();
         for (auto & strKey : straKey)
         {
            pserver->m_psimpledb->save(strKey.c_str(), ::block(g_strValue.data(), (memsize) g_strValue.size()));
         }
         pserver->finalize();
      }
   }


   // The plain loop: prepared statements into a table of the store's layout, one transaction.
   void insert_plain(const std::filesystem::path & path, const std::vector < std::string > & straKey)
   {
      std::filesystem::remove(path);
      sqlite3 * psqlite = nullptr;
      sqlite3_open(path.string().c_str(), &psqlite);
      sqlite3_exec(psqlite, "create table 'blobtable' (id TEXT primary key, value BLOB); create index primary_unique ON blobtable(id); begin", nullptr, nullptr, nullptr);
      sqlite3_stmt * pstmt = nullptr;
      sqlite3_prepare_v2(psqlite, "INSERT OR REPLACE INTO blobtable (id, value) values (?, ?)", -1, &pstmt, nullptr);
      for (auto & strKey : straKey)
      {
         sqlite3_reset(pstmt);
         sqlite3_bind_text(pstmt, 1, strKey.data(), (int) strKey.size(), SQLITE_TRANSIENT);
         sqlite3_bind_blob(pstmt, 2, g_strValue.data(), (int) g_strValue.size(), SQLITE_TRANSIENT);
         sqlite3_step(pstmt);
      }
      sqlite3_finalize(pstmt);
      sqlite3_exec(psqlite, "commit", nullptr, nullptr, nullptr);
      sqlite3_close(psqlite);
   }


   void BM_PlainInsertLoopInOneTransaction(benchmark::State & state)
   {
      auto straKey = store_keys();
      auto path = std::filesystem::temp_directory_path() / "vestrel_store_bench_plain.sqlite";
      for (auto _ : state)
      {
         insert_plain(path, straKey);
      }
      std::filesystem::remove(path);
   }


   void run_loads(benchmark::State & state, bool bFromCache)
   {
      auto straKey = store_keys();
      store_process process;
      // How the rows were written does not matter to the loads.
      insert_plain(process.m_path, straKey);
      auto pserver = process.open_store();
      ::memory memory;
      if (bFromCache)
      {
         for (auto & strKey : straKey)
         {
            pserver->m_psimpledb->load(strKey.c_str(), memory);
         }
      }
      for (auto _ : state)
      {
         state.PauseTiming();
         if (!bFromCache)
         {
            pserver->finalize();
            pserver = process.open_store();
         }
         state.ResumeTiming();
         for (auto & strKey : straKey)
         {
            benchmark::DoNotOptimize(pserver->m_psimpledb->load(strKey.c_str(), memory));
         }
      }
      pserver->finalize();
   }


   void BM_StoreLoadsFromTheCache(benchmark::State & state) { run_loads(state, true); }


   void BM_StoreLoadsFromTheFile(benchmark::State & state) { run_loads(state, false); }


} // namespace


BENCHMARK(BM_PlainInsertLoopInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StoreSavesUntilWritten)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StoreLoadsFromTheCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StoreLoadsFromTheFile)->Unit(benchmark::kMillisecond)->Iterations(3);
