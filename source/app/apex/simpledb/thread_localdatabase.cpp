#include "apex/simpledb/thread_localdatabase.h"

#include "apex/simpledb/server.h"
#include "apex/simpledb/storage.h"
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


   thread_localdatabase::enum_take thread_localdatabase::take_next(::pointer < ::simpledb::queue_item > & pitem)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      if (m_queueitema.is_empty())
      {

         return e_take_empty;

      }

      auto & strKey = m_queueitema.first()->m_strKey;

      for (::collection::index i = 1; i < m_queueitema.get_count(); i++)
      {

         if (m_queueitema[i]->m_strKey == strKey)
         {

            m_queueitema.erase_at(0);

            return e_take_skipped;

         }

      }

      pitem = m_queueitema.first();

      m_queueitema.erase_at(0);

      return e_take_item;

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


   void thread_localdatabase::write_queued(::database::database * pdatabase)
   {

      while (true)
      {

         ::pointer < ::simpledb::queue_item > pitem;

         auto etake = take_next(pitem);

         if (etake == e_take_empty)
         {

            return;

         }

         if (etake == e_take_item && pdatabase)
         {

            write(pdatabase, pitem);

         }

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

            ::pointer < ::simpledb::queue_item > pitem;

            auto etake = take_next(pitem);

            if (etake == e_take_empty)
            {

               ::task_sleep({ 0, 300'000'000 });

            }
            else if (etake == e_take_item && pdatabase)
            {

               write(pdatabase, pitem);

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
      write_queued(pdatabase);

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
