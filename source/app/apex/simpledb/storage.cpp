#include "apex/simpledb/storage.h"

#include "apex/simpledb/queue_item.h"
#include "apex/simpledb/server.h"
#include "apex/simpledb/thread.h"
#include "apex/simpledb/thread_localdatabase.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/task/task_start_attributes.h"


namespace simpledb
{


   storage::storage()
   {

      ::new_critical_section(&m_pcriticalsectionStorage);

      // Every value read or written stays cached: the default 17 buckets would make lookups
      // linear in the number of keys.
      m_itemmap.init_hash_table(65'521);

   }


   storage::~storage()
   {

      ::delete_critical_section(m_pcriticalsectionStorage);

   }


   void storage::initialize_simpledb_storage(::simpledb::server * pserver)
   {

      if (!m_pcontext && pserver)
      {

         initialize(pserver);

      }

      m_pserver = pserver;

      m_strUser = pserver ? pserver->m_strUser : ::string();

   }


   ::pointer < ::simpledb::thread_localdatabase > storage::local_writer(::simpledb::queue_item * pitem)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      if (m_plocaldatabase)
      {

         m_plocaldatabase->queue(pitem);

         return m_plocaldatabase;

      }

      auto pwriter = ::pointer < ::simpledb::thread_localdatabase >::adopt(new ::simpledb::thread_localdatabase());

      pwriter->initialize(this);

      pwriter->m_pstorage = this;

      m_plocaldatabase = pwriter;

      // Queued before the thread starts: its first look finds the item that made it, rather
      // than an empty queue and a pause.
      pwriter->queue(pitem);

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      pwriter->create_thread(false, attributes);

      return m_plocaldatabase;

   }


   ::pointer < ::simpledb::thread > storage::remote_writer()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      if (!m_pthread)
      {

         auto pwriter = ::pointer < ::simpledb::thread >::adopt(new ::simpledb::thread());

         pwriter->initialize(this);

         m_pthread = pwriter;

         pwriter->m_pstorage = this;

         ::task_start_attributes attributes;

         attributes.m_iPriority = 50;

         pwriter->create_thread(false, attributes);

      }

      return m_pthread;

   }


   void storage::queue_remote_save(const ::string & strKey, const ::block & block)
   {

      // As for the local writer: an ending writer lets go under this lock, never while it sends.
      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      remote_writer()->queue_save(strKey, block);

   }


   void storage::detach_remote_writer(::simpledb::thread * pwriter)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      if (m_pthread.m_p == pwriter)
      {

         m_pthread.release();

      }

   }


   void storage::queue_local_save(const ::string & strKey, const ::block & block)
   {

      local_writer(::pointer < ::simpledb::queue_item >::adopt(new ::simpledb::queue_item(strKey, block)));

   }


   void storage::queue_local_read(const ::string & strKey)
   {

      auto pitem = ::pointer < ::simpledb::queue_item >::adopt(new ::simpledb::queue_item(strKey, ::block()));

      pitem->m_bRead = true;

      local_writer(pitem);

   }


   void storage::erase_queued(const ::scoped_string & scopedstrKey)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      if (m_plocaldatabase)
      {

         m_plocaldatabase->erase_queued(scopedstrKey);

      }

   }


   void storage::detach_local_writer(::simpledb::thread_localdatabase * pwriter)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

      if (m_plocaldatabase.m_p == pwriter)
      {

         m_plocaldatabase.release();

      }

   }


   long long storage::finalize()
   {

      ::pointer < ::simpledb::thread > pthread;

      ::pointer < ::simpledb::thread_localdatabase > pwriter;

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

         pthread = m_pthread;

         pwriter = m_plocaldatabase;

      }

      if (pthread)
      {

         pthread->finish_and_wait();

         pthread->finalize();

      }

      if (pwriter)
      {

         pwriter->finish_and_wait();

         pwriter->finalize();

      }

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionStorage);

         m_pthread.release();

         m_plocaldatabase.release();

      }

      m_pserver.release();

      m_itemmap.clear();

      return ::property_object::finalize();

   }


} // namespace simpledb
