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


      server();
      ~server() override;


      virtual void create_tables();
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


   };


} // namespace simpledb
