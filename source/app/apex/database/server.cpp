#include "apex/database/server.h"

#include "apex/database/client.h"
#include "veru/file/memory_file.h"
#include "veru/object/pointer.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/stream/binary_stream.h"


namespace database
{


   server::server()
   {

      ::new_critical_section(&m_pcriticalsectionClient);

   }


   server::~server()
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionClient);

         for (auto pclient : m_clienta)
         {

            pclient->m_pdataserver = nullptr;

         }

         m_clienta.clear();

      }

      ::delete_critical_section(m_pcriticalsectionClient);

   }


   void server::initialize(::particle * pparticleContext)
   {

      ::object::initialize(pparticleContext);

      m_bRemote = false;

   }


   bool server::data_server_load(::database::client *, const ::scoped_string &, ::memory &, long long)
   {

      return true;

   }


   bool server::data_server_save(::database::client *, const ::scoped_string &, const ::block &, long long)
   {

      return true;

   }


   ::payload & server::data_server_load_payload(::payload & payload, ::database::client * pclient, const ::scoped_string & scopedstrKey, long long iExtra)
   {

      auto pmemory = ::pointer < ::memory >::adopt(new ::memory());

      if (!data_server_load(pclient, scopedstrKey, *pmemory, iExtra))
      {

         payload.set_kind(::e_payload_null, false);

         return payload;

      }

      ::binary_stream stream(create_memory_file_over(pmemory));

      stream.read_payload(payload);

      return payload;

   }


   void server::data_server_save_payload(::database::client * pclient, const ::scoped_string & scopedstrKey, const ::payload & payload, long long iExtra)
   {

      auto pmemoryfile = create_memory_file();

      ::binary_stream stream(pmemoryfile);

      stream.write_payload(payload);

      data_server_save(pclient, scopedstrKey, *pmemoryfile->get_memory(), iExtra);

   }


   void server::notify_clients(long long iA, long long iB, long long iC, long long iD)
   {

      for (auto pclient : m_clienta)
      {

         pclient->on_data_server_notification(iA, iB, iC, iD);

      }

   }


   void server::notify_clients_with_topic(::database::client *, long long iA, long long iB, ::topic * ptopic)
   {

      for (auto pclient : m_clienta)
      {

         pclient->on_data_server_change(iA, iB, ptopic);

      }

   }


   bool server::read_flag(::database::client * pclient, const ::scoped_string & scopedstrKey, bool & bValue)
   {

      auto pmemory = ::pointer < ::memory >::adopt(new ::memory());

      if (!data_server_load(pclient, scopedstrKey, *pmemory, 0))
      {

         return false;

      }

      ::binary_stream stream(create_memory_file_over(pmemory));

      signed char ch = 0;

      if (stream.read_bytes(&ch, 1) != 1)
      {

         return false;

      }

      bValue = ch != 0;

      return true;

   }


   void server::attach_client(::database::client * pclient)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      m_clienta.add_unique(pclient);

   }


   void server::detach_client(::database::client * pclient)
   {

      ::critical_section_lock lock(&m_pcriticalsectionClient);

      m_clienta.erase_all(pclient);

   }


} // namespace database
