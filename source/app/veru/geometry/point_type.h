#pragma once


// A point of the plane in the coordinate type of its user: int for windows and messages,
// double for drawing.
template < typename COORDINATE >
struct point_type
{

   COORDINATE x = 0;
   COORDINATE y = 0;

   constexpr point_type operator - () const { return { -x, -y }; }
   constexpr point_type operator + (const point_type & point) const { return { x + point.x, y + point.y }; }
   constexpr point_type & operator += (const point_type & point) { x += point.x; y += point.y; return *this; }
   constexpr bool operator == (const point_type &) const = default;

};


using point_i32 = ::point_type < int >;
