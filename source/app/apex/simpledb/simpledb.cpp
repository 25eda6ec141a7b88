#include "apex/simpledb/simpledb.h"

#include "apex/application/application.h"
#include "apex/simpledb/remote_answer.h"
#include "apex/simpledb/server.h"
#include "apex/simpledb/thread.h"
#include "apex/simpledb/storage.h"
#include "veru/base64/base64.h"
#include "veru/component/implementation_list.h"
#include "veru/database/database.h"
#include "veru/database/result_set.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload_array.h"

#include <cstring>


namespace
{


   bool simpledb_same_bytes(const ::memory & memory, const ::block & block)
   {

      if ((memsize) memory.size() != block.size())
      {

         return false;

      }

      return block.size() == 0 || ::memcmp(memory.data(), block.data(), (size_t) block.size()) == 0;

   }


} // namespace


namespace simpledb
{


   simpledb::simpledb()
   {

      ::new_critical_section(&m_pcriticalsectionClient);

   }


   simpledb::~simpledb()
   {

      ::delete_critical_section(m_pcriticalsectionClient);

   }


   ::string simpledb::normalize_key(const ::scoped_string & scopedstrKey)
   {

      // Written into one block in one pass: a copy and then a replacement would make two.
      ::string strKey;

      auto iLength = scopedstrKey.length();

      if (iLength <= 0)
      {

         return strKey;

      }

      auto psz = strKey.get_buffer_for_overwrite(iLength);

      for (long long i = 0; i < iLength; i++)
      {

         auto ch = scopedstrKey.m_begin[i];

         psz[i] = ch == '\\' ? '/' : ch;

      }

      strKey.set_length(iLength);

      return strKey;

   }


   void simpledb::initialize_simpledb_client(::simpledb::server * pserver)
   {

      if (!m_pcontext && pserver)
      {

         initialize(pserver);

      }

      set_server(pserver);

   }


   ::simpledb::server * simpledb::checked_store_server()
   {

      auto pserver = simpledb_server();

      if (!pserver || !pserver->m_pstorage || !pserver->m_pdatabase)
      {

         ::throw_plain_exception();

      }

      return pserver;

   }


   ::simpledb::server * simpledb::simpledb_server()
   {

      return dynamic_cast < ::simpledb::server * >(m_pdataserver);

   }


   bool simpledb::load(const ::scoped_string & scopedstrKey, ::memory & memory)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      if (auto pserver = simpledb_server(); pserver && pserver->m_pdatabaseUser)
      {

         return user_database_load(pserver, normalize_key(scopedstrKey), memory);

      }

      auto pserver = checked_store_server();

      auto pstorage = pserver->m_pstorage;

      auto strKey = normalize_key(scopedstrKey);

      if (pserver->m_bRemote)
      {

         return remote_load(lock, strKey, memory);

      }

      auto pnode = pstorage->m_itemmap.find_node(strKey);

      if (pnode)
      {

         memory = pnode->m_value.m_memory;

         return pnode->m_value.m_bFound;

      }

      ::database::connection_lock_scope lockDatabase(pserver->m_pdatabase);

      ::simpledb::item item;

      item.m_time = ::veru::time::now();

      bool bHeld = pserver->m_bFileHeld;

      try
      {

         if (!bHeld)
         {

            item.m_bFound = pserver->m_pdatabase->get_blob(strKey, item.m_memory);

         }

      }
      catch (const ::exception & exception)
      {

         if (exception.m_estatus != ::error_busy)
         {

            throw;

         }

         bHeld = true;

      }

      if (bHeld)
      {

         // Another program holds the file: the caller does not wait for it (again), the writer
         // reads the value once the file lets go.
         pserver->m_bFileHeld = true;

         item.m_bPending = true;

         pstorage->m_itemmap.set_at(strKey, item);

         pstorage->queue_local_read(strKey);

         return false;

      }

      if (item.m_bFound)
      {

         memory = item.m_memory;

      }

      pstorage->m_itemmap.set_at(strKey, item);

      return item.m_bFound;

   }


   void simpledb::take_late_read(const ::string & strKey, bool bFound, const ::memory & memory)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      auto pserver = simpledb_server();

      auto pstorage = pserver ? pserver->m_pstorage.m_p : nullptr;

      auto pnode = pstorage ? pstorage->m_itemmap.find_node(strKey) : nullptr;

      // A save or an erase since the read is newer than what the file held.
      if (!pnode || !pnode->m_value.m_bPending)
      {

         return;

      }

      pnode->m_value.m_time = ::veru::time::now();

      pnode->m_value.m_memory = memory;

      pnode->m_value.m_bFound = bFound;

      pnode->m_value.m_bPending = false;

   }


   bool simpledb::user_database_load(::simpledb::server * pserver, const ::string & strKey, ::memory & memory)
   {

      ::payload_array payloada;

      payloada.add(::payload(pserver->m_strUser));

      payloada.add(::payload(strKey));

      auto presultset = pserver->m_pdatabaseUser->query_result_with_parameters("SELECT `value` FROM `fun_user_str_set` WHERE `user` = ? AND `key` = ?", payloada);

      if (!presultset || presultset->row_count() < 1 || presultset->m_prowa->element_at(0)->get_count() < 1)
      {

         return false;

      }

      // The row holds the Base64 text that the save wrote: it reads back as the saved bytes.
      ::base64 base64;

      ::memory memoryValue;

      if (!base64.decode_to_memory(memoryValue, presultset->m_prowa->element_at(0)->element_at(0).as_string()))
      {

         return false;

      }

      memory = memoryValue;

      return true;

   }


   void simpledb::user_database_save(::simpledb::server * pserver, const ::string & strKey, const ::block & block)
   {

      ::base64 base64;

      ::payload_array payloada;

      payloada.add(::payload(pserver->m_strUser));

      payloada.add(::payload(strKey));

      payloada.add(::payload(base64.encode_to_string(block)));

      // The value stays out of the trace: the key says which row changed.
      trace_information_format("fun_user_str_set save key : %s", strKey.c_str());

      pserver->m_pdatabaseUser->query_result_with_parameters("INSERT OR REPLACE INTO `fun_user_str_set` (`user`, `key`, `value`) VALUES (?, ?, ?)", payloada);

   }


   bool simpledb::remote_load(::critical_section_lock & lock, const ::string & strKey, ::memory & memory)
   {

      auto pstorage = checked_store_server()->m_pstorage;

      // Asked of the application before every remote load, its answer unused; other loads and
      // saves go on meanwhile.
      if (auto papplication = dynamic_cast < ::apex::application * >(m_pcontext))
      {

         lock.unlock();

         papplication->open_new_document();

         lock.lock();

      }

      if (auto pnode = pstorage->m_itemmap.find_node(strKey); pnode && ::veru::time::now() - pnode->m_value.m_time < m_timeCache)
      {

         memory = pnode->m_value.m_memory;

         return pnode->m_value.m_bFound;

      }

      lock.unlock();

      auto strUrl = account_service_url(m_pcontext, "/api/account/str_set_load") + "?key=" + ::implementation_list::percent_encode(strKey);

      ::string strAnswer;

      ::simpledb::item item;

      if (!get_account_service_text(this, strUrl, strAnswer) || !read_remote_load_answer(strAnswer, ::veru::time::now().m_iSecond, item.m_memory))
      {

         return false;

      }

      item.m_time = ::veru::time::now();

      item.m_bFound = true;

      lock.lock();

      pstorage->m_itemmap.set_at(strKey, item);

      memory = item.m_memory;

      return true;

   }


   void simpledb::save(const ::scoped_string & scopedstrKey, const ::block & block)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      if (auto pserver = simpledb_server(); pserver && pserver->m_pdatabaseUser)
      {

         user_database_save(pserver, normalize_key(scopedstrKey), block);

         return;

      }

      auto pserver = checked_store_server();

      auto pstorage = pserver->m_pstorage;

      auto strKey = normalize_key(scopedstrKey);

      // Looked up once and updated in place: a save costs one hash of its key.
      auto & item = pstorage->m_itemmap[strKey];

      // An item that records "not found" equals no save, not even one of the empty value.
      // Every remote save is sent: no comparison with the cached bytes.
      if (!pserver->m_bRemote && item.m_bFound && simpledb_same_bytes(item.m_memory, block))
      {

         return;

      }

      try
      {

         if (pserver->m_bRemote)
         {

            pstorage->queue_remote_save(strKey, block);

         }
         else
         {

            pstorage->queue_local_save(strKey, block);

         }

      }
      catch (...)
      {

         // A lookup that was not there before must not read as "not found" later.
         if (!item.m_bFound)
         {

            pstorage->m_itemmap.erase_key(strKey);

         }

         throw;

      }

      item.m_time = ::veru::time::now();

      item.m_memory.assign(block.data(), block.size());

      item.m_bFound = true;

      item.m_bPending = false;

   }


   bool simpledb::erase(const ::scoped_string & scopedstrKey)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      auto pserver = checked_store_server();

      auto pstorage = pserver->m_pstorage;

      auto strKey = normalize_key(scopedstrKey);

      auto pnode = pstorage->m_itemmap.find_node(strKey);

      bool bErased = pnode && pnode->m_value.m_bFound;

      if (pnode)
      {

         pstorage->m_itemmap.erase_key(strKey);

      }

      // The writer holds the connection's lock from taking a batch until it is stored or queued
      // again: under it, a value of the key is either queued or stored, never in between.
      ::database::connection_lock_scope lockDatabase(pserver->m_pdatabase);

      pstorage->erase_queued(strKey);

      ::payload_array payloada;

      payloada.add(::payload(strKey));

      auto presultset = pserver->m_pdatabase->query_result_with_parameters("select count(*) from blobtable where id = ?", payloada);

      if (presultset && presultset->row_count() > 0 && presultset->m_prowa->first()->first().as_int() > 0)
      {

         bErased = true;

      }

      pserver->m_pdatabase->query_result_with_parameters("delete from blobtable where id = ?", payloada);

      return bErased;

   }


} // namespace simpledb
