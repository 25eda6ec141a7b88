#pragma once


namespace geometry2d
{


   // How two regions make one. Any other value is stored as given and contains nothing.
   enum enum_combine : int
   {
      e_combine_union = 0,
      // In the first region and not in the second.
      e_combine_difference = 1,
      e_combine_intersection = 2,
      e_combine_exclusive_or = 3,
   };


} // namespace geometry2d
