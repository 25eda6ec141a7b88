#pragma once


#include "apex/database/client.h"
#include "veru/task/time.h"


struct critical_section;
class critical_section_lock;


namespace simpledb
{


   class server;


   // Carries out the server's loads and saves: keys with "\" as "/", every value kept in the
   // cache, saves answered at once and written behind by the storage's writer.
   class simpledb :
      virtual public ::database::client
   {
   public:


      // How long a remote value stays fresh.
      ::veru::time m_timeCache{ 10, 0 };
      // Serialises the loads, saves and erases of one store; taken before the connection's.
      ::critical_section * m_pcriticalsectionClient = nullptr;


      simpledb();
      ~simpledb() override;


      virtual void initialize_simpledb_client(::simpledb::server * pserver);
      // A key that is neither cached nor stored answers false and leaves the memory alone.
      virtual bool load(const ::scoped_string & scopedstrKey, ::memory & memory);
      virtual void save(const ::scoped_string & scopedstrKey, const ::block & block);
      // The cached value, a queued write and the row of the key go; false when there was none.
      virtual bool erase(const ::scoped_string & scopedstrKey);
      virtual ::simpledb::server * simpledb_server();
      // The writer's answer to a read the file could not give at once; kept only while the key
      // waits for it.
      void take_late_read(const ::string & strKey, bool bFound, const ::memory & memory);


      static ::string normalize_key(const ::scoped_string & scopedstrKey);


   protected:


      // With a store to work on (server, storage and file), else exception without message.
      ::simpledb::server * checked_store_server();
      // Fresh cached bytes, else the account service's; the client's lock is let go while
      // the request runs.
      // The user's row of fun_user_str_set, its values bound as parameters, never SQL text.
      bool user_database_load(::simpledb::server * pserver, const ::string & strKey, ::memory & memory);
      void user_database_save(::simpledb::server * pserver, const ::string & strKey, const ::block & block);
      bool remote_load(::critical_section_lock & lock, const ::string & strKey, ::memory & memory);


   };


} // namespace simpledb
