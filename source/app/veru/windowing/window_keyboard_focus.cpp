#include "veru/windowing/window.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/message/message.h"
#include "veru/message/window_message.h"
#include "veru/user/interaction/interaction.h"

#include <mutex>


namespace windowing
{


   void window::set_keyboard_focus(::user::interaction * pinteraction)
   {

      ::pointer < ::user::interaction > puserinteractionOld;

      {

         // The parent links the check walks change under the window's lock.
         std::lock_guard lock(m_mutexWindow);

         if (!exchange_keyboard_focus(pinteraction, puserinteractionOld))
         {

            return;

         }

      }

      tell_keyboard_focus_change(puserinteractionOld, pinteraction);

   }


   void window::clear_keyboard_focus_within(::user::interaction * pinteraction)
   {

      ::pointer < ::user::interaction > puserinteractionOld;

      {

         std::lock_guard lock(m_mutexWindow);

         auto puserinteractionFocus = get_keyboard_focus();

         if (::is_null(puserinteractionFocus) || !puserinteractionFocus->is_descendant_of(pinteraction, true))
         {

            return;

         }

         if (!exchange_keyboard_focus(nullptr, puserinteractionOld))
         {

            return;

         }

      }

      tell_keyboard_focus_change(puserinteractionOld, nullptr);

   }


   bool window::exchange_keyboard_focus(::user::interaction * pinteraction, ::pointer < ::user::interaction > & puserinteractionOld)
   {

      // A destroy marks its element before it takes the focus away under this lock: an element
      // so marked would stay the focus of a window it has left.
      if (::is_set(pinteraction) && pinteraction->has_flag(::e_flag_finalize_if_flagged))
      {

         return false;

      }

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
