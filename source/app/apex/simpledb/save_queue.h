#pragma once


#include "veru/collection/pointer_array.h"
#include "apex/simpledb/queue_item.h"


struct critical_section;
class task;


namespace simpledb
{


   // The queue both writers take their saves from: oldest first, and a value dropped unwritten
   // when a later value of its key is queued, so only the newest value of a key is written.
   class save_queue
   {
   public:


      enum enum_take
      {

         e_take_empty,
         e_take_skipped,
         e_take_taken,

      };


      ::pointer_array < ::simpledb::queue_item > m_queueitema;
      // Guards the queue.
      ::critical_section * m_pcriticalsectionQueue = nullptr;


      save_queue();
      ~save_queue();
      save_queue(const save_queue &) = delete;
      save_queue & operator = (const save_queue &) = delete;


      void queue_save(const ::string & strKey, const ::block & block);
      void queue(::simpledb::queue_item * pitem);
      // A key erased from the store is not written later.
      void erase_queued(const ::scoped_string & scopedstrKey);
      ::collection::count queued_count();


   protected:


      // With the queue's lock held: the oldest item, unless a later one has its key (then it is
      // dropped).
      enum_take take_next(::pointer < ::simpledb::queue_item > & pitem);
      // The whole queue, newest value of each key only, in the order of those newest values.
      void take_batch(::pointer_array < ::simpledb::queue_item > & itema);
      // A batch that was not written goes back in front of what was queued meanwhile.
      void queue_again(::pointer_array < ::simpledb::queue_item > & itema);


   };


   // A writer's finish request, then the wait until its thread has ended (at once on its own
   // thread).
   void finish_and_wait(::task * ptask);


} // namespace simpledb
