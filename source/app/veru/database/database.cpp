#include "veru/database/database.h"

#include "veru/database/result_set.h"
#include "veru/database/transaction.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload_array.h"


namespace database
{


   database::database() = default;


   database::~database() = default;


   bool database::begin_transaction()
   {

      return false;

   }


   bool database::commit_transaction()
   {

      return false;

   }


   bool database::rollback_transaction()
   {

      return false;

   }


   void database::close()
   {

   }


   ::pointer < ::database::transaction > database::create_transaction()
   {

      return ::pointer < ::database::transaction >::adopt(new (::std::nothrow) ::database::transaction(this));

   }


   ::pointer < ::database::result_set > database::query(const ::scoped_string & scopedstrSql, long long iRowLimit, long long iColumnLimit)
   {

      return query_result(scopedstrSql, iRowLimit, iColumnLimit);

   }


   ::pointer < ::database::result_set > database::query_result_with_parameters(const ::scoped_string &, const ::payload_array &)
   {

      return nullptr;

   }


   // A condition is SQL text of the caller's: it is never run. Values go through
   // query_result_with_parameters, names through quote_identifier.
   bool database::query_table_item(::payload &, const ::scoped_string &, const ::scoped_string &, const ::scoped_string &)
   {

      return false;

   }


   ::payload database::query_table_item(const ::scoped_string & scopedstrTable, const ::scoped_string & scopedstrField, const ::scoped_string & scopedstrCondition, const ::payload & payloadDefault)
   {

      ::payload payload;

      if (!query_table_item(payload, scopedstrTable, scopedstrField, scopedstrCondition))
      {

         return payloadDefault;

      }

      return payload;

   }


   bool database::query_rows(::pointer < ::pointer_array < ::payload_array > > &, const ::scoped_string &)
   {

      return false;

   }


   ::pointer < ::pointer_array < ::payload_array > > database::query_rows(const ::scoped_string & scopedstrSql)
   {

      ::pointer < ::pointer_array < ::payload_array > > prowa;

      if (!query_rows(prowa, scopedstrSql))
      {

         return nullptr;

      }

      return prowa;

   }


   bool database::query_row(::pointer < ::payload_array > &, const ::scoped_string &)
   {

      return false;

   }


   ::pointer < ::payload_array > database::query_row(const ::scoped_string & scopedstrSql)
   {

      ::pointer < ::payload_array > prow;

      if (!query_row(prow, scopedstrSql))
      {

         return nullptr;

      }

      return prow;

   }


   bool database::query_items(::pointer < ::payload_array > &, const ::scoped_string &)
   {

      return false;

   }


   ::pointer < ::payload_array > database::query_items(const ::scoped_string & scopedstrSql)
   {

      ::pointer < ::payload_array > pitema;

      if (!query_items(pitema, scopedstrSql))
      {

         return nullptr;

      }

      return pitema;

   }


   bool database::query_item(::payload &, const ::scoped_string &, const ::payload &)
   {

      return false;

   }


   ::payload database::query_item(const ::scoped_string & scopedstrSql, const ::payload & payloadDefault)
   {

      ::payload payload;

      if (!query_item(payload, scopedstrSql, payloadDefault))
      {

         return payloadDefault;

      }

      return payload;

   }


   bool database::query_blob(::memory &, const ::scoped_string &)
   {

      return false;

   }


   ::string database::set_error_text(const ::scoped_string &)
   {

      return {};

   }


   void database::set_blob(const ::scoped_string &, const ::block &)
   {

   }


   bool database::get_blob(const ::scoped_string &, ::memory &)
   {

      return false;

   }


   void database::set_busy_wait(int)
   {

   }


   bool quote_identifier(::string & strQuoted, const ::scoped_string & scopedstrIdentifier)
   {

      if (scopedstrIdentifier.is_empty())
      {

         return false;

      }

      for (auto ch : scopedstrIdentifier)
      {

         bool bLetter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');

         bool bDigit = ch >= '0' && ch <= '9';

         if (!bLetter && !bDigit && ch != '_')
         {

            return false;

         }

      }

      strQuoted = ::string("`") + ::string(scopedstrIdentifier) + ::string("`");

      return true;

   }


   connection_lock_scope::connection_lock_scope(::database::database * pdatabase) :
      m_pcriticalsection(pdatabase ? pdatabase->connection_lock() : nullptr)
   {

      if (m_pcriticalsection)
      {

         ::enter_critical_section(m_pcriticalsection);

      }

   }


   connection_lock_scope::~connection_lock_scope()
   {

      if (m_pcriticalsection)
      {

         ::leave_critical_section(m_pcriticalsection);

      }

   }


} // namespace database
