#include "veru/windowing/window.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/message/message.h"
#include "veru/message/window_message.h"
#include "veru/user/interaction/interaction.h"


namespace windowing
{


   void window::set_keyboard_focus(::user::interaction * pinteraction)
   {

      ::pointer < ::user::interaction > puserinteractionOld;

      if (!exchange_keyboard_focus(pinteraction, puserinteractionOld))
      {

         return;

      }

      tell_keyboard_focus_change(puserinteractionOld, pinteraction);

   }


   bool window::exchange_keyboard_focus(::user::interaction * pinteraction, ::pointer < ::user::interaction > & puserinteractionOld)
   {

      if (::is_set(pinteraction) && pinteraction != m_pinteractionHost && !(m_pinteractionHost && pinteraction->is_descendant_of(m_pinteractionHost, false)))
      {

         return false;

      }

      puserinteractionOld = get_keyboard_focus();

      if (puserinteractionOld.m_p == pinteraction)
      {

         return false;

      }

      m_puserinteractionKeyboardFocus = pinteraction;

      return true;

   }


   void window::tell_keyboard_focus_change(::user::interaction * puserinteractionOld, ::user::interaction * pinteraction)
   {

      if (puserinteractionOld)
      {

         puserinteractionOld->on_kill_keyboard_focus();

      }

      if (::is_null(pinteraction))
      {

         return;

      }

      if (has_system_keyboard_focus())
      {

         pinteraction->on_set_keyboard_focus();

         return;

      }

      set_native_focus();

   }


   bool window::has_system_keyboard_focus()
   {

      return true;

   }


   void window::on_message_set_keyboard_focus(::message::message *)
   {

      if (auto puserinteractionFocus = get_keyboard_focus())
      {

         puserinteractionFocus->on_set_keyboard_focus();

      }

   }


   void window::on_message_kill_keyboard_focus(::message::message * pmessage)
   {

      auto pkillfocus = dynamic_cast < ::message::kill_keyboard_focus * >(pmessage);

      // The native window that takes the focus, from the typed message when there is one.
      auto oswindowNew = ::is_set(pkillfocus) ? pkillfocus->m_oswindowNew : pmessage->m_wparam;

      if ((void *) oswindowNew == native_handle())
      {

         ::output_debug_string("kill keyboard focus that isn't killing keyboard focus");

         pmessage->m_bHandled = true;

         return;

      }

      if (auto puserinteractionFocus = get_keyboard_focus())
      {

         puserinteractionFocus->on_kill_keyboard_focus();

      }

   }


   void window::destroy_caret()
   {

   }


   void window::set_caret_position(const ::point_i32 &)
   {

   }


} // namespace windowing
