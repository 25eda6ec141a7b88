#include "veru/message/message_kind.h"


namespace
{


   bool is_key_message(::enum_message emessage)
   {

      // 264 lies inside the key range but is not a key message.
      return (emessage >= ::e_message_key_down && emessage <= ::e_message_system_dead_char)
         || emessage == ::e_message_key_last;

   }


   bool is_mouse_message(::enum_message emessage)
   {

      return (emessage >= ::e_message_non_client_mouse_move && emessage <= ::e_message_non_client_left_button_up)
         || (emessage >= ::e_message_mouse_move && emessage <= ::e_message_mouse_last_button);

   }


} // namespace


::enum_message_kind message_kind(::enum_message emessage)
{

   if (is_mouse_message(emessage))
   {

      return ::e_message_kind_mouse;

   }

   if (is_key_message(emessage))
   {

      return ::e_message_kind_key;

   }

   switch (emessage)
   {
   case ::e_message_scroll_x:
   case ::e_message_scroll_y:
      return ::e_message_kind_scroll;
   case ::e_message_size:
      return ::e_message_kind_size;
   case ::e_message_reposition:
      return ::e_message_kind_reposition;
   case ::e_message_measure_item:
      return ::e_message_kind_measure_item;
   case ::e_message_create:
   case ::e_message_non_client_create:
      return ::e_message_kind_create;
   case ::e_message_activate:
      return ::e_message_kind_activate;
   case ::e_message_non_client_activate:
      return ::e_message_kind_non_client_activate;
   case ::e_message_mouse_activate:
      return ::e_message_kind_mouse_activate;
   case ::e_message_erase_background:
      return ::e_message_kind_erase_background;
   case ::e_message_show_window:
      return ::e_message_kind_show_window;
   case ::e_message_set_cursor:
      return ::e_message_kind_set_cursor;
   case ::e_message_timer:
      return ::e_message_kind_timer;
   case ::e_message_mouse_wheel:
      return ::e_message_kind_mouse_wheel;
   case ::e_message_initialize_menu_popup:
      return ::e_message_kind_menu_popup;
   case ::e_message_enable:
      return ::e_message_kind_enable;
   case ::e_message_non_client_hit_test:
      return ::e_message_kind_hit_test;
   case ::e_message_notify:
      return ::e_message_kind_notify;
   case ::e_message_kill_focus:
      return ::e_message_kind_kill_focus;
   case ::e_message_set_focus:
      return ::e_message_kind_set_focus;
   case ::e_message_command:
      return ::e_message_kind_command;
   case ::e_message_window_position_changing:
   case ::e_message_window_position_changed:
      return ::e_message_kind_window_position;
   case ::e_message_non_client_calc_size:
      return ::e_message_kind_calc_size;
   case ::e_message_simple_command:
      return ::e_message_kind_simple_command;
   case ::e_message_private_8811:
      return ::e_message_kind_private_8811;
   default:
      return ::e_message_kind_plain;
   }

}
