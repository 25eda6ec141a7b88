#include "veru/windowing/window.h"

#include "veru/handler/topic.h"
#include "veru/message/enum_message.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/particle_message.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing_service.h"


namespace windowing
{


   namespace
   {


      // The mouse messages the window routes itself; the right and middle double clicks go
      // through the channel.
      bool is_window_mouse_message(unsigned int uMessage)
      {

         switch (uMessage)
         {
         case 0x200: case 0x201: case 0x202: case 0x203: case 0x204: case 0x205: case 0x207: case 0x208: case 0x20A:
            return true;
         default:
            return false;
         }

      }


      const char * left_button_trace(unsigned int uMessage)
      {

         switch (uMessage)
         {
         case 0x201: return "e_message_left_button_down";
         case 0x202: return "e_message_left_button_up";
         case 0x203: return "e_message_left_button_double_click";
         default: return nullptr;
         }

      }


      // The deepest shown element at the host point, the interaction itself when no child is.
      ::user::interaction * element_at_point(::user::interaction * pinteraction, const ::point_i32 & pointHost)
      {

         auto puserinteraction = pinteraction;

         while (auto puserinteractionChild = puserinteraction->direct_child_at_point(pointHost))
         {

            puserinteraction = puserinteractionChild;

         }

         return puserinteraction;

      }


   } // namespace


   void window::message_handler(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      if (pmessage->m_emessage == ::e_message_private_8811)
      {

         hand_carried_message(pmessage);

         return;

      }

      if (auto pusermessage = dynamic_cast < ::user::message * >(pmessage); ::is_set(pusermessage) && ::is_set(pusermessage->m_pinteraction) && pusermessage->m_pinteraction->accepts_routed_message())
      {

         pusermessage->m_pinteraction->message_handler(pmessage);

         return;

      }

      route_window_message(pmessage, "linux::interaction_impl::e_message_left_button_down", "linux::interaction_impl::e_message_left_button_up");

   }


   void window::message_handler_alternate(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      // A mouse id that came without its mouse part gets one, its client point from the parameter.
      if (is_window_mouse_message((unsigned int) pmessage->m_emessage) && !dynamic_cast < ::message::mouse * >(pmessage))
      {

         auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

         pmouse->m_emessage = pmessage->m_emessage;

         pmouse->m_wparam = pmessage->m_wparam;

         pmouse->m_lparam = pmessage->m_lparam;

         pmouse->m_pwindow = this;

         pmouse->m_pinteraction = m_pinteractionHost;

         pmouse->m_pointClient = { (int) (short) (pmessage->m_lparam & 0xFFFF), (int) (short) ((pmessage->m_lparam >> 16) & 0xFFFF) };

         pmouse->m_pointScreen = pmouse->m_pointClient;

         client_to_screen(pmouse->m_pointScreen);

         route_window_message(pmouse, "linux::window::e_message_left_button_down", "linux::window::e_message_left_button_up");

         pmessage->m_bHandled = pmouse->m_bHandled;

         pmessage->m_lresult = pmouse->m_lresult;

         return;

      }

      route_window_message(pmessage, "linux::window::e_message_left_button_down", "linux::window::e_message_left_button_up");

   }


   void window::hand_carried_message(::message::message * pmessage)
   {

      auto pparticlemessage = dynamic_cast < ::message::particle * >(pmessage);

      auto pmessageCarried = ::is_set(pparticlemessage) ? dynamic_cast < ::message::message * >(pparticlemessage->m_pparticle.m_p) : nullptr;

      if (::is_null(pmessageCarried) || !m_pinteractionHost)
      {

         return;

      }

      if (pmessageCarried->m_emessage == ::e_message_scroll_y)
      {

         trace_information_format("e_message_scroll_y");

      }
      else if (pmessageCarried->m_emessage == ::e_message_text_composition)
      {

         trace_information_format("message text composition");

      }

      m_pinteractionHost->message_handler(pmessageCarried);

   }


   void window::route_window_message(::message::message * pmessage, const char * pszLeftButtonDown, const char * pszLeftButtonUp)
   {

      ::pointer < ::user::interaction > pinteraction(m_pinteractionHost);

      if (!pinteraction)
      {

         return;

      }

      bool bHandledByHook = false;

      ::message::key * pkey = nullptr;

      if (pinteraction->pre_message_handler(pmessage, bHandledByHook, pkey))
      {

         trace_information_format("returning on pre_message_handler");

         return;

      }

      const auto uMessage = (unsigned int) pmessage->m_emessage;

      if (uMessage == ::e_message_left_button_down || uMessage == ::e_message_left_button_up)
      {

         trace_information_format("%s", uMessage == ::e_message_left_button_down ? pszLeftButtonDown : pszLeftButtonUp);

      }

      pmessage->m_lresult = 0;

      if (uMessage == ::e_message_mouse_leave)
      {

         mouse_leave_step();

      }

      if (is_window_mouse_message(uMessage))
      {

         if (auto pmouse = dynamic_cast < ::message::mouse * >(pmessage))
         {

            route_mouse_message(pmouse);

         }

         return;

      }

      if (bHandledByHook)
      {

         if (::is_set(pkey))
         {

            route_key_target(pinteraction, pkey);

         }

         return;

      }

      if (uMessage == ::e_message_topic)
      {

         auto ptopic = dynamic_cast < ::topic * >(pinteraction->take_lparam_particle(pmessage->m_lparam).m_p);

         if (::is_set(ptopic))
         {

            pinteraction->handle_topic(ptopic, nullptr);

         }

         return;

      }

      pinteraction->::channel::route_message(pmessage);

   }


   void window::route_key_target(::user::interaction * pinteraction, ::message::key * pkey)
   {

      trace_information_format("key message");

      if (auto pfocus = get_keyboard_focus())
      {

         trace_information_format("key message control with keyboard focus : %s", pfocus->type_name());

         pfocus->::channel::route_message(pkey);

         return;

      }

      pinteraction->::channel::route_message(pkey);

   }


   bool window::route_mouse_message(::message::mouse * pmouse)
   {

      m_pointMouseLast = pmouse->m_pointScreen;

      const auto uMessage = (unsigned int) pmouse->m_emessage;

      if (auto pszTrace = left_button_trace(uMessage))
      {

         trace_information_format("%s", pszTrace);

      }

      ::pointer < ::user::interaction > pinteraction(m_pinteractionHost);

      if (!pinteraction)
      {

         return false;

      }

      if (pinteraction->m_uchMouseRouting == 0)
      {

         return false;

      }

      if (auto pcontext = m_pcontext)
      {

         pcontext->m_pointMouseLast = pmouse->m_pointScreen;

      }

      if (auto pwindowing = ::windowing::system_windowing())
      {

         pwindowing->on_window_mouse_message(pmouse, pinteraction, this);

      }

      if (uMessage == ::e_message_mouse_move)
      {

         check_mouse_leave(pmouse->m_pointScreen, false);

      }

      if (uMessage == ::e_message_left_button_down)
      {

         trace_information_format("left_button_down (A)");

      }

      pmouse->m_puserinteractionTarget = element_at_point(pinteraction, pmouse->m_pointClient);

      if (uMessage == ::e_message_left_button_down)
      {

         trace_information_format("left_button_down");

      }
      else if (uMessage == ::e_message_left_button_up)
      {

         trace_information_format("left_button_up");

      }

      dispatch_mouse_message(pinteraction, pmouse);

      if (::pointer < ::user::interaction > ptarget = pmouse->m_puserinteractionTarget)
      {

         if (uMessage == ::e_message_left_button_up)
         {

            m_puserinteractionLButtonDown.release();

            m_pitemLButtonDown.release();

         }

         ptarget->on_after_mouse_message(pmouse);

      }

      return true;

   }


   void window::dispatch_mouse_message(::user::interaction * pinteraction, ::message::mouse * pmouse)
   {

      // The element holding the capture takes every mouse message, wherever the pointer is.
      if (::pointer < ::user::interaction > pcapture = m_puserinteractionMouseCapture)
      {

         pcapture->begin_mouse_message(pmouse);

         if (!pcapture->pre_mouse_message(pmouse))
         {

            pcapture->mouse_message_handler(pmouse);

         }

         return;

      }

      pinteraction->on_mouse_message(pmouse);

   }


} // namespace windowing
