#pragma once


#include "veru/database/database_impl.h"


struct sqlite3;
struct sqlite3_stmt;


namespace sqlite
{


   // A connection to one SQLite file, with the two cached key/value statements of blobtable.
   class database :
      public ::database::database_impl
   {
   public:


      ::sqlite3 * m_psqlite = nullptr;
      ::sqlite3_stmt * m_pstmtRead = nullptr;
      int m_iReadKey = 0;
      ::sqlite3_stmt * m_pstmtWrite = nullptr;
      int m_iWriteKey = 0;
      int m_iWriteValue = 0;
      int m_iBusyWaitMilliseconds = 10'000;


      database();
      // Closes the connection first.
      ~database() override;


      // The text form of a value; an empty payload as default.
      virtual ::payload query_item(const ::scoped_string & scopedstrSql);
      using ::database::database_impl::query_item;
      virtual bool query_false();

      bool begin_transaction() override;
      bool commit_transaction() override;
      bool rollback_transaction() override;
      bool is_opened() override;
      int connection_status() override;
      // "Undefined SQLite error" outside 0 to 20.
      void set_result_code(int iResultCode) override;
      void * get_handle() override;
      // A failure to open throws exception and leaves the connection closed; a failure of the
      // empty-result pragma throws database::exception.
      void open() override;
      void close() override;
      void reopen() override;
      void erase_database() override;
      bool exec(const ::scoped_string & scopedstrSql) override;
      ::pointer < ::database::result_set > query_result(const ::scoped_string & scopedstrSql, long long iRowLimit, long long iColumnLimit) override;
      ::pointer < ::database::result_set > query_result_with_parameters(const ::scoped_string & scopedstrSql, const ::payload_array & payloadaParameter) override;
      ::string escape(const ::scoped_string & scopedstr) override;
      ::string set_error_text(const ::scoped_string & scopedstr) override;
      ::string decorate_error(const ::scoped_string & scopedstr) override;
      // A write that SQLite did not complete throws exception with the error text set.
      void set_blob(const ::scoped_string & scopedstrKey, const ::block & block) override;
      // A file another connection holds throws exception with error_busy, as set_blob does.
      bool get_blob(const ::scoped_string & scopedstrKey, ::memory & memory) override;
      void set_busy_wait(int iMilliseconds) override;


   protected:


      bool run_transaction_command(const char * pszCommand);
      ::sqlite3_stmt * prepare_cached(::sqlite3_stmt *& pstmt, const char * pszSql);
      // SQLite's busy or locked answer as exception with error_busy.
      void throw_if_busy(int iResult);


   };


} // namespace sqlite
