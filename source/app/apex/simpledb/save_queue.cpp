#include "apex/simpledb/save_queue.h"

#include "veru/collection/hash.h"
#include "veru/heap/critical_section.h"
#include "veru/datetime/sleep.h"
#include "veru/memory/block.h"
#include "veru/task/task.h"

#include <vector>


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


   void save_queue::queue_save(const ::string & strKey, const ::block & block)
   {

      auto pitem = ::pointer < ::simpledb::queue_item >::adopt(new ::simpledb::queue_item(strKey, block));

      queue(pitem);

   }


   void save_queue::queue(::simpledb::queue_item * pitem)
   {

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

      auto iCount = itemaQueued.get_count();

      // From the newest back: an item whose key a newer item holds is dropped. The keys seen go
      // into one table of indices (open addressing), not a map with a node per key.
      int iBits = 4;

      while (((::collection::count) 1 << iBits) < iCount * 2)
      {

         iBits++;

      }

      auto iSlots = (::collection::count) 1 << iBits;

      ::std::vector < ::collection::index > iaSlot((size_t) iSlots, -1);

      ::std::vector < bool > baNewest((size_t) iCount, false);

      for (auto i = iCount - 1; i >= 0; i--)
      {

         auto & strKey = itemaQueued[i]->m_strKey;

         // The high bits of the product: the text hash's low bits follow the last characters only.
         auto iSlot = (::collection::index) ((::collection::key_traits < ::string >::hash(strKey) * 2654435761u) >> (32 - iBits));

         while (iaSlot[(size_t) iSlot] >= 0 && !(itemaQueued[iaSlot[(size_t) iSlot]]->m_strKey == strKey))
         {

            iSlot = (iSlot + 1) & (iSlots - 1);

         }

         if (iaSlot[(size_t) iSlot] < 0)
         {

            iaSlot[(size_t) iSlot] = i;

            baNewest[(size_t) i] = true;

         }

      }

      for (::collection::index i = 0; i < iCount; i++)
      {

         if (baNewest[(size_t) i])
         {

            itema.add(itemaQueued[i]);

         }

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
