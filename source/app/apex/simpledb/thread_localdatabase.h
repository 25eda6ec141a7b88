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
   // first, a key queued again later skipped until its newest value. Asked to finish, it first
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


      enum enum_take
      {
         e_take_empty,
         e_take_skipped,
         e_take_item,
      };


      enum_take take_next(::pointer < ::simpledb::queue_item > & pitem);
      void write(::database::database * pdatabase, ::simpledb::queue_item * pitem);
      void write_queued(::database::database * pdatabase);


   };


} // namespace simpledb
