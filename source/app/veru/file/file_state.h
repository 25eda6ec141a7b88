#pragma once


namespace file
{


   // Bits of the state word of a file.
   enum enum_state : unsigned long long
   {
      e_state_end_of_file = 0x1ull,
   };


   // Bits of the mode word of a file; set_mode_a and set_mode_b make them exclusive.
   enum enum_mode : unsigned int
   {
      e_mode_a = 0x1u,
      e_mode_b = 0x2u,
   };


} // namespace file
