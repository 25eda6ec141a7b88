#pragma once


// The cursor kinds that interface elements ask the windowing to show; 3 stands for any name
// the cursor manager does not know.
enum enum_cursor : int
{

   e_cursor_unmodified = 3,
   e_cursor_arrow = 5,
   e_cursor_hand = 6,
   e_cursor_text_select = 7,
   e_cursor_size_top_left = 8,
   e_cursor_size_top = 9,
   e_cursor_size_top_right = 10,
   e_cursor_size_right = 11,
   e_cursor_size_bottom_right = 12,
   e_cursor_size_bottom = 13,
   e_cursor_size_bottom_left = 14,
   e_cursor_size_left = 15,
   e_cursor_size_vertical = 16,
   e_cursor_size_horizontal = 17,
   e_cursor_transfer = 18,

};
