#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/shell/copydesk.h"
#include "veru/message/command.h"
#include "veru/message/dispatcher.h"


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_DELETE_ENABLED = 1;

      constexpr long long PLAIN_EDIT_DELETE_DISABLED = 4;

      constexpr unsigned long long PLAIN_EDIT_UPDATE_SOURCE = 0x10000;


      void enable_command(::message::message * pmessage, bool bEnable)
      {

         auto pcommand = dynamic_cast < ::message::command * >(pmessage);

         if (::is_null(pcommand))
         {

            return;

         }

         ::action_context actioncontext;

         actioncontext.m_uFlags = PLAIN_EDIT_UPDATE_SOURCE;

         pcommand->enable(bEnable, actioncontext);

      }


   } // namespace


   void plain_edit::install_edit_command_routing(::channel * pchannel)
   {

      pchannel->add_command_update_handler("edit_cut", ::message::dispatcher(this, &plain_edit::on_update_edit_cut_or_copy));

      pchannel->add_command_handler("edit_cut", ::message::dispatcher(this, &plain_edit::on_edit_cut));

      pchannel->add_command_update_handler("edit_copy", ::message::dispatcher(this, &plain_edit::on_update_edit_cut_or_copy));

      pchannel->add_command_handler("edit_copy", ::message::dispatcher(this, &plain_edit::on_edit_copy));

      pchannel->add_command_update_handler("edit_paste", ::message::dispatcher(this, &plain_edit::on_update_edit_paste));

      pchannel->add_command_handler("edit_paste", ::message::dispatcher(this, &plain_edit::on_edit_paste));

      pchannel->add_command_update_handler("edit_delete", ::message::dispatcher(this, &plain_edit::on_message_edit_delete_probe));

      pchannel->add_command_handler("edit_delete", ::message::dispatcher(this, &plain_edit::on_message_edit_delete));

   }


   void plain_edit::on_update_edit_cut_or_copy(::message::message * pmessage)
   {

      // A password's selection may be copied: the copy itself keeps it in the control.
      enable_command(pmessage, !get_selected_text().is_empty());

   }


   void plain_edit::on_edit_cut(::message::message * pmessage)
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_user;

      clipboard_cut(actioncontext);

      pmessage->m_bHandled = true;

   }


   void plain_edit::on_edit_copy(::message::message * pmessage)
   {

      clipboard_copy();

      pmessage->m_bHandled = true;

   }


   void plain_edit::on_update_edit_paste(::message::message * pmessage)
   {

      auto pcopydesk = copydesk();

      enable_command(pmessage, pcopydesk && pcopydesk->has_plain_text());

   }


   void plain_edit::on_edit_paste(::message::message * pmessage)
   {

      if (m_eflag & ::user::e_flag_enabled)
      {

         clipboard_paste();

      }

      pmessage->m_bHandled = true;

   }


   void plain_edit::get_edit_delete_state(long long & iValue)
   {

      iValue = get_selected_text().is_empty() ? PLAIN_EDIT_DELETE_DISABLED : PLAIN_EDIT_DELETE_ENABLED;

   }


   bool plain_edit::on_edit_delete(const ::action_context & actioncontext)
   {

      _001DeleteSel(false, actioncontext);

      return true;

   }


} // namespace user
