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
   e_display_stored_state = 1026,
   e_display_fixed_size = 1027,
   e_display_center = 1028,
   e_display_last_command = 1029,
   // Docking: combinations of the four side bits.
   e_display_left = 0x10000,
   e_display_top = 0x20000,
   e_display_top_left = 0x30000,
   e_display_right = 0x40000,
   e_display_top_right = 0x60000,
   e_display_full_top = 0x70000,
   e_display_bottom = 0x80000,
   e_display_bottom_left = 0x90000,
   e_display_full_left = 0xB0000,
   e_display_bottom_right = 0xC0000,
   e_display_full_bottom = 0xD0000,
   e_display_full_right = 0xE0000,
   e_display_docking_mask = 0xF0000,
   e_display_undefined = 0x80000000,
   e_display_hide = 0x80000001,

};


// The display a value stands for when two are compared: none, undefined and hide are one;
// unnamed values below 1024 are normal, those from 1029 to 0xFFFF the default, and a value
// from 0x10000 up is its docking value, or normal without a docking bit.
::enum_display normal_display(::enum_display edisplay);
bool is_equivalent_display(::enum_display edisplayA, ::enum_display edisplayB);
