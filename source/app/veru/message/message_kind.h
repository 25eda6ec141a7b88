#pragma once


#include "veru/message/enum_message.h"


// The message families: which message class carries a message id.
enum enum_message_kind : int
{
   e_message_kind_plain = 0,
   e_message_kind_mouse = 1,
   e_message_kind_scroll = 2,
   e_message_kind_size = 3,
   e_message_kind_reposition = 4,
   e_message_kind_measure_item = 5,
   e_message_kind_create = 6,
   e_message_kind_activate = 7,
   e_message_kind_non_client_activate = 8,
   e_message_kind_mouse_activate = 9,
   e_message_kind_erase_background = 10,
   e_message_kind_show_window = 11,
   e_message_kind_set_cursor = 12,
   e_message_kind_timer = 13,
   e_message_kind_mouse_wheel = 14,
   e_message_kind_menu_popup = 15,
   e_message_kind_enable = 16,
   e_message_kind_hit_test = 17,
   e_message_kind_key = 18,
   e_message_kind_notify = 19,
   e_message_kind_kill_focus = 23,
   e_message_kind_set_focus = 24,
   e_message_kind_command = 25,
   e_message_kind_window_position = 26,
   e_message_kind_calc_size = 27,
   e_message_kind_simple_command = 29,
   e_message_kind_private_8811 = 30,
};


::enum_message_kind message_kind(::enum_message emessage);
