#pragma once


#include "veru/user/interaction/interaction.h"
#include "veru/user/shell/notify_icon_listener.h"


namespace message { class message; }
namespace windowing { class icon; }


namespace user
{


   // Topic ids the icon raises for the shell's mouse codes that have one of their own.
   constexpr long long e_notify_icon_topic_left_button_down = 0x40000002;
   constexpr long long e_notify_icon_topic_click = 0x40000003;
   constexpr long long e_notify_icon_topic_right_button_down = 0x40000007;


   // One icon in the desktop's notification area. Its mouse events become topics of the
   // target interaction, which also receives what is routed to the icon. This class keeps
   // the data and the routing; the platform's subclass shows the icon.
   class notify_icon :
      virtual public ::user::interaction,
      virtual public ::user::notify_icon_listener
   {
   public:


      bool m_bCreated = false;
      ::string m_strId;
      ::pointer < ::user::interaction > m_pinteractionNotify;
      ::pointer_array < ::user::interaction > m_interactionaHidden;
      ::pointer < ::windowing::icon > m_picon;


      notify_icon();
      ~notify_icon() override;


      // False when the interaction is listed already.
      virtual bool add_hidden_interaction(::user::interaction * pinteraction);
      virtual void refresh_notify_icon();
      // Throws interface_only once created, else exception: only a platform shows an icon.
      virtual void modify_icon(::windowing::icon * picon);
      virtual void create_notify_icon(const ::atom & atomId, ::user::interaction * pinteractionNotify, ::windowing::icon * picon);
      virtual bool is_notify_icon_supported();

      // The shell's mouse code: a left press shows the hidden interactions again, then the
      // target hears the code's topic, carrying the window message.
      virtual void on_notify_icon_mouse(unsigned int uMouse, ::message::message * pmessage);
      virtual void show_hidden_interactions();
      static ::atom topic_of_mouse(unsigned int uMouse);

      using ::channel::handle_command;
      bool handle_command(const ::atom & atomCommand, ::particle * pparticleContext) override;
      // The target routes it; without a target the message stays unhandled.
      void route_message(::message::message * pmessage) override;
      using ::user::interaction::route_message;

      long long finalize() override;


   };


} // namespace user
