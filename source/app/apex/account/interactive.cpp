#include "apex/account/interactive.h"

#include "apex/account/request.h"
#include "veru/platform/application.h"


namespace account
{


   interactive::interactive() = default;


   interactive::~interactive() = default;


   void interactive::handle_interactive_request(::account::request * prequest)
   {

      if (!prequest->m_bInteractive)
      {

         prequest->m_result.m_estatus = e_status_interaction_not_allowed;

         return;

      }

      if (prequest->m_phandler)
      {

         prequest->m_phandler->handle_account_request(prequest);

         return;

      }

      auto pinteractive = dynamic_cast < ::account::interactive * >(m_pcontext);

      if (pinteractive && pinteractive != this)
      {

         pinteractive->handle_interactive_request(prequest);

      }

   }


} // namespace account
