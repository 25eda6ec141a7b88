#pragma once


// Where a text goes in its rectangle; left and top are the drawing back-end's defaults.
enum enum_align : int
{

   e_align_none = 0,
   e_align_left = 0x01,
   e_align_top = 0x02,
   e_align_bottom = 0x04,
   e_align_right = 0x08,
   e_align_vertical_center = 0x10,
   e_align_horizontal_center = 0x20,

};
