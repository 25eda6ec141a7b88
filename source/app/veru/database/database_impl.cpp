#include "veru/database/database_impl.h"

#include "veru/database/result_set.h"
#include "veru/heap/critical_section.h"
#include "veru/payload/payload_array.h"


namespace database
{


   database_impl::database_impl()
   {

      ::new_critical_section(&m_pcriticalsectionConnection);

   }


   database_impl::~database_impl()
   {

      ::delete_critical_section(m_pcriticalsectionConnection);

   }


   bool database_impl::is_opened()
   {

      return m_bOpened;

   }


   int database_impl::connection_status()
   {

      return m_iConnectionStatus;

   }


   void database_impl::set_result_code(int iResultCode)
   {

      m_iLastResultCode = iResultCode;

   }


   ::string database_impl::get_error_text()
   {

      return m_strErrorText;

   }


   void * database_impl::get_handle()
   {

      return nullptr;

   }


   void database_impl::connect(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrThird, const ::scoped_string & scopedstrUser, const ::scoped_string & scopedstrPassword, const ::scoped_string & scopedstrSixth, void * pExtra)
   {

      m_strHost = scopedstrHost;

      m_strThird = scopedstrThird;

      m_strName = scopedstrName;

      m_strUser = scopedstrUser;

      m_strPassword = scopedstrPassword;

      m_strSixth = scopedstrSixth;

      m_pExtra = pExtra;

      open();

   }


   void database_impl::reopen()
   {

   }


   void database_impl::erase_database()
   {

   }


   bool database_impl::in_transaction()
   {

      return m_bInTransaction;

   }


   bool database_impl::exec(const ::scoped_string &)
   {

      return false;

   }


   ::pointer < ::database::result_set > database_impl::query_result(const ::scoped_string &, long long, long long)
   {

      return nullptr;

   }


   ::pointer < ::pointer_array < ::payload_array > > database_impl::query_rows(const ::scoped_string & scopedstrSql)
   {

      auto presultset = query_result(scopedstrSql, -1, -1);

      if (!presultset)
      {

         return nullptr;

      }

      return presultset->m_prowa;

   }


   ::pointer < ::payload_array > database_impl::query_row(const ::scoped_string & scopedstrSql)
   {

      auto presultset = query_result(scopedstrSql, 1, -1);

      if (!presultset || presultset->row_count() <= 0)
      {

         return nullptr;

      }

      return presultset->m_prowa->element_at(0);

   }


   ::pointer < ::payload_array > database_impl::query_items(const ::scoped_string & scopedstrSql)
   {

      auto presultset = query_result(scopedstrSql, -1, 1);

      if (!presultset)
      {

         return nullptr;

      }

      auto pitema = ::pointer < ::payload_array >::adopt(new ::payload_array());

      for (::collection::index i = 0; i < presultset->row_count(); i++)
      {

         auto & prow = presultset->m_prowa->element_at(i);

         pitema->add(prow && prow->get_count() > 0 ? prow->element_at(0) : ::payload());

      }

      return pitema;

   }


   ::payload database_impl::query_item(const ::scoped_string & scopedstrSql, const ::payload & payloadDefault)
   {

      auto presultset = query_result(scopedstrSql, 1, 1);

      if (!presultset || presultset->row_count() <= 0)
      {

         return payloadDefault;

      }

      auto & prow = presultset->m_prowa->element_at(0);

      if (!prow || prow->get_count() <= 0)
      {

         return payloadDefault;

      }

      return prow->element_at(0);

   }


   ::payload database_impl::null_value()
   {

      ::payload payload;

      payload.set_kind(::e_payload_null, false);

      return payload;

   }


   ::string database_impl::escape(const ::scoped_string & scopedstr)
   {

      return scopedstr;

   }


   void database_impl::report_error(const ::scoped_string & scopedstr)
   {

      m_strLastMessage = decorate_error(scopedstr);

      trace_information_format("%s", m_strLastMessage.c_str());

   }


   ::string database_impl::decorate_error(const ::scoped_string & scopedstr)
   {

      return ::string(scopedstr) + ::string(" (error)");

   }


   ::payload database_impl::false_value()
   {

      return ::payload(false);

   }


   ::critical_section * database_impl::connection_lock()
   {

      return m_pcriticalsectionConnection;

   }


} // namespace database
