#include "veru/user/interaction/interaction.h"

#include "veru/windowing/window.h"

#include <mutex>


namespace user
{


   namespace
   {


      constexpr int OWNER_CHAIN_LIMIT = 64;


   } // namespace


   void interaction::set_keyboard_focus()
   {

      trace_information_format("set_keyboard_focus");

      ::pointer < ::windowing::window > pwindow(windowing_window());

      if (!pwindow)
      {

         trace_information_format("set_keyboard_focus No Window");

         return;

      }

      ::pointer < ::user::interaction > puserinteractionOld;

      {

         // A destroy clears the focus it takes away under the window's lock, after marking its
         // element: an element so marked would stay the focus of a window it has left.
         std::lock_guard lock(pwindow->m_mutexWindow);

         if (has_flag(::e_flag_finalize_if_flagged) || !pwindow->exchange_keyboard_focus(this, puserinteractionOld))
         {

            return;

         }

      }

      pwindow->tell_keyboard_focus_change(puserinteractionOld, this);

   }


   ::user::element * interaction::set_next_keyboard_focus(bool bSkipChildren, bool bSkipSiblings, bool bSkipParent)
   {

      // The walk stops when it comes round to where it began.
      auto pelementNext = find_next_in_tree(this, bSkipChildren, bSkipSiblings, bSkipParent);

      auto puserinteractionNext = dynamic_cast < ::user::interaction * >(pelementNext);

      if (::is_set(puserinteractionNext) && puserinteractionNext != this)
      {

         puserinteractionNext->set_keyboard_focus();

      }
      else if (auto pwindow = windowing_window())
      {

         pwindow->set_keyboard_focus(nullptr);

      }

      auto pwindow = windowing_window();

      return ::is_set(pwindow) ? pwindow->get_keyboard_focus() : nullptr;

   }


   bool interaction::has_keyboard_focus()
   {

      // An owned window's focus counts for its owners too; the walk is bounded against an
      // owner cycle.
      auto pwindow = windowing_window();

      for (int iStep = 0; ::is_set(pwindow) && iStep < OWNER_CHAIN_LIMIT; iStep++)
      {

         if (pwindow->get_keyboard_focus() == this)
         {

            return true;

         }

         auto puserinteractionHost = pwindow->host_interaction();

         auto puserinteractionOwner = ::is_set(puserinteractionHost) ? puserinteractionHost->get_owner() : nullptr;

         pwindow = ::is_set(puserinteractionOwner) ? puserinteractionOwner->windowing_window() : nullptr;

      }

      return false;

   }


   bool interaction::can_take_keyboard_focus()
   {

      return is_enabled_in_tree() && is_visible_in_state(::user::e_layout_sketch);

   }


   bool interaction::is_keyboard_focus_inside()
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow))
      {

         return false;

      }

      auto puserinteractionFocus = pwindow->get_keyboard_focus();

      return ::is_set(puserinteractionFocus) && puserinteractionFocus->is_descendant_of(this, true);

   }


   void interaction::on_set_keyboard_focus()
   {

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


   void interaction::on_kill_keyboard_focus()
   {

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


} // namespace user
