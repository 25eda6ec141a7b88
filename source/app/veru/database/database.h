#pragma once


#include "veru/object/object.h"
#include "veru/string/string.h"


class block;
class memory;
class payload;
class payload_array;
struct critical_section;
template < typename TYPE > class pointer_array;


namespace database
{


   class result_set;
   class transaction;


   // A connection to a relational database. Failures come back as false, null or the default
   // payload, with the text of the last result code as the error text; only opening, preparing
   // and binding the key/value statements and erasing the file throw.
   class database :
      virtual public ::object
   {
   public:


      database();
      ~database() override;


      // True when the command took effect: a failed commit is not a commit.
      virtual bool begin_transaction();
      virtual bool commit_transaction();
      virtual bool rollback_transaction();
      virtual bool is_opened() = 0;
      virtual int connection_status() = 0;
      virtual void set_result_code(int iResultCode) = 0;
      virtual ::string get_error_text() = 0;
      virtual void * get_handle() = 0;
      virtual void connect(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrThird, const ::scoped_string & scopedstrUser, const ::scoped_string & scopedstrPassword, const ::scoped_string & scopedstrSixth, void * pExtra) = 0;
      virtual void open() = 0;
      virtual void close();
      virtual void reopen() = 0;
      virtual void erase_database() = 0;
      // Begins on this connection now; commits or rolls back once.
      virtual ::pointer < ::database::transaction > create_transaction();
      virtual bool in_transaction() = 0;
      virtual bool exec(const ::scoped_string & scopedstrSql) = 0;
      virtual ::pointer < ::database::result_set > query_result(const ::scoped_string & scopedstrSql, long long iRowLimit, long long iColumnLimit) = 0;
      virtual ::pointer < ::database::result_set > query(const ::scoped_string & scopedstrSql, long long iRowLimit, long long iColumnLimit);
      // The values are bound to the statement's parameters in order (texts as text, memory as
      // blob, null as NULL, everything else as its text): no value ever becomes SQL.
      virtual ::pointer < ::database::result_set > query_result_with_parameters(const ::scoped_string & scopedstrSql, const ::payload_array & payloadaParameter);
      virtual bool query_table_item(::payload & payload, const ::scoped_string & scopedstrTable, const ::scoped_string & scopedstrField, const ::scoped_string & scopedstrCondition);
      virtual ::payload query_table_item(const ::scoped_string & scopedstrTable, const ::scoped_string & scopedstrField, const ::scoped_string & scopedstrCondition, const ::payload & payloadDefault);
      virtual bool query_rows(::pointer < ::pointer_array < ::payload_array > > & prowa, const ::scoped_string & scopedstrSql);
      virtual ::pointer < ::pointer_array < ::payload_array > > query_rows(const ::scoped_string & scopedstrSql);
      virtual bool query_row(::pointer < ::payload_array > & prow, const ::scoped_string & scopedstrSql);
      virtual ::pointer < ::payload_array > query_row(const ::scoped_string & scopedstrSql);
      virtual bool query_items(::pointer < ::payload_array > & pitema, const ::scoped_string & scopedstrSql);
      virtual ::pointer < ::payload_array > query_items(const ::scoped_string & scopedstrSql);
      virtual bool query_item(::payload & payload, const ::scoped_string & scopedstrSql, const ::payload & payloadDefault);
      virtual ::payload query_item(const ::scoped_string & scopedstrSql, const ::payload & payloadDefault);
      virtual bool query_blob(::memory & memory, const ::scoped_string & scopedstrSql);
      virtual ::payload null_value() = 0;
      virtual ::string escape(const ::scoped_string & scopedstr) = 0;
      virtual ::string set_error_text(const ::scoped_string & scopedstr);
      virtual void report_error(const ::scoped_string & scopedstr) = 0;
      virtual ::string decorate_error(const ::scoped_string & scopedstr) = 0;
      virtual ::payload false_value() = 0;
      virtual void set_blob(const ::scoped_string & scopedstrKey, const ::block & block);
      virtual bool get_blob(const ::scoped_string & scopedstrKey, ::memory & memory);
      // How long a statement waits for a file another connection holds before it gives up.
      virtual void set_busy_wait(int iMilliseconds);

      // The connection's re-entrant lock: callers that share it between threads hold it around
      // the operations that take none themselves.
      virtual ::critical_section * connection_lock() = 0;


   };


   // An identifier as SQL text between backticks; only letters, digits and "_" are accepted
   // (false otherwise), so no caller text can change what a statement does.
   bool quote_identifier(::string & strQuoted, const ::scoped_string & scopedstrIdentifier);


   // Holds a connection's lock for one scope (none without a connection).
   class connection_lock_scope
   {
   public:


      explicit connection_lock_scope(::database::database * pdatabase);
      ~connection_lock_scope();
      connection_lock_scope(const connection_lock_scope &) = delete;
      connection_lock_scope & operator = (const connection_lock_scope &) = delete;


   private:


      ::critical_section * m_pcriticalsection;


   };


} // namespace database
