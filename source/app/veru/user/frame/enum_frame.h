#pragma once


// What a framed top-level window offers and how its native window stands.
enum enum_frame : unsigned long long
{

   e_frame_active = 0x1,
   e_frame_minimize_box = 0x4,
   e_frame_maximize_box = 0x8,
   e_frame_size_box = 0x10,
   e_frame_mouse_captured = 0x20,
   e_frame_top_most = 0x100,

};
