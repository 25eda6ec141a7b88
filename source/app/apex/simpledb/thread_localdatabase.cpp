#include "apex/simpledb/thread_localdatabase.h"

#include "apex/simpledb/server.h"
#include "apex/simpledb/storage.h"
#include "veru/collection/pair_map.h"
#include "veru/database/database.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/task/task_start_attributes.h"


namespace simpledb
{


   thread_localdatabase::thread_localdatabase()
   {

      m_id = ::atom("simpledb::thread_localdatabase");

      ::new_critical_section(&m_pcriticalsectionQueue);

   }


   thread_localdatabase::~thread_localdatabase()
   {

      ::delete_critical_section(m_pcriticalsectionQueue);

   }


   void thread_localdatabase::queue_save(const ::scoped_string & scopedstrKey, const ::block & block)
   {

      auto pitem = ::pointer < ::simpledb::queue_item >::adopt(new ::simpledb::queue_item(scopedstrKey, block));

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      m_queueitema.add(pitem);

   }


   void thread_localdatabase::erase_queued(const ::scoped_string & scopedstrKey)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      for (auto i = m_queueitema.get_count() - 1; i >= 0; i--)
      {

         if (m_queueitema[i]->m_strKey == ::string(scopedstrKey))
         {

            m_queueitema.erase_at(i);

         }

      }

   }


   ::collection::count thread_localdatabase::queued_count()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      return m_queueitema.get_count();

   }


   void thread_localdatabase::take_batch(::pointer_array < ::simpledb::queue_item > & itema)
   {

      ::pointer_array < ::simpledb::queue_item > itemaQueued;

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

         for (auto & pitem : m_queueitema)
         {

            itemaQueued.add(pitem);

         }

         m_queueitema.clear();

      }

      ::pair_map < ::string, bool > mapNewer;

      mapNewer.init_hash_table((unsigned int) (itemaQueued.get_count() + 17));

      ::pointer_array < ::simpledb::queue_item > itemaNewest;

      for (auto i = itemaQueued.get_count() - 1; i >= 0; i--)
      {

         auto & bNewer = mapNewer[itemaQueued[i]->m_strKey];

         if (!bNewer)
         {

            bNewer = true;

            itemaNewest.add(itemaQueued[i]);

         }

      }

      for (auto i = itemaNewest.get_count() - 1; i >= 0; i--)
      {

         itema.add(itemaNewest[i]);

      }

   }


   void thread_localdatabase::queue_again(::pointer_array < ::simpledb::queue_item > & itema)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      for (auto & pitem : m_queueitema)
      {

         itema.add(pitem);

      }

      m_queueitema.clear();

      for (auto & pitem : itema)
      {

         m_queueitema.add(pitem);

      }

   }


   void thread_localdatabase::write(::database::database * pdatabase, ::simpledb::queue_item * pitem)
   {

      try
      {

         pdatabase->set_blob(pitem->m_strKey, ::block(pitem->m_memory.data(), pitem->m_memory.size()));

      }
      catch (const ::exception & exception)
      {

         trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not written: %s", pitem->m_strKey.c_str(), exception.m_strMessage.c_str());

      }
      catch (...)
      {

         trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not written", pitem->m_strKey.c_str());

      }

   }


   bool thread_localdatabase::write_batch(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > & itema)
   {

      if (!pdatabase->begin_transaction())
      {

         return false;

      }

      for (auto & pitem : itema)
      {

         write(pdatabase, pitem);

      }

      if (pdatabase->commit_transaction())
      {

         return true;

      }

      if (pdatabase->in_transaction())
      {

         pdatabase->rollback_transaction();

      }

      return false;

   }


   bool thread_localdatabase::write_queued(::database::database * pdatabase)
   {

      ::pointer_array < ::simpledb::queue_item > itema;

      take_batch(itema);

      if (itema.is_empty() || !pdatabase || write_batch(pdatabase, itema))
      {

         return true;

      }

      trace_warning_format("simpledb::thread_localdatabase: %lld values were not committed: %s; they stay queued", (long long) itema.get_count(), pdatabase->get_error_text().c_str());

      queue_again(itema);

      return false;

   }


   void thread_localdatabase::write_queued_before_end(::database::database * pdatabase)
   {

      for (int iAttempt = 0; iAttempt < 3; iAttempt++)
      {

         if (write_queued(pdatabase))
         {

            return;

         }

         ::task_sleep({ 0, 300'000'000 });

      }

      ::pointer_array < ::simpledb::queue_item > itema;

      take_batch(itema);

      for (auto & pitem : itema)
      {

         trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not written: the file did not commit", pitem->m_strKey.c_str());

      }

   }


   bool thread_localdatabase::run()
   {

      set_thread_name("localdb");

      ::pointer < ::simpledb::storage > pstorage = m_pstorage;

      ::pointer < ::simpledb::server > pserver = pstorage ? pstorage->m_pserver : nullptr;

      ::pointer < ::database::database > pdatabase = pserver ? pserver->m_pdatabase : nullptr;

      try
      {

         while (task_get_run() && m_pcontext)
         {

            if (queued_count() == 0 || !write_queued(pdatabase))
            {

               ::task_sleep({ 0, 300'000'000 });

            }

         }

      }
      catch (...)
      {

      }

      if (pstorage)
      {

         pstorage->detach_local_writer(this);

      }

      // Saves that found this writer before it let go of the storage are still written.
      write_queued_before_end(pdatabase);

      m_pstorage.release();

      return true;

   }


   void thread_localdatabase::finish_and_wait()
   {

      request_finish();

      if (is_current_thread())
      {

         return;

      }

      while (m_hThread || m_iThreadSerial != 0)
      {

         ::sleep({ 0, 5'000'000 });

      }

   }


} // namespace simpledb
