#pragma once


namespace user
{


   // The mouse buttons, one bit each.
   enum enum_mouse : int
   {

      e_mouse_left_button = 1,
      e_mouse_right_button = 2,
      e_mouse_middle_button = 4,

   };


} // namespace user
