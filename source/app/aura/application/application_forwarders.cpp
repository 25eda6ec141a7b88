#include "aura/application/application.h"
#include "aura/application/native_window_values.h"
#include "aura/application/request_notification.h"
#include "aura/application/state_item.h"

#include "aura/theme/theme.h"
#include "veru/channel/channel.h"
#include "veru/handler/request.h"
#include "veru/message/message.h"
#include "veru/platform/session.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"


namespace aura
{


   namespace
   {


      constexpr unsigned int IDLE_UPDATE_COMMAND_MESSAGE = 867;


      // The main interaction's native window, when it takes the values.
      ::windowing::native_window_values * native_window_values_of(::aura::application * papplication)
      {

         auto puserinteraction = papplication->main_interaction();

         return puserinteraction ? dynamic_cast < ::windowing::native_window_values * >(puserinteraction->m_pwindow.m_p) : nullptr;

      }


   } // namespace


   bool application::has_session()
   {

      return dynamic_cast < ::platform::session * >(m_pparticleContextOwner) != nullptr;

   }


   ::string application::desktop_launch_default()
   {

      desktop_launch("");

      return {};

   }


   ::string application::theme_text(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB)
   {

      if (!m_ptheme)
      {

         return {};

      }

      return m_ptheme->query_text(scopedstrA, scopedstrB, 0);

   }


   void application::request_with_text(bool & bDone, const ::scoped_string &, ::particle *, const ::scoped_string & scopedstrSecond)
   {

      auto prequest = ::pointer < ::request >::adopt(new ::request());

      prequest->initialize(this);

      prequest->m_strText = scopedstrSecond;

      auto puserinteraction = main_interaction();

      if (auto pnotification = dynamic_cast < ::user::request_notification * >(puserinteraction.m_p))
      {

         pnotification->on_application_request(nullptr, nullptr);

      }

      bDone = true;

   }


   ::string application::session_query(const ::scoped_string & scopedstrArgument)
   {

      auto psession = dynamic_cast < ::platform::session * >(m_pparticleContextOwner);

      if (!psession)
      {

         return {};

      }

      return psession->application_query(m_strAppName, scopedstrArgument);

   }


   void application::hold_name_text(const ::scoped_string &)
   {

   }


   ::particle * application::empty_pointer()
   {

      return nullptr;

   }


   ::aura::theme * application::theme_object()
   {

      return m_ptheme.m_p;

   }


   bool application::update_item_state(::aura::state_item * pitem, long long iA, long long iB)
   {

      if (!pitem->m_pparticleLink)
      {

         pitem->handle_state(iA, iB);

         return true;

      }

      if (compare_item_parts(pitem->m_pparticleFirst, pitem->m_pparticleSecond) > 0)
      {

         pitem->on_first_state();

      }
      else
      {

         pitem->on_second_state();

      }

      return true;

   }


   int application::compare_item_parts(::particle *, ::particle *)
   {

      return 0;

   }


   void application::native_window_value_a(long long iValue)
   {

      if (auto pvalues = native_window_values_of(this))
      {

         pvalues->native_window_value_a(iValue);

      }

   }


   void application::native_window_value_b(long long iValue)
   {

      if (auto pvalues = native_window_values_of(this))
      {

         pvalues->native_window_value_b(iValue);

      }

   }


   void application::native_window_value_c(long long iValue)
   {

      if (auto pvalues = native_window_values_of(this))
      {

         pvalues->native_window_value_c(iValue);

      }

   }


   void application::route_message(::message::message * pmessage)
   {

      ::apex::application::route_message(pmessage);

      if (!pmessage || pmessage->m_bHandled)
      {

         return;

      }

      auto psession = dynamic_cast < ::platform::session * >(m_pparticleContextOwner);

      if (auto pchannel = dynamic_cast < ::channel * >(psession))
      {

         pchannel->route_message(pmessage);

      }

   }


   void application::on_idle(int iCount)
   {

      if (iCount > 0)
      {

         return;

      }

      for (auto & puserinteraction : frames_copy())
      {

         // A window that let its element go is no window any more.
         if (!puserinteraction || !puserinteraction->m_pwindow || !puserinteraction->m_pwindow->m_pinteractionHost)
         {

            continue;

         }

         puserinteraction->send_message((::enum_message) IDLE_UPDATE_COMMAND_MESSAGE, 1, 0);

      }

   }


} // namespace aura
