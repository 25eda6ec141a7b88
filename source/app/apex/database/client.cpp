#include "apex/database/client.h"

#include "apex/database/client_link.h"
#include "apex/database/server.h"
#include "apex/database/stream.h"
#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/message/action_context.h"
#include "veru/payload/payload.h"
#include "veru/property/property_change_method.h"
#include "veru/property/property_container.h"
#include "veru/stream/binary_stream.h"

#include <cstring>


namespace database
{


   namespace
   {


      // Saves the user's changes of one property of one container under the property's key,
      // while its client lives.
      class property_save_handler :
         public ::function_base_4 < ::data::property_change & >
      {
      public:


         ::data::property m_property;
         ::pointer < ::database::client_link > m_pclientlink;


         property_save_handler(const ::data::property & property, ::database::client_link * pclientlink) :
            m_property(property),
            m_pclientlink(pclientlink)
         {

         }


         void operator()(::data::property_change & change) override
         {

            auto pclient = m_pclientlink->m_pclient;

            if (!pclient)
            {

               return;

            }

            if (!change.m_pactioncontext || !(change.m_pactioncontext->m_uFlags & ::e_action_context_user))
            {

               return;

            }

            if (change.m_pcontainer != m_property.m_pcontainer || !change.m_ppath || change.m_ppath->is_empty() || !(change.m_ppath->element_at(0) == m_property.m_atom))
            {

               return;

            }

            pclient->data_set_forward(pclient->property_key(m_property), *change.m_ppayload);

         }


      };


      ::data::property_path path_of(const ::data::property & property)
      {

         ::data::property_path path;

         path.add(property.m_atom);

         return path;

      }


   } // namespace


   client::client() = default;


   client::~client()
   {

      if (m_pclientlink)
      {

         m_pclientlink->m_pclient = nullptr;

      }

      if (m_pdataserver)
      {

         m_pdataserver->detach_client(this);

      }

   }


   void client::on_data_server_notification(long long, long long, long long, long long)
   {

   }


   void client::on_data_server_change(long long, long long, ::topic *)
   {

   }


   ::database::server * client::checked_server()
   {

      if (!m_pdataserver)
      {

         throw ::exception(::error_failed);

      }

      return m_pdataserver;

   }


   ::pointer < ::memory_file > client::write_payload(const ::payload & payload)
   {

      auto pmemoryfile = create_memory_file();

      ::binary_stream stream(pmemoryfile);

      stream.write_payload(payload);

      return pmemoryfile;

   }


   void client::data_set_keys(const ::string_array & straKey, const ::payload & payload, long long iExtra)
   {

      auto pserver = checked_server();

      auto pmemoryfile = write_payload(payload);

      auto pmemory = pmemoryfile->get_memory();

      for (auto & strKey : straKey)
      {

         pserver->data_server_save(this, data_key(strKey), *pmemory, iExtra);

      }

   }


   void client::data_set(const ::scoped_string & scopedstrKey, const ::payload & payload, long long iExtra)
   {

      auto pserver = checked_server();

      auto pmemoryfile = write_payload(payload);

      pserver->data_server_save(this, data_key(scopedstrKey), *pmemoryfile->get_memory(), iExtra);

   }


   bool client::read_payload(const ::scoped_string & scopedstrKey, ::payload & payload)
   {

      auto pmemory = ::pointer < ::memory >::adopt(new ::memory());

      if (!m_pdataserver->data_server_load(this, data_key(scopedstrKey), *pmemory, 0))
      {

         return false;

      }

      ::binary_stream stream(create_memory_file_over(pmemory));

      try
      {

         stream.read_payload(payload);

      }
      catch (const ::exception &)
      {

         return false;

      }

      return !stream.is_failed();

   }


   bool client::data_get(const ::scoped_string & scopedstrKey, ::payload & payload, long long iExtra)
   {

      auto pserver = checked_server();

      if (payload.get_type() == ::e_payload_memory)
      {

         auto pmemory = dynamic_cast < ::memory * >(payload.as_particle());

         return pmemory && pserver->data_server_load(this, data_key(scopedstrKey), *pmemory, iExtra);

      }

      return read_payload(scopedstrKey, payload);

   }


   bool client::data_get_block(const ::scoped_string & scopedstrKey, const ::block & block)
   {

      if (!m_pdataserver)
      {

         return false;

      }

      ::memory memory;

      if (!m_pdataserver->data_server_load(this, data_key(scopedstrKey), memory, 0) || memory.size() < block.size())
      {

         return false;

      }

      if (block.size() > 0)
      {

         ::memcpy(block.data(), memory.data(), block.size());

      }

      return true;

   }


   bool client::data_set_text(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrText)
   {

      auto pserver = checked_server();

      ::block block(scopedstrText.begin(), scopedstrText.size());

      return pserver->data_server_save(this, data_key(scopedstrKey), block, 0);

   }


   bool client::data_get_memory(const ::scoped_string & scopedstrKey, ::memory & memory)
   {

      if (!m_pdataserver)
      {

         return false;

      }

      return m_pdataserver->data_server_load(this, data_key(scopedstrKey), memory, 0);

   }


   bool client::data_load(const ::scoped_string & scopedstrKey, ::payload & payload)
   {

      // Without a server there is nothing to load from; the caller is not trusted to have one.
      if (!m_pdataserver)
      {

         return false;

      }

      return read_payload(scopedstrKey, payload);

   }


   void client::data_save(const ::scoped_string & scopedstrKey, const ::payload & payload)
   {

      data_set(scopedstrKey, payload, 0);

   }


   ::string client::property_key(const ::data::property & property)
   {

      ::string str;

      property.m_atom.format_text(str);

      return str;

   }


   bool client::data_get_forward(const ::scoped_string & scopedstrKey, ::payload & payload, long long iExtra)
   {

      return data_get(scopedstrKey, payload, iExtra);

   }


   void client::data_set_forward(const ::scoped_string & scopedstrKey, const ::payload & payload)
   {

      data_set(scopedstrKey, payload, 0);

   }


   bool client::data_load_property(const ::data::property & property)
   {

      ::payload payload;

      if (!data_get_forward(property_key(property), payload, 0))
      {

         return false;

      }

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_loaded_from_store;

      property.m_pcontainer->set_property(path_of(property), payload, &actioncontext);

      return true;

   }


   void client::data_save_property(const ::data::property & property)
   {

      ::payload payload;

      property.m_pcontainer->get_property(payload, path_of(property));

      data_set_forward(property_key(property), payload);

   }


   void client::default_data_save_handling(const ::data::property & property)
   {

      if (!m_pclientlink)
      {

         m_pclientlink = ::pointer < ::database::client_link >::adopt(new ::database::client_link(this));

      }

      auto phandler = ::pointer < ::subparticle >::adopt(new property_save_handler(property, m_pclientlink));

      property.m_pcontainer->m_functionaChange.add(::function < void(::data::property_change &) >(phandler));

   }


   bool client::data_server_call(long long iA, long long iB)
   {

      if (!m_pdataserver)
      {

         return false;

      }

      m_pdataserver->notify_clients_with_topic(this, iA, iB, nullptr);

      return true;

   }


   void client::set_data_id(const ::scoped_string & scopedstrDataId)
   {

      m_strDataId = scopedstrDataId;

      calculate_data_key_prefix();

   }


   ::string client::data_id()
   {

      return m_strDataId;

   }


   ::string client::data_path_part()
   {

      return get_data_client_path();

   }


   ::string client::data_key_prefix()
   {

      if (!m_strDataKeyPrefix.is_empty())
      {

         return m_strDataKeyPrefix;

      }

      return calculate_data_key_prefix();

   }


   ::string client::calculate_data_key_prefix()
   {

      m_strDataKeyPrefix = data_path() + "/" + m_strDataId;

      return m_strDataKeyPrefix;

   }


   ::string client::data_key(const ::scoped_string & scopedstrKey)
   {

      return data_key_prefix() + ::string(scopedstrKey);

   }


   ::string client::data_path()
   {

      ensure_id();

      ::string strId;

      m_id.format_text(strId);

      return data_path_part() + "/" + strId;

   }


   void client::set_server(::database::server * pserver)
   {

      if (!m_pdatastream)
      {

         m_pdatastream = ::pointer < ::database::stream >::adopt(new ::database::stream());

         m_pdatastream->m_pdataclient = this;

      }

      if (pserver == m_pdataserver)
      {

         return;

      }

      if (m_pdataserver)
      {

         m_pdataserver->detach_client(this);

      }

      if (pserver)
      {

         pserver->attach_client(this);

      }

      m_pdataserver = pserver;

   }


} // namespace database
