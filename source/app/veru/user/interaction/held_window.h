#pragma once


#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"


namespace user
{


   // The element's native window, that of its top level, held: other threads ask it and send
   // it commands while the user thread replaces or ends it, under the leaf lock it is
   // exchanged under.
   inline ::pointer < ::windowing::window > held_window(::user::interaction * pinteraction)
   {

      auto puserinteractionTop = pinteraction->get_top_level();

      return ::is_set(puserinteractionTop) ? puserinteractionTop->held_native_window() : nullptr;

   }


} // namespace user
