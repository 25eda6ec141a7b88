#include "veru/user/interaction/display_name.h"


namespace
{


   struct display_entry { ::enum_display m_edisplay; const char * m_pszName; };


   constexpr display_entry g_displayentrya[] =
   {
      { ::e_display_none, "e_display_none" },
      { ::e_display_normal, "e_display_normal" },
      { ::e_display_compact, "e_display_compact" },
      { ::e_display_broad, "e_display_broad" },
      { ::e_display_minimal, "e_display_minimal" },
      { ::e_display_notify_icon, "e_display_notify_icon" },
      { ::e_display_iconic, "e_display_iconic" },
      { ::e_display_zoomed, "e_display_zoomed" },
      { ::e_display_full_screen, "e_display_full_screen" },
      { ::e_display_up, "e_display_up" },
      { ::e_display_down, "e_display_down" },
      { ::e_display_default, "e_display_default" },
      { ::e_display_current, "e_display_current" },
      { ::e_display_stored_state, "e_display_stored_state" },
      { ::e_display_fixed_size, "e_display_fixed_size" },
      { ::e_display_center, "e_display_center" },
      { ::e_display_last_command, "e_display_last_command" },
      { ::e_display_left, "e_display_left" },
      { ::e_display_top, "e_display_top" },
      { ::e_display_top_left, "e_display_top_left" },
      { ::e_display_right, "e_display_right" },
      { ::e_display_top_right, "e_display_top_right" },
      { ::e_display_full_top, "e_display_full_top" },
      { ::e_display_bottom, "e_display_bottom" },
      { ::e_display_bottom_left, "e_display_bottom_left" },
      { ::e_display_full_left, "e_display_full_left" },
      { ::e_display_bottom_right, "e_display_bottom_right" },
      { ::e_display_full_bottom, "e_display_full_bottom" },
      { ::e_display_full_right, "e_display_full_right" },
      { ::e_display_docking_mask, "e_display_docking_mask" },
      { ::e_display_undefined, "e_display_undefined" },
      { ::e_display_hide, "e_display_hide" },
   };


} // namespace


::string display_name(::enum_display edisplay)
{

   for (auto & displayentry : g_displayentrya)
   {

      if (displayentry.m_edisplay == edisplay)
      {

         return displayentry.m_pszName;

      }

   }

   ::string str;

   str.format("unknown e_display %d", (int) edisplay);

   return str;

}
