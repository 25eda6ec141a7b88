#pragma once


// What a scroll message asks of an axis.
enum enum_scroll_command : int
{

   e_scroll_command_line_back = 0,
   e_scroll_command_line_forward = 1,
   e_scroll_command_page_back = 2,
   e_scroll_command_page_forward = 3,
   e_scroll_command_thumb_position = 4,
   e_scroll_command_thumb_track = 5,
   e_scroll_command_to_start = 6,
   e_scroll_command_to_end = 7,
   e_scroll_command_wheel_back = 8,
   e_scroll_command_wheel_forward = 9,

};
