#include "veru/windowing/windowing_display.h"
#include "veru/user/interaction.h"


namespace windowing
{


   display::display() = default;


   display::~display() = default;


   long long display::get_workspace_index(::user::interaction * puserinteraction)
   {

      // The plain display has no answer of its own for the system's query.
      if (m_bSystemWorkspaceQuery || ::is_null(puserinteraction))
      {

         return -1;

      }

      return get_best_workspace(puserinteraction->get_screen_rectangle(::user::e_layout_lading));

   }


   long long display::get_best_workspace(const ::rectangle_i32 &)
   {

      return -1;

   }


} // namespace windowing
