#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/shell/copydesk.h"


namespace user
{


   namespace
   {


      constexpr long long PLAIN_EDIT_ID_ENTER_KEY_ON_PASTE = 0x4000000B;


   } // namespace


   void plain_edit::clipboard_copy()
   {

      // A password never leaves the control.
      if (m_bPassword)
      {

         return;

      }

      auto pcopydesk = copydesk();

      if (!pcopydesk)
      {

         return;

      }

      pcopydesk->set_plain_text(get_selected_text(), false);

   }


   void plain_edit::clipboard_cut(const ::action_context & actioncontext)
   {

      clipboard_copy();

      _001DeleteSel(false, actioncontext);

   }


   void plain_edit::clipboard_paste()
   {

      auto pcopydesk = copydesk();

      ::string str;

      if (!pcopydesk || !pcopydesk->get_plain_text(str, false))
      {

         return;

      }

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::user::e_source_user;

      insert_text(str, true, actioncontext);

      if (!m_bSubmitOnPaste)
      {

         return;

      }

      // The pasted text submits as Enter would, without waiting for the insertion.
      bool bDefaultAllowed = true;

      if (!deliver_key_topic(PLAIN_EDIT_ID_ENTER_KEY_ON_PASTE, nullptr, ::user::e_source_paste_notification, bDefaultAllowed) && bDefaultAllowed)
      {

         on_action("submit");

      }

   }


} // namespace user
