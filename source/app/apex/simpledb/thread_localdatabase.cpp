#include "apex/simpledb/thread_localdatabase.h"

#include "apex/simpledb/server.h"
#include "apex/simpledb/simpledb.h"
#include "apex/simpledb/storage.h"
#include "veru/database/database.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/time.h"


namespace simpledb
{


   thread_localdatabase::thread_localdatabase()
   {

      m_id = ::atom("simpledb::thread_localdatabase");

   }


   thread_localdatabase::~thread_localdatabase() = default;


   bool thread_localdatabase::write(::database::database * pdatabase, ::simpledb::queue_item * pitem)
   {

      try
      {

         if (pitem->m_bRead)
         {

            pitem->m_bFound = pdatabase->get_blob(pitem->m_strKey, pitem->m_memory);

            return true;

         }

         pdatabase->set_blob(pitem->m_strKey, ::block(pitem->m_memory.data(), pitem->m_memory.size()));

      }
      catch (const ::exception & exception)
      {

         // A file that another program holds takes the value once it lets go: the batch is
         // rolled back and queued again. Any other failure would repeat; that value is dropped.
         if (exception.m_estatus == ::error_busy)
         {

            return false;

         }

         trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not %s: %s", pitem->m_strKey.c_str(), pitem->m_bRead ? "read" : "written", exception.m_strMessage.c_str());

      }
      catch (...)
      {

         trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not %s", pitem->m_strKey.c_str(), pitem->m_bRead ? "read" : "written");

      }

      return true;

   }


   bool thread_localdatabase::write_batch(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > & itema)
   {

      if (!pdatabase->begin_transaction())
      {

         return false;

      }

      auto timeBegin = ::veru::time::now();

      ::collection::index iWritten = 0;

      // Saves queued while the batch is written join its transaction for up to 300 ms: a burst
      // of saves costs one commit (and its file syncs), not one per look at the queue.
      do
      {

         for (; iWritten < itema.get_count(); iWritten++)
         {

            if (!write(pdatabase, itema[iWritten]))
            {

               pdatabase->rollback_transaction();

               return false;

            }

         }

         if (!(::veru::time::now() - timeBegin < ::veru::time(0, 300'000'000)))
         {

            break;

         }

         take_batch(itema);

      } while (iWritten < itema.get_count());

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


   bool thread_localdatabase::write_queued(::database::database * pdatabase, ::pointer_array < ::simpledb::queue_item > * pitemaRead)
   {

      // From taking the batch until it is stored or queued again, an erase of one of its keys
      // waits: otherwise it would find the value neither queued nor stored, and a retry of the
      // batch would write it back.
      ::database::connection_lock_scope lock(pdatabase);

      auto pserver = m_pstorage ? m_pstorage->m_pserver.m_p : nullptr;

      // A file that another program held when the store opened may still lack the table.
      if (pdatabase && pserver && !pserver->m_bTablesMade && !pserver->create_tables())
      {

         return false;

      }

      ::pointer_array < ::simpledb::queue_item > itema;

      take_batch(itema);

      if (itema.is_empty() || !pdatabase || write_batch(pdatabase, itema))
      {

         if (pserver && pdatabase && !itema.is_empty())
         {

            pserver->m_bFileHeld = false;

         }

         for (auto & pitem : itema)
         {

            if (pitem->m_bRead && pitemaRead)
            {

               pitemaRead->add(pitem);

            }

         }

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

         // Nothing waits for the answers of late reads any more.
         if (write_queued(pdatabase, nullptr))
         {

            return;

         }

         ::task_sleep({ 0, 300'000'000 });

      }

      ::pointer_array < ::simpledb::queue_item > itema;

      take_batch(itema);

      for (auto & pitem : itema)
      {

         if (!pitem->m_bRead)
         {

            trace_warning_format("simpledb::thread_localdatabase: the value of \"%s\" was not written: the file did not commit", pitem->m_strKey.c_str());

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

            ::pointer_array < ::simpledb::queue_item > itemaRead;

            if (queued_count() == 0 || !write_queued(pdatabase, &itemaRead))
            {

               pause();

            }

            // Outside the connection's lock: a load holds the client's lock before it.
            hand_over_reads(pserver, itemaRead);

         }

      }
      catch (...)
      {

      }

      end_writing(pstorage, pdatabase);

      m_pstorage.release();

      return true;

   }


   void thread_localdatabase::hand_over_reads(::simpledb::server * pserver, ::pointer_array < ::simpledb::queue_item > & itemaRead)
   {

      auto psimpledb = pserver ? pserver->m_psimpledb.m_p : nullptr;

      if (!psimpledb)
      {

         return;

      }

      for (auto & pitem : itemaRead)
      {

         psimpledb->take_late_read(pitem->m_strKey, pitem->m_bFound, pitem->m_memory);

      }

   }


   void thread_localdatabase::pause()
   {

      // 300 ms between looks at the queue, cut short only by the finish request: the store's
      // finalize then waits for the last values, not for the rest of a pause.
      for (int iStep = 0; iStep < 30; iStep++)
      {

         if (!::task_sleep({ 0, 10'000'000 }))
         {

            return;

         }

      }

   }


   void thread_localdatabase::end_writing(::simpledb::storage * pstorage, ::database::database * pdatabase)
   {

      // Under the connection's lock, an erase either finds this writer still attached (and its
      // queue) or finds what it had queued already stored; a new writer starts writing only
      // after this one has written its last values.
      ::database::connection_lock_scope lock(pdatabase);

      if (pstorage)
      {

         pstorage->detach_local_writer(this);

      }

      // Saves that found this writer before it let go of the storage are still written, each
      // attempt waiting as long for a held file as it takes to be let go in most cases.
      if (pdatabase)
      {

         pdatabase->set_busy_wait(::simpledb::server::LAST_WRITES_BUSY_WAIT_MILLISECONDS);

      }

      write_queued_before_end(pdatabase);

      if (pdatabase)
      {

         pdatabase->set_busy_wait(::simpledb::server::BUSY_WAIT_MILLISECONDS);

      }

   }


   void thread_localdatabase::finish_and_wait()
   {

      ::simpledb::finish_and_wait(this);

   }


} // namespace simpledb
