#pragma once


#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/interaction_layout.h"

#include <atomic>


namespace user
{


   // A layout state's display read and written whole: redraws posted on any thread read it
   // while display requests and state copies change it on the element's own threads.
   inline ::enum_display read_display(const ::user::layout_state & state)
   {

      return std::atomic_ref < ::enum_display >(const_cast < ::enum_display & >(state.m_edisplay)).load();

   }


   inline void write_display(::user::layout_state & state, ::enum_display edisplay)
   {

      std::atomic_ref < ::enum_display >(state.m_edisplay).store(edisplay);

   }


} // namespace user
