#include "apex/simpledb/server.h"

#include "veru/exception/throw_exception.h"

#include "apex/simpledb/simpledb.h"
#include "apex/simpledb/storage.h"
#include "veru/database/database.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_array.h"
#include "veru/platform/application.h"
#include "veru/trace/trace_statement.h"

#include <new>
#include <string_view>


namespace
{


   ::string simpledb_folder_of(const ::string & strPath)
   {

      auto p = strPath.c_str();

      long long iLast = -1;

      for (long long i = 0; p[i]; i++)
      {

         if (p[i] == '/' || p[i] == '\\')
         {

            iLast = i;

         }

      }

      return iLast > 0 ? ::string(p, iLast) : ::string();

   }


} // namespace


namespace simpledb
{


   server::server() = default;


   server::~server() = default;


   bool server::create_tables()
   {

      ::database::connection_lock_scope lock(m_pdatabase);

      auto pitema = m_pdatabase->query_items("select COUNT(*) from sqlite_master where type like 'table' and name like 'blobtable'");

      if (!pitema)
      {

         return false;

      }

      m_bTablesMade = true;

      if (pitema->get_count() > 0 && pitema->element_at(0).as_int() >= 1)
      {

         return true;

      }

      m_pdatabase->exec("create table 'blobtable' (id TEXT primary key, value BLOB)");

      m_pdatabase->exec("create index primary_unique ON blobtable(id)");

      return true;

   }


   void server::initialize_simpledb_server(::particle * pparticleContext, const ::scoped_string & scopedstrPath)
   {

      if (!m_pcontext)
      {

         initialize(pparticleContext);

      }

      // Remote mode is never taken: every store of this program keeps its values in its file.
      m_bRemote = false;

      if (m_pdatabase)
      {

         close_store();

      }

      ::string strPath(scopedstrPath);

      auto strFolder = simpledb_folder_of(strPath);

      // The application that opens its store makes the folder.
      auto pcontext = dynamic_cast < ::platform::context * >(pparticleContext);

      if (!pcontext)
      {

         pcontext = m_pcontext;

      }

      if (!strFolder.is_empty() && pcontext)
      {

         pcontext->get_directory_system()->create(::file::path(strFolder));

      }

      ::factory::create(component_factory("database", "sqlite3"), m_pdatabase);

      m_pdatabase->initialize(this);

      ::database::connection_lock_scope lock(m_pdatabase);

      m_pdatabase->connect(strPath, "", "", "", "", "", nullptr);

      // The program's start does not wait for a file that another program holds.
      m_pdatabase->set_busy_wait(BUSY_WAIT_MILLISECONDS);

      // Room for a large batch of the writer (up to 32 MB, taken only as pages are used): a
      // smaller cache spills and rereads pages in the middle of the transaction.
      m_pdatabase->exec("PRAGMA cache_size=-32768");

      auto psimpledb = ::pointer < ::simpledb::simpledb >::adopt(new ::simpledb::simpledb());

      psimpledb->initialize(this);

      psimpledb->initialize_simpledb_client(this);

      set_store_client(psimpledb);

      m_bFileHeld = !create_tables();

      m_pstorage = ::pointer < ::simpledb::storage >::adopt(new (::std::nothrow) ::simpledb::storage());

      if (!m_pstorage)
      {

         throw ::no_memory();

      }

      m_pstorage->initialize(this);

      m_pstorage->initialize_simpledb_storage(this);

      m_bInitialized = true;

      m_strPath = strPath;

   }


   void server::initialize_user_database(::database::database * pdatabase, const ::scoped_string & scopedstrUser)
   {

      if (!pdatabase)
      {

         ::throw_plain_exception();

      }

      m_bRemote = false;

      m_pdatabaseUser = pdatabase;

      m_strUser = scopedstrUser;

      auto psimpledb = ::pointer < ::simpledb::simpledb >::adopt(new ::simpledb::simpledb());

      psimpledb->initialize(this);

      psimpledb->initialize_simpledb_client(this);

      set_store_client(psimpledb);

      m_bInitialized = true;

   }


   bool server::data_server_load(::database::client *, const ::scoped_string & scopedstrKey, ::memory & memory, long long)
   {

      ::string strKey(scopedstrKey);

      printf_line_out("data_server_load key : %s", strKey.c_str());

      if (std::string_view(strKey.c_str(), (size_t) strKey.length()).find("filemanager::frame") != std::string_view::npos)
      {

         trace_information() << "filemanager";

      }

      auto psimpledb = store_client();

      if (!psimpledb)
      {

         return false;

      }

      return psimpledb->load(strKey, memory);

   }


   bool server::data_server_save(::database::client *, const ::scoped_string & scopedstrKey, const ::block & block, long long)
   {

      ::string strKey(scopedstrKey);

      printf_line_out("data_server_save key : %s", strKey.c_str());

      auto psimpledb = store_client();

      if (!psimpledb)
      {

         return false;

      }

      psimpledb->save(strKey, block);

      return true;

   }


   void server::close_store()
   {

      m_bInitialized = false;

      auto psimpledb = store_client();

      ::pointer < ::simpledb::storage > pstorage;

      {

         // A load or a save of another thread ends before the cache goes, or finds no store.
         ::critical_section_lock lock(psimpledb ? &psimpledb->m_pcriticalsectionClient : nullptr);

         pstorage = m_pstorage;

         m_pstorage.release();

         m_pdatabaseUser.release();

      }

      // The writer writes what is queued into the open file before anything is closed.
      if (pstorage)
      {

         pstorage->finalize();

         pstorage.release();

      }

      if (m_pdatabase)
      {

         m_pdatabase->close();

         m_bTablesMade = false;

         m_bFileHeld = false;

         m_pdatabase->finalize();

         m_pdatabase.release();

      }

      if (psimpledb)
      {

         {

            // A load or a save of another thread reads the client's server under this lock.
            ::critical_section_lock lock(&psimpledb->m_pcriticalsectionClient);

            psimpledb->set_server(nullptr);

         }

         set_store_client(nullptr);

      }

   }


   ::pointer < ::simpledb::simpledb > server::store_client()
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      return m_psimpledb;

   }


   void server::set_store_client(::simpledb::simpledb * psimpledb)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      m_psimpledb = psimpledb;

   }


   long long server::finalize()
   {

      close_store();

      return ::database::server::finalize();

   }


} // namespace simpledb
