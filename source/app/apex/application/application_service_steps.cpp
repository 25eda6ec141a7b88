#include "apex/application/application.h"

#include "apex/session/session.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/handler/handler_context.h"
#include "veru/message/command.h"
#include "veru/user/interaction/interaction_base.h"


namespace apex
{


   void application::initial_check_directrix(long long iA, long long iB)
   {

      auto strDirectrix = directrix_text();

      if (!system_property_is_true("install") && !system_property_is_true("uninstall") && m_bDirectrixCheck && !strDirectrix.is_empty())
      {

         on_directrix(iA, iB);

         if (m_pcontext)
         {

            m_pcontext->accept_directrix(strDirectrix, true);

         }

      }

      trace_information_format("initial_check_directrix : ok (%s)%s", type_text().c_str(), m_strAppId.c_str());

   }


   ::user::interaction_base * application::main_interaction_base()
   {

      return nullptr;

   }


   bool application::probe_command(const ::atom & atomCommand, ::handler_context * phandlercontext)
   {

      auto pcommand = ::pointer < ::message::command >::adopt(new ::message::command(atomCommand, this));

      pcommand->m_pparticleHeld = dynamic_cast < ::particle * >(phandlercontext);

      if (auto pinteractionbase = main_interaction_base())
      {

         pinteractionbase->route_command(pcommand);

      }
      else
      {

         route_command(pcommand);

      }

      return pcommand->m_bHandled;

   }


   void application::pre_route_message(::message::message *)
   {

   }


   void application::route_message(::message::message * pmessage)
   {

      pre_route_message(pmessage);

      ::channel::route_message(pmessage);

   }


   bool application::has_foreground_work()
   {

      return false;

   }


   bool application::has_background_work()
   {

      return false;

   }


   bool application::is_idle()
   {

      return !has_foreground_work() && !has_background_work();

   }


   bool application::is_ready()
   {

      auto ptask = application_thread();

      auto pthread = dynamic_cast < ::thread * >(ptask);

      return pthread
         && pthread->is_time_stamp_fresh()
         && (pthread->m_eflagTask & 0x100ull) != 0
         && pthread->m_hThread != nullptr;

   }


   bool application::finish_task_step()
   {

      if (!is_current_task())
      {

         throw ::exception(::e_status(-2LL));

      }

      if (!set_finish())
      {

         return false;

      }

      on_finish_hook();

      return true;

   }


   void application::session_application_lookup(::particle * pparticle)
   {

      auto psessionMain = ::apex::current_main_session();

      auto psession = dynamic_cast < ::apex::session * >(psessionMain.m_p);

      if (psession)
      {

         psession->application_lookup(app_name(), pparticle, m_pcontext);

      }

   }


} // namespace apex
