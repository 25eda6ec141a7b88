#include "apex/application/application.h"

#include "apex/node/file_associations.h"
#include "apex/node/node.h"
#include "veru/exception/exception.h"
#include "veru/exception/parsing_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/payload/payload.h"
#include "veru/platform/http.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"


namespace apex
{


   namespace
   {


      // S, A and B as the registration rule reads them: all three, or no say of the system
      // and either no second switch or the first.
      bool node_registration_wanted(bool bSystem, bool bFirst, bool bSecond)
      {

         return bSystem ? (bFirst && bSecond) : (!bSecond || bFirst);

      }


   } // namespace


   bool application::finish_initialisation()
   {

      auto pdirectorysystem = get_directory_system();

      auto pfilecontext = get_file_context();

      // The id names this application's folders: one that would leave them reads and records nothing.
      bool bFolderId = m_strAppId.is_empty() || is_relative_folder_path(m_strAppId);

      if (!bFolderId)
      {

         trace_warning_format("finish_initialisation: the id \"%s\" does not name a folder inside the configuration", m_strAppId.c_str());

      }

      if (bFolderId && pdirectorysystem && pfilecontext)
      {

         auto path = pdirectorysystem->config() / m_strAppId / "http.network_payload";

         auto strSettings = pfilecontext->is_file(path) ? pfilecontext->as_string(::payload(path)) : ::string();

         auto phttp = m_phttp ? m_phttp.m_p : pfilecontext->http_service();

         if (!strSettings.is_empty() && phttp)
         {

            // Members read before a fault stay; the rest of the file is ignored.
            try
            {

               phttp->properties().parse_json(strSettings);

            }
            catch (const ::parsing_exception &)
            {

            }

         }

      }

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (bFolderId && pnode)
      {

         pnode->set_last_run_application_path_file(m_strAppId);

      }

      if (post_instance_registration())
      {

         return true;

      }

      if (node_registration_wanted(system_allows_node_registration(), m_bNodeRegistrationFirst, m_bNodeRegistrationSecond))
      {

         register_with_node();

      }

      auto psource = file_association_source();

      auto papexnode = dynamic_cast < ::apex::node * >(pnode.m_p);

      if (psource && papexnode)
      {

         try
         {

            papexnode->register_application_associations(psource);

         }
         catch (...)
         {

         }

      }

      return true;

   }


   bool application::post_instance_registration()
   {

      return false;

   }


   bool application::system_allows_node_registration()
   {

      return false;

   }


   void application::register_with_node()
   {

   }


   ::apex::file_associations * application::file_association_source()
   {

      return nullptr;

   }


} // namespace apex
