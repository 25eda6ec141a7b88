#pragma once

#include "../system/apex_system_fixture.h"
#include "../../veru/file/temporary_folder.h"

#include "apex/simpledb/server.h"
#include "veru/memory/memory.h"
#include "veru/platform/factory_registration.h"

#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>


void database_sqlite3_factory(::factory::factory * pfactory);


namespace simpledb_test
{


   inline void link_sqlite_component()
   {
      static ::factory_registration s_factoryregistration = { "database_sqlite3", &::database_sqlite3_factory, nullptr };
      static const bool s_bLinked = [] { ::link_factory_registration(&s_factoryregistration); return true; }();
      (void) s_bLinked;
   }


   inline std::string bytes_of(const ::memory & memory)
   {
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }


   // A connection of its own to the file, as another program has: what is really stored.
   class outside_reader
   {
   public:

      sqlite3 * m_psqlite = nullptr;

      explicit outside_reader(const std::string & strPath)
      {
         sqlite3_open_v2(strPath.c_str(), &m_psqlite, SQLITE_OPEN_READONLY, nullptr);
      }

      ~outside_reader() { sqlite3_close(m_psqlite); }

      outside_reader(const outside_reader &) = delete;
      outside_reader & operator = (const outside_reader &) = delete;

      // The column's texts of every row, "(null)" for NULL; empty on an error.
      std::vector < std::string > texts(const char * pszSql, const std::vector < std::string > & straParameter = {})
      {
         std::vector < std::string > stra;
         sqlite3_stmt * pstmt = nullptr;
         if (sqlite3_prepare_v2(m_psqlite, pszSql, -1, &pstmt, nullptr) != SQLITE_OK)
         {
            return stra;
         }
         for (size_t i = 0; i < straParameter.size(); i++)
         {
            sqlite3_bind_text(pstmt, (int) i + 1, straParameter[i].data(), (int) straParameter[i].size(), SQLITE_TRANSIENT);
         }
         while (sqlite3_step(pstmt) == SQLITE_ROW)
         {
            if (sqlite3_column_type(pstmt, 0) == SQLITE_NULL)
            {
               stra.push_back("(null)");
               continue;
            }
            auto p = (const char *) sqlite3_column_blob(pstmt, 0);
            stra.push_back(std::string(p ? p : "", (size_t) sqlite3_column_bytes(pstmt, 0)));
         }
         sqlite3_finalize(pstmt);
         return stra;
      }

      std::vector < std::string > value_of(const std::string & strKey)
      {
         return texts("select value from blobtable where id = ?", { strKey });
      }

   };


   // Another program's connection that holds the whole file (BEGIN EXCLUSIVE) until let go.
   class file_holder
   {
   public:

      sqlite3 * m_psqlite = nullptr;
      bool m_bHeld = false;

      explicit file_holder(const std::string & strPath)
      {
         m_bHeld = sqlite3_open(strPath.c_str(), &m_psqlite) == SQLITE_OK && sqlite3_exec(m_psqlite, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
      }

      ~file_holder() { let_go(); }

      file_holder(const file_holder &) = delete;
      file_holder & operator = (const file_holder &) = delete;

      void let_go()
      {
         if (m_bHeld)
         {
            sqlite3_exec(m_psqlite, "COMMIT", nullptr, nullptr, nullptr);
            m_bHeld = false;
         }
         sqlite3_close(m_psqlite);
         m_psqlite = nullptr;
      }

   };


   // Every statement the store's connection runs, with its bound values written out.
   class statement_recorder
   {
   public:

      std::mutex m_mutex;
      std::vector < std::string > m_stra;

      explicit statement_recorder(void * psqlite)
      {
         sqlite3_trace_v2((sqlite3 *) psqlite, SQLITE_TRACE_STMT, &statement_recorder::trace, this);
      }

      static int trace(unsigned int, void * pContext, void * pStatement, void *)
      {
         auto precorder = (statement_recorder *) pContext;
         auto psz = sqlite3_expanded_sql((sqlite3_stmt *) pStatement);
         std::lock_guard lock(precorder->m_mutex);
         precorder->m_stra.push_back(psz ? psz : "");
         sqlite3_free(psz);
         return 0;
      }

      std::vector < std::string > writes()
      {
         return starting_with({ "REPLACE INTO blobtable" });
      }

      // The transaction commands, with each row write shown as "row".
      std::vector < std::string > transactions()
      {
         auto stra = starting_with({ "begin", "commit", "rollback", "REPLACE INTO blobtable" });
         for (auto & str : stra)
         {
            str = str.rfind("REPLACE", 0) == 0 ? "row" : str;
         }
         return stra;
      }

      std::vector < std::string > starting_with(const std::vector < std::string > & straPrefix)
      {
         std::lock_guard lock(m_mutex);
         std::vector < std::string > stra;
         for (auto & str : m_stra)
         {
            for (auto & strPrefix : straPrefix)
            {
               if (str.rfind(strPrefix, 0) == 0)
               {
                  stra.push_back(str);
                  break;
               }
            }
         }
         return stra;
      }

   };


   inline std::string write_of(const char * pszKey, const char * pszHexValue)
   {
      return std::string("REPLACE INTO blobtable (id, value) values ('") + pszKey + "', x'" + pszHexValue + "');";
   }


} // namespace simpledb_test
