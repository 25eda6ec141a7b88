#include "database_sqlite3/sqlite/database.h"

#include "veru/database/database_exception.h"
#include "veru/database/result_set.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file_operation.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload_array.h"

#include <sqlite3.h>

#include <cstring>


namespace
{


   const char * const g_pszaSqliteResultText[] =
   {
      "Successful result",
      "SQL error or missing database",
      "An internal logic error in SQLite",
      "Access permission denied",
      "Callback routine requested an abort",
      "The database file is locked",
      "A table in the database is locked",
      "A malloc() failed",
      "Attempt to write a readonly database",
      "Operation terminated by sqlite_interrupt()",
      "Some kind of disk I/O error occurred",
      "The database disk image is malformed",
      "(Internal Only) Table or record not found",
      "Insertion failed because database is full",
      "Unable to open the database file",
      "database lock protocol error",
      "(Internal Only) database table is empty",
      "The database schema changed",
      "Too much data for one row of a table",
      "Abort due to contraint violation",
      "Data type mismatch",
   };


   const char * const g_pszSqliteWrite = "REPLACE INTO blobtable (id, value) values (:id, :value);";


   const char * const g_pszSqliteRead = "select `value` FROM `blobtable` WHERE `id` = :id;";


   ::payload sqlite_text_payload(const char * psz)
   {

      ::payload payload;

      if (!psz)
      {

         payload.set_kind(::e_payload_null, false);

         return payload;

      }

      return ::payload(::string(psz));

   }


   void sqlite_ensure_arrays(::database::result_set * presultset)
   {

      if (!presultset->m_pfielda)
      {

         presultset->m_pfielda = ::pointer < ::pointer_array < ::database::field > >::adopt(new ::pointer_array < ::database::field >());

      }

      if (!presultset->m_prowa)
      {

         presultset->m_prowa = ::pointer < ::pointer_array < ::payload_array > >::adopt(new ::pointer_array < ::payload_array >());

      }

   }


   void sqlite_name_fields(::database::result_set * presultset, int iColumnCount, const char * const * ppszName)
   {

      if (presultset->m_pfielda->get_count() > 0)
      {

         return;

      }

      for (int i = 0; i < iColumnCount; i++)
      {

         auto pfield = ::pointer < ::database::field >::adopt(new ::database::field());

         pfield->m_strName = ppszName && ppszName[i] ? ppszName[i] : "";

         presultset->m_pfielda->add(pfield);

      }

   }


   bool sqlite_row_limit_reached(::database::result_set * presultset)
   {

      return presultset->m_iRowLimit > 0 && presultset->row_count() >= presultset->m_iRowLimit;

   }


   int sqlite_column_limit(::database::result_set * presultset, int iColumnCount)
   {

      if (presultset->m_iColumnLimit >= 0 && presultset->m_iColumnLimit < iColumnCount)
      {

         return (int) presultset->m_iColumnLimit;

      }

      return iColumnCount;

   }


   // The pragma makes SQLite call once without values for an empty result, so the column
   // names still arrive.
   int sqlite_row_callback(void * pData, int iColumnCount, char ** ppszValue, char ** ppszName)
   {

      auto presultset = static_cast < ::database::result_set * >(pData);

      sqlite_ensure_arrays(presultset);

      sqlite_name_fields(presultset, iColumnCount, ppszName);

      if (!ppszValue)
      {

         return 0;

      }

      if (sqlite_row_limit_reached(presultset))
      {

         return 1;

      }

      auto prow = ::pointer < ::payload_array >::adopt(new ::payload_array());

      int iCount = sqlite_column_limit(presultset, iColumnCount);

      for (int i = 0; i < iCount; i++)
      {

         prow->add(sqlite_text_payload(ppszValue[i]));

      }

      presultset->m_prowa->add(prow);

      return sqlite_row_limit_reached(presultset) ? 1 : 0;

   }


   int sqlite_bind_payload(::sqlite3_stmt * pstmt, int iIndex, const ::payload & payload)
   {

      if (payload.is_null())
      {

         return sqlite3_bind_null(pstmt, iIndex);

      }

      if (payload.get_type() == ::e_payload_memory)
      {

         auto pmemory = dynamic_cast < ::memory * >(payload.as_particle());

         if (pmemory)
         {

            return sqlite3_bind_blob64(pstmt, iIndex, pmemory->data(), (sqlite3_uint64) pmemory->size(), SQLITE_TRANSIENT);

         }

      }

      auto str = payload.as_string();

      return sqlite3_bind_text64(pstmt, iIndex, str.c_str(), (sqlite3_uint64) str.length(), SQLITE_TRANSIENT, SQLITE_UTF8);

   }


   void sqlite_add_statement_row(::database::result_set * presultset, ::sqlite3_stmt * pstmt)
   {

      int iColumnCount = sqlite3_column_count(pstmt);

      auto prow = ::pointer < ::payload_array >::adopt(new ::payload_array());

      for (int i = 0; i < iColumnCount; i++)
      {

         prow->add(sqlite_text_payload((const char *) sqlite3_column_text(pstmt, i)));

      }

      presultset->m_prowa->add(prow);

   }


} // namespace


namespace sqlite
{


   database::database()
   {

      m_strErrorText = "Unknown database error";

      m_strHost = "localhost";

      m_strName = "sqlite.m_strName";

      m_strUser = "root";

   }


   database::~database()
   {

      close();

   }


   ::payload database::query_item(const ::scoped_string & scopedstrSql)
   {

      return query_item(scopedstrSql, ::payload());

   }


   bool database::query_false()
   {

      return false;

   }


   bool database::run_transaction_command(const char * pszCommand)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      if (!is_opened())
      {

         return false;

      }

      int iResult = sqlite3_exec(m_psqlite, pszCommand, nullptr, nullptr, nullptr);

      // A failed commit can leave the transaction open (a busy file) or rolled back (a full disk).
      m_bInTransaction = sqlite3_get_autocommit(m_psqlite) == 0;

      if (iResult != SQLITE_OK)
      {

         // A failed commit is otherwise unseen: its text stays as the error text.
         set_result_code(iResult & 0xff);

         trace_warning_format("sqlite::database: \"%s\" failed: %s", pszCommand, sqlite3_errmsg(m_psqlite));

         return false;

      }

      return true;

   }


   bool database::begin_transaction()
   {

      return run_transaction_command("begin");

   }


   bool database::commit_transaction()
   {

      return run_transaction_command("commit");

   }


   bool database::rollback_transaction()
   {

      return run_transaction_command("rollback");

   }


   bool database::is_opened()
   {

      return m_psqlite != nullptr;

   }


   int database::connection_status()
   {

      return is_opened() ? 1 : 0;

   }


   void database::set_result_code(int iResultCode)
   {

      if (iResultCode < 0 || iResultCode >= (int) (sizeof(g_pszaSqliteResultText) / sizeof(g_pszaSqliteResultText[0])))
      {

         m_strErrorText = "Undefined SQLite error";

         return;

      }

      m_strErrorText = g_pszaSqliteResultText[iResultCode];

   }


   void * database::get_handle()
   {

      return m_psqlite;

   }


   void database::open()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      close();

      ::sqlite3 * psqlite = nullptr;

      if (sqlite3_open(m_strName.c_str(), &psqlite) != SQLITE_OK)
      {

         // SQLite hands out a handle even when it fails; closed here, the connection stays closed.
         sqlite3_close(psqlite);

         ::throw_plain_exception();

      }

      m_psqlite = psqlite;

      // Another program reading the file holds its lock for a moment: a write waits for it
      // instead of being lost.
      sqlite3_busy_timeout(m_psqlite, m_iBusyWaitMilliseconds);

      char * pszMessage = nullptr;

      int iResult = sqlite3_exec(m_psqlite, "PRAGMA empty_result_callbacks=ON", nullptr, nullptr, &pszMessage);

      set_result_code(iResult);

      if (iResult != SQLITE_OK)
      {

         trace_information_format("Error: %s", pszMessage ? pszMessage : "");

         sqlite3_free(pszMessage);

         close();

         throw ::database::exception("%s", m_strErrorText.c_str());

      }

      m_bOpened = true;

   }


   void database::set_busy_wait(int iMilliseconds)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      m_iBusyWaitMilliseconds = iMilliseconds;

      if (m_psqlite)
      {

         sqlite3_busy_timeout(m_psqlite, iMilliseconds);

      }

   }


   void database::close()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      for (auto ppstmt : { &m_pstmtRead, &m_pstmtWrite })
      {

         if (*ppstmt)
         {

            sqlite3_finalize(*ppstmt);

            *ppstmt = nullptr;

         }

      }

      if (m_psqlite)
      {

         sqlite3_close(m_psqlite);

         m_psqlite = nullptr;

      }

      m_bOpened = false;

   }


   void database::reopen()
   {

      open();

   }


   void database::erase_database()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      close();

      if (is_opened())
      {

         ::throw_plain_exception();

      }

      try
      {

         ::delete_file(m_strName);

      }
      catch (...)
      {

         ::throw_plain_exception();

      }

   }


   bool database::exec(const ::scoped_string & scopedstrSql)
   {

      ::string strSql(scopedstrSql);

      int iResult = sqlite3_exec(m_psqlite, strSql.c_str(), nullptr, nullptr, nullptr);

      set_result_code(iResult);

      return iResult == SQLITE_OK;

   }


   ::pointer < ::database::result_set > database::query_result(const ::scoped_string & scopedstrSql, long long, long long)
   {

      if (!m_psqlite)
      {

         trace_information_format("sqlite::database::_sqlite_query_result: No database Connection");

         m_strLastMessage = "No database Connection";

         m_iLastResultCode = -1;

         return nullptr;

      }

      m_strLastMessage.clear();

      auto presultset = ::pointer < ::database::result_set >::adopt(new ::database::result_set());

      ::string strSql(scopedstrSql);

      char * pszMessage = nullptr;

      m_iLastResultCode = sqlite3_exec(m_psqlite, strSql.c_str(), &sqlite_row_callback, presultset.m_p, &pszMessage);

      set_result_code(m_iLastResultCode);

      if (pszMessage)
      {

         m_strLastMessage = pszMessage;

         sqlite3_free(pszMessage);

      }

      if (m_iLastResultCode != SQLITE_OK)
      {

         trace_information_format("sqlite::database::_sqlite_query_result: Error %s", m_strLastMessage.c_str());

         return nullptr;

      }

      sqlite_ensure_arrays(presultset);

      return presultset;

   }


   ::pointer < ::database::result_set > database::query_result_with_parameters(const ::scoped_string & scopedstrSql, const ::payload_array & payloadaParameter)
   {

      if (!m_psqlite)
      {

         m_strLastMessage = "No database Connection";

         m_iLastResultCode = -1;

         return nullptr;

      }

      ::string strSql(scopedstrSql);

      ::sqlite3_stmt * pstmt = nullptr;

      m_iLastResultCode = sqlite3_prepare_v2(m_psqlite, strSql.c_str(), -1, &pstmt, nullptr);

      auto presultset = ::pointer < ::database::result_set >::adopt(new ::database::result_set());

      sqlite_ensure_arrays(presultset);

      for (int i = 0; m_iLastResultCode == SQLITE_OK && i < (int) payloadaParameter.get_count(); i++)
      {

         m_iLastResultCode = sqlite_bind_payload(pstmt, i + 1, payloadaParameter[i]);

      }

      if (m_iLastResultCode == SQLITE_OK && pstmt)
      {

         for (int i = 0; i < sqlite3_column_count(pstmt); i++)
         {

            auto pfield = ::pointer < ::database::field >::adopt(new ::database::field());

            pfield->m_strName = sqlite3_column_name(pstmt, i);

            presultset->m_pfielda->add(pfield);

         }

         int iStep;

         while ((iStep = sqlite3_step(pstmt)) == SQLITE_ROW)
         {

            sqlite_add_statement_row(presultset, pstmt);

         }

         m_iLastResultCode = iStep == SQLITE_DONE ? SQLITE_OK : iStep;

      }

      set_result_code(m_iLastResultCode & 0xff);

      m_strLastMessage = m_iLastResultCode == SQLITE_OK ? "" : sqlite3_errmsg(m_psqlite);

      sqlite3_finalize(pstmt);

      if (m_iLastResultCode != SQLITE_OK)
      {

         trace_information_format("sqlite::database::query_result_with_parameters: Error %s", m_strLastMessage.c_str());

         return nullptr;

      }

      return presultset;

   }


   ::string database::escape(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      str.replace("''", "'");

      str.replace("\"\"", "\"");

      return str;

   }


   ::string database::set_error_text(const ::scoped_string & scopedstr)
   {

      m_strErrorText = scopedstr;

      return m_strErrorText;

   }


   ::string database::decorate_error(const ::scoped_string &)
   {

      return {};

   }


   ::sqlite3_stmt * database::prepare_cached(::sqlite3_stmt *& pstmt, const char * pszSql)
   {

      if (pstmt)
      {

         sqlite3_reset(pstmt);

         return pstmt;

      }

      int iResult = sqlite3_prepare_v2(m_psqlite, pszSql, -1, &pstmt, nullptr);

      set_result_code(iResult);

      if (iResult != SQLITE_OK)
      {

         sqlite3_finalize(pstmt);

         pstmt = nullptr;

         // The schema of a file another connection holds cannot be read yet.
         throw_if_busy(iResult);

         ::throw_plain_exception();

      }

      return pstmt;

   }


   void database::throw_if_busy(int iResult)
   {

      if ((iResult & 0xff) == SQLITE_BUSY || (iResult & 0xff) == SQLITE_LOCKED)
      {

         throw ::exception(::error_busy, m_strErrorText, {}, CALL_STACK_NONE);

      }

   }


   void database::set_blob(const ::scoped_string & scopedstrKey, const ::block & block)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionConnection);

      bool bFresh = !m_pstmtWrite;

      auto pstmt = prepare_cached(m_pstmtWrite, g_pszSqliteWrite);

      if (bFresh)
      {

         m_iWriteKey = sqlite3_bind_parameter_index(pstmt, ":id");

         m_iWriteValue = sqlite3_bind_parameter_index(pstmt, ":value");

      }

      // Bound without a copy: the step below is the statement's only use of the caller's bytes,
      // and every write binds both values again.
      if (sqlite3_bind_text(pstmt, m_iWriteKey, scopedstrKey.begin(), (int) scopedstrKey.length(), SQLITE_STATIC) != SQLITE_OK)
      {

         trace_information_format("failure to bind text");

         ::throw_plain_exception();

      }

      // An empty value is an empty blob, not NULL (which a null pointer would bind).
      int iBind = block.size() > 0 ?
         sqlite3_bind_blob64(pstmt, m_iWriteValue, block.data(), (sqlite3_uint64) block.size(), SQLITE_STATIC) :
         sqlite3_bind_zeroblob(pstmt, m_iWriteValue, 0);

      if (iBind != SQLITE_OK)
      {

         trace_information_format("failure to bind blob");

         ::throw_plain_exception();

      }

      int iResult = sqlite3_step(pstmt);

      if (iResult != SQLITE_DONE)
      {

         // A lost write must not count as written.
         set_result_code(iResult & 0xff);

         sqlite3_reset(pstmt);

         // A file another connection holds may take the value later: the caller keeps it.
         throw_if_busy(iResult);

         ::throw_exception_with_message(m_strErrorText);

      }

   }


   bool database::get_blob(const ::scoped_string & scopedstrKey, ::memory & memory)
   {

      bool bFresh = !m_pstmtRead;

      auto pstmt = prepare_cached(m_pstmtRead, g_pszSqliteRead);

      if (bFresh)
      {

         m_iReadKey = sqlite3_bind_parameter_index(pstmt, ":id");

      }

      if (sqlite3_bind_text(pstmt, m_iReadKey, scopedstrKey.begin(), (int) scopedstrKey.length(), SQLITE_TRANSIENT) != SQLITE_OK)
      {

         ::throw_plain_exception();

      }

      int iStep = sqlite3_step(pstmt);

      if (iStep != SQLITE_ROW)
      {

         sqlite3_reset(pstmt);

         if (iStep != SQLITE_DONE)
         {

            set_result_code(iStep & 0xff);

            // A file another connection holds has not said whether the row is there.
            throw_if_busy(iStep);

         }

         return false;

      }

      int iSize = sqlite3_column_bytes(pstmt, 0);

      auto p = sqlite3_column_blob(pstmt, 0);

      memory.set_size(iSize);

      if (iSize > 0)
      {

         ::memcpy(memory.data(), p, (size_t) iSize);

      }

      // A statement left on its row keeps the file's read lock: other connections could not write.
      sqlite3_reset(pstmt);

      return true;

   }


} // namespace sqlite
