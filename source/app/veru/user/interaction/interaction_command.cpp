#include "veru/user/interaction/interaction.h"

#include "veru/message/command.h"
#include "veru/message/window_message.h"
#include "veru/platform/application.h"


namespace user
{


   namespace
   {


      constexpr long long EDIT_DELETE_ENABLED = 1;
      constexpr long long EDIT_DELETE_BASE_STATE = 4;
      constexpr unsigned long long EDIT_DELETE_PROBE_SOURCE = 0x10000;


   } // namespace


   void interaction::route_command(::message::command * pcommand)
   {

      route_command_up(pcommand);

   }


   bool interaction::has_command_handler(::message::command * pcommand)
   {

      return ::channel::has_command_handler(pcommand);

   }


   void interaction::on_channel_route(::message::message * pmessage)
   {

      route_command_up(dynamic_cast < ::message::command * >(pmessage));

   }


   void interaction::route_command_up(::message::command * pcommand)
   {

      if (::is_null(pcommand))
      {

         return;

      }

      // A command that comes back into an element it already passed stops there.
      if (pcommand->m_channelaVisited.contains(static_cast < ::channel * >(this)))
      {

         return;

      }

      pcommand->m_channelaVisited.add(static_cast < ::channel * >(this));

      ::channel::route_command(pcommand);

      if (pcommand->m_bHandled)
      {

         return;

      }

      auto puserinteractionParent = get_parent();

      if (::is_set(puserinteractionParent))
      {

         puserinteractionParent->route_command_up(pcommand);

         return;

      }

      auto pchannelApplication = dynamic_cast < ::channel * >(m_pcontext);

      if (::is_set(pchannelApplication))
      {

         pchannelApplication->route_command(pcommand);

      }

   }


   bool interaction::on_edit_delete(const ::action_context &)
   {

      return true;

   }


   void interaction::get_edit_delete_state(long long & iValue)
   {

      iValue = EDIT_DELETE_BASE_STATE;

   }


   void interaction::on_message_edit_delete(::message::message * pmessage)
   {

      auto pcommand = dynamic_cast < ::message::command * >(pmessage);

      ::action_context actioncontext;

      if (::is_set(pcommand))
      {

         actioncontext.m_uFlags = pcommand->m_actioncontext.m_uFlags;

         actioncontext.m_pparticleSource = pcommand->m_actioncontext.get_source();

      }
      else
      {

         actioncontext.m_uFlags = ::e_action_context_user;

      }

      auto bHandled = on_edit_delete(actioncontext);

      if (::is_set(pmessage))
      {

         pmessage->m_bHandled = bHandled;

      }

   }


   void interaction::on_message_edit_delete_probe(::message::message * pmessage)
   {

      auto pcommand = dynamic_cast < ::message::command * >(pmessage);

      if (::is_null(pcommand))
      {

         return;

      }

      long long iValue = 0;

      get_edit_delete_state(iValue);

      ::action_context actioncontext;

      actioncontext.m_uFlags = EDIT_DELETE_PROBE_SOURCE;

      pcommand->enable(iValue == EDIT_DELETE_ENABLED, actioncontext);

      pcommand->m_bHandled = true;

   }


   void interaction::on_message_enable(::message::message * pmessage)
   {

      // Other handlers of the message still run: the handled flag stays as it is.
      if (m_callbackOnEnable.is_set())
      {

         m_callbackOnEnable(pmessage->m_wparam != 0);

      }

   }


} // namespace user
