#pragma once


#include "veru/collection/pair_map.h"
#include "veru/matter/property_object.h"
#include "apex/simpledb/cache_key.h"
#include "apex/simpledb/item.h"


struct critical_section;


namespace simpledb
{


   class queue_item;
   class server;
   class thread;
   class thread_localdatabase;


   // The store's cache by normalised key, and the local writer, made on the first save.
   class storage :
      virtual public ::property_object
   {
   public:


      ::pair_map < ::simpledb::cache_key, ::simpledb::item > m_itemmap;
      ::pointer < ::simpledb::server > m_pserver;
      ::string m_strUser;
      ::pointer < ::simpledb::thread > m_pthread;
      ::pointer < ::simpledb::thread_localdatabase > m_plocaldatabase;
      ::critical_section * m_pcriticalsectionStorage = nullptr;


      storage();
      ~storage() override;


      virtual void initialize_simpledb_storage(::simpledb::server * pserver);

      // The item goes to the running writer, or to one made and started when there is none (or
      // it has ended): queued before it starts.
      ::pointer < ::simpledb::thread_localdatabase > local_writer(::simpledb::queue_item * pitem);
      // The remote writer, made and started when there is none (or it has ended).
      ::pointer < ::simpledb::thread > remote_writer();
      void queue_remote_save(const ::string & strKey, const ::block & block);
      void detach_remote_writer(::simpledb::thread * pwriter);
      // Queued under the storage's lock: an ending writer either still writes it or has already
      // let go, and a new writer takes it.
      void queue_local_save(const ::string & strKey, const ::block & block);
      // A value the file could not give yet is read by the writer once the file lets go.
      void queue_local_read(const ::string & strKey);
      // What the writer still has queued of the key is not written.
      void erase_queued(const ::scoped_string & scopedstrKey);
      // An ending writer lets go of the storage: a later save makes a new one.
      void detach_local_writer(::simpledb::thread_localdatabase * pwriter);

      // The writers are asked to finish and waited for: what the local one has queued is
      // written first.
      long long finalize() override;


   };


} // namespace simpledb
