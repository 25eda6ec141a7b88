#pragma once


// The cursor kinds that interface elements ask the windowing to show.
enum enum_cursor : int
{

   e_cursor_unmodified = 3,
   e_cursor_arrow = 5,
   e_cursor_hand = 6,
   e_cursor_size_bottom_right = 12,

};
