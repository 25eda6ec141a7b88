#pragma once


namespace user
{


   // Check states; stored as the value of an atom of kind 14.
   enum enum_check : int
   {
      e_check_undefined = 0,
      e_check_unchecked = 1,
      e_check_checked = 2,
   };


   constexpr int e_atom_check = 14;


} // namespace user
