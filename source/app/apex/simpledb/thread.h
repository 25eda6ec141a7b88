#pragma once


#include "veru/thread/thread.h"
#include "apex/simpledb/save_queue.h"


namespace simpledb
{


   class storage;


   // Sends the store's saves to the account service behind the savers (remote mode), on the
   // thread "database": oldest first, only the newest value of a key. A value the service did
   // not take is dropped, not sent again.
   class thread :
      public ::thread,
      public ::simpledb::save_queue
   {
   public:


      // Not owned: the storage finalises this writer before it goes.
      ::simpledb::storage * m_pstorage = nullptr;


      thread();
      ~thread() override;


      bool run() override;

      // The finish request, then the wait until the thread has ended.
      void finish_and_wait();


   protected:


      // The request under the queue's lock: a save that arrives meanwhile waits for it.
      void send_next();
      // False when the service did not take it.
      bool send(::simpledb::queue_item * pitem);


   };


   // The account service's address of the path, from the application's setting
   // "account_service" (its scheme and host); empty while none is set, and for any scheme
   // but HTTPS.
   ::string account_service_url(::platform::application * papplication, const ::scoped_string & scopedstrPath);


} // namespace simpledb
