#include "apex/application/application.h"

#include "apex/service/service_handler.h"
#include "veru/exception/exception.h"
#include "veru/handler/request.h"
#include "veru/platform/node.h"


namespace apex
{


   namespace
   {


      // A verb counts only on the process's own command line: a second copy's hand-over or a
      // link must never register or remove a service.
      bool has_verb(::request * prequest, const char * pszVerb)
      {

         return prequest->m_bFromProcessCommandLine && prequest->has_option(pszVerb);

      }


      ::platform::node * application_node()
      {

         auto pnode = ::platform::system_node();

         if (!pnode)
         {

            throw ::exception(::error_wrong_state);

         }

         return pnode;

      }


   } // namespace


   void application::service_verbs(::request * prequest)
   {

      if (has_verb(prequest, "create_service"))
      {

         create_service();

         return;

      }

      if (has_verb(prequest, "start_service"))
      {

         start_service_verb();

         return;

      }

      if (has_verb(prequest, "stop_service"))
      {

         if (m_pservicehandler)
         {

            m_pservicehandler->stop_service();

         }

         return;

      }

      if (has_verb(prequest, "erase_service"))
      {

         erase_service();

         return;

      }

      if (has_verb(prequest, "service"))
      {

         start_service_verb();

         return;

      }

      if (prequest->m_ecommand != ::e_command_application_started || m_pservicehandler)
      {

         return;

      }

      create_service_handler();

      m_pservicehandler->defer_create_service();

      m_pservicehandler->m_pservice->run();

   }


   void application::start_service_verb()
   {

      if (!m_pservicehandler)
      {

         return;

      }

      m_pservicehandler->defer_create_service();

      m_pservicehandler->start_service();

   }


   void application::create_service()
   {

      application_node()->create_service();

      if (m_pservicehandler)
      {

         m_pservicehandler->start_service();

      }

   }


   void application::erase_service()
   {

      application_node()->erase_service();

   }


} // namespace apex
