#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"

#include <limits>
#include <type_traits>


// Left, top, right and bottom; right and bottom lie one past the last column and row.
template < typename COORDINATE >
struct rectangle_type
{

   COORDINATE left = 0;
   COORDINATE top = 0;
   COORDINATE right = 0;
   COORDINATE bottom = 0;

   // A span wider than the type holds (a rectangle from the lowest int to the highest) stops
   // at the type's end instead of wrapping.
   static constexpr COORDINATE span(COORDINATE from, COORDINATE to)
   {
      if constexpr (std::is_integral_v < COORDINATE >)
      {
         COORDINATE d{};
         if (__builtin_sub_overflow(to, from, &d))
         {
            return to > from ? std::numeric_limits < COORDINATE >::max() : std::numeric_limits < COORDINATE >::min();
         }
         return d;
      }
      else
      {
         return to - from;
      }
   }

   constexpr COORDINATE width() const { return span(left, right); }
   constexpr COORDINATE height() const { return span(top, bottom); }
   constexpr ::point_type < COORDINATE > top_left() const { return { left, top }; }
   constexpr ::size_type < COORDINATE > size() const { return { width(), height() }; }
   constexpr bool is_empty() const { return width() <= 0 || height() <= 0; }
   // Moved so that its top-left corner is the origin.
   constexpr rectangle_type at_origin() const { return { 0, 0, width(), height() }; }
   constexpr rectangle_type moved_by(const ::point_type < COORDINATE > & point) const { return { left + point.x, top + point.y, right + point.x, bottom + point.y }; }
   constexpr rectangle_type inflated_by(COORDINATE d) const { return { left - d, top - d, right + d, bottom + d }; }
   // The other lies wholly inside this one.
   constexpr bool holds(const rectangle_type & r) const { return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom; }
   // The two share at least one pixel.
   constexpr bool meets(const rectangle_type & r) const { return left < r.right && r.left < right && top < r.bottom && r.top < bottom; }
   constexpr bool operator == (const rectangle_type &) const = default;

};


using rectangle_i32 = ::rectangle_type < int >;
