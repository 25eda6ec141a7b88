#include "veru/user/shell/notify_icon.h"

#include "veru/exception/interface_only.h"
#include "veru/handler/topic.h"
#include "veru/message/command.h"
#include "veru/message/message.h"
#include "veru/windowing/icon.h"


namespace user
{


   notify_icon::notify_icon() = default;


   notify_icon::~notify_icon() = default;


   bool notify_icon::add_hidden_interaction(::user::interaction * pinteraction)
   {

      if (m_interactionaHidden.contains(pinteraction))
      {

         return false;

      }

      m_interactionaHidden.add(pinteraction);

      return true;

   }


   void notify_icon::refresh_notify_icon()
   {

   }


   void notify_icon::modify_icon(::windowing::icon *)
   {

      if (m_bCreated)
      {

         throw ::interface_only("notify_icon::modify_icon");

      }

      throw ::exception(::error_failed, "notify_icon::modify_icon: no icon was created");

   }


   void notify_icon::create_notify_icon(const ::atom &, ::user::interaction *, ::windowing::icon *)
   {

   }


   bool notify_icon::is_notify_icon_supported()
   {

      return true;

   }


   ::atom notify_icon::topic_of_mouse(unsigned int uMouse)
   {

      switch (uMouse)
      {
      case 0x201:
         return ::atom(1, e_notify_icon_topic_left_button_down);
      case 0x203:
         return ::atom(1, e_notify_icon_topic_click);
      case 0x204:
         return ::atom(1, e_notify_icon_topic_right_button_down);
      default:
         return ::atom(5, (long long) uMouse);
      }

   }


   void notify_icon::show_hidden_interactions()
   {

      // Taken from the front, so that one registered while another is shown is shown too.
      while (m_interactionaHidden.has_element())
      {

         ::pointer < ::user::interaction > pinteraction = m_interactionaHidden.first();

         try
         {

            pinteraction->display(::e_display_normal);

         }
         catch (...)
         {

         }

         m_interactionaHidden.erase_at(0);

      }

   }


   void notify_icon::on_notify_icon_mouse(unsigned int uMouse, ::message::message * pmessage)
   {

      if (uMouse == 0x201)
      {

         show_hidden_interactions();

      }

      // Nobody to tell until an icon was created with a target.
      ::pointer < ::user::interaction > pinteractionNotify = m_pinteractionNotify;

      if (!pinteractionNotify)
      {

         return;

      }

      auto ptopic = create_topic(topic_of_mouse(uMouse));

      ptopic->m_pparticleElement = this;

      ptopic->m_actioncontext.m_pparticleCarried = pmessage;

      pinteractionNotify->handle_topic(ptopic, nullptr);

   }


   bool notify_icon::handle_command(const ::atom & atomCommand, ::particle * pparticleContext)
   {

      auto pcommand = ::pointer < ::message::command >::initialize_new(this, new ::message::command(atomCommand, this));

      pcommand->m_actioncontext.m_pparticleCarried = pparticleContext;

      pcommand->m_pchannelRouting = this;

      route_message(pcommand);

      return pcommand->m_bHandled;

   }


   void notify_icon::route_message(::message::message * pmessage)
   {

      ::pointer < ::user::interaction > pinteractionNotify = m_pinteractionNotify;

      if (::is_null(pmessage) || !pinteractionNotify)
      {

         return;

      }

      if (auto pcommand = dynamic_cast < ::message::command * >(pmessage))
      {

         pinteractionNotify->route_command(pcommand);

         return;

      }

      static_cast < ::channel * >(pinteractionNotify.m_p)->route_message(pmessage);

   }


   long long notify_icon::finalize()
   {

      m_picon.release();

      m_interactionaHidden.set_size(0);

      m_pinteractionNotify.release();

      m_strId.clear();

      return ::user::interaction::finalize();

   }


} // namespace user
