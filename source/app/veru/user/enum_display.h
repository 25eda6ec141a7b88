#pragma once


// How an element is shown.
enum enum_display : unsigned int
{

   e_display_none = 0,
   e_display_normal = 1,
   e_display_compact = 2,
   e_display_broad = 3,
   e_display_minimal = 4,
   e_display_notify_icon = 5,
   e_display_iconic = 6,
   e_display_zoomed = 7,
   e_display_full_screen = 8,
   e_display_up = 9,
   e_display_down = 10,
   e_display_default = 1024,
   e_display_current = 1025,
   e_display_undefined = 0x80000000,
   e_display_hide = 0x80000001,

};
