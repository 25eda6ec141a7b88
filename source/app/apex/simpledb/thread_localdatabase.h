#pragma once


#include "veru/task/task.h"
#include "apex/simpledb/save_queue.h"


namespace database { class database; }


namespace simpledb
{


   class server;
   class storage;


   // Writes the store's saves into its file behind the savers, on the thread "localdb": oldest
   // first, a key queued again later skipped until its newest value. What it finds queued is
   // written in one transaction (one file sync, not one per row). Asked to finish, it first
   // writes what is still queued.
   class thread_localdatabase :
      public ::task,
      public ::simpledb::save_queue
   {
   public:


      ::pointer < ::simpledb::storage > m_pstorage;


      thread_localdatabase();
      ~thread_localdatabase() override;


      bool run() override;

      // The finish request, then the wait until the queue is written and the thread ended.
      void finish_and_wait();


   protected:


      // False when the file is busy: the value is not written (or read) and stays queued.
      bool write(::database::database * pdatabase, ::simpledb::queue_item * pitem);
      // One transaction for the batch and for what is queued meanwhile, up to 300 ms; false
      // (all of it not stored, and all of it in the array) when it did not commit.
      bool write_batch(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > & itema);
      // False when a batch did not commit; it is queued again. The reads of a stored batch go
      // into the array when there is one.
      bool write_queued(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > * pitemaRead);
      // The answers of late reads go into the store's cache.
      void hand_over_reads(::simpledb::server * pserver, ::pointer_array < ::simpledb::queue_item > & itemaRead);
      void write_queued_before_end(::database::database * pdatabase);
      void pause();
      // Lets go of the storage and writes what is still queued.
      void end_writing(::simpledb::storage * pstorage, ::database::database * pdatabase);


   };


} // namespace simpledb
