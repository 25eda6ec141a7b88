#pragma once


#include "apex/database/client_array.h"
#include "veru/object/object.h"


class block;
class memory;
class payload;
class topic;
struct critical_section;


namespace database
{


   class client;


   // The key/value store that clients keep their data in. This base stores nothing: a load
   // answers true without loading and a save is ignored; the stores override both.
   class server :
      virtual public ::object
   {
   public:


      // Remote mode; a server of an application is local.
      bool m_bRemote = false;
      ::database::client_array m_clienta;
      // Guards the client list.
      ::critical_section * m_pcriticalsectionClient = nullptr;


      server();
      // Every client still attached is detached: none keeps pointing at a server that is gone.
      ~server() override;


      void initialize(::particle * pparticleContext) override;

      virtual bool data_server_load(::database::client * pclient, const ::scoped_string & scopedstrKey, ::memory & memory, long long iExtra);
      virtual bool data_server_save(::database::client * pclient, const ::scoped_string & scopedstrKey, const ::block & block, long long iExtra);

      // The stored bytes read back through a binary stream; a null payload when nothing is stored.
      virtual ::payload & data_server_load_payload(::payload & payload, ::database::client * pclient, const ::scoped_string & scopedstrKey, long long iExtra);
      virtual void data_server_save_payload(::database::client * pclient, const ::scoped_string & scopedstrKey, const ::payload & payload, long long iExtra);

      // Each attached client's first change hook, in list order.
      virtual void notify_clients(long long iA, long long iB, long long iC, long long iD);
      // Each attached client's second change hook, in list order; the topic points at the client
      // being told.
      virtual void notify_clients_with_topic(::database::client * pclientFrom, long long iA, long long iB, ::topic * ptopic);

      // The stored value read as one byte: true when it was read, bValue whether it is non-zero.
      bool read_flag(::database::client * pclient, const ::scoped_string & scopedstrKey, bool & bValue);

      // Under the server's lock, as clients attach and detach.
      void attach_client(::database::client * pclient);
      void detach_client(::database::client * pclient);


   };


} // namespace database
