#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/task/task.h"
#include "apex/simpledb/queue_item.h"


struct critical_section;


namespace database { class database; }


namespace simpledb
{


   class storage;


   // Writes the store's saves into its file behind the savers, on the thread "localdb": oldest
   // first, a key queued again later skipped until its newest value. What it finds queued is
   // written in one transaction (one file sync, not one per row). Asked to finish, it first
   // writes what is still queued.
   class thread_localdatabase :
      public ::task
   {
   public:


      ::pointer < ::simpledb::storage > m_pstorage;
      ::pointer_array < ::simpledb::queue_item > m_queueitema;
      // Guards the queue, held only while it is looked at or shortened.
      ::critical_section * m_pcriticalsectionQueue = nullptr;


      thread_localdatabase();
      ~thread_localdatabase() override;


      void queue_save(const ::scoped_string & scopedstrKey, const ::block & block);
      // A key erased from the store is not written later.
      void erase_queued(const ::scoped_string & scopedstrKey);
      ::collection::count queued_count();

      bool run() override;

      // The finish request, then the wait until the queue is written and the thread ended.
      void finish_and_wait();


   protected:


      // The whole queue, newest value of each key only, in the order of those newest values.
      void take_batch(::pointer_array < ::simpledb::queue_item > & itema);
      // A batch whose commit failed goes back in front of what was queued meanwhile.
      void queue_again(::pointer_array < ::simpledb::queue_item > & itema);
      void write(::database::database * pdatabase, ::simpledb::queue_item * pitem);
      // One transaction for the batch; false (the batch not stored) when it did not commit.
      bool write_batch(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > & itema);
      // False when a batch did not commit; it is queued again.
      bool write_queued(::database::database * pdatabase);
      void write_queued_before_end(::database::database * pdatabase);


   };


} // namespace simpledb
