#include "apex/simpledb/save_queue.h"

#include "veru/collection/pair_map.h"
#include "veru/heap/critical_section.h"
#include "veru/datetime/sleep.h"
#include "veru/memory/block.h"
#include "veru/task/task.h"


namespace simpledb
{


   save_queue::save_queue()
   {

      ::new_critical_section(&m_pcriticalsectionQueue);

   }


   save_queue::~save_queue()
   {

      ::delete_critical_section(m_pcriticalsectionQueue);

   }


   void save_queue::queue_save(const ::scoped_string & scopedstrKey, const ::block & block)
   {

      auto pitem = ::pointer < ::simpledb::queue_item >::adopt(new ::simpledb::queue_item(scopedstrKey, block));

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      m_queueitema.add(pitem);

   }


   void save_queue::erase_queued(const ::scoped_string & scopedstrKey)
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


   ::collection::count save_queue::queued_count()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionQueue);

      return m_queueitema.get_count();

   }


   save_queue::enum_take save_queue::take_next(::pointer < ::simpledb::queue_item > & pitem)
   {

      if (m_queueitema.is_empty())
      {

         return e_take_empty;

      }

      auto & strKey = m_queueitema[0]->m_strKey;

      bool bQueuedAgain = false;

      for (::collection::index i = 1; i < m_queueitema.get_count() && !bQueuedAgain; i++)
      {

         bQueuedAgain = m_queueitema[i]->m_strKey == strKey;

      }

      if (!bQueuedAgain)
      {

         pitem = m_queueitema[0];

      }

      m_queueitema.erase_at(0);

      return bQueuedAgain ? e_take_skipped : e_take_taken;

   }


   void save_queue::take_batch(::pointer_array < ::simpledb::queue_item > & itema)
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


   void save_queue::queue_again(::pointer_array < ::simpledb::queue_item > & itema)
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


   void finish_and_wait(::task * ptask)
   {

      ptask->request_finish();

      if (ptask->is_current_thread())
      {

         return;

      }

      while (ptask->m_hThread || ptask->m_iThreadSerial != 0)
      {

         ::sleep({ 0, 5'000'000 });

      }

   }


} // namespace simpledb
