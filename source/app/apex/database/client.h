#pragma once


#include "veru/data/client.h"
#include "veru/data/property.h"
#include "veru/object/object.h"
#include "veru/string_array/string_array.h"


class block;
class memory;
class memory_file;
class payload;
class topic;


namespace database
{


   class server;
   class stream;
   class client_link;


   // Keeps an object's data in a server under keys of its own: each key is prefixed with the
   // client's data path and identifier, so clients sharing a server do not meet. Values are
   // payloads written through a binary stream, texts or raw bytes.
   class client :
      virtual public ::object,
      virtual public ::data::client
   {
   public:


      ::string m_strDataId;
      // Kept once computed, until the identifier changes.
      ::string m_strDataKeyPrefix;
      ::pointer < ::database::stream > m_pdatastream;
      // Not owned: the server clears it when it goes first.
      ::database::server * m_pdataserver = nullptr;
      // Held by the property handlers this client installed; cleared as the client goes, so a
      // container that outlives it no longer reaches it.
      ::pointer < ::database::client_link > m_pclientlink;


      client();
      // Detaches from its server.
      ~client() override;


      // The server's two change hooks; nothing here.
      virtual void on_data_server_notification(long long iA, long long iB, long long iC, long long iD);
      virtual void on_data_server_change(long long iA, long long iB, ::topic * ptopic);

      // The value written once, saved under every key. Without a server: exception.
      virtual void data_set_keys(const ::string_array & straKey, const ::payload & payload, long long iExtra);
      virtual void data_set(const ::scoped_string & scopedstrKey, const ::payload & payload, long long iExtra);
      // Into a memory payload (0x2006) as stored, else read back as a payload; false when
      // nothing is stored or it cannot be read. Without a server: exception.
      virtual bool data_get(const ::scoped_string & scopedstrKey, ::payload & payload, long long iExtra);
      // The stored bytes into the caller's block; false when fewer are stored or without a server.
      virtual bool data_get_block(const ::scoped_string & scopedstrKey, const ::block & block);
      // The text's characters as they are. Without a server: exception.
      virtual bool data_set_text(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrText);
      // What the property operations go through: data_get, and data_set with no extra.
      virtual bool data_get_forward(const ::scoped_string & scopedstrKey, ::payload & payload, long long iExtra);
      virtual void data_set_forward(const ::scoped_string & scopedstrKey, const ::payload & payload);
      virtual bool data_get_memory(const ::scoped_string & scopedstrKey, ::memory & memory);

      // A payload written through a binary stream, and read back; false without a server too.
      virtual bool data_load(const ::scoped_string & scopedstrKey, ::payload & payload);
      virtual void data_save(const ::scoped_string & scopedstrKey, const ::payload & payload);

      // The stored value of the property set into its container, marked as loaded (0x80000).
      virtual bool data_load_property(const ::data::property & property);
      virtual void data_save_property(const ::data::property & property);
      virtual ::string property_key(const ::data::property & property);
      // The property's changes made by the user (0x100000) are saved; loaded values are not.
      virtual void default_data_save_handling(const ::data::property & property);

      // The server tells every attached client; false without a server.
      virtual bool data_server_call(long long iA, long long iB);

      virtual void set_data_id(const ::scoped_string & scopedstrDataId);
      virtual ::string data_id();
      virtual ::string data_path_part();
      virtual ::string data_key_prefix();
      virtual ::string calculate_data_key_prefix();

      // The prefix, then the key.
      ::string data_key(const ::scoped_string & scopedstrKey);
      // The path part, "/", then the object's identifier.
      ::string data_path();

      // Leaves the old server's list, joins the new one's; null detaches.
      void set_server(::database::server * pserver);


   protected:


      ::database::server * checked_server();
      ::pointer < ::memory_file > write_payload(const ::payload & payload);
      bool read_payload(const ::scoped_string & scopedstrKey, ::payload & payload);


   };


} // namespace database
