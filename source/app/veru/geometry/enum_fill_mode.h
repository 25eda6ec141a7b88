#pragma once


namespace geometry2d
{


   // Which rule decides the inside of a polygon. Any other value is stored as given.
   enum enum_fill_mode : int
   {
      e_fill_mode_winding = 0,
      e_fill_mode_alternate = 1,
   };


} // namespace geometry2d
