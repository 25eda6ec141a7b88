#pragma once


#include "apex/database/server.h"


namespace database { class database; }


namespace simpledb
{


   class simpledb;
   class storage;


   // The application's key/value store in the blobtable of one SQLite file, with its cache
   // and its write-behind writer.
   class server :
      virtual public ::database::server
   {
   public:


      ::pointer < ::database::database > m_pdatabase;
      ::pointer < ::simpledb::storage > m_pstorage;
      ::pointer < ::simpledb::simpledb > m_psimpledb;
      bool m_bInitialized = false;
      ::string m_strPath;
      ::pointer < ::database::database > m_pdatabaseUser;
      ::string m_strUser;
      // The file is known to hold blobtable; one that another program held at opening is asked
      // again by the writer before it writes. Read and written under the connection's lock.
      bool m_bTablesMade = false;
      // Another program held the file at the last look: loads do not wait for it again until
      // the writer has got through. Read and written under the connection's lock.
      bool m_bFileHeld = false;


      // A statement of the store waits this long for a file another program holds: what it
      // could not read or write is left to the writer, which tries again after its pause.
      static constexpr int BUSY_WAIT_MILLISECONDS = 200;
      // The writer's last values, written as it ends, wait as long as any write used to.
      static constexpr int LAST_WRITES_BUSY_WAIT_MILLISECONDS = 10'000;


      server();
      ~server() override;


      // False when the file could not say whether it holds the table (another program holds it).
      virtual bool create_tables();
      // The folder of the path is made, the file opened (created when missing) with
      // blobtable; a second call starts again from nothing.
      virtual void initialize_simpledb_server(::particle * pparticleContext, const ::scoped_string & scopedstrPath);

      // Each user's values as rows of fun_user_str_set in that database; nothing is created
      // or opened. A null database throws.
      virtual void initialize_user_database(::database::database * pdatabase, const ::scoped_string & scopedstrUser);

      bool data_server_load(::database::client * pclient, const ::scoped_string & scopedstrKey, ::memory & memory, long long iExtra) override;
      bool data_server_save(::database::client * pclient, const ::scoped_string & scopedstrKey, const ::block & block, long long iExtra) override;

      // What is still queued is written before the file is closed.
      long long finalize() override;


   protected:


      // Back to the state before the first initialisation.
      void close_store();
      // The client object that carries out loads and saves, held for the call: a close on
      // another thread lets go of it meanwhile.
      ::pointer < ::simpledb::simpledb > store_client();
      void set_store_client(::simpledb::simpledb * psimpledb);


   };


} // namespace simpledb
