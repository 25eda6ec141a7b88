#pragma once


#include "veru/database/database.h"


namespace database
{


   // The common base of connections: the connection parameters, the error text, the
   // transaction flag and the last result; the row and value queries read query_result.
   class database_impl :
      virtual public ::database::database
   {
   public:


      bool m_bOpened = false;
      int m_iConnectionStatus = 0;
      ::string m_strErrorText;
      ::string m_strHost;
      ::string m_strThird;
      ::string m_strName;
      ::string m_strUser;
      ::string m_strPassword;
      ::string m_strSixth;
      void * m_pExtra = nullptr;
      bool m_bInTransaction = false;
      int m_iLastResultCode = 0;
      ::string m_strLastMessage;
      ::critical_section * m_pcriticalsectionConnection = nullptr;


      database_impl();
      ~database_impl() override;


      bool is_opened() override;
      int connection_status() override;
      void set_result_code(int iResultCode) override;
      ::string get_error_text() override;
      void * get_handle() override;
      void connect(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrThird, const ::scoped_string & scopedstrUser, const ::scoped_string & scopedstrPassword, const ::scoped_string & scopedstrSixth, void * pExtra) override;
      void reopen() override;
      void erase_database() override;
      bool in_transaction() override;
      bool exec(const ::scoped_string & scopedstrSql) override;
      ::pointer < ::database::result_set > query_result(const ::scoped_string & scopedstrSql, long long iRowLimit, long long iColumnLimit) override;
      ::pointer < ::pointer_array < ::payload_array > > query_rows(const ::scoped_string & scopedstrSql) override;
      ::pointer < ::payload_array > query_row(const ::scoped_string & scopedstrSql) override;
      ::pointer < ::payload_array > query_items(const ::scoped_string & scopedstrSql) override;
      ::payload query_item(const ::scoped_string & scopedstrSql, const ::payload & payloadDefault) override;
      using ::database::database::query_rows;
      using ::database::database::query_row;
      using ::database::database::query_items;
      using ::database::database::query_item;
      ::payload null_value() override;
      ::string escape(const ::scoped_string & scopedstr) override;
      void report_error(const ::scoped_string & scopedstr) override;
      ::string decorate_error(const ::scoped_string & scopedstr) override;
      ::payload false_value() override;
      ::critical_section * connection_lock() override;


   };


} // namespace database
