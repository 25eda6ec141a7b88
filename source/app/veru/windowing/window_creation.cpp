#include "veru/windowing/window.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/graphics/graphics.h"
#include "veru/graphics/output_purpose.h"
#include "veru/message/message.h"
#include "veru/platform/application.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_scaler.h"
#include "veru/user/interaction/system.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window_registry.h"

#include <cstring>
#include <mutex>


namespace windowing
{


   namespace
   {


      // The first top-level element a context's windows are made for stands for the
      // application until it goes.
      void defer_set_main_element(::platform::application * pcontext, ::user::interaction * pinteraction)
      {

         if (::is_null(pcontext) || !(pinteraction->m_eflag & ::user::e_flag_pending_os_window))
         {

            return;

         }

         std::scoped_lock lock(pcontext->m_mutexUserInteraction);

         if (!pcontext->m_puserinteractionMain)
         {

            pcontext->m_puserinteractionMain = pinteraction;

         }

      }


   } // namespace


   void window::on_message_create(::message::message * pmessage)
   {

      ::pointer < ::user::interaction > pinteraction(m_pinteractionHost);

      if (!pinteraction)
      {

         return;

      }

      defer_set_main_element(m_pcontext, pinteraction);

      if (auto pregistry = ::windowing::system_window_registry())
      {

         pregistry->register_window(this);

      }

      pinteraction->set_default_icon();

      if (!pinteraction->m_pinteractionscaler)
      {

         pinteraction->m_pinteractionscaler = ::pointer < ::user::interaction_scaler >::adopt(new ::user::interaction_scaler());

      }

      pinteraction->m_pinteractionscaler->scale_to_monitor(pinteraction);

      // Under its mutex: the thread lets go of itself from its own thread as it ends.
      auto pgraphicsthread = user_graphics_thread();

      if (pgraphicsthread)
      {

         pgraphicsthread->set_frame_rate(get_fps());

         pgraphicsthread->set_frame_rate_secondary(get_fps_secondary());

         pmessage->previous();

         pgraphicsthread->m_puserinteraction = pinteraction;

      }

      trace_information_format("interaction_impl m_pgraphics alloc : ");

      try
      {

         defer_create_graphics();

      }
      catch (const ::exception &)
      {

         // Without a registered buffer the window draws into its own picture.
         trace_information_format("interaction_impl no graphics buffer");

      }

      trace_information_format("interaction_impl on _create_window : ");

      if (!pgraphicsthread)
      {

         start_simple_graphics_thread();

         return;

      }

      pgraphicsthread->m_puserinteraction = pinteraction;

      pgraphicsthread->defer_create_graphics_thread();

   }


   void window::leave_window_lists()
   {

      if (auto pregistry = ::windowing::system_window_registry())
      {

         pregistry->erase_window(this);

      }

      auto pcontext = m_pcontext;

      if (::is_null(pcontext) || !m_pinteractionHost)
      {

         return;

      }

      // A window unhooked before its native end never tells its element it goes. The
      // reference is let go outside the lock: it may be the element's last.
      ::pointer < ::user::interaction > pinteractionMain;

      {

         std::scoped_lock lock(pcontext->m_mutexUserInteraction);

         if (pcontext->m_puserinteractionMain.m_p == m_pinteractionHost)
         {

            pinteractionMain = static_cast < ::pointer < ::user::interaction > && >(pcontext->m_puserinteractionMain);

         }

      }

   }


   void window::start_simple_graphics_thread()
   {

      const bool bContinuous = has_output_purpose_flag(::graphics::e_output_purpose_continuous);

      std::lock_guard lock(m_mutexGraphicsThread);

      if (m_pgraphicsthread)
      {

         return;

      }

      m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([this]() { if (draw_into_buffer()) { graphics_thread_update_screen(); } }));

      m_pgraphicsthread->set_frame_rate(m_dFps);

      m_pgraphicsthread->set_frame_rate_secondary(m_dFpsSecondary);

      m_pgraphicsthread->set_continuous(bContinuous);

   }


   void window::on_message_after_create(::message::message *)
   {

      ::pointer < ::user::interaction > pinteraction(m_pinteractionHost);

      if (!pinteraction)
      {

         return;

      }

      pinteraction->m_eflag |= ::user::e_flag_creation_finished;

      trace_information_format("on_message_after_create");

      if (auto pgraphicsthread = user_graphics_thread())
      {

         trace_information_format("m_pgraphicsthread->m_bGraphicsThreadEnabled = true");

         pgraphicsthread->m_bGraphicsThreadEnabled = true;

      }

      if (auto pusersystem = pinteraction->m_pusersystem)
      {

         pinteraction->m_pusersystem.release();

         for (auto & poutputpurpose : pusersystem->m_outputpurposea)
         {

            trace_information_format("adding graphical output_purpose from user::system");

            add_output_purpose(poutputpurpose);

         }

         pusersystem->finalize();

      }

      pinteraction->set_need_redraw({}, {});

      pinteraction->post_redraw(true);

   }


   void window::send_after_create()
   {

      if (auto pinteraction = m_pinteractionHost)
      {

         pinteraction->send_message(::e_message_create_callback);

      }

   }


   void window::on_message_non_client_destroy(::message::message *)
   {

      if (m_pinteractionHost && ::strstr(m_pinteractionHost->type_name(), "notify_icon"))
      {

         trace_information_format("notify_icon");

      }

   }


} // namespace windowing
